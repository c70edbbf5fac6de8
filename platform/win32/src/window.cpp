// Windows: creation, destruction, the parent and owner links, window longs
// and text.
#include "sim_state.h"

#include <algorithm>
#include <cstring>

namespace win32sim::internal {

namespace {

// These can be negative for an inverted rectangle; Window clamps the client size to 0.
LONG Width(const RECT& rect) { return rect.right - rect.left; }
LONG Height(const RECT& rect) { return rect.bottom - rect.top; }

// WS_EX_STATICEDGE overrides every other bit. WS_CAPTION contains WS_DLGFRAME, so the overlapped
// windows that CreateWindowExW gives a caption also get WS_EX_WINDOWEDGE.
bool NeedsWindowEdge(DWORD style, DWORD ex_style) {
  if (ex_style & WS_EX_STATICEDGE) {
    return false;
  }
  return (ex_style & WS_EX_DLGMODALFRAME) || (style & WS_THICKFRAME) || (style & WS_DLGFRAME);
}

// SiblingsOf picks the list from the record's current parent and style, so this must run before
// parent is changed.
void Unlink(WindowRecord& window) {
  std::vector<HWND>& siblings = SiblingsOf(window);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
}

// Only a pure child (WS_CHILD without WS_POPUP) that has a parent and lacks WS_EX_NOPARENTNOTIFY
// notifies, and only its direct parent. The wparam carries the event in the low word and the
// child's id, cut to 16 bits, in the high word.
void SendParentNotify(HWND window, UINT event) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr || (record->style & (WS_CHILD | WS_POPUP)) != WS_CHILD ||
      (record->ex_style & WS_EX_NOPARENTNOTIFY) || record->parent == nullptr) {
    return;
  }
  const auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(record->menu));
  Deliver(record->parent, WM_PARENTNOTIFY, MAKEWPARAM(event, id), reinterpret_cast<LPARAM>(window));
}

// The last stage of destruction: children first, then the window itself get
// WM_NCDESTROY, and the handle becomes invalid.
void FreeWindow(HWND window) {
  // After each call that can run a window procedure, the record is fetched again, because the
  // procedure may already have freed this window.
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    return;
  }
  record->phase = WindowPhase::kDestroying;
  // The list is copied because each child's FreeWindow unlinks it from this vector during the
  // loop.
  const std::vector<HWND> children = record->children;
  for (HWND child : children) {
    FreeWindow(child);
  }
  record = FindWindow(window);
  if (record == nullptr) {
    return;
  }
  // The window leaves its z-order list before WM_NCDESTROY, so its procedure no longer finds it
  // among its siblings.
  Unlink(*record);
  Deliver(window, WM_NCDESTROY, 0, 0);
  record = FindWindow(window);
  if (record == nullptr) {
    return;
  }
  // The record stays in the map as kGone. FindWindow then rejects the handle, while Window still
  // reports it with alive false.
  record->phase = WindowPhase::kGone;
  record->children.clear();
  State& s = state();
  // The system forgets a destroyed window without telling anyone.
  if (s.focus == window) {
    s.focus = nullptr;
  }
  if (s.active == window) {
    s.active = nullptr;
  }
  // Messages still queued for the handle are dropped, so none can reach a freed window.
  RemoveQueuedMessagesFor(window);
}

// WM_DESTROY to the window, then to its children, parents before children.
void SendDestroyMessage(HWND window) {
  // Activation moves away before WM_DESTROY is sent, so the dying window's procedure already sees
  // another active window.
  if (window == state().active) {
    ActivateOtherWindow(window);
  }
  Deliver(window, WM_DESTROY, 0, 0);
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    return;
  }
  // The children are copied, and any child destroyed during an earlier WM_DESTROY is skipped by
  // the FindWindow test.
  const std::vector<HWND> children = record->children;
  for (HWND child : children) {
    if (FindWindow(child)) {
      SendDestroyMessage(child);
    }
  }
}

}  // namespace

