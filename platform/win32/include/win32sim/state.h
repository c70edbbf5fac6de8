// The simulation's state: what a test sets up before the shell runs and what
// it inspects afterwards. Test side only: the shell never includes this.
//
// After Reset():
//   - no windows, no classes, empty logs, no faults, no named pointers;
//   - one primary monitor {0, 0, 1920, 1080} at 96 DPI;
//   - an empty per-user registry;
//   - no parent console, no debugger, no console allocated, COM not
//     initialised on the thread;
//   - the command line "quorvell.exe";
//   - no idle handler; last error 0.
//
// Non-client metrics (fixed, at 96 DPI, each scaled by the window's DPI / 96
// and truncated toward zero): a sizing frame (WS_THICKFRAME) of 8 px on every
// side, else a dialog frame (WS_DLGFRAME, part of WS_CAPTION) of 3 px, else a
// border (WS_BORDER) of 1 px; WS_EX_CLIENTEDGE adds 2 px; a caption
// (WS_CAPTION) adds 23 px at the top. A WS_OVERLAPPEDWINDOW of 1280 by 720 at
// 96 DPI has a client area of 1264 by 681 (1580 by 852 for 1600 by 900 at
// 120 DPI). A WS_CHILD window without border styles has no non-client area;
// a minimised window has an empty client area. A top-level window's DPI is
// that of the monitor holding most of it when created (else the nearest); a
// child takes its parent's. As on Windows, CreateWindowExW keeps an
// overlapped or sizable window within the tracking size that
// WM_GETMINMAXINFO reports: at least 136 by 39 (scaled), at most the bounding
// box of all monitors plus the frame and caption. A test of a large window at
// a high DPI sets monitors of a matching size.
//
// Messages follow Wine 8's order (the contract suite holds them to it). Some
// come from default processing, so a procedure that does not pass a message
// to DefWindowProcW does not get what follows from it: WM_MOVE and WM_SIZE
// after a SetWindowPos or MoveWindow come from WM_WINDOWPOSCHANGED,
// WM_GETMINMAXINFO during one (unless SWP_NOSIZE) from WM_WINDOWPOSCHANGING,
// the focus at activation from WM_ACTIVATE, the title from WM_NCCREATE, the
// destruction at WM_CLOSE, the validation that ends WM_PAINT from WM_PAINT.
// An overlapped window hears its first WM_SIZE and WM_MOVE at its first show;
// children and pop-ups right after WM_CREATE. GetMessageW takes posted
// messages first, then WM_QUIT, then WM_PAINT for a shown window that needs
// painting.
//
// Not simulated: z-order beyond the order of siblings, owned-window
// positioning, timers, non-client painting (WM_NCPAINT, WM_ERASEBKGND at
// show), palette, IME and icon messages, keyboard state (TranslateMessage
// makes lower-case letters, digits and a few control characters), other
// threads and processes (the thread becomes the foreground thread at its
// first activation through SetWindowPos or ShowWindow; before that, as after
// SetFocus alone, WM_NCACTIVATE carries FALSE), code pages other than UTF-8.
// The desktop window exists only as the handle "desktop" that SetParent
// returns as a top-level window's previous parent.
//
// One deliberate difference from Wine: DestroyWindow of a window whose
// destruction is under way (called again from its own WM_DESTROY) returns
// TRUE and sends nothing; Wine sends WM_DESTROY again, recursively.

