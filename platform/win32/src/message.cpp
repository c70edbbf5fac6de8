// Messages: delivery to window procedures, sending, the thread's queue and
// the message loop's calls.
#include "sim_state.h"

#include <cstdio>
#include <cstdlib>

#include <win32sim/call_log.h>

namespace win32sim::internal {

namespace {

// The number of empty rounds, each running the idle handler, that GetMessageW allows before it
// aborts the process.
constexpr int kIdleRoundsBeforeAbort = 100;
// The number of times WM_PAINT may go to the same window in a row before the process aborts;
// taking a posted message resets the run.
constexpr int kPaintRepeatsBeforeAbort = 1000;

std::string MessageText(const MSG* message) {
  if (message == nullptr) {
    return "null";
  }
  return "{" +
         Args(Handle(message->hwnd), win32sim::FormatMessageName(message->message),
              MessageArgs(message->message, message->wParam, message->lParam)) +
         "}";
}

[[noreturn]] void Abort(const std::string& why) {
  std::fprintf(stderr, "win32sim: %s\n", why.c_str());
  std::fflush(stderr);
  std::abort();
}

// Both bounds zero means no filter, as in GetMessage. Otherwise the range is inclusive, so a
// minimum above the maximum matches nothing.
bool InRange(UINT message, UINT filter_min, UINT filter_max) {
  if (filter_min == 0 && filter_max == 0) {
    return true;
  }
  return message >= filter_min && message <= filter_max;
}

// A null filter matches every message, including thread messages. -1 matches only thread messages
// (null hwnd). Any other filter matches that window and whatever IsDescendant places under it.
bool MatchesWindow(HWND target, HWND filter) {
  if (filter == nullptr) {
    return true;
  }
  if (filter == reinterpret_cast<HWND>(-1)) {
    return target == nullptr;
  }
  return target == filter || IsDescendant(target, filter);
}

enum class Taken { kNothing, kMessage };

// The next message for the filter, in the system's order: posted messages,
// then the quit message, then WM_PAINT for a window that needs painting.
Taken TakeNext(MSG* out, HWND filter, UINT filter_min, UINT filter_max, bool remove) {
  State& s = state();
  // The first match in queue order wins, and non-matching messages keep their places ahead of it.
  for (auto it = s.queue.begin(); it != s.queue.end(); ++it) {
    if (MatchesWindow(it->hwnd, filter) && InRange(it->message, filter_min, filter_max)) {
      *out = *it;
      if (remove) {
        s.queue.erase(it);
      }
      // A posted message ends any run of WM_PAINT, so the repeat count catches only paints with
      // nothing else arriving between them.
      s.paint_window = nullptr;
      s.paint_repeats = 0;
      return Taken::kMessage;
    }
  }
  // Quit comes only after every matching queued message. It ignores the window filter, and a peek
  // without remove leaves it pending.
  if (s.quit_pending) {
    *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(static_cast<LONG_PTR>(s.quit_code)), 0,
               ++s.message_time, POINT{0, 0}};
    if (remove) {
      s.quit_pending = false;
    }
    return Taken::kMessage;
  }
  // WM_PAINT is never queued. It is made from needs_paint on each call, so it comes back, in
  // window_order, until something clears that flag.
  if (InRange(WM_PAINT, filter_min, filter_max)) {
    for (HWND window : s.window_order) {
      WindowRecord* record = FindWindow(window);
      if (record && record->needs_paint && IsVisibleOnScreen(*record) &&
          MatchesWindow(window, filter)) {
        // Trace: the first paint for a window sets the count to 0, and the k-th consecutive one
        // raises it to k-1. The abort therefore comes on the 1002nd consecutive delivery.
        if (s.paint_window == window && ++s.paint_repeats > kPaintRepeatsBeforeAbort) {
          Abort(record->name +
                " keeps needing WM_PAINT: its window procedure never validates it "
                "(DefWindowProcW does)");
        }
        if (s.paint_window != window) {
          s.paint_window = window;
          s.paint_repeats = 0;
        }
        *out = MSG{window, WM_PAINT, 0, 0, ++s.message_time, POINT{0, 0}};
        return Taken::kMessage;
      }
    }
  }
  return Taken::kNothing;
}

// Letters become lower case, and digits and the listed control keys pass unchanged. Anything else
// gives 0, which TranslateMessage takes as no character.
WCHAR CharacterForKey(WPARAM key) {
  if (key >= 'A' && key <= 'Z') {
    // No shift state is simulated: letters come out in lower case.
    return static_cast<WCHAR>(key - 'A' + 'a');
  }
  if ((key >= '0' && key <= '9') || key == 0x20 || key == 0x0D || key == 0x08 || key == 0x09 ||
      key == 0x1B) {
    return static_cast<WCHAR>(key);
  }
  return 0;
}

// Adds the message to the back of the queue with the next time stamp; it does no window check.
void Post(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  State& s = state();
  s.queue.push_back(MSG{window, message, wparam, lparam, ++s.message_time, POINT{0, 0}});
}

}  // namespace

