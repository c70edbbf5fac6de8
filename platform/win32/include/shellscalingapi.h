// Per-monitor DPI of the simulated Win32.
#ifndef QUORVELL_WIN32SIM_SHELLSCALINGAPI_H_
#define QUORVELL_WIN32SIM_SHELLSCALINGAPI_H_

#include <windef.h>

// MDT_DEFAULT is an alias, so it and MDT_EFFECTIVE_DPI pass the same value 0.
typedef enum MONITOR_DPI_TYPE {
  MDT_EFFECTIVE_DPI = 0,
  MDT_ANGULAR_DPI = 1,
  MDT_RAW_DPI = 2,
  MDT_DEFAULT = MDT_EFFECTIVE_DPI
} MONITOR_DPI_TYPE;

#ifdef __cplusplus
extern "C" {
#endif

// monitor_dpi.cpp calls this through a pointer typed with a plain int, and passes 0 for the
// effective kind.
HRESULT WINAPI GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE dpi_type,
                                UINT* dpi_x, UINT* dpi_y);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_SHELLSCALINGAPI_H_
