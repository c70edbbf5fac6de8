/*
 * Returns the native child window behind the embedding's view handle.
 */
#include "flutter_view.h"

namespace flutter {

HWND FlutterView::GetNativeWindow() { return FlutterDesktopViewGetHWND(view_); }

}  // namespace flutter