// Runs the window procedure synchronously and returns its result. An unknown window returns 0 and
// gives no log entry; a known window with no procedure is still logged and returns 0.
LRESULT Deliver(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    return 0;
  }
  State& s = state();
  if (s.log_enabled) {
    std::string text =
        win32sim::FormatMessageName(message) + "(" + MessageArgs(message, wparam, lparam) + ")";
    // A delivery is an entry by its window, not by who sent it: an ordinary
    // window's messages appear even when an unrecorded call caused them.
    if (!record->unrecorded) {
      s.log.push_back(Handle(window) + " <- " + text);
    }
    record->messages.push_back(std::move(text));
  }
  if (record->window_proc == nullptr) {
    return 0;
  }
  // The procedure runs recorded or not as its window is.
  const int outer_depth = s.unrecorded_depth;
  // A recorded window's procedure runs at depth 0, while an unrecorded one runs one deeper than
  // its caller.
  s.unrecorded_depth = record->unrecorded ? outer_depth + 1 : 0;
  const LRESULT result = record->window_proc(window, message, wparam, lparam);
  // The outer depth is restored after the call, so a nested delivery cannot leave it changed.
  state().unrecorded_depth = outer_depth;
  return result;
}

void RemoveQueuedMessagesFor(HWND window) {
  std::deque<MSG>& queue = state().queue;
  for (auto it = queue.begin(); it != queue.end();) {
    // erase returns the next element, so every queued message for the window goes and thread
    // messages stay.
    it = it->hwnd == window ? queue.erase(it) : it + 1;
  }
}

}  // namespace win32sim::internal

namespace win32sim {

using namespace internal;

// GetMessageW runs this handler each time nothing matches; without it, GetMessageW aborts instead
// of waiting.
void SetIdleHandler(std::function<void()> handler) { state().idle_handler = std::move(handler); }

std::size_t QueuedMessageCount() { return state().queue.size(); }

bool QuitPending() { return state().quit_pending; }

int QuitCode() { return state().quit_code; }

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

// Skips the queue entirely, so the caller gets the procedure's return value; an unknown window
// gives 0.
LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (Recording()) Log("SendMessageW(" +
      Args(Handle(window), win32sim::FormatMessageName(message), MessageArgs(message, wparam, lparam)) +
      ")");
  if (FindWindowOrFail(window) == nullptr) {
    return 0;
  }
  return Deliver(window, message, wparam, lparam);
}

BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (Recording()) Log("PostMessageW(" +
      Args(Handle(window), win32sim::FormatMessageName(message), MessageArgs(message, wparam, lparam)) +
      ")");
  // A null window posts a thread message, which DispatchMessageW later drops.
  if (window != nullptr && FindWindowOrFail(window) == nullptr) {
    return FALSE;
  }
  Post(window, message, wparam, lparam);
  return TRUE;
}

// Only sets a flag. A second call overwrites the code, and WM_QUIT is produced later by TakeNext.
void WINAPI PostQuitMessage(int exit_code) {
  if (Recording()) Log("PostQuitMessage(" + Dec(exit_code) + ")");
  State& s = state();
  s.quit_pending = true;
  s.quit_code = exit_code;
}

