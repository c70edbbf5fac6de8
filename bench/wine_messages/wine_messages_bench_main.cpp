// The cost of a routed message under Wine: a real host window of the shell
// (FlutterWindow, opened as the shell opens it, the stand-in engine's view
// embedded, shown at its first frame) and, in the same process, the floor
// window of floor_window.h. Each message is sent with SendMessageW to the
// shell's window many times in a row, and the same message to the floor's;
// the ratio of the two times is the price of the shell's own routing (the
// object lookup, the virtual handlers, the client classes) over the calls it
// cannot avoid.
//
//   wine_messages_bench [--pairs N] [--warmup N] [--batch-ms N]
//
// Every pair runs each message once on each side, bare (the floor) first on
// even pairs and quorvell first on odd ones, so that the machine's changing
// load falls on both alike. A run is as many deliveries as take the floor
// about --batch-ms milliseconds (measured once per message before the
// pairs). Warm-up pairs are run first and not counted. Prints
//   allocation_counter images=N slots=N check=passed
//   message <name> handled=0|1 messages_per_run=N
//   run <pair> <name> bare|quorvell ns=... allocations=...
//   median <name> bare_ns=... quorvell_ns=... ratio=...
//          bare_allocations=... quorvell_allocations=...   (one line)
//   median lookup GetWindowLongPtrW_ns=...
// where allocations in a run line are that run's total and in a median line
// the mean per message over all counted runs. The last line is what Wine
// takes for the platform call of the shell's object lookup, made for every
// message on the shell's side only, timed once per pair.
// Exit codes: 0 done, 1 a window did not open or the allocation counter
// failed its check, 2 bad command line.
#include <windows.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "engine_project.h"
#include "floor_window.h"
#include "flutter_window.h"
#include "heap_allocation_counter.h"
#include "median.h"
#include "routed_messages.h"
#include "timed_delivery.h"
#include "win32_window.h"

namespace {

constexpr wchar_t kShellWindowClass[] = L"FLUTTER_RUNNER_WIN32_WINDOW";
constexpr DWORD kFirstFrameTimeoutMs = 10000;

struct Side {
  const char* label;
  HWND window;
  RECT window_rect;  // what a WM_DPICHANGED suggests to this window
  LPARAM client_size;
};

// Keeps every lookup in the optimised loop.
volatile LONG_PTR kept_lookup;

struct MessageFigures {
  int messages_per_run = 1;
  std::vector<double> bare_ns;
  std::vector<double> quorvell_ns;
  std::int64_t bare_allocations = 0;
  std::int64_t quorvell_allocations = 0;
  std::int64_t counted_messages = 0;  // per side
};

// The object lookup of the shell's window procedure, alone.
double TimeObjectLookup(HWND window) {
  constexpr int kLookups = 10000;
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < kLookups; ++i) {
    kept_lookup = GetWindowLongPtrW(window, GWLP_USERDATA);
  }
  LARGE_INTEGER end;
  QueryPerformanceCounter(&end);
  return static_cast<double>(end.QuadPart - start.QuadPart) * 1e9 /
         static_cast<double>(frequency.QuadPart) / kLookups;
}

int Usage() {
  std::fputs(
      "usage: wine_messages_bench [--pairs N] [--warmup N] [--batch-ms N]\n",
      stderr);
  return 2;
}

int Fail(const char* what) {
  std::fprintf(stderr, "wine_messages_bench: %s\n", what);
  return 1;
}

void DispatchPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

BOOL CALLBACK RememberShellWindow(HWND window, LPARAM found) {
  wchar_t class_name[64];
  if (GetClassNameW(window, class_name, 64) > 0 &&
      std::wcscmp(class_name, kShellWindowClass) == 0) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// The shell's top-level window on this thread; FlutterWindow keeps its
// handle to itself.
HWND FindShellWindow() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), RememberShellWindow,
                    reinterpret_cast<LPARAM>(&found));
  return found;
}