// A handle that is unknown and one in the kGone phase both return null, so the rest of the
// simulation treats them the same way.
WindowRecord* FindWindow(HWND window) {
  State& s = state();
  auto found = s.windows.find(window);
  if (found == s.windows.end() || found->second->phase == WindowPhase::kGone) {
    return nullptr;
  }
  return found->second.get();
}

WindowRecord* FindWindowOrFail(HWND window) {
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    SetError(ERROR_INVALID_WINDOW_HANDLE);
  }
  return record;
}

bool IsChildStyle(const WindowRecord& window) {
  return (window.style & (WS_CHILD | WS_POPUP)) == WS_CHILD;
}

// The walk goes up the parents. A parent handle that is no longer found ends the walk, and the
// window counts as visible.
bool IsVisibleOnScreen(const WindowRecord& window) {
  const WindowRecord* each = &window;
  while (each) {
    if (!(each->style & WS_VISIBLE)) {
      return false;
    }
    each = each->parent ? FindWindow(each->parent) : nullptr;
  }
  return true;
}

// The window itself is not its own descendant; SetParent tests equality separately.
bool IsDescendant(HWND window, HWND ancestor) {
  WindowRecord* record = FindWindow(window);
  while (record && record->parent) {
    if (record->parent == ancestor) {
      return true;
    }
    record = FindWindow(record->parent);
  }
  return false;
}

// An unknown window returns null. A chain whose parent is gone stops at the last window found.
HWND TopLevelOf(HWND window) {
  WindowRecord* record = FindWindow(window);
  while (record && record->parent) {
    WindowRecord* parent = FindWindow(record->parent);
    if (parent == nullptr) {
      break;
    }
    record = parent;
  }
  return record ? record->handle : nullptr;
}

// Each client rectangle is in its parent's client coordinates, so the ancestors' client offsets
// add up. A top-level client at (8,31) holding a child whose client is at (10,10) puts a
// grandchild's origin at (18,41).
POINT ParentClientOrigin(const WindowRecord& window) {
  POINT origin{0, 0};
  const WindowRecord* parent = window.parent ? FindWindow(window.parent) : nullptr;
  while (parent) {
    origin.x += parent->client.left;
    origin.y += parent->client.top;
    parent = parent->parent ? FindWindow(parent->parent) : nullptr;
  }
  return origin;
}

// The order is: notify the parent, hide, destroy owned windows, send WM_DESTROY from the top of
// the tree down, then send WM_NCDESTROY from the children up in FreeWindow. Each stage runs
// procedures, so each is followed by a check that the window still exists.
bool DestroyWindowInternal(HWND window) {
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return false;
  }
  if (record->phase == WindowPhase::kDestroying) {
    // Asked again while its destruction runs (from its own WM_DESTROY, say):
    // the destruction under way finishes the job, nothing is sent twice.
    return true;
  }
  // The phase is set before any message is sent, so a nested DestroyWindow returns early at the
  // kDestroying check above.
  record->phase = WindowPhase::kDestroying;
  const bool is_child = (record->style & WS_CHILD) != 0;
  if (is_child) {
    SendParentNotify(window, WM_DESTROY);
  }
  record = FindWindow(window);
  if (record == nullptr) {
    return true;
  }
  if (record->style & WS_VISIBLE) {
    // Only children hear WM_SHOWWINDOW here; a top-level window is hidden
    // without it.
    if (is_child) {
      ShowWindowInternal(window, SW_HIDE);
    } else {
      SetWindowPosInternal(window, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
  }
  if (FindWindow(window) == nullptr) {
    return true;
  }
  // Owned windows go first.
  State& s = state();
  // Owned windows are destroyed in creation order. The snapshot keeps the loop stable while the
  // nested destructions run, and windows already being destroyed are skipped.
  const std::vector<HWND> order = s.window_order;
  for (HWND other : order) {
    WindowRecord* owned = FindWindow(other);
    if (owned && owned->owner == window && owned->phase != WindowPhase::kDestroying) {
      DestroyWindowInternal(other);
    }
  }
  SendDestroyMessage(window);
  if (FindWindow(window) == nullptr) {
    return true;
  }
  FreeWindow(window);
  return true;
}

}  // namespace win32sim::internal

