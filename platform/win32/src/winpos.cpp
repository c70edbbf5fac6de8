// Window placement: non-client metrics, SetWindowPos and its callers
// (MoveWindow, ShowWindow), minimising and maximising, rectangles, painting
// state.
#include "sim_state.h"

#include <algorithm>

namespace win32sim::internal {

namespace {

// Non-client metrics at 96 DPI (see <win32sim/state.h>).
constexpr LONG kSizingFrame = 8;
constexpr LONG kDialogFrame = 3;
constexpr LONG kBorder = 1;
constexpr LONG kClientEdge = 2;
constexpr LONG kCaption = 23;
constexpr LONG kMinTrackWidth = 136;
constexpr LONG kMinTrackHeight = 39;
constexpr LONG kMinimizedWidth = 160;
constexpr LONG kMinimizedHeight = 28;
// MinMaximize puts a minimised window's top-left corner at this coordinate on both axes, and its
// size comes from the two constants above, scaled for DPI.
constexpr LONG kMinimizedPosition = -32000;

constexpr UINT kSwpAggNoPosChange =
    SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | kSwpNoClientSize | kSwpNoClientMove;
constexpr UINT kSwpAggStatus =
    kSwpAggNoPosChange | SWP_FRAMECHANGED | SWP_HIDEWINDOW | SWP_SHOWWINDOW;

// No clamping is done, so an inverted rectangle gives a negative width or height.
LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }

RECT Offset(RECT rect, LONG dx, LONG dy) {
  return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

// The window's new z-order position; true when it changed.
bool MoveInZOrder(const WindowRecord& window, HWND insert_after) {
  std::vector<HWND>& siblings = SiblingsOf(window);
  auto current = std::find(siblings.begin(), siblings.end(), window.handle);
  if (current == siblings.end()) {
    return false;
  }
  // The old index is taken before the erase, so the result compares against the window's original
  // slot. Example: siblings [A,B,C], moving B with HWND_TOP gives [B,A,C], and index 0 != 1
  // returns true.
  const std::ptrdiff_t old_index = current - siblings.begin();
  siblings.erase(current);
  std::ptrdiff_t new_index = 0;
  // Index 0 is the top of the z-order. HWND_TOP, HWND_TOPMOST and HWND_NOTOPMOST all land there,
  // and so does any handle that is not a sibling, including the window itself, which is already
  // erased.
  if (insert_after == HWND_BOTTOM) {
    new_index = static_cast<std::ptrdiff_t>(siblings.size());
  } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST &&
             insert_after != HWND_NOTOPMOST) {
    auto after = std::find(siblings.begin(), siblings.end(), insert_after);
    // Found at index i after the erase, the window goes to i+1, just below insert_after. Example:
    // [A,C] with insert_after A puts B at index 1.
    new_index = after == siblings.end() ? 0 : (after - siblings.begin()) + 1;
  }
  siblings.insert(siblings.begin() + new_index, window.handle);
  return new_index != old_index;
}

bool IsFirstInZOrder(const WindowRecord& window) {
  const std::vector<HWND>& siblings = SiblingsOf(window);
  // An empty sibling list counts as not first.
  return !siblings.empty() && siblings.front() == window.handle;
}

// The rectangle that minimising, maximising or restoring gives the window,
// and the SetWindowPos flags that go with it.
UINT MinMaximize(WindowRecord& window, int command, RECT* new_rect) {
  // The style is captured before any change. Only a window that is neither minimised nor maximised
  // saves normal_rect. Minimising a maximised window therefore keeps the rect from before
  // maximising, and restoring returns to that rect.
  const DWORD old_style = window.style;
  const bool was_normal = (old_style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0;
  switch (command) {
    case SW_MINIMIZE:
      if (old_style & WS_MINIMIZE) {
        *new_rect = window.rect;
        return SWP_NOSIZE | SWP_NOMOVE;
      }
      if (was_normal) {
        window.normal_rect = window.rect;
      }
      if (state().focus == window.handle) {
        // A minimised window holds no focus (a focused child of it keeps it).
        SetFocusInternal(nullptr);
      }
      // Example at dpi 144: 160*144/96 = 240 and 28*144/96 = 42, giving
      // {-32000,-32000,-31760,-31958}.
      window.style = (window.style | WS_MINIMIZE) & ~static_cast<DWORD>(WS_MAXIMIZE);
      *new_rect = RECT{kMinimizedPosition, kMinimizedPosition,
                       kMinimizedPosition + ScaleForDpi(kMinimizedWidth, window.dpi),
                       kMinimizedPosition + ScaleForDpi(kMinimizedHeight, window.dpi)};
      return SWP_NOCOPYBITS | kSwpStateChanged;
    case SW_MAXIMIZE: {
      const HWND handle = window.handle;
      // From minimised, a WM_QUERYOPEN answer of zero, or the window vanishing during it, leaves
      // everything unchanged.
      if ((old_style & WS_MINIMIZE) &&
          (!Deliver(handle, WM_QUERYOPEN, 0, 0) || !FindWindow(handle))) {
        *new_rect = window.rect;
        return SWP_NOSIZE | SWP_NOMOVE;
      }
      // Delivering WM_GETMINMAXINFO can remove the window, so the record is looked up again. From
      // here on only `still` is used.
      const MINMAXINFO info = QueryMinMaxInfo(handle);
      WindowRecord* still = FindWindow(handle);
      if (still == nullptr) {
        *new_rect = RECT{};
        return SWP_NOSIZE | SWP_NOMOVE;
      }
      if (was_normal) {
        still->normal_rect = still->rect;
      }
      const MonitorRecord* monitor = MonitorForRect(still->rect);
      still->style = (still->style | WS_MAXIMIZE) & ~static_cast<DWORD>(WS_MINIMIZE);
      // ptMaxPosition is relative to the monitor's top-left corner. Example with defaults: a thick
      // frame of 8 on monitor {0,0,1920,1080} gives position {-8,-8} and size {1936,1096}, so the
      // rect is {-8,-8,1928,1088}.
      const LONG left = monitor->rect.left + info.ptMaxPosition.x;
      const LONG top = monitor->rect.top + info.ptMaxPosition.y;
      *new_rect = RECT{left, top, left + info.ptMaxSize.x, top + info.ptMaxSize.y};
      return kSwpStateChanged;
    }
    // Every command other than SW_MINIMIZE and SW_MAXIMIZE lands here. Only restoring from
    // minimised asks WM_QUERYOPEN; restoring from maximised does not. A window that is already
    // normal keeps its rect and gets no flags.
    default:  // SW_RESTORE and the commands that restore
      if (!was_normal) {
        if (old_style & WS_MINIMIZE) {
          const HWND handle = window.handle;
          // The window may refuse to open.
          if (!Deliver(handle, WM_QUERYOPEN, 0, 0) || !FindWindow(handle)) {
            *new_rect = window.rect;
            return SWP_NOSIZE | SWP_NOMOVE;
          }
        }
        window.style &= ~static_cast<DWORD>(WS_MINIMIZE | WS_MAXIMIZE);
        *new_rect = window.normal_rect;
        return kSwpStateChanged;
      }
      *new_rect = window.rect;
      return 0;
  }
}

void InvalidateAfterResize(WindowRecord& window, const RECT& old_rect) {
  // The test uses the whole window rect, not the client. Growing in either direction always
  // invalidates; shrinking invalidates only with CS_HREDRAW or CS_VREDRAW for that axis. Example:
  // 100x50 to 80x50 without CS_HREDRAW leaves the paint state alone.
  const bool wider = Width(window.rect) > Width(old_rect);
  const bool taller = Height(window.rect) > Height(old_rect);
  const bool width_changed = Width(window.rect) != Width(old_rect);
  const bool height_changed = Height(window.rect) != Height(old_rect);
  if (wider || taller || (width_changed && (window.class_style & CS_HREDRAW)) ||
      (height_changed && (window.class_style & CS_VREDRAW))) {
    Invalidate(window);
  }
}

}  // namespace

// The 64-bit product keeps value*dpi from overflowing LONG. Example: 23 at 120 dpi gives 2760/96 =
// 28.75, which becomes 28.
LONG ScaleForDpi(LONG value, UINT dpi) {
  // Truncated toward zero, as documented for the tests.
  return static_cast<LONG>(static_cast<long long>(value) * dpi / USER_DEFAULT_SCREEN_DPI);
}

NonClientInsets InsetsFor(DWORD style, DWORD ex_style, UINT dpi) {
  // Only the first of thick frame, dialog frame and border counts. WS_CAPTION contains
  // WS_DLGFRAME, so a captioned window without WS_THICKFRAME gets 3.
  LONG frame = 0;
  if (style & WS_THICKFRAME) {
    frame = kSizingFrame;
  } else if (style & WS_DLGFRAME) {
    frame = kDialogFrame;
  } else if (style & WS_BORDER) {
    frame = kBorder;
  }
  if (ex_style & WS_EX_CLIENTEDGE) {
    frame += kClientEdge;
  }
  NonClientInsets insets;
  insets.left = insets.right = insets.bottom = insets.top = ScaleForDpi(frame, dpi);
  // Both bits of WS_CAPTION must be set. The frame and the caption are scaled separately. Example:
  // WS_OVERLAPPEDWINDOW at 96 dpi gives sides of 8 and a top of 31; at 144 dpi it gives 12 and
  // 12+34 = 46.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    insets.top += ScaleForDpi(kCaption, dpi);
  }
  return insets;
}

