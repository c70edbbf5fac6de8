// The floor of the routing benchmark: a top-level window whose procedure
// makes, for each message, only the platform and engine calls that the
// shell's handling of it cannot do without, and nothing of the shell's own
// routing (no object behind the window, no virtual handlers, no client
// classes of the embedding). Every message is offered to the engine's
// top-level hook first, on a view controller of the floor's own whose view
// is the window's child; then
//   WM_SIZE                          GetClientRect, MoveWindow of the child
//   WM_ACTIVATE                      SetFocus of the child
//   WM_DPICHANGED                    the one SetWindowPos to the suggestion
//   WM_DWMCOLORIZATIONCOLORCHANGED   RegGetValueW of the theme setting, then
//                                    DwmSetWindowAttribute
//   WM_FONTCHANGE                    the engine's font reload, then
//                                    DefWindowProcW
//   anything else                    DefWindowProcW
#ifndef QUORVELL_BENCH_WINE_MESSAGES_FLOOR_WINDOW_H_
#define QUORVELL_BENCH_WINE_MESSAGES_FLOOR_WINDOW_H_

#include <windows.h>

#include "flutter_windows.h"

struct FloorWindow {
  HWND window = nullptr;
  FlutterDesktopEngineRef engine = nullptr;
};

// Creates the window hidden with the given outer rectangle, gives it a view
// controller of its own at the size of its client area, embeds the view and
// shows the window. Null members (after saying why on standard error) when
// a step failed. One floor window per process.
FloorWindow OpenFloorWindow(const RECT& place);

// Destroys the view controller, then the window.
void CloseFloorWindow();

#endif  // QUORVELL_BENCH_WINE_MESSAGES_FLOOR_WINDOW_H_