#ifndef QUORVELL_WIN32SIM_STATE_H_
#define QUORVELL_WIN32SIM_STATE_H_

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win32sim {

// Restores the state listed above. Every test fixture calls it first.
void Reset();

// --- Windows and classes --------------------------------------------------

struct WindowInfo {
  std::string name;         // hwnd1, ... as in the log
  std::wstring class_name;  // as registered
  std::wstring title;
  DWORD style = 0;          // WS_VISIBLE follows visibility
  DWORD ex_style = 0;
  RECT window_rect{};       // outer, in screen coordinates (parent's client
                            // coordinates for a child)
  RECT client_rect{};       // as GetClientRect reports it: {0, 0, w, h}
  HWND parent = nullptr;
  bool visible = false;
  bool alive = false;       // false once WM_NCDESTROY has been delivered
  LONG_PTR user_data = 0;   // GWLP_USERDATA
  UINT dpi = 96;
  WNDPROC window_proc = nullptr;
  bool non_client_dpi_scaling = false;  // EnableNonClientDpiScaling called
};

// Windows created since Reset() and not yet destroyed.
std::size_t LiveWindowCount();
// Any window created since Reset(), destroyed ones included; nullopt for a
// handle the simulation never gave out.
std::optional<WindowInfo> Window(HWND window);
// The window called name in the log (hwnd2), or null.
HWND WindowNamed(std::string_view name);
// The registered class names, in registration order.
std::vector<std::wstring> RegisteredClasses();

// --- Monitors -------------------------------------------------------------

struct Monitor {
  RECT rect;  // in screen coordinates
  UINT dpi;   // effective DPI, 96 at 100 % scaling
};

// Replaces the monitors; the first is the primary. Handles are renamed
// hmonitor1... in this order. An empty list is not allowed.
void SetMonitors(const std::vector<Monitor>& monitors);
HMONITOR MonitorHandle(std::size_t index);
// The DPI of a monitor handle given out by the simulation; 96 for others.
UINT MonitorDpi(HMONITOR monitor);
// What a change of the scaling setting does: the monitor gets the new DPI,
// and every top-level window on it (with its children) takes it and is sent
// WM_DPICHANGED with wParam MAKEWPARAM(dpi, dpi) and, in lParam, the
// suggested rectangle: the same top-left corner, the size scaled by
// new DPI / old DPI (truncated).
void ChangeMonitorDpi(std::size_t index, UINT dpi);

// --- Registry (the current user's hive) -----------------------------------

struct RegistryValue {
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

// Creates the key path as needed. key is relative to HKEY_CURRENT_USER,
// with backslashes ("Software\\Microsoft\\...").
void SetRegistryValue(std::wstring_view key, std::wstring_view name,
                      DWORD type, std::vector<BYTE> data);
void SetRegistryDword(std::wstring_view key, std::wstring_view name,
                      DWORD value);
// REG_SZ with its terminating NUL, as UTF-16 units of two bytes each.
void SetRegistryString(std::wstring_view key, std::wstring_view name,
                       std::wstring_view value);
void RemoveRegistryValue(std::wstring_view key, std::wstring_view name);
std::optional<RegistryValue> GetRegistryValue(std::wstring_view key,
                                              std::wstring_view name);
// Keys opened or created and not yet closed with RegCloseKey.
std::size_t OpenRegistryKeyCount();

// --- DWM ------------------------------------------------------------------

// The last value successfully set for attribute on window, read as a
// 32-bit value; nullopt when it was never set.
std::optional<DWORD> DwmAttribute(HWND window, DWORD attribute);

// --- Modules --------------------------------------------------------------

// What GetModuleHandleW(nullptr) returns.
HMODULE ExecutableModule();
// LoadLibraryA/W references to "User32.dll" minus FreeLibrary calls on it:
// 0 when every load was released, negative after a release too many.
int LoadedLibraryReferences();

// --- Console, debugger, COM -----------------------------------------------

void SetParentConsole(bool present);   // AttachConsole(ATTACH_PARENT_PROCESS)
void SetDebuggerPresent(bool present);  // IsDebuggerPresent
bool HasConsole();                      // attached or allocated
// Successful CoInitializeEx calls (S_OK or S_FALSE) minus CoUninitialize calls.
int ComInitializeDepth();

// --- Command line and local memory ----------------------------------------

// What GetCommandLineW returns. The u16string form takes UTF-16 as is, so a
// test can hold unpaired surrogates or pairs; the wide form takes one
// code unit per wchar_t (no character above U+FFFF).
void SetCommandLine(std::u16string_view command_line);
void SetCommandLine(std::wstring_view command_line);
// LocalAlloc blocks (CommandLineToArgvW's arrays included) not yet freed.
std::size_t LiveLocalAllocCount();

// --- The thread's queue ---------------------------------------------------

// Called by GetMessageW whenever it finds nothing to return (no posted
// message, no quit, nothing to paint): the place where a test presents a
// frame, closes the window or posts. If there is still nothing after 100
// calls in a row (or at once, without a handler), the simulation aborts with
// a message instead of blocking; it also aborts when a window keeps needing
// WM_PAINT because its procedure never validates it.
void SetIdleHandler(std::function<void()> handler);
// Posted messages waiting in the queue (WM_QUIT not counted).
std::size_t QueuedMessageCount();
// Whether PostQuitMessage was called and WM_QUIT not yet taken; its code.
bool QuitPending();
int QuitCode();

}  // namespace win32sim

#endif  // QUORVELL_WIN32SIM_STATE_H_