// Runs the message loop until the window is visible: the shell shows it
// when the engine presents its first frame.
bool WaitUntilVisible(HWND window) {
  const ULONGLONG deadline = GetTickCount64() + kFirstFrameTimeoutMs;
  while (!IsWindowVisible(window)) {
    if (GetTickCount64() > deadline) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    DispatchPendingMessages();
  }
  return true;
}

Side MakeSide(const char* label, HWND window) {
  Side side{label, window, {}, 0};
  GetWindowRect(window, &side.window_rect);
  RECT client{};
  GetClientRect(window, &client);
  side.client_size = MAKELPARAM(client.right, client.bottom);
  return side;
}

LPARAM ParameterFor(const RoutedMessage& routed, const Side& side) {
  switch (routed.parameter) {
    case Parameter::kClientSize:
      return side.client_size;
    case Parameter::kWindowRect:
      return reinterpret_cast<LPARAM>(&side.window_rect);
    case Parameter::kValue:
      break;
  }
  return routed.lparam;
}

DeliveryRun Run(const RoutedMessage& routed, const Side& side, int count) {
  DispatchPendingMessages();
  return TimeDeliveries(side.window, routed.message, routed.wparam,
                        ParameterFor(routed, side), count);
}

// The figures rest on the counter: make sure, every run, that it sees an
// operator new of this image, a malloc of this image, and an allocation
// inside the stand-in engine (through the language runtime's own operator
// new), which adds a registrar to the floor's engine.
bool AllocationCounterWorks(FlutterDesktopEngineRef floor_engine) {
  static void* volatile kept;
  ResetHeapAllocationCount();
  StartCountingHeapAllocations();
  kept = ::operator new(16);
  ::operator delete(kept);
  const std::int64_t after_new = CountedHeapAllocations();
  kept = std::malloc(16);
  std::free(kept);
  const std::int64_t after_malloc = CountedHeapAllocations();
  FlutterDesktopEngineGetPluginRegistrar(floor_engine,
                                         "wine_messages_bench allocation check");
  const std::int64_t after_engine = CountedHeapAllocations();
  StopCountingHeapAllocations();
  if (after_new == 1 && after_malloc == 2 && after_engine > 2) return true;
  std::fprintf(stderr,
               "wine_messages_bench: the allocation counter counted %lld for "
               "one operator new (1), %lld for one malloc (1), %lld in the "
               "engine (1 or more)\n",
               static_cast<long long>(after_new),
               static_cast<long long>(after_malloc - after_new),
               static_cast<long long>(after_engine - after_malloc));
  return false;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  int pairs = 40;
  int warmup = 2;
  int batch_ms = 20;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = argv[i];
    if ((argument == L"--pairs" || argument == L"--warmup" ||
         argument == L"--batch-ms") &&
        i + 1 < argc) {
      const int value = static_cast<int>(std::wcstol(argv[++i], nullptr, 10));
      if (value < 0) return Usage();
      (argument == L"--pairs" ? pairs
                              : argument == L"--warmup" ? warmup : batch_ms) =
          value;
    } else {
      return Usage();
    }
  }
  if (pairs < 1 || batch_ms < 1) return Usage();

  const CounterInstallation installation = InstallHeapAllocationCounter();
  if (installation.slots == 0) return Fail("no allocation import to count");

  // As the shell's entry opens its window.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  {
    FlutterWindow shell(EngineProject(L"data"));
    if (!shell.Open(L"quorvell", LogicalPoint{10, 10}, LogicalSize{1280, 720})) {
      return Fail("the host window did not open");
    }
    shell.SetQuitWhenClosed(true);
    const HWND shell_window = FindShellWindow();
    if (shell_window == nullptr) return Fail("no host window on this thread");
    if (!WaitUntilVisible(shell_window)) {
      return Fail("the host window was not shown at a first frame");
    }

    RECT place{};
    GetWindowRect(shell_window, &place);
    const FloorWindow floor = OpenFloorWindow(place);
    if (floor.window == nullptr) return Fail("the floor window did not open");
    DispatchPendingMessages();

    if (!AllocationCounterWorks(floor.engine)) {
      CloseFloorWindow();
      return 1;
    }
    std::printf("allocation_counter images=%d slots=%d check=passed\n",
                installation.images, installation.slots);

    const Side bare = MakeSide("bare", floor.window);
    const Side quorvell = MakeSide("quorvell", shell_window);

    std::vector<MessageFigures> figures(std::size(kRoutedMessages));
    std::vector<double> lookup_ns;
    for (std::size_t m = 0; m < std::size(kRoutedMessages); ++m) {
      const RoutedMessage& routed = kRoutedMessages[m];
      constexpr int kProbe = 16;
      const DeliveryRun probe = Run(routed, bare, kProbe);
      const double run_ns = batch_ms * 1e6;
      figures[m].messages_per_run = static_cast<int>(std::fmax(
          1.0, std::fmin(1e6, std::round(run_ns / std::fmax(probe.ns_per_message, 1.0)))));
      std::printf("message %s handled=%d messages_per_run=%d\n", routed.name,
                  routed.handled ? 1 : 0, figures[m].messages_per_run);
    }
    std::fflush(stdout);

    for (int pair = -warmup; pair < pairs; ++pair) {
      const bool counted = pair >= 0;
      const bool bare_first = (pair + warmup) % 2 == 0;
      for (std::size_t m = 0; m < std::size(kRoutedMessages); ++m) {
        const RoutedMessage& routed = kRoutedMessages[m];
        MessageFigures& figure = figures[m];
        const Side& first = bare_first ? bare : quorvell;
        const Side& second = bare_first ? quorvell : bare;
        const DeliveryRun first_run = Run(routed, first, figure.messages_per_run);
        const DeliveryRun second_run = Run(routed, second, figure.messages_per_run);
        if (!counted) continue;
        const DeliveryRun& bare_run = bare_first ? first_run : second_run;
        const DeliveryRun& quorvell_run = bare_first ? second_run : first_run;
        figure.bare_ns.push_back(bare_run.ns_per_message);
        figure.quorvell_ns.push_back(quorvell_run.ns_per_message);
        figure.bare_allocations += bare_run.allocations;
        figure.quorvell_allocations += quorvell_run.allocations;
        figure.counted_messages += figure.messages_per_run;
        std::printf("run %d %s bare ns=%.1f allocations=%lld\n", pair,
                    routed.name, bare_run.ns_per_message,
                    static_cast<long long>(bare_run.allocations));
        std::printf("run %d %s quorvell ns=%.1f allocations=%lld\n", pair,
                    routed.name, quorvell_run.ns_per_message,
                    static_cast<long long>(quorvell_run.allocations));
      }
      if (counted) lookup_ns.push_back(TimeObjectLookup(shell_window));
      std::fflush(stdout);
    }

    for (std::size_t m = 0; m < std::size(kRoutedMessages); ++m) {
      const MessageFigures& figure = figures[m];
      const double bare_ns = Median(figure.bare_ns);
      const double quorvell_ns = Median(figure.quorvell_ns);
      const double per_message =
          figure.counted_messages == 0 ? 0 : 1.0 / figure.counted_messages;
      std::printf(
          "median %s bare_ns=%.1f quorvell_ns=%.1f ratio=%.4f "
          "bare_allocations=%.4f quorvell_allocations=%.4f\n",
          kRoutedMessages[m].name, bare_ns, quorvell_ns,
          bare_ns > 0 ? quorvell_ns / bare_ns : 0,
          static_cast<double>(figure.bare_allocations) * per_message,
          static_cast<double>(figure.quorvell_allocations) * per_message);
    }
    std::printf("median lookup GetWindowLongPtrW_ns=%.1f\n", Median(lookup_ns));
    std::fflush(stdout);
    CloseFloorWindow();
  }
  CoUninitialize();
  return 0;
}
