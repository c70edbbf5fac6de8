// The engine's view: a native child window that the host window embeds.
#ifndef QUORVELL_EMBEDDING_FLUTTER_VIEW_H_
#define QUORVELL_EMBEDDING_FLUTTER_VIEW_H_

#include <windows.h>

#include "flutter_windows.h"

namespace flutter {

class FlutterView {
 public:
  // The view is the embedding's; its view controller ends it.
  explicit FlutterView(FlutterDesktopViewRef view) : view_(view) {}

  FlutterView(const FlutterView&) = delete;
  FlutterView& operator=(const FlutterView&) = delete;

  HWND GetNativeWindow();

 private:
  FlutterDesktopViewRef view_;
};

}  // namespace flutter

#endif  // QUORVELL_EMBEDDING_FLUTTER_VIEW_H_
