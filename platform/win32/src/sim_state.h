// The simulation's state, shared by the area files (class, window, winpos,
// focus, message, defwnd, ...). One thread, one process: the state is a plain
// singleton, reset between tests.
#ifndef QUORVELL_WIN32SIM_SRC_SIM_STATE_H_
#define QUORVELL_WIN32SIM_SRC_SIM_STATE_H_

#include <windows.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include <win32sim/faults.h>
#include <win32sim/state.h>

namespace win32sim::internal {

// Flags of WINDOWPOS that the system uses internally and passes on to
// WM_WINDOWPOSCHANGED; DefWindowProcW reads them to decide on WM_MOVE/WM_SIZE.
inline constexpr UINT kSwpNoClientSize = 0x0800;
inline constexpr UINT kSwpNoClientMove = 0x1000;
inline constexpr UINT kSwpStateChanged = 0x8000;

struct WindowClass {
  std::wstring name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC window_proc = nullptr;
  int class_extra = 0;
  int window_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
};

enum class WindowPhase {
  kCreating,    // inside CreateWindowExW, before it returns the handle
  kAlive,
  kDestroying,  // DestroyWindow has started on it
  kGone,        // WM_NCDESTROY delivered; the handle is invalid
};

struct WindowRecord {
  HWND handle = nullptr;
  std::string name;  // hwnd1, ...
  std::wstring class_name;
  HINSTANCE class_instance = nullptr;
  std::wstring title;
  DWORD style = 0;
  DWORD ex_style = 0;
  // Outer rectangle in the parent's client coordinates (screen coordinates
  // for a top-level window).
  RECT rect{};
  // Client area in the same coordinates as rect.
  RECT client{};
  // The rectangle a minimised or maximised window returns to.
  RECT normal_rect{};
  HWND parent = nullptr;  // the parent for children, null for top-level
  HWND owner = nullptr;   // the owner of a top-level window
  HMENU menu = nullptr;   // the id for a child
  HINSTANCE instance = nullptr;
  WNDPROC window_proc = nullptr;
  LONG_PTR user_data = 0;
  std::vector<BYTE> extra;
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
  WindowPhase phase = WindowPhase::kCreating;
  // Overlapped windows send their first WM_SIZE/WM_MOVE at the first show.
  bool needs_size = false;
  bool needs_paint = false;
  bool non_client_dpi_scaling = false;
  bool in_nccreate = false;
  bool unrecorded = false;  // created inside a ScopedUnrecorded
  UINT class_style = 0;
  // Child windows, top of the z-order first (creation order for children
  // that never moved in it).
  std::vector<HWND> children;
  std::vector<std::string> messages;
  std::map<DWORD, std::vector<BYTE>> dwm_attributes;
};

struct RegistryValueRecord {
  std::wstring name;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

struct RegistryKey {
  std::wstring name;
  bool deleted = false;
  bool read_only = false;  // the other roots: empty, and not writable
  std::weak_ptr<RegistryKey> parent;
  // Keyed by the upper-case name: the registry ignores case.
  std::map<std::wstring, std::shared_ptr<RegistryKey>> subkeys;
  std::map<std::wstring, RegistryValueRecord> values;
};

struct MonitorRecord {
  HMONITOR handle = nullptr;
  RECT rect{};
  UINT dpi = USER_DEFAULT_SCREEN_DPI;
};

struct FaultRecord {
  int times = 0;  // kEveryCall or the calls left to fail
  std::int64_t result = 0;
};

struct HandleRecord {
  std::string name;
};

struct State {
  // Call log.
  std::vector<std::string> log;
  int unrecorded_depth = 0;  // ScopedUnrecorded scopes alive
  bool log_enabled = true;
  std::map<const void*, std::string> pointer_names;

  // Handles given out, by value.
  std::map<std::uintptr_t, HandleRecord> handles;
  std::uintptr_t next_handle = 0x10010;
  int window_serial = 0;
  int icon_serial = 0;
  int cursor_serial = 0;
  int key_serial = 0;

  DWORD last_error = 0;

  // Windows.
  std::vector<WindowClass> classes;
  ATOM next_atom = 0xC000;
  std::map<HWND, std::unique_ptr<WindowRecord>> windows;
  std::vector<HWND> window_order;  // creation order, destroyed ones included
  std::vector<HWND> top_level;     // top-level windows, top of the z-order first
  // What SetParent reports as the previous parent of a top-level window; no
  // window record stands behind it.
  HWND desktop = nullptr;
  HWND focus = nullptr;
  HWND active = nullptr;
  // Whether the thread's active window is the foreground window: set by
  // activation through SetWindowPos/ShowWindow, not by SetFocus alone.
  bool foreground_thread = false;

  // The thread's queue.
  std::deque<MSG> queue;
  bool quit_pending = false;
  int quit_code = 0;
  DWORD message_time = 0;
  std::function<void()> idle_handler;
  // WM_PAINT handed out for the same window without it being validated.
  HWND paint_window = nullptr;
  int paint_repeats = 0;

  // Monitors.
  std::vector<MonitorRecord> monitors;