namespace win32sim {

using namespace internal;

// Windows still in kCreating or kDestroying count as live; only kGone ones are excluded.
std::size_t LiveWindowCount() {
  std::size_t count = 0;
  for (const auto& [handle, window] : state().windows) {
    if (window->phase != WindowPhase::kGone) {
      ++count;
    }
  }
  return count;
}

// Unlike FindWindow, this also reports destroyed windows, with alive false. The client rectangle
// is given from (0,0) with its size clamped to zero or more.
std::optional<WindowInfo> Window(HWND window) {
  State& s = state();
  auto found = s.windows.find(window);
  if (found == s.windows.end()) {
    return std::nullopt;
  }
  const WindowRecord& record = *found->second;
  WindowInfo info;
  info.name = record.name;
  info.class_name = record.class_name;
  info.title = record.title;
  info.style = record.style;
  info.ex_style = record.ex_style;
  info.window_rect = record.rect;
  info.client_rect = RECT{0, 0, std::max<LONG>(0, Width(record.client)),
                          std::max<LONG>(0, Height(record.client))};
  info.parent = record.parent;
  info.visible = (record.style & WS_VISIBLE) != 0;
  info.alive = record.phase != WindowPhase::kGone;
  info.user_data = record.user_data;
  info.dpi = record.dpi;
  info.window_proc = record.window_proc;
  info.non_client_dpi_scaling = record.non_client_dpi_scaling;
  return info;
}

// Returns the first match in handle order. Names come from window_serial, which only grows between
// resets, so each name belongs to one window.
HWND WindowNamed(std::string_view name) {
  for (const auto& [handle, window] : state().windows) {
    if (window->name == name) {
      return handle;
    }
  }
  return nullptr;
}

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

// The window is registered before any message is sent. It then goes through WM_GETMINMAXINFO,
// WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE, possibly WM_SIZE/WM_MOVE, WM_PARENTNOTIFY and the
// show. After each message the record is fetched again, and null is returned if the window is
// gone.
HWND WINAPI CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style,
                            int x, int y, int width, int height, HWND parent, HMENU menu,
                            HINSTANCE instance, LPVOID create_param) {
  if (Recording()) Log("CreateWindowExW(" +
      Args(Hex(ex_style), Text(class_name), Text(window_name), Hex(style), Dec(x), Dec(y),
           Dec(width), Dec(height), Handle(parent), Handle(menu), Handle(instance),
           Pointer(create_param)) +
      ")");
  State& s = state();
  std::int64_t error = 0;
  if (TakeFault(win32sim::Fault::kCreateWindow, ERROR_NOT_ENOUGH_MEMORY, &error)) {
    SetError(static_cast<DWORD>(error));
    return nullptr;
  }
  const WindowClass* window_class = FindClass(class_name, instance);
  if (window_class == nullptr) {
    SetError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  WindowRecord* parent_record = nullptr;
  if (parent) {
    parent_record = FindWindowOrFail(parent);
    if (parent_record == nullptr) {
      return nullptr;
    }
  } else if ((style & (WS_CHILD | WS_POPUP)) == WS_CHILD) {
    SetError(ERROR_TLW_WITH_WSCHILD);
    return nullptr;
  }

  auto owned = std::make_unique<WindowRecord>();
  WindowRecord& record = *owned;
  record.name = "hwnd" + std::to_string(++s.window_serial);
  const HWND window = reinterpret_cast<HWND>(NewHandle(record.name));
  record.handle = window;
  record.unrecorded = s.unrecorded_depth > 0;
  record.class_name = window_class->name;
  record.class_instance = window_class->instance;
  record.class_style = window_class->style;
  record.window_proc = window_class->window_proc;
  record.extra.assign(static_cast<std::size_t>(window_class->window_extra), 0);
  record.instance = instance;
  record.ex_style = ex_style;
  // Visibility comes with the show at the end of creation.
  record.style = style & ~static_cast<DWORD>(WS_VISIBLE);
  // Every non-child gets WS_CLIPSIBLINGS. Windows that are neither child nor popup also get
  // WS_CAPTION and defer their first WM_SIZE/WM_MOVE.
  if ((style & (WS_CHILD | WS_POPUP)) != WS_CHILD) {
    record.style |= WS_CLIPSIBLINGS;
    if (!(style & WS_POPUP)) {
      // An overlapped window always has a caption, and hears its first
      // WM_SIZE and WM_MOVE only when first shown.
      record.style |= WS_CAPTION;
      record.needs_size = true;
    }
  }
  if (NeedsWindowEdge(record.style, ex_style)) {
    record.ex_style |= WS_EX_WINDOWEDGE;
  } else {
    record.ex_style &= ~static_cast<DWORD>(WS_EX_WINDOWEDGE);
  }
  // A window with WS_CHILD takes its parent's DPI and lives in the parent's children. For any
  // other window, the parent argument names an owner, which is raised to the parent's top-level
  // window.
  const bool child = (style & WS_CHILD) != 0;
  if (child) {
    record.parent = parent;
    record.menu = menu;
    record.dpi = parent_record->dpi;
  } else {
    record.owner = parent ? TopLevelOf(parent) : nullptr;
    record.menu = menu;
  }

  if (!child) {
    const MonitorRecord* primary = PrimaryMonitor();
    // y is replaced only when x is CW_USEDEFAULT. On a 1920×1080 primary monitor at (0,0), a
    // default window lands at (26,26) with a size of 1440×810.
    if (x == CW_USEDEFAULT) {
      x = primary->rect.left + 26;
      y = primary->rect.top + 26;
    }
    if (width == CW_USEDEFAULT) {
      width = (primary->rect.right - primary->rect.left) * 3 / 4;
      height = (primary->rect.bottom - primary->rect.top) * 3 / 4;
    }
  } else {
    if (x == CW_USEDEFAULT) {
      x = y = 0;
    }
    if (width == CW_USEDEFAULT) {
      width = height = 0;
    }
  }
  // Negative sizes become 0, so the rectangle is never inverted.
  width = std::max(width, 0);
  height = std::max(height, 0);
  record.rect = RECT{x, y, x + width, y + height};
  record.client = record.rect;
  if (!child) {
    // A top-level window takes the DPI of the monitor that MonitorForRect picks for its rectangle.
    record.dpi = MonitorForRect(record.rect)->dpi;
  }

  // A new top-level window goes to the top of the z-order. A new child goes to the end of its
  // parent's list, which is the bottom.
  s.windows[window] = std::move(owned);
  s.window_order.push_back(window);
  if (child) {
    parent_record->children.push_back(window);
  } else {
    s.top_level.insert(s.top_level.begin(), window);
  }

  // Frees the half-made window, which still gets WM_NCDESTROY, and reports failure with null.
  auto fail = [window]() -> HWND {
    FreeWindow(window);
    return nullptr;
  };

  // Only thick-frame and overlapped windows are clamped. The minimum is applied after the maximum,
  // so it wins when the two conflict: a width of 50 with a minimum track of 100 becomes 100.
  if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
    const MINMAXINFO info = QueryMinMaxInfo(window);
    WindowRecord* still = FindWindow(window);
    if (still == nullptr) {
      return nullptr;
    }
    width = std::max(std::min<int>(width, info.ptMaxTrackSize.x), info.ptMinTrackSize.x);
    height = std::max(std::min<int>(height, info.ptMaxTrackSize.y), info.ptMinTrackSize.y);
    still->rect = RECT{x, y, x + width, y + height};
    still->client = still->rect;
  }

  // The structure carries the clamped size, the defaulted position, and the style as the caller
  // gave it, with WS_VISIBLE still in it.
  CREATESTRUCTW create{create_param, instance, menu,           parent,     height, width,
                       y,            x,        static_cast<LONG>(style), window_name, class_name,
                       ex_style};
  FindWindow(window)->in_nccreate = true;
  const LRESULT created = Deliver(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create));
  WindowRecord* current = FindWindow(window);
  if (current == nullptr) {
    return nullptr;
  }
  current->in_nccreate = false;
  // A FALSE answer to WM_NCCREATE destroys the window and makes CreateWindowExW return null.
  if (!created) {
    return fail();
  }

  // The client area is what WM_NCCALCSIZE makes of the window rectangle,
  // given in screen coordinates.
  const POINT origin = ParentClientOrigin(*current);
  RECT calculated = current->rect;
  calculated.left += origin.x;
  calculated.right += origin.x;
  calculated.top += origin.y;
  calculated.bottom += origin.y;
  Deliver(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&calculated));
  current = FindWindow(window);
  if (current == nullptr) {
    return nullptr;
  }
  current->client = RECT{calculated.left - origin.x, calculated.top - origin.y,
                         calculated.right - origin.x, calculated.bottom - origin.y};

  // A return of −1 from WM_CREATE fails creation. If the procedure already destroyed the window,
  // null is returned without freeing it twice.
  if (Deliver(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    return FindWindow(window) ? fail() : nullptr;
  }
  current = FindWindow(window);
  if (current == nullptr) {
    return nullptr;
  }
  // Only a window still in kCreating becomes alive; one already being destroyed keeps that phase.
  if (current->phase == WindowPhase::kCreating) {
    current->phase = WindowPhase::kAlive;
  }

  // Windows without a deferred first size hear WM_SIZE and WM_MOVE now, with the client size and
  // the client's top-left corner.
  if (!current->needs_size) {
    const RECT client = current->client;
    Deliver(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(client), Height(client)));
    Deliver(window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
  }
  SendParentNotify(window, WM_CREATE);
  current = FindWindow(window);
  if (current == nullptr) {
    return nullptr;
  }
  // The caller's WS_VISIBLE, stripped earlier, becomes a real show here, after the parent has been
  // notified.
  if (style & WS_VISIBLE) {
    ShowWindowInternal(window, SW_SHOW);
  }
  return FindWindow(window) ? window : nullptr;
}

