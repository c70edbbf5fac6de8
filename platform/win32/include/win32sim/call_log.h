// The simulation's call log: one process-wide, ordered list of text entries
// that the simulated Win32, the fake engine and the fake plugins append to, so
// that a test sees every call of the shell in one order. Test side only: the
// shell never includes this header.
//
// Entry format (stable; tests compare entries as exact strings)
// -------------------------------------------------------------
// A call:      Name(arg, arg, ...)
//                e.g. CreateWindowExW(0, "FLUTTER_RUNNER_WIN32_WINDOW",
//                       "quorvell", 0xcf0000, 10, 10, 1280, 720, null, null,
//                       hinstance, window)
//              The name is the function's; its arguments follow in
//              declaration order, separated by ", ". Recorded when the call is
//              entered, so messages that the call sends come after it.
//              Results are not recorded; a test checks them directly.
//              Calls the simulation makes internally (DefWindowProcW's own
//              DestroyWindow at WM_CLOSE, say) are not entries: only the
//              messages they deliver are.
// A delivery:  hwndN <- WM_NAME(wparam, lparam)
//                e.g. hwnd1 <- WM_SIZE(0, 0x02d004f0)
//              Every call of a window procedure by the simulation: messages
//              sent inside calls, SendMessageW, DispatchMessageW.
// Other:       whatever a fake passes to Record(); by convention the call form.
//
// Arguments:
//   handles    hwnd1, hwnd2, ... windows in creation order since Reset();
//              hinstance (the executable's module), user32 (the module that
//              LoadLibraryA("User32.dll") returns), hicon1..., hcursor1...,
//              hmonitor1... (monitors in SetMonitors order), hkey1... (keys
//              opened or created, in order), HKEY_CURRENT_USER and the other
//              predefined roots by their names; null for a null handle; a
//              handle the simulation never gave out as 0x<hex>.
//   pointers   null; the name given with NamePointer(); otherwise ptr.
//              Buffers, out-parameters, lpCreateParams, window procedures,
//              GWLP_USERDATA values and the lParam of messages that carry a
//              structure (WM_NCCREATE, WM_CREATE, WM_GETMINMAXINFO,
//              WM_NCCALCSIZE, WM_WINDOWPOSCHANGING/CHANGED, WM_DPICHANGED,
//              WM_SETTEXT, WM_GETTEXT) are pointers.
//   names      NamePointer() names also apply to handles: a fake engine can
//              name its view window "view" and the log shows view, not hwnd2.
//   strings    "text" in UTF-8, verbatim (no escaping; raw string literals
//              suit the expected tables); a code unit that is not valid
//              UTF-16 (an unpaired surrogate) shows as \x{d800} and an
//              embedded NUL as \x{0}; a text given with its length shows
//              exactly that many units; null for a
//              null pointer; #101 for an integer resource (MAKEINTRESOURCEW).
//   flags      styles, flags, masks, attributes, HRESULTs and registry types
//              in lower-case hex: 0 for zero, otherwise 0x<digits>
//              (0xcf0000, 0x14).
//   integers   everything else in decimal, signed as declared.
//   messages   by name (WM_SIZE); WM_USER+n and WM_APP+n above those bases;
//              0x<hex> for numbers without a name here.
//   structs    {field, field, ...} in declaration order with the rules above:
//              POINT {10, 10}; RECT {left, top, right, bottom};
//              MSG {hwnd1, WM_CLOSE, 0, 0} (hwnd, message, wParam, lParam);
//              WNDCLASSW {0x3, ptr, 0, 0, hinstance, hicon1, hcursor1, null,
//              null, "FLUTTER_RUNNER_WIN32_WINDOW"}.
//   wParam and lParam, in calls and deliveries alike, by message:
//              WM_SIZE, WM_MOVE: wParam decimal, lParam 0x%08x (packed);
//              WM_DPICHANGED: wParam 0x%08x, lParam pointer;
//              WM_SETFOCUS, WM_KILLFOCUS: wParam handle (the other window);
//              WM_ACTIVATE: wParam decimal, lParam handle (the other window);
//              structure messages above: lParam pointer;
//              all others: wParam and lParam decimal.
//   the runtime's streams: stdout, stderr, stdin; another FILE* is a pointer.
#ifndef QUORVELL_WIN32SIM_CALL_LOG_H_
#define QUORVELL_WIN32SIM_CALL_LOG_H_

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace win32sim {

// Appends one entry to the call log (fakes record their own calls with it).
void Record(std::string entry);

// The whole log since Reset() or ClearCallLog().
const std::vector<std::string>& CallLog();

// Empties the call log and every window's message log.
void ClearCallLog();

// The entries from position mark on (mark = CallLog().size() taken earlier).
std::vector<std::string> CallLogSince(std::size_t mark);

// The name an entry is filtered by: the text before its first "(" for a call
// (CreateWindowExW), "hwndN <- WM_NAME" for a delivery.
std::string_view EntryName(std::string_view entry);

// The calls whose EntryName is one of names, in log order. Deliveries are
// left out unless their full "hwndN <- WM_NAME" form is listed.
std::vector<std::string> CallsNamed(std::initializer_list<std::string_view> names);
std::vector<std::string> CallsNamed(const std::vector<std::string>& names);

// Every message delivered to window's procedure since Reset() or
// ClearCallLog(), in order, as "WM_NAME(wparam, lparam)". Kept after the
// window is destroyed.
std::vector<std::string> MessagesOf(HWND window);
// The same, message names only ("WM_SIZE").
std::vector<std::string> MessageNamesOf(HWND window);

// For fakes that use Win32 behind the scenes (the fake engine making its
// view window), so that the log shows what the shell does. While one of these
// lives:
//   - calls are not entries;
//   - windows created are unrecorded windows: deliveries to them are never
//     entries, and their window procedures always run unrecorded;
//   - a delivery to an ordinary window is an entry all the same, and its
//     window procedure runs recorded (the shell's top window hearing
//     WM_KILLFOCUS when the fake destroys its focused view, and the shell's
//     calls in its handler, appear);
//   - Record() still records.
// Calls the shell makes on an unrecorded window outside a scope are entries
// as usual (named with NamePointer). Per-window message logs (MessagesOf)
// stay complete. Scopes nest.
class ScopedUnrecorded {
 public:
  ScopedUnrecorded();
  ~ScopedUnrecorded();
  ScopedUnrecorded(const ScopedUnrecorded&) = delete;
  ScopedUnrecorded& operator=(const ScopedUnrecorded&) = delete;
};

// Off: no entries at all (calls, deliveries, Record()) and no per-window
// message logs, and no entry text is formatted, so that a benchmark can count
// the allocations of the shell alone. The state works as usual. Reset() turns
// it back on. Fakes test CallLogEnabled() before they build an entry.
void SetCallLogEnabled(bool enabled);
bool CallLogEnabled();

// Formatting used by the log, for fakes that record their own calls.
void NamePointer(const void* pointer, std::string name);
std::string FormatHandle(const void* handle);
std::string FormatPointer(const void* pointer);
std::string FormatString(const wchar_t* text);
std::string FormatString(const char* text);
std::string FormatHex(std::uint64_t value);
std::string FormatMessageName(UINT message);
std::string FormatMessageArguments(UINT message, WPARAM wparam, LPARAM lparam);

}  // namespace win32sim

#endif  // QUORVELL_WIN32SIM_CALL_LOG_H_
