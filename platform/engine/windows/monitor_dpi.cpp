/*
 * Looks up GetDpiForMonitor in shcore once, through a function-local static Shcore built on the
 * first MonitorDpi call and destroyed at exit. Each call then returns the monitor's effective
 * horizontal DPI, or kDefaultDpi when the library, the function or the call is missing or fails.
 */
#include "monitor_dpi.h"

namespace {

constexpr UINT kDefaultDpi = 96;
constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

using GetDpiForMonitorFunction = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);

// Keeps shcore loaded for as long as its function may be called.
class Shcore {
 public:
  Shcore() : library_(LoadLibraryW(L"shcore.dll")) {
    if (library_ != nullptr) {
      get_dpi_for_monitor_ =
          reinterpret_cast<GetDpiForMonitorFunction>(reinterpret_cast<void*>(
              GetProcAddress(library_, "GetDpiForMonitor")));
    }
  }
  ~Shcore() {
    if (library_ != nullptr) FreeLibrary(library_);
  }
  // Copying is deleted so that only one object owns the module handle and FreeLibrary runs once
  // for it.
  Shcore(const Shcore&) = delete;
  Shcore& operator=(const Shcore&) = delete;

  GetDpiForMonitorFunction get_dpi_for_monitor() const {
    return get_dpi_for_monitor_;
  }

 private:
  HMODULE library_;
  GetDpiForMonitorFunction get_dpi_for_monitor_ = nullptr;
};

}  // namespace

UINT MonitorDpi(HMONITOR monitor) {
  static const Shcore shcore;
  if (shcore.get_dpi_for_monitor() == nullptr) return kDefaultDpi;
  UINT dpi_x = 0;
  UINT dpi_y = 0;
  // A call that reports success but leaves dpi_x at 0 also falls back to kDefaultDpi.
  if (FAILED(shcore.get_dpi_for_monitor()(monitor, kEffectiveDpi, &dpi_x,
                                          &dpi_y)) ||
      dpi_x == 0) {
    return kDefaultDpi;
  }
  return dpi_x;
}
