// User-interface services of the simulated Win32: window classes, windows,
// placement, focus and activation, messages and the thread's queue,
// monitors, icons and cursors.
#ifndef QUORVELL_WIN32SIM_WINUSER_H_
#define QUORVELL_WIN32SIM_WINUSER_H_

#include <windef.h>
#include <winbase.h>

// Every window procedure has this shape; WindowInfo::window_proc holds it and GWLP_WNDPROC reads
// or replaces it.
typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);

// Messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
// Its lParam packs the width in the low word and the height in the high word; the call log prints
// it as eight hex digits.
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_GETMINMAXINFO 0x0024
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_GETICON 0x007F
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0109
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_PARENTNOTIFY 0x0210
// wParam carries the new DPI in both words; lParam points at the suggested window RECT.
#define WM_DPICHANGED 0x02E0
#define WM_DWMCOLORIZATIONCOLORCHANGED 0x0320
// WM_USER up to WM_APP - 1 and WM_APP up to 0xBFFF are private ranges; the call log names them as
// offsets, such as WM_APP+5.
#define WM_USER 0x0400
#define WM_APP 0x8000

// WM_ACTIVATE's wParam.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SIZE's wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// WM_NCHITTEST's results.
#define HTNOWHERE 0
#define HTCLIENT 1

// WM_NCCALCSIZE's results.
#define WVR_VALIDRECTS 0x0400

// WM_NCHITTEST's results.
#define HTNOWHERE 0
#define HTCLIENT 1

// Window styles.
#define WS_OVERLAPPED 0x00000000
// Unsigned suffix: 0x80000000 does not fit an int, so the macro takes an unsigned type like DWORD.
#define WS_POPUP 0x80000000U
#define WS_CHILD 0x40000000
#define WS_MINIMIZE 0x20000000
#define WS_VISIBLE 0x10000000
#define WS_DISABLED 0x08000000
#define WS_CLIPSIBLINGS 0x04000000
#define WS_CLIPCHILDREN 0x02000000
#define WS_MAXIMIZE 0x01000000
// Equals WS_BORDER | WS_DLGFRAME, so testing for a caption means testing both bits.
#define WS_CAPTION 0x00C00000
#define WS_BORDER 0x00800000
#define WS_DLGFRAME 0x00400000
#define WS_VSCROLL 0x00200000
#define WS_HSCROLL 0x00100000
#define WS_SYSMENU 0x00080000
#define WS_THICKFRAME 0x00040000
#define WS_GROUP 0x00020000
#define WS_TABSTOP 0x00010000
// Shares its value with WS_GROUP, as WS_MAXIMIZEBOX does with WS_TABSTOP; which meaning applies
// depends on the kind of window.
#define WS_MINIMIZEBOX 0x00020000
#define WS_MAXIMIZEBOX 0x00010000
// Evaluates to 0x00CF0000; with the simulation's metrics at 96 DPI its frame and caption take 16
// px of width and 39 of height, which is also the minimum tracking height.
#define WS_OVERLAPPEDWINDOW                                         \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | \
   WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

#define WS_EX_DLGMODALFRAME 0x00000001
#define WS_EX_NOPARENTNOTIFY 0x00000004
#define WS_EX_TOPMOST 0x00000008
#define WS_EX_TOOLWINDOW 0x00000080
#define WS_EX_WINDOWEDGE 0x00000100
#define WS_EX_CLIENTEDGE 0x00000200
#define WS_EX_STATICEDGE 0x00020000
#define WS_EX_APPWINDOW 0x00040000
#define WS_EX_NOACTIVATE 0x08000000
// Includes WS_EX_CLIENTEDGE, which adds 2 px per side to the non-client area.
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_GLOBALCLASS 0x4000

// INT_MIN, passed to CreateWindowExW in place of x or width to ask for a default.
#define CW_USEDEFAULT ((int)0x80000000)

// ShowWindow commands.
#define SW_HIDE 0
// SW_SHOWNORMAL and SW_NORMAL are one command, as are SW_SHOWMAXIMIZED and SW_MAXIMIZE.
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10

// SetWindowPos flags.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_NOREPOSITION SWP_NOOWNERZORDER

// Small integers cast to HWND: pseudo handles for SetWindowPos's insert_after argument, not
// windows; HWND_TOPMOST has all bits set.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define HWND_MESSAGE ((HWND)-3)

// Window long slots.
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)

// PeekMessageW options.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define MONITOR_DEFAULTTONULL 0x00000000
#define MONITOR_DEFAULTTOPRIMARY 0x00000001
// Which monitor MonitorFromPoint and MonitorFromWindow return when none contains the point or
// window: none, the primary, or the nearest.
#define MONITOR_DEFAULTTONEAREST 0x00000002
#define MONITORINFOF_PRIMARY 0x00000001

// The DPI at 100 % scaling; non-client metrics and WM_DPICHANGED sizes scale by dpi / 96.
#define USER_DEFAULT_SCREEN_DPI 96

