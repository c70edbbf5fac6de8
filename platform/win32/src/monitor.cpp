// Monitors and their DPI.
#include "sim_state.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <shellscalingapi.h>

namespace win32sim::internal {

namespace {

// Squared distance from the point to the nearest pixel inside the rectangle, with right and bottom
// taken as exclusive. For example, with rect.right = 100 and point.x = 100, dx = 100 - 100 + 1 =
// 1, because the last pixel column inside is 99. A point inside gives 0. The long long values keep
// the squares from overflowing LONG.
long long DistanceSquared(const RECT& rect, POINT point) {
  const long long dx = point.x < rect.left ? rect.left - point.x
                       : point.x >= rect.right ? point.x - rect.right + 1
                                               : 0;
  const long long dy = point.y < rect.top ? rect.top - point.y
                       : point.y >= rect.bottom ? point.y - rect.bottom + 1
                                                : 0;
  return dx * dx + dy * dy;
}

// Walks the monitors in list order and returns the first whose half-open rectangle holds the
// point, so where monitors overlap the earlier one wins. Returns null when no monitor holds the
// point.
const MonitorRecord* MonitorContaining(POINT point) {
  for (const MonitorRecord& monitor : state().monitors) {
    if (point.x >= monitor.rect.left && point.x < monitor.rect.right &&
        point.y >= monitor.rect.top && point.y < monitor.rect.bottom) {
      return &monitor;
    }
  }
  return nullptr;
}

// Starting best at the largest long long lets the first monitor always win the first comparison.
// The strict < keeps the earlier monitor on a tie. The result is null only when the list is empty.
const MonitorRecord* NearestMonitor(POINT point) {
  const MonitorRecord* nearest = nullptr;
  long long best = std::numeric_limits<long long>::max();
  for (const MonitorRecord& monitor : state().monitors) {
    const long long distance = DistanceSquared(monitor.rect, point);
    if (distance < best) {
      best = distance;
      nearest = &monitor;
    }
  }
  return nearest;
}

// Linear search by handle. It returns null for a handle that is unknown or that belonged to a list
// since replaced by SetMonitors.
const MonitorRecord* FindMonitor(HMONITOR handle) {
  for (const MonitorRecord& monitor : state().monitors) {
    if (monitor.handle == handle) {
      return &monitor;
    }
  }
  return nullptr;
}

// The monitor for a lookup that found none, as the flags ask.
const MonitorRecord* Fallback(DWORD flags, POINT point) {
  // Matches the flags exactly. Any other value, MONITOR_DEFAULTTONULL included, falls through to
  // null.
  switch (flags) {
    case MONITOR_DEFAULTTOPRIMARY: return PrimaryMonitor();
    case MONITOR_DEFAULTTONEAREST: return NearestMonitor(point);
  }
  return nullptr;
}

}  // namespace

// The first monitor in the list is the primary. front() needs a non-empty list, and SetMonitors
// aborts rather than store an empty one.
const MonitorRecord* PrimaryMonitor() { return &state().monitors.front(); }

const MonitorRecord* MonitorForRect(const RECT& rect) {
  // The monitor with the largest share of the rectangle, else the nearest.
  const MonitorRecord* best = nullptr;
  // Starting at zero means only a positive overlap can be chosen. The strict > in the loop keeps
  // the earlier monitor when two overlaps have equal areas.
  long long best_area = 0;
  for (const MonitorRecord& monitor : state().monitors) {
    // Overlap width is the smaller right minus the larger left, and zero or less means no overlap.
    // For example, a rect spanning 50..150 on a monitor spanning 0..100 gives 100 - 50 = 50.
    // Widening to long long before subtracting keeps width * height from overflowing.
    const long long width = static_cast<long long>(std::min(rect.right, monitor.rect.right)) -
                            std::max(rect.left, monitor.rect.left);
    const long long height = static_cast<long long>(std::min(rect.bottom, monitor.rect.bottom)) -
                             std::max(rect.top, monitor.rect.top);
    if (width > 0 && height > 0 && width * height > best_area) {
      best_area = width * height;
      best = &monitor;
    }
  }
  if (best) {
    return best;
  }
  // With no overlap, including an empty rectangle, the centre decides. For example, rect (200, 0,
  // 300, 100) looks up the monitor nearest (250, 50).
  return NearestMonitor(POINT{rect.left + (rect.right - rect.left) / 2,
                              rect.top + (rect.bottom - rect.top) / 2});
}

}  // namespace win32sim::internal