MINMAXINFO DefaultMinMaxInfo(const WindowRecord& window) {
  const NonClientInsets insets = InsetsFor(window.style, window.ex_style, window.dpi);
  // Bottom is used rather than top so the caption stays out of frame_y.
  const LONG frame_x = insets.left;
  const LONG frame_y = insets.bottom;
  RECT screen_rect = window.rect;
  // A child's rect is relative to its parent's client area. It is shifted to screen coordinates
  // before a monitor is chosen.
  if (window.parent) {
    const POINT origin = ParentClientOrigin(window);
    screen_rect = Offset(screen_rect, origin.x, origin.y);
  }
  const MonitorRecord* monitor = MonitorForRect(screen_rect);
  // The loop reads front() to seed the union, so state().monitors must not be empty here.
  RECT bounds = state().monitors.front().rect;
  for (const MonitorRecord& each : state().monitors) {
    bounds.left = std::min(bounds.left, each.rect.left);
    bounds.top = std::min(bounds.top, each.rect.top);
    bounds.right = std::max(bounds.right, each.rect.right);
    bounds.bottom = std::max(bounds.bottom, each.rect.bottom);
  }
  MINMAXINFO info{};
  // The maximised size overhangs the monitor by one frame on each side, and the position is
  // negative by that frame, so the borders fall off-screen.
  info.ptMaxSize = POINT{Width(monitor->rect) + 2 * frame_x, Height(monitor->rect) + 2 * frame_y};
  info.ptMaxPosition = POINT{-frame_x, -frame_y};
  info.ptMinTrackSize =
      POINT{ScaleForDpi(kMinTrackWidth, window.dpi), ScaleForDpi(kMinTrackHeight, window.dpi)};
  // The largest tracking size is the union of all monitors plus the full insets, caption included.
  info.ptMaxTrackSize = POINT{Width(bounds) + insets.left + insets.right,
                              Height(bounds) + insets.top + insets.bottom};
  return info;
}