BOOL WINAPI GetMessageW(LPMSG message, HWND window, UINT filter_min, UINT filter_max) {
  if (Recording()) Log("GetMessageW(" + Args(Pointer(message), Handle(window), Dec(filter_min), Dec(filter_max)) + ")");
  // -1 is taken as the thread-message filter and is not looked up as a window.
  if (window != nullptr && window != reinterpret_cast<HWND>(-1) && FindWindowOrFail(window) == nullptr) {
    return -1;
  }
  std::int64_t error = 0;
  // The fault is checked after the window but before the null-message check.
  if (TakeFault(win32sim::Fault::kGetMessage, ERROR_INVALID_WINDOW_HANDLE, &error)) {
    SetError(static_cast<DWORD>(error));
    return -1;
  }
  if (message == nullptr) {
    SetError(ERROR_NOACCESS);
    return -1;
  }
  // Trace: in rounds 0 to 99 the handler runs after each failed take, 100 runs in all. In round
  // 100 the take is tried once more before the abort.
  for (int idle_rounds = 0;; ++idle_rounds) {
    if (TakeNext(message, window, filter_min, filter_max, true) == Taken::kMessage) {
      // Taking WM_QUIT clears quit_pending, because remove is true here, and returns FALSE so the
      // loop ends.
      return message->message == WM_QUIT ? FALSE : TRUE;
    }
    State& s = state();
    if (!s.idle_handler) {
      std::fprintf(stderr,
                   "win32sim: GetMessageW would wait forever: the queue is empty, no quit is "
                   "pending and no idle handler is set (win32sim::SetIdleHandler)\n");
      std::fflush(stderr);
      std::abort();
    }
    if (idle_rounds == kIdleRoundsBeforeAbort) {
      std::fprintf(stderr,
                   "win32sim: GetMessageW would wait forever: the idle handler ran %d times "
                   "without a message arriving\n",
                   kIdleRoundsBeforeAbort);
      std::fflush(stderr);
      std::abort();
    }
    // A copy: the handler may replace itself.
    std::function<void()> handler = s.idle_handler;
    handler();
  }
}

BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
  if (Recording()) Log("PeekMessageW(" +
      Args(Pointer(message), Handle(window), Dec(filter_min), Dec(filter_max), Hex(remove)) + ")");
  if (window != nullptr && window != reinterpret_cast<HWND>(-1) && FindWindowOrFail(window) == nullptr) {
    return FALSE;
  }
  if (message == nullptr) {
    SetError(ERROR_NOACCESS);
    return FALSE;
  }
  // Only the PM_REMOVE bit is read. Without it, the message stays queued (or quit stays pending)
  // and the next call returns it again.
  return TakeNext(message, window, filter_min, filter_max, (remove & PM_REMOVE) != 0) ==
                 Taken::kMessage
             ? TRUE
             : FALSE;
}

// Returns TRUE for any key-down or key-up message, even when no character is posted. The character
// goes to the back of the queue, behind what is already there.
BOOL WINAPI TranslateMessage(const MSG* message) {
  if (Recording()) Log("TranslateMessage(" + MessageText(message) + ")");
  if (message == nullptr) {
    return FALSE;
  }
  switch (message->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const WCHAR character = CharacterForKey(message->wParam);
      if (character != 0) {
        Post(message->hwnd, message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR,
             static_cast<WPARAM>(character), message->lParam);
      }
      return TRUE;
    }
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return TRUE;
  }
  return FALSE;
}

LRESULT WINAPI DispatchMessageW(const MSG* message) {
  if (Recording()) Log("DispatchMessageW(" + MessageText(message) + ")");
  if (message == nullptr || message->hwnd == nullptr) {
    // A thread message has no window procedure to go to.
    return 0;
  }
  // A message whose window has gone since it was posted is dropped, and the call returns 0.
  if (FindWindowOrFail(message->hwnd) == nullptr) {
    return 0;
  }
  return Deliver(message->hwnd, message->message, message->wParam, message->lParam);
}

}  // extern "C"