namespace win32sim {

using namespace internal;

// Replaces the whole list. Input order becomes index order, and the first entry becomes the
// primary.
void SetMonitors(const std::vector<Monitor>& monitors) {
  if (monitors.empty()) {
    std::fprintf(stderr, "win32sim: SetMonitors needs at least one monitor\n");
    std::abort();
  }
  State& s = state();
  // The old handles are dropped from the handle table before the records that hold them are
  // cleared.
  for (const MonitorRecord& old : s.monitors) {
    s.handles.erase(reinterpret_cast<std::uintptr_t>(old.handle));
  }
  s.monitors.clear();
  int serial = 0;
  for (const Monitor& monitor : monitors) {
    MonitorRecord record;
    // The serial restarts at 1 on each call, so the names hmonitor1, hmonitor2 and so on follow
    // the input order.
    record.handle = reinterpret_cast<HMONITOR>(NewHandle("hmonitor" + std::to_string(++serial)));
    record.rect = monitor.rect;
    record.dpi = monitor.dpi;
    s.monitors.push_back(record);
  }
}

HMONITOR MonitorHandle(std::size_t index) {
  const std::vector<MonitorRecord>& monitors = state().monitors;
  // An out-of-range index gives a null handle instead of failing.
  return index < monitors.size() ? monitors[index].handle : nullptr;
}

UINT MonitorDpi(HMONITOR monitor) {
  const MonitorRecord* record = FindMonitor(monitor);
  // An unknown handle reads as USER_DEFAULT_SCREEN_DPI rather than as an error.
  return record ? record->dpi : USER_DEFAULT_SCREEN_DPI;
}

// Only top-level windows that lie mostly on this monitor, or are nearest to it, and whose DPI
// differs are updated and sent WM_DPICHANGED. Windows already at the new DPI get no message. An
// out-of-range index changes nothing.
void ChangeMonitorDpi(std::size_t index, UINT dpi) {
  State& s = state();
  if (index >= s.monitors.size()) {
    return;
  }
  s.monitors[index].dpi = dpi;
  const HMONITOR changed = s.monitors[index].handle;
  // top_level is copied so that changes made to it during message delivery do not disturb this
  // loop.
  const std::vector<HWND> windows = s.top_level;
  for (HWND window : windows) {
    WindowRecord* record = FindWindow(window);
    if (record == nullptr || MonitorForRect(record->rect)->handle != changed || record->dpi == dpi) {
      continue;
    }
    const UINT old_dpi = record->dpi;
    record->dpi = dpi;
    // Depth-first walk over all descendants using an explicit stack. Handles that no longer
    // resolve to a window are skipped, along with their subtrees.
    std::vector<HWND> children = record->children;
    while (!children.empty()) {
      WindowRecord* child = FindWindow(children.back());
      children.pop_back();
      if (child) {
        child->dpi = dpi;
        children.insert(children.end(), child->children.begin(), child->children.end());
      }
    }
    // The system suggests the same place at the size scaled to the new DPI.
    const RECT old_rect = record->rect;
    // Only width and height scale. For example, an 800x600 window going from 96 to 144 DPI gives
    // 800*144/96 = 1200 and 600*144/96 = 900. The long long products avoid overflow.
    RECT suggested{old_rect.left, old_rect.top,
                   old_rect.left + static_cast<LONG>(static_cast<long long>(old_rect.right - old_rect.left) * dpi / old_dpi),
                   old_rect.top + static_cast<LONG>(static_cast<long long>(old_rect.bottom - old_rect.top) * dpi / old_dpi)};
    // The new DPI is sent in both the low (x) and high (y) words. lParam points at the local rect,
    // so it is valid only during this call.
    Deliver(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  }
}

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

HMONITOR WINAPI MonitorFromPoint(POINT point, DWORD flags) {
  if (Recording()) Log("MonitorFromPoint(" + Args(Point(point), Hex(flags)) + ")");
  const MonitorRecord* monitor = MonitorContaining(point);
  if (monitor == nullptr) {
    monitor = Fallback(flags, point);
  }
  // A null result is possible when no monitor holds the point and the flags ask for no fallback.
  return monitor ? monitor->handle : nullptr;
}

HMONITOR WINAPI MonitorFromWindow(HWND window, DWORD flags) {
  if (Recording()) Log("MonitorFromWindow(" + Args(Handle(window), Hex(flags)) + ")");
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    // An unknown window falls back as if the lookup were at the screen point (0, 0).
    const MonitorRecord* fallback = Fallback(flags, POINT{0, 0});
    return fallback ? fallback->handle : nullptr;
  }
  // The window rect is relative to the parent's client area, so the parent's client origin shifts
  // it into screen coordinates.
  const POINT origin = ParentClientOrigin(*record);
  RECT screen{record->rect.left + origin.x, record->rect.top + origin.y,
              record->rect.right + origin.x, record->rect.bottom + origin.y};
  // This loop only tests whether any monitor overlaps. The first hit hands the choice to
  // MonitorForRect, which picks the largest overlap.
  for (const MonitorRecord& monitor : state().monitors) {
    if (screen.left < monitor.rect.right && screen.right > monitor.rect.left &&
        screen.top < monitor.rect.bottom && screen.bottom > monitor.rect.top) {
      return MonitorForRect(screen)->handle;
    }
  }
  const MonitorRecord* fallback =
      Fallback(flags, POINT{(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2});
  return fallback ? fallback->handle : nullptr;
}

BOOL WINAPI GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info) {
  if (Recording()) Log("GetMonitorInfoW(" + Args(Handle(monitor), Pointer(info)) + ")");
  // The handle is checked before the structure, so a bad handle reports ERROR_INVALID_HANDLE even
  // when info is also bad.
  const MonitorRecord* record = FindMonitor(monitor);
  if (record == nullptr) {
    SetError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // A larger cbSize, such as MONITORINFOEXW, is accepted, but only the MONITORINFO fields are
  // filled.
  if (info == nullptr || info->cbSize < sizeof(MONITORINFO)) {
    SetError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->rcMonitor = record->rect;
  // No taskbar is simulated: the work area is the whole monitor.
  info->rcWork = record->rect;
  // The primary flag is set by pointer identity with the first record.
  info->dwFlags = record == PrimaryMonitor() ? MONITORINFOF_PRIMARY : 0;
  return TRUE;
}

HRESULT WINAPI GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE dpi_type, UINT* dpi_x,
                                UINT* dpi_y) {
  if (Recording()) Log("GetDpiForMonitor(" + Args(Handle(monitor), Dec(static_cast<int>(dpi_type)), Pointer(dpi_x),
                                 Pointer(dpi_y)) +
      ")");
  const MonitorRecord* record = FindMonitor(monitor);
  // Every valid dpi_type, from 0 through MDT_RAW_DPI, reports the single stored DPI for both x and
  // y.
  if (record == nullptr || dpi_x == nullptr || dpi_y == nullptr ||
      static_cast<int>(dpi_type) < 0 || static_cast<int>(dpi_type) > MDT_RAW_DPI) {
    return E_INVALIDARG;
  }
  *dpi_x = record->dpi;
  *dpi_y = record->dpi;
  return S_OK;
}

UINT WINAPI GetDpiForWindow(HWND window) {
  if (Recording()) Log("GetDpiForWindow(" + Handle(window) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  // An unknown window gives 0.
  return record ? record->dpi : 0;
}

}  // extern "C"