BOOL WINAPI DestroyWindow(HWND window) {
  if (Recording()) Log("DestroyWindow(" + Handle(window) + ")");
  return DestroyWindowInternal(window) ? TRUE : FALSE;
}

// Also true while the window is being created or destroyed.
BOOL WINAPI IsWindow(HWND window) {
  if (Recording()) Log("IsWindow(" + Handle(window) + ")");
  return FindWindow(window) ? TRUE : FALSE;
}

// True only when the window and every ancestor found have WS_VISIBLE.
BOOL WINAPI IsWindowVisible(HWND window) {
  if (Recording()) Log("IsWindowVisible(" + Handle(window) + ")");
  WindowRecord* record = FindWindow(window);
  return record && IsVisibleOnScreen(*record) ? TRUE : FALSE;
}

HWND WINAPI SetParent(HWND child, HWND new_parent) {
  if (Recording()) Log("SetParent(" + Args(Handle(child), Handle(new_parent)) + ")");
  State& s = state();
  WindowRecord* record = FindWindowOrFail(child);
  if (record == nullptr) {
    return nullptr;
  }
  // Passing the desktop handle makes the window top-level.
  if (new_parent == s.desktop) {
    new_parent = nullptr;
  }
  WindowRecord* parent_record = nullptr;
  if (new_parent) {
    parent_record = FindWindowOrFail(new_parent);
    if (parent_record == nullptr) {
      return nullptr;
    }
    // Refuses to make a window its own parent or the parent of one of its ancestors.
    if (new_parent == child || IsDescendant(new_parent, child)) {
      SetError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  // A top-level window's parent is the desktop window.
  const HWND old_parent = record->parent ? record->parent : s.desktop;

  // Windows hides the window first and shows it again afterwards, with all
  // the messages that go with it.
  const BOOL was_visible = ShowWindowInternal(child, SW_HIDE);
  record = FindWindow(child);
  if (record == nullptr) {
    return nullptr;
  }
  // The window keeps its place on the screen while it changes parents, then
  // moves back to its old numbers, now in the new parent's coordinates: the
  // move sends WM_WINDOWPOSCHANGED and WM_MOVE unless the two parents' client
  // areas start at the same point.
  const RECT numbers = record->rect;
  // The old origin must be read before the links change; afterwards the window sits in the new
  // parent's coordinates.
  const POINT old_origin = ParentClientOrigin(*record);
  Unlink(*record);
  record->parent = new_parent;
  if (parent_record) {
    // The re-parented window goes to the top of its new z-order list.
    parent_record->children.insert(parent_record->children.begin(), child);
    record->dpi = parent_record->dpi;
  } else {
    s.top_level.insert(s.top_level.begin(), child);
  }
  const POINT new_origin = ParentClientOrigin(*record);
  // Moving from a parent whose client starts at (100,50) to top-level gives dx=100 and dy=50. A
  // rect at (10,10) becomes (110,60), the same spot on the screen; SetWindowPosInternal then moves
  // it to (10,10) in screen coordinates.
  const LONG dx = old_origin.x - new_origin.x;
  const LONG dy = old_origin.y - new_origin.y;
  record->rect = RECT{numbers.left + dx, numbers.top + dy, numbers.right + dx, numbers.bottom + dy};
  record->client = RECT{record->client.left + dx, record->client.top + dy,
                        record->client.right + dx, record->client.bottom + dy};
  // SWP_NOSIZE keeps the size, while HWND_TOP puts the window on top of its new siblings.
  SetWindowPosInternal(child, HWND_TOP, numbers.left, numbers.top, 0, 0, SWP_NOSIZE);
  // It is shown again only if the earlier hide reported it visible and it still exists.
  if (was_visible && FindWindow(child)) {
    ShowWindowInternal(child, SW_SHOW);
  }
  return old_parent;
}

HWND WINAPI GetParent(HWND window) {
  if (Recording()) Log("GetParent(" + Handle(window) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return nullptr;
  }
  // WS_POPUP is tested first, so a window with both bits set reports its owner. An overlapped
  // window reports null even when it has an owner.
  if (record->style & WS_POPUP) {
    return record->owner;
  }
  if (record->style & WS_CHILD) {
    return record->parent;
  }
  return nullptr;
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index) {
  if (Recording()) Log("GetWindowLongPtrW(" + Args(Handle(window), Dec(index)) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return 0;
  }
  switch (index) {
    case GWLP_USERDATA: return record->user_data;
    // The style goes through LONG, so a set top bit sign-extends: WS_POPUP (0x80000000) reads back
    // negative.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(record->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(record->ex_style));
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->window_proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(record->instance);
    case GWLP_ID: return reinterpret_cast<LONG_PTR>(record->menu);
    case GWLP_HWNDPARENT:
      // This returns the parent for a window with WS_CHILD and the owner for any other window.
      return reinterpret_cast<LONG_PTR>((record->style & WS_CHILD) ? record->parent : record->owner);
  }
  // A non-negative index is a byte offset, and 8 bytes must fit. With 16 extra bytes, offsets 0 to
  // 8 work and 9 fails. memcpy permits unaligned offsets.
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= record->extra.size()) {
    LONG_PTR value = 0;
    std::memcpy(&value, record->extra.data() + index, sizeof value);
    return value;
  }
  SetError(ERROR_INVALID_INDEX);
  return 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value) {
  if (Recording()) Log("SetWindowLongPtrW(" +
      Args(Handle(window), Dec(index),
           index == GWL_STYLE || index == GWL_EXSTYLE
               ? Hex(static_cast<DWORD>(value))
               : Pointer(reinterpret_cast<const void*>(value))) +
      ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return 0;
  }
  LONG_PTR previous = 0;
  switch (index) {
    case GWLP_USERDATA:
      previous = record->user_data;
      record->user_data = value;
      return previous;
    case GWL_STYLE:
    case GWL_EXSTYLE: {
      DWORD& field = index == GWL_STYLE ? record->style : record->ex_style;
      STYLESTRUCT change{field, static_cast<DWORD>(value)};
      // The procedure may edit styleNew during WM_STYLECHANGING; whatever it leaves there is what
      // gets stored.
      Deliver(window, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
      record = FindWindow(window);
      if (record == nullptr) {
        return 0;
      }
      DWORD& target = index == GWL_STYLE ? record->style : record->ex_style;
      // The previous value is read after WM_STYLECHANGING, so it includes any change the procedure
      // made meanwhile, and it is sign-extended through LONG.
      previous = static_cast<LONG>(target);
      change.styleOld = target;
      // Unless the new style is WS_CHILD without WS_POPUP, WS_CLIPSIBLINGS is added back even when
      // the caller cleared it.
      if (index == GWL_STYLE && (change.styleNew & (WS_CHILD | WS_POPUP)) != WS_CHILD) {
        // A top-level window always clips its siblings.
        change.styleNew |= WS_CLIPSIBLINGS;
      }
      target = change.styleNew;
      // WM_STYLECHANGED is sent after the new value is in place, with styleOld set to the value
      // just replaced.
      Deliver(window, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
      return previous;
    }
    case GWLP_WNDPROC:
      previous = reinterpret_cast<LONG_PTR>(record->window_proc);
      record->window_proc = reinterpret_cast<WNDPROC>(value);
      return previous;
    case GWLP_HINSTANCE:
      previous = reinterpret_cast<LONG_PTR>(record->instance);
      record->instance = reinterpret_cast<HINSTANCE>(value);
      return previous;
    case GWLP_ID:
      previous = reinterpret_cast<LONG_PTR>(record->menu);
      record->menu = reinterpret_cast<HMENU>(value);
      return previous;
    case GWLP_HWNDPARENT:
      // The owner can be changed only for windows without WS_CHILD; a child's parent changes
      // through SetParent.
      if (record->style & WS_CHILD) {
        SetError(ERROR_INVALID_PARAMETER);
        return 0;
      }
      previous = reinterpret_cast<LONG_PTR>(record->owner);
      // The owner handle is stored as given; it is not looked up.
      record->owner = reinterpret_cast<HWND>(value);
      return previous;
  }
  // Uses the same bounds as GetWindowLongPtrW and returns the bytes that were there before.
  if (index >= 0 && static_cast<std::size_t>(index) + sizeof(LONG_PTR) <= record->extra.size()) {
    std::memcpy(&previous, record->extra.data() + index, sizeof previous);
    std::memcpy(record->extra.data() + index, &value, sizeof value);
    return previous;
  }
  SetError(ERROR_INVALID_INDEX);
  return 0;
}

// The title field is not read. The result is whatever the procedure returns for WM_GETTEXT, and
// the buffer is emptied first, so a procedure that writes nothing leaves "". A null buffer or a
// non-positive count returns 0 without setting an error.
int WINAPI GetWindowTextW(HWND window, LPWSTR text, int max_count) {
  if (Recording()) Log("GetWindowTextW(" + Args(Handle(window), Pointer(text), Dec(max_count)) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr || text == nullptr || max_count <= 0) {
    return 0;
  }
  text[0] = L'\0';
  // A window of this thread is asked with WM_GETTEXT, as on Windows.
  return static_cast<int>(
      Deliver(window, WM_GETTEXT, static_cast<WPARAM>(max_count), reinterpret_cast<LPARAM>(text)));
}

}  // extern "C"
