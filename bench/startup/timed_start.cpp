#include "timed_start.h"

#include <psapi.h>

#include <memory>
#include <type_traits>
#include <vector>

namespace {

// Generous: they only end a run that would otherwise hang the benchmark.
constexpr ULONGLONG kWindowTimeoutMs = 30000;
constexpr DWORD kExitTimeoutMs = 30000;

// How often the new process's windows are looked at while none is visible.
// A look is one wineserver request per window; at this period the watcher's
// load on the server is small and the same for both programs, and a reading
// is at most about one period late.
constexpr DWORD kPollPeriodMs = 1;

struct HandleCloser {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

struct WinEventUnhooker {
  void operator()(HWINEVENTHOOK hook) const { UnhookWinEvent(hook); }
};
using UniqueWinEventHook =
    std::unique_ptr<std::remove_pointer_t<HWINEVENTHOOK>, WinEventUnhooker>;

// Wine reports window creation to out-of-context hooks but not showing, so
// the hook only collects the top-level windows of the process and the watch
// loop asks each of them whether it is visible yet. The hook runs on this
// thread, inside the loop's message retrieval.
std::vector<HWND>* top_level_windows = nullptr;

void CALLBACK OnWindowCreated(HWINEVENTHOOK, DWORD, HWND window, LONG object,
                              LONG, DWORD, DWORD) {
  if (object != OBJID_WINDOW || top_level_windows == nullptr) return;
  if (GetAncestor(window, GA_PARENT) != GetDesktopWindow()) return;
  top_level_windows->push_back(window);
}

class Stopwatch {
 public:
  Stopwatch() {
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&start_);
  }
  double ElapsedMs() const {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start_.QuadPart) * 1000.0 /
           static_cast<double>(frequency_.QuadPart);
  }

 private:
  LARGE_INTEGER frequency_;
  LARGE_INTEGER start_;
};

void DispatchPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    DispatchMessageW(&message);
  }
}

HWND FirstVisible(const std::vector<HWND>& windows) {
  for (HWND window : windows) {
    if (IsWindowVisible(window)) return window;
  }
  return nullptr;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::wstring::size_type separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring()
                                         : path.substr(0, separator);
}

}  // namespace

TimedStart TimeStart(const std::wstring& executable) {
  TimedStart result;
  std::vector<HWND> windows;
  top_level_windows = &windows;
  struct StopCollecting {
    ~StopCollecting() { top_level_windows = nullptr; }
  } stop_collecting;

  // The program is started with no arguments, as a user would start it.
  std::wstring command_line = L"\"" + executable + L"\"";
  const std::wstring folder = FolderOf(executable);
  STARTUPINFOW startup_info{};
  startup_info.cb = sizeof startup_info;
  PROCESS_INFORMATION process_information{};

  const Stopwatch stopwatch;
  // Suspended until the hook is in place, so that no window is missed.
  if (!CreateProcessW(executable.c_str(), command_line.data(), nullptr,
                      nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup_info,
                      &process_information)) {
    result.failure = "CreateProcessW failed with error " +
                     std::to_string(GetLastError());
    return result;
  }
  const UniqueHandle process(process_information.hProcess);
  const UniqueHandle thread(process_information.hThread);
  const UniqueWinEventHook hook(SetWinEventHook(
      EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, OnWindowCreated,
      process_information.dwProcessId, 0, WINEVENT_OUTOFCONTEXT));
  if (!hook) {
    TerminateProcess(process.get(), 1);
    result.failure = "SetWinEventHook failed";
    return result;
  }
  ResumeThread(thread.get());

  HWND visible = nullptr;
  const ULONGLONG deadline = GetTickCount64() + kWindowTimeoutMs;
  while (visible == nullptr) {
    const HANDLE process_handle = process.get();
    const DWORD wait = MsgWaitForMultipleObjects(1, &process_handle, FALSE,
                                                 kPollPeriodMs, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) {
      GetExitCodeProcess(process.get(), &result.exit_code);
      result.failure = "the program ended with code " +
                       std::to_string(result.exit_code) +
                       " before its window was visible";
      return result;
    }
    DispatchPendingMessages();
    visible = FirstVisible(windows);
    if (visible != nullptr) {
      result.visible_ms = stopwatch.ElapsedMs();
    } else if (GetTickCount64() > deadline) {
      TerminateProcess(process.get(), 1);
      result.failure = "no visible window in time";
      return result;
    }
  }

  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  if (GetProcessMemoryInfo(process.get(), &memory, sizeof memory)) {
    result.peak_working_set = memory.PeakWorkingSetSize;
  }

  // Closed as a user closes it: default processing of WM_CLOSE destroys the
  // window, and the destruction ends the program's message loop.
  PostMessageW(visible, WM_CLOSE, 0, 0);
  // The hook's notices keep arriving in this thread's queue; they are taken
  // while waiting, so that no sender waits on a queue nobody reads.
  const ULONGLONG exit_deadline = GetTickCount64() + kExitTimeoutMs;
  for (;;) {
    const HANDLE process_handle = process.get();
    const DWORD wait = MsgWaitForMultipleObjects(1, &process_handle, FALSE,
                                                 kPollPeriodMs, QS_ALLINPUT);
    if (wait == WAIT_OBJECT_0) break;
    DispatchPendingMessages();
    if (GetTickCount64() > exit_deadline) {
      TerminateProcess(process.get(), 1);
      result.failure = "the program did not end after WM_CLOSE";
      return result;
    }
  }
  result.exit_ms = stopwatch.ElapsedMs();
  GetExitCodeProcess(process.get(), &result.exit_code);
  if (result.exit_code != 0) {
    result.failure = "the program ended with code " +
                     std::to_string(result.exit_code);
    return result;
  }
  result.ok = true;
  return result;
}