#ifdef UNICODE
// Both are resource ID 32512 in integer form; IS_INTRESOURCE is true for them and the call log
// prints "#32512".
#define IDC_ARROW MAKEINTRESOURCEW(32512)
#define IDI_APPLICATION MAKEINTRESOURCEW(32512)
#else
#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDI_APPLICATION MAKEINTRESOURCEA(32512)
#endif

typedef struct tagWNDCLASSW {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCWSTR lpszMenuName;
  LPCWSTR lpszClassName;
} WNDCLASSW, *PWNDCLASSW, *LPWNDCLASSW;

// Member order follows the system layout, with the size ahead of the position and cy ahead of cx.
typedef struct tagCREATESTRUCTW {
  LPVOID lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCWSTR lpszName;
  LPCWSTR lpszClass;
  DWORD dwExStyle;
} CREATESTRUCTW, *LPCREATESTRUCTW;

typedef struct tagMSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
} MSG, *PMSG, *LPMSG;

// Filled in through WM_GETMINMAXINFO; CreateWindowExW keeps an overlapped or sizable window
// between ptMinTrackSize and ptMaxTrackSize.
typedef struct tagMINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
} MINMAXINFO, *PMINMAXINFO, *LPMINMAXINFO;

typedef struct tagWINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
} WINDOWPOS, *LPWINDOWPOS, *PWINDOWPOS;

// During WM_NCCALCSIZE rgrc[0] holds the proposed window rectangle, and the procedure narrows it
// to the client area.
typedef struct tagNCCALCSIZE_PARAMS {
  RECT rgrc[3];
  PWINDOWPOS lppos;
} NCCALCSIZE_PARAMS, *LPNCCALCSIZE_PARAMS;

typedef struct tagSTYLESTRUCT {
  DWORD styleOld;
  DWORD styleNew;
} STYLESTRUCT, *LPSTYLESTRUCT;

typedef struct tagMONITORINFO {
  DWORD cbSize;
  RECT rcMonitor;
  RECT rcWork;
  DWORD dwFlags;
} MONITORINFO, *LPMONITORINFO;

// The DWORD step zero-extends: MAKELPARAM(0, 0x8000) is 2147483648, not a negative LPARAM.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

#ifdef __cplusplus
extern "C" {
#endif

// Class names are listed in registration order by win32sim::RegisteredClasses.
ATOM WINAPI RegisterClassW(const WNDCLASSW* window_class);
BOOL WINAPI UnregisterClassW(LPCWSTR class_name, HINSTANCE instance);

// Each new window gets the next log name, hwnd1, hwnd2, and so on, which win32sim::WindowNamed
// maps back to the handle.
HWND WINAPI CreateWindowExW(DWORD ex_style, LPCWSTR class_name,
                            LPCWSTR window_name, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID create_param);
BOOL WINAPI DestroyWindow(HWND window);
BOOL WINAPI IsWindow(HWND window);
BOOL WINAPI IsWindowVisible(HWND window);
BOOL WINAPI ShowWindow(HWND window, int command);
BOOL WINAPI UpdateWindow(HWND window);
BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase);

BOOL WINAPI SetWindowPos(HWND window, HWND insert_after, int x, int y,
                         int width, int height, UINT flags);
BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height,
                       BOOL repaint);
BOOL WINAPI GetWindowRect(HWND window, LPRECT rect);
BOOL WINAPI GetClientRect(HWND window, LPRECT rect);
BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu,
                               DWORD ex_style);

HWND WINAPI SetParent(HWND child, HWND new_parent);
HWND WINAPI GetParent(HWND window);
HWND WINAPI SetFocus(HWND window);
HWND WINAPI GetFocus(void);
HWND WINAPI GetActiveWindow(void);

LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value);
LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index);
int WINAPI GetWindowTextW(HWND window, LPWSTR text, int max_count);
int WINAPI GetClassNameW(HWND window, LPWSTR class_name, int max_count);

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wparam,
                              LPARAM lparam);
LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wparam,
                            LPARAM lparam);
// Queued messages, WM_QUIT aside, are counted by win32sim::QueuedMessageCount.
BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wparam,
                         LPARAM lparam);
// Marks WM_QUIT pending with exit_code, visible through win32sim::QuitPending and QuitCode.
void WINAPI PostQuitMessage(int exit_code);
// Returns posted messages first, then WM_QUIT (with result FALSE), then WM_PAINT; when none is
// found it calls the idle handler set by win32sim::SetIdleHandler.
BOOL WINAPI GetMessageW(LPMSG message, HWND window, UINT filter_min,
                        UINT filter_max);
BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT filter_min,
                         UINT filter_max, UINT remove);
BOOL WINAPI TranslateMessage(const MSG* message);
LRESULT WINAPI DispatchMessageW(const MSG* message);

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR icon_name);
HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR cursor_name);

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags);
HMONITOR WINAPI MonitorFromWindow(HWND window, DWORD flags);
BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info);
// A top-level window keeps the DPI it was created with until ChangeMonitorDpi; a child reports its
// parent's.
UINT WINAPI GetDpiForWindow(HWND window);
// Sets WindowInfo::non_client_dpi_scaling for the window.
BOOL WINAPI EnableNonClientDpiScaling(HWND window);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_WINUSER_H_