  // Registry: the current user's hive and the keys opened on it.
  std::shared_ptr<RegistryKey> current_user;
  std::map<HKEY, std::shared_ptr<RegistryKey>> open_keys;

  // Modules.
  HMODULE executable = nullptr;
  HMODULE user32 = nullptr;
  int library_references = 0;
  std::map<std::wstring, HICON> icons;  // by "module/id"
  std::map<int, HCURSOR> cursors;

  // Console, debugger, COM.
  bool parent_console = false;
  bool debugger = false;
  bool has_console = false;
  int com_depth = 0;
  DWORD com_mode = 0;

  // Command line and local memory.
  std::vector<WCHAR> command_line;  // NUL-terminated
  std::set<void*> local_blocks;

  std::map<Fault, FaultRecord> faults;
};

State& state();
void ResetState();

// --- Handles and errors ---------------------------------------------------

// A new handle value named name (hwnd1, hicon2, ...).
std::uintptr_t NewHandle(std::string name);
void SetError(DWORD error);

// --- Faults ---------------------------------------------------------------

// True when fault fails this call; *result gets its result (the default
// when no other was given).
bool TakeFault(Fault fault, std::int64_t default_result, std::int64_t* result);

// --- Log --------------------------------------------------------------------

// Whether calls are entries now: the log is on and no ScopedUnrecorded is
// alive. Callers test it before they format an entry.
bool Recording();
void Log(std::string entry);
std::string Args();  // ""
template <typename... Rest>
std::string Args(const std::string& first, const Rest&... rest) {
  std::string joined = first;
  ((joined += ", ", joined += rest), ...);
  return joined;
}
template <typename Integer>
  requires std::is_integral_v<Integer>
std::string Dec(Integer value) {
  return std::to_string(value);
}
std::string Hex(std::uint64_t value);
std::string Handle(const void* handle);
std::string Pointer(const void* pointer);
std::string Text(const wchar_t* text);
std::string Text(const char* text);
std::string Point(POINT point);
std::string Rect(const RECT* rect);
std::string MessageArgs(UINT message, WPARAM wparam, LPARAM lparam);
// UTF-8 for the log of UTF-16 units held in wchar_t.
std::string Utf8ForLog(const wchar_t* text, std::size_t length);

// --- Windows ---------------------------------------------------------------

// The window of a handle while it exists (creating, alive or being
// destroyed); null otherwise.
WindowRecord* FindWindow(HWND window);
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
WindowRecord* FindWindowOrFail(HWND window);
const WindowClass* FindClass(const wchar_t* name, HINSTANCE instance);
bool IsChildStyle(const WindowRecord& window);
// WS_VISIBLE on the window and all its ancestors.
bool IsVisibleOnScreen(const WindowRecord& window);
// Whether ancestor is the window's parent, grandparent, ...
bool IsDescendant(HWND window, HWND ancestor);
HWND TopLevelOf(HWND window);
// The origin of the window's parent's client area on the screen.
POINT ParentClientOrigin(const WindowRecord& window);

// Calls the window's procedure and records the delivery.
LRESULT Deliver(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

bool DestroyWindowInternal(HWND window);
void RemoveQueuedMessagesFor(HWND window);

// --- Placement (winpos.cpp) -----------------------------------------------

struct NonClientInsets {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;
};
NonClientInsets InsetsFor(DWORD style, DWORD ex_style, UINT dpi);
LONG ScaleForDpi(LONG value, UINT dpi);
MINMAXINFO DefaultMinMaxInfo(const WindowRecord& window);
// Sends WM_GETMINMAXINFO with the defaults filled in and returns the answer.
MINMAXINFO QueryMinMaxInfo(HWND window);
BOOL SetWindowPosInternal(HWND window, HWND insert_after, int x, int y,
                          int width, int height, UINT flags);
BOOL ShowWindowInternal(HWND window, int command);
// Marks a window shown on the screen as needing WM_PAINT, with its visible
// children unless it clips them.
void Invalidate(WindowRecord& window);
// The z-order list that holds the window: its parent's children or the
// top-level windows.
std::vector<HWND>& SiblingsOf(const WindowRecord& window);

// --- Focus and activation (focus.cpp) ---------------------------------------

HWND SetFocusInternal(HWND window);
// Makes window the active window (null: none), sending the deactivation and
// activation messages; with set_focus, moves the focus into it as well.
bool SetActiveWindowInternal(HWND window, bool set_focus);
// Activation as SetWindowPos and ShowWindow do it: the thread becomes the
// foreground thread (none when window is null).
bool SetForegroundWindowInternal(HWND window);
// After the active window is hidden or destroyed: activates another visible
// top-level window of the thread, or none.
void ActivateOtherWindow(HWND window);

// --- Monitors (monitor.cpp) -------------------------------------------------

const MonitorRecord* MonitorForRect(const RECT& rect);
const MonitorRecord* PrimaryMonitor();

// --- Text -------------------------------------------------------------------

std::wstring UpperCase(std::wstring_view text);
bool EqualNoCase(std::wstring_view left, std::wstring_view right);

}  // namespace win32sim::internal

#endif  // QUORVELL_WIN32SIM_SRC_SIM_STATE_H_