MINMAXINFO QueryMinMaxInfo(HWND window) {
  WindowRecord* record = FindWindow(window);
  // The handle must be live, because the record is dereferenced unchecked. The window may
  // overwrite the defaults through the pointer in lParam, and its values are what is returned.
  MINMAXINFO info = DefaultMinMaxInfo(*record);
  Deliver(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

// A reference into shared state is returned, and MoveInZOrder edits it in place. When the parent's
// record is gone, the top-level list is used.
std::vector<HWND>& SiblingsOf(const WindowRecord& window) {
  if (window.parent) {
    WindowRecord* parent = FindWindow(window.parent);
    if (parent) {
      return parent->children;
    }
  }
  return state().top_level;
}

void Invalidate(WindowRecord& window) {
  if (!IsVisibleOnScreen(window)) {
    return;
  }
  window.needs_paint = true;
  // Windows not visible on screen are skipped with their whole subtree. With WS_CLIPCHILDREN only
  // the window itself is marked, and its children keep their flag.
  if (window.style & WS_CLIPCHILDREN) {
    return;
  }
  for (HWND child : window.children) {
    if (WindowRecord* record = FindWindow(child)) {
      Invalidate(*record);
    }
  }
}

BOOL SetWindowPosInternal(HWND window, HWND insert_after, int x, int y, int width,
                          int height, UINT flags) {
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return FALSE;
  }
  // Caller-supplied client flags are stripped so that only the comparisons after WM_NCCALCSIZE can
  // set them.
  WINDOWPOS pos{window, insert_after, x, y, width, height,
                flags & ~(kSwpNoClientSize | kSwpNoClientMove)};

  // Flags that the request makes redundant.
  if (record->style & WS_VISIBLE) {
    pos.flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  } else {
    pos.flags &= ~static_cast<UINT>(SWP_HIDEWINDOW);
  }
  // Negative sizes become 0 before the window sees them.
  pos.cx = std::max(pos.cx, 0);
  pos.cy = std::max(pos.cy, 0);
  // The old rects are saved before any message, so every later "changed?" test compares against
  // the state at entry.
  const RECT old_rect = record->rect;
  const RECT old_client = record->client;
  // Activating a top-level window forces a move to the top, even when the caller passed
  // SWP_NOZORDER.
  if (!IsChildStyle(*record) && !(pos.flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW))) {
    // Activating brings the window to the top.
    pos.flags &= ~static_cast<UINT>(SWP_NOZORDER);
    pos.hwndInsertAfter = HWND_TOP;
  }
  if (!(pos.flags & SWP_NOZORDER) && pos.hwndInsertAfter == HWND_TOP && IsFirstInZOrder(*record)) {
    pos.flags |= SWP_NOZORDER;
  }

  if (!(pos.flags & SWP_NOSENDCHANGING)) {
    // The handler may edit pos in place or remove the window. The record is therefore looked up
    // again and the sizes are clamped again.
    Deliver(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    record = FindWindow(window);
    if (record == nullptr) {
      return FALSE;
    }
    pos.cx = std::max(pos.cx, 0);
    pos.cy = std::max(pos.cy, 0);
  }
  // Only now, after the window had its say (and default processing applied
  // the tracking size), does an unchanged size or place count as none.
  if (Width(old_rect) == pos.cx && Height(old_rect) == pos.cy) {
    pos.flags |= SWP_NOSIZE;
  }
  // Example: old {10,10,110,60} and a request of (10,10,100,50) set both SWP_NOSIZE and
  // SWP_NOMOVE.
  if (old_rect.left == pos.x && old_rect.top == pos.y) {
    pos.flags |= SWP_NOMOVE;
  }

  // The move shifts all edges first, then the size is laid from the new top-left. Example: old
  // {10,10,110,60}, moved to (30,40) and sized 200x100, becomes {30,40,130,90} and then
  // {30,40,230,140}.
  RECT new_rect = old_rect;
  if (!(pos.flags & SWP_NOMOVE)) {
    new_rect = Offset(new_rect, pos.x - old_rect.left, pos.y - old_rect.top);
  }
  if (!(pos.flags & SWP_NOSIZE)) {
    new_rect.right = new_rect.left + pos.cx;
    new_rect.bottom = new_rect.top + pos.cy;
  }

  RECT new_client = Offset(old_client, new_rect.left - old_rect.left, new_rect.top - old_rect.top);
  // The client rect is recalculated only for a resize or a frame change. Whatever the handler
  // leaves in rgrc[0] becomes the client rect. Otherwise the client just moves with the window.
  if (!(pos.flags & SWP_NOSIZE) || (pos.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = new_rect;
    params.rgrc[1] = old_rect;
    params.rgrc[2] = old_client;
    params.lppos = &pos;
    Deliver(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    record = FindWindow(window);
    if (record == nullptr) {
      return FALSE;
    }
    new_client = params.rgrc[0];
  }
  if (Width(new_client) == Width(old_client) && Height(new_client) == Height(old_client)) {
    pos.flags |= kSwpNoClientSize;
  }
  if (new_client.left == old_client.left && new_client.top == old_client.top) {
    pos.flags |= kSwpNoClientMove;
  }

  // The record is written only after the last message that could remove the window before the
  // commit.
  record->rect = new_rect;
  record->client = new_client;
  if (!(pos.flags & SWP_NOZORDER)) {
    MoveInZOrder(*record, pos.hwndInsertAfter);
  }
  // WS_VISIBLE must be set before Invalidate, which does nothing for windows not visible on
  // screen. Showing marks everything, so resize invalidation is skipped. Hiding marks nothing.
  if (pos.flags & SWP_SHOWWINDOW) {
    record->style |= WS_VISIBLE;
    Invalidate(*record);
  } else if (pos.flags & SWP_HIDEWINDOW) {
    record->style &= ~static_cast<DWORD>(WS_VISIBLE);
  } else if (!(pos.flags & SWP_NOSIZE)) {
    InvalidateAfterResize(*record, old_rect);
  }

  // Child-style windows get WM_CHILDACTIVATE. Others are made foreground.
  if (!(pos.flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW))) {
    if (IsChildStyle(*record)) {
      Deliver(window, WM_CHILDACTIVATE, 0, 0);
    } else {
      SetForegroundWindowInternal(window);
    }
  }

  // Listeners see the final geometry even when SWP_NOMOVE or SWP_NOSIZE kept the request's own
  // values out.
  pos.x = new_rect.left;
  pos.y = new_rect.top;
  pos.cx = Width(new_rect);
  pos.cy = Height(new_rect);
  // TRUE is returned whether or not the message went out.
  if (FindWindow(window) && (pos.flags & kSwpAggStatus) != kSwpAggNoPosChange) {
    Deliver(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  }
  return TRUE;
}

BOOL ShowWindowInternal(HWND window, int command) {
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return FALSE;
  }
  // This snapshot predates MinMaximize's style changes. The visibility tests, the SW_MINIMIZE
  // block and the return value all use it.
  const DWORD style = record->style;
  const BOOL was_visible = (style & WS_VISIBLE) ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  UINT swp = 0;
  RECT new_rect = record->rect;

  switch (command) {
    case SW_HIDE:
      if (!was_visible) {
        return FALSE;
      }
      // Hiding a window that is not active touches neither activation nor z-order.
      swp |= SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      if (window != state().active) {
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      }
      break;
    case SW_SHOWMINNOACTIVE:
    case SW_MINIMIZE:
    case 11:  // SW_FORCEMINIMIZE
      // These three minimise without activating. SW_SHOWMINIMIZED alone may activate.
      swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      [[fallthrough]];
    case SW_SHOWMINIMIZED:
      if ((style & WS_MINIMIZE) && was_visible) {
        return TRUE;
      }
      // SWP_SHOWWINDOW is added even for a visible window, and SetWindowPosInternal drops it
      // there.
      swp |= SWP_SHOWWINDOW | SWP_FRAMECHANGED;
      swp |= MinMaximize(*record, SW_MINIMIZE, &new_rect);
      break;
    case SW_SHOWMAXIMIZED:
      if ((style & WS_MAXIMIZE) && was_visible) {
        return TRUE;
      }
      if (!was_visible) {
        swp |= SWP_SHOWWINDOW;
      }
      swp |= SWP_FRAMECHANGED;
      swp |= MinMaximize(*record, SW_MAXIMIZE, &new_rect);
      break;
    case SW_SHOWNA:
      swp |= SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      if (style & WS_CHILD) {
        swp |= SWP_NOZORDER;
      }
      break;
    case SW_SHOW:
      if (was_visible) {
        return TRUE;
      }
      swp |= SWP_SHOWWINDOW | SWP_NOSIZE | SWP_NOMOVE;
      if (style & WS_CHILD) {
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      }
      break;
    case SW_SHOWNOACTIVATE:
      swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      [[fallthrough]];
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      if (!was_visible) {
        swp |= SWP_SHOWWINDOW;
      }
      if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        swp |= SWP_FRAMECHANGED;
        swp |= MinMaximize(*record, SW_RESTORE, &new_rect);
      } else {
        // A normal window that is already visible needs nothing.
        if (was_visible) {
          return TRUE;
        }
        swp |= SWP_NOSIZE | SWP_NOMOVE;
      }
      // Child windows activate here only when their min/max state changed.
      if ((style & WS_CHILD) && !(swp & kSwpStateChanged)) {
        swp |= SWP_NOACTIVATE | SWP_NOZORDER;
      }
      break;
    default:
      SetError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }

  // MinMaximize may have delivered messages that removed the window. The result then reports the
  // visibility before the call.
  record = FindWindow(window);
  if (record == nullptr) {
    return was_visible;
  }
  // Example: a hidden normal window given SW_SHOWNORMAL gets WM_SHOWWINDOW. A hidden minimised one
  // gets none, because kSwpStateChanged is set, unless WM_QUERYOPEN refused.
  if ((show != static_cast<bool>(was_visible) || command == SW_SHOWNA) &&
      command != SW_SHOWMAXIMIZED && !(swp & kSwpStateChanged)) {
    Deliver(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    record = FindWindow(window);
    if (record == nullptr) {
      return was_visible;
    }
  }

  // Under a parent not visible on screen, with no size or move, only the style bit flips. No
  // SetWindowPos runs and no further messages are sent.
  WindowRecord* parent = record->parent ? FindWindow(record->parent) : nullptr;
  if (IsChildStyle(*record) && parent && !IsVisibleOnScreen(*parent) &&
      (swp & (SWP_NOSIZE | SWP_NOMOVE)) == (SWP_NOSIZE | SWP_NOMOVE)) {
    // Under a hidden parent only the style changes; the child paints when
    // the parent is shown.
    if (show) {
      record->style |= WS_VISIBLE;
    } else {
      record->style &= ~static_cast<DWORD>(WS_VISIBLE);
    }
  } else {
    // HWND_TOP is ignored whenever swp carries SWP_NOZORDER.
    SetWindowPosInternal(window, HWND_TOP, new_rect.left, new_rect.top, new_rect.right - new_rect.left,
                         new_rect.bottom - new_rect.top, swp);
  }

  if (command == SW_HIDE) {
    // Activation moves away before the focus is handled.
    if (window == state().active) {
      ActivateOtherWindow(window);
    }
    // The focus goes back to the parent only from the hidden window itself;
    // a focused child of it keeps the focus.
    if (state().focus == window) {
      WindowRecord* hidden = FindWindow(window);
      SetFocusInternal(hidden ? hidden->parent : nullptr);
    }
    return was_visible;
  }

  record = FindWindow(window);
  if (record == nullptr) {
    return was_visible;
  }
  // The pending WM_SIZE and WM_MOVE go out once, after the first non-hide ShowWindow that reaches
  // this point. The flag is cleared before delivery, so a nested ShowWindow does not send them
  // again. WM_MOVE carries the client's top-left corner.
  if (record->needs_size) {
    record->needs_size = false;
    WPARAM kind = SIZE_RESTORED;
    if (record->style & WS_MAXIMIZE) {
      kind = SIZE_MAXIMIZED;
    } else if (record->style & WS_MINIMIZE) {
      kind = SIZE_MINIMIZED;
    }
    const RECT client = record->client;
    Deliver(window, WM_SIZE, kind, MAKELPARAM(Width(client), Height(client)));
    Deliver(window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  }

  // The test uses the style from before the call. A refused WM_QUERYOPEN, or a minimise command on
  // a hidden minimised window, also takes the focus here.
  if (style & WS_MINIMIZE) {
    // Coming back from minimised, the window takes the focus and, when it is
    // top-level, hears WM_ACTIVATE again even though it is already active.
    SetFocusInternal(window);
    // WM_ACTIVATE is withheld for child windows and whenever the command carried SWP_NOACTIVATE.
    if (FindWindow(window) && TopLevelOf(window) == window && !(swp & SWP_NOACTIVATE)) {
      Deliver(window, WM_ACTIVATE, WA_ACTIVE, 0);
    }
  }
  return was_visible;
}

}  // namespace win32sim::internal

extern "C" {

using namespace win32sim::internal;

BOOL WINAPI SetWindowPos(HWND window, HWND insert_after, int x, int y, int width, int height,
                         UINT flags) {
  if (Recording()) Log("SetWindowPos(" +
      Args(Handle(window), Handle(insert_after), Dec(x), Dec(y), Dec(width), Dec(height), Hex(flags)) +
      ")");
  return SetWindowPosInternal(window, insert_after, x, y, width, height, flags);
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  if (Recording()) Log("MoveWindow(" + Args(Handle(window), Dec(x), Dec(y), Dec(width), Dec(height), Dec(repaint)) +
      ")");
  // Moving never changes z-order or activation, so the null insert_after is not used.
  return SetWindowPosInternal(window, nullptr, x, y, width, height,
                              SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI ShowWindow(HWND window, int command) {
  if (Recording()) Log("ShowWindow(" + Args(Handle(window), Dec(command)) + ")");
  return ShowWindowInternal(window, command);
}

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
  if (Recording()) Log("GetWindowRect(" + Args(Handle(window), Pointer(rect)) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return FALSE;
  }
  if (rect == nullptr) {
    SetError(ERROR_NOACCESS);
    return FALSE;
  }
  // The stored rect is relative to the parent's client area. Adding the origin reports it in
  // screen coordinates. An unknown handle fails before a null rect is checked.
  const POINT origin = ParentClientOrigin(*record);
  *rect = RECT{record->rect.left + origin.x, record->rect.top + origin.y,
               record->rect.right + origin.x, record->rect.bottom + origin.y};
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
  if (Recording()) Log("GetClientRect(" + Args(Handle(window), Pointer(rect)) + ")");
  // The reported rect always starts at 0,0, and a negative stored width or height is reported as
  // 0.
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return FALSE;
  }
  if (rect == nullptr) {
    SetError(ERROR_NOACCESS);
    return FALSE;
  }
  *rect = RECT{0, 0, std::max<LONG>(0, record->client.right - record->client.left),
               std::max<LONG>(0, record->client.bottom - record->client.top)};
  return TRUE;
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD ex_style) {
  if (Recording()) Log("AdjustWindowRectEx(" + Args(Pointer(rect), Hex(style), Dec(menu), Hex(ex_style)) + ")");
  if (rect == nullptr) {
    SetError(ERROR_NOACCESS);
    return FALSE;
  }
  const NonClientInsets insets = InsetsFor(style, ex_style, USER_DEFAULT_SCREEN_DPI);
  rect->left -= insets.left;
  // The insets are always for 96 dpi, and a menu adds 20 to the top. Example: {0,0,640,480} with
  // WS_OVERLAPPEDWINDOW and a menu becomes {-8,-51,648,488}.
  rect->top -= insets.top + (menu ? 20 : 0);
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL WINAPI UpdateWindow(HWND window) {
  if (Recording()) Log("UpdateWindow(" + Handle(window) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return FALSE;
  }
  // Paints the window and then its children, synchronously.
  std::vector<HWND> pending{window};
  // The queue paints breadth-first. Each handle is looked up again, and children are read after
  // WM_PAINT, because painting may remove windows or change their children.
  while (!pending.empty()) {
    const HWND next = pending.front();
    pending.erase(pending.begin());
    WindowRecord* each = FindWindow(next);
    if (each == nullptr) {
      continue;
    }
    if (each->needs_paint && IsVisibleOnScreen(*each)) {
      Deliver(next, WM_PAINT, 0, 0);
    }
    if ((each = FindWindow(next)) != nullptr) {
      pending.insert(pending.end(), each->children.begin(), each->children.end());
    }
  }
  return TRUE;
}

BOOL WINAPI InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
  if (Recording()) Log("InvalidateRect(" + Args(Handle(window), Rect(rect), Dec(erase)) + ")");
  // A null handle marks every top-level window and, within Invalidate's limits, their descendants.
  if (window == nullptr) {
    for (HWND top : state().top_level) {
      if (WindowRecord* record = FindWindow(top)) {
        Invalidate(*record);
      }
    }
    return TRUE;
  }
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return FALSE;
  }
  Invalidate(*record);
  return TRUE;
}

}  // extern "C"
