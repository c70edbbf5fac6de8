// Default message processing.
#include "sim_state.h"

#include <win32sim/call_log.h>

#include <algorithm>

namespace win32sim::internal {

namespace {

LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }

// The client area of a window rectangle under the window's style.
void ClientFromWindow(const WindowRecord& window, RECT* rect) {
  // The client area collapses to an empty rectangle at the window's top-left corner.
  if (window.style & WS_MINIMIZE) {
    // A minimised window has no client area.
    rect->right = rect->left;
    rect->bottom = rect->top;
    return;
  }
  // For example, a window at 0,0,200,100 with insets 8, 31, 8, 8 gets the client rectangle
  // 8,31,192,92.
  const NonClientInsets insets = InsetsFor(window.style, window.ex_style, window.dpi);
  rect->left += insets.left;
  rect->top += insets.top;
  rect->right -= insets.right;
  rect->bottom -= insets.bottom;
  // Never negative: a window smaller than its frame has an empty client area.
  rect->right = std::max(rect->right, rect->left);
  rect->bottom = std::max(rect->bottom, rect->top);
}

LRESULT DefWindowProcInternal(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // FindWindow returns null for a null handle as well as for an unknown one, and every case below
  // relies on a non-null record.
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    // A null or dead window: nothing to do, and no harm done.
    return 0;
  }
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      // Only a string title is taken; a resource-style lpszName leaves the title as it was.
      // Creation continues either way, because TRUE is returned.
      if (create && create->lpszName && !IS_INTRESOURCE(create->lpszName)) {
        record->title = create->lpszName;
      }
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // A non-zero wparam means lparam points to NCCALCSIZE_PARAMS, and only rgrc[0] is converted.
      // Otherwise lparam is a single RECT. Either rectangle is rewritten in place.
      RECT* rect = wparam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam)->rgrc[0]
                          : reinterpret_cast<RECT*>(lparam);
      if (rect) {
        ClientFromWindow(*record, rect);
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // A sizable or overlapped window keeps within its tracking size.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
      if (pos == nullptr || (pos->flags & SWP_NOSIZE) ||
          !((record->style & WS_THICKFRAME) || !(record->style & (WS_POPUP | WS_CHILD)))) {
        return 0;
      }
      const MINMAXINFO info = QueryMinMaxInfo(window);
      // The pointer is not reused across QueryMinMaxInfo. If the window is gone after the call,
      // only the maximum clamp below applies.
      record = FindWindow(window);
      // The maximum is applied first and the minimum second, so the minimum wins when they
      // conflict. For example, with a max of 100 and a min of 150, cx = 120 ends at 150.
      pos->cx = std::min<int>(pos->cx, info.ptMaxTrackSize.x);
      pos->cy = std::min<int>(pos->cy, info.ptMaxTrackSize.y);
      if (record && !(record->style & WS_MINIMIZE)) {
        pos->cx = std::max<int>(pos->cx, info.ptMinTrackSize.x);
        pos->cy = std::max<int>(pos->cy, info.ptMinTrackSize.y);
      }
      return 0;
    }
    case WM_QUERYOPEN:
      return TRUE;
    case WM_NCHITTEST: {
      // lParam is a point on the screen, as two signed 16-bit halves. Only
      // the client area is told apart: the frame's parts (caption, buttons,
      // sizing edges) are not modelled and answer HTNOWHERE like the
      // outside of the window.
      const POINT origin = ParentClientOrigin(*record);
      // Casting through short keeps the sign, so a point left of the screen origin, such as x = -5
      // packed as 0xFFFB, stays negative. Subtracting the parent's client origin puts the point in
      // the same coordinates as record->client.
      const POINT point{static_cast<short>(LOWORD(lparam)) - origin.x,
                        static_cast<short>(HIWORD(lparam)) - origin.y};
      const RECT& client = record->client;
      // The rectangle is half-open: a point on the right or bottom edge is outside the client
      // area.
      const bool in_client = point.x >= client.left && point.x < client.right &&
                             point.y >= client.top && point.y < client.bottom;
      return in_client ? HTCLIENT : HTNOWHERE;
    }
    case WM_WINDOWPOSCHANGED: {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(lparam);
      if (pos == nullptr) {
        return 0;
      }
      // The client rectangle is copied before WM_MOVE is delivered, and the record is looked up
      // again afterwards. No pointer is reused across a delivery.
      const RECT client = record->client;
      if (!(pos->flags & kSwpNoClientMove)) {
        Deliver(window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
      }
      record = FindWindow(window);
      // WM_SIZE is also sent on a state change with no size change, so minimising or restoring
      // always reports. If both bits are set, minimised takes precedence over maximised.
      if (record && (!(pos->flags & kSwpNoClientSize) || (pos->flags & kSwpStateChanged))) {
        WPARAM kind = SIZE_RESTORED;
        if (record->style & WS_MINIMIZE) {
          kind = SIZE_MINIMIZED;
        } else if (record->style & WS_MAXIMIZE) {
          kind = SIZE_MAXIMIZED;
        }
        const RECT now = record->client;
        // MAKELPARAM keeps only the low 16 bits of the width and the height.
        Deliver(window, WM_SIZE, kind, MAKELPARAM(Width(now), Height(now)));
      }
      return 0;
    }
    case WM_CLOSE:
      // Closing destroys the window at once. A window procedure that wants to refuse closing must
      // handle WM_CLOSE itself.
      DestroyWindowInternal(window);
      return 0;
    case WM_ACTIVATE:
      // LOWORD drops the high word of wparam, so only the activation kind decides. Deactivation,
      // or a minimised window, leaves the focus as it is.
      if (LOWORD(wparam) != WA_INACTIVE && !(record->style & WS_MINIMIZE)) {
        SetFocusInternal(window);
      }
      return 0;
    case WM_NCACTIVATE:
      return TRUE;
    case WM_PAINT:
      // If this window is the one in state().paint_window, that slot and its repeat count are
      // cleared as well.
      record->needs_paint = false;
      if (state().paint_window == window) {
        state().paint_window = nullptr;
        state().paint_repeats = 0;
      }
      return 0;
    case WM_ERASEBKGND: {
      const WindowClass* window_class =
          FindClass(record->class_name.c_str(), record->class_instance);
      // Returns 1 only when the class is found and has a background brush, and 0 otherwise.
      return window_class && window_class->background ? 1 : 0;
    }
    case WM_SETTEXT: {
      const auto* text = reinterpret_cast<const wchar_t*>(lparam);
      // A null text clears the title.
      record->title = text ? text : L"";
      return TRUE;
    }
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<wchar_t*>(lparam);
      const auto size = static_cast<std::size_t>(wparam);
      if (buffer == nullptr || size == 0) {
        return 0;
      }
      // wparam counts units including the terminator. A title of 9 units with wparam 5 copies 4
      // units and returns 4.
      const std::size_t length = std::min(record->title.size(), size - 1);
      std::copy_n(record->title.begin(), length, buffer);
      buffer[length] = L'\0';
      return static_cast<LRESULT>(length);
    }
    case WM_GETTEXTLENGTH:
      // The length excludes the terminator, matching what WM_GETTEXT returns for a buffer that is
      // big enough.
      return static_cast<LRESULT>(record->title.size());
  }
  return 0;
}

}  // namespace

}  // namespace win32sim::internal

extern "C" {

using namespace win32sim::internal;

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (Recording()) Log("DefWindowProcW(" +
      Args(Handle(window), win32sim::FormatMessageName(message), MessageArgs(message, wparam, lparam)) +
      ")");
  return DefWindowProcInternal(window, message, wparam, lparam);
}

}  // extern "C"
