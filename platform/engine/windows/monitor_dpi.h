// A monitor's effective DPI from shcore's GetDpiForMonitor, which is looked
// up when first needed, as older systems lack it; 96 when it is missing or
// fails.
#ifndef QUORVELL_ENGINE_STAND_IN_MONITOR_DPI_H_
#define QUORVELL_ENGINE_STAND_IN_MONITOR_DPI_H_

#include <windows.h>

UINT MonitorDpi(HMONITOR monitor);

#endif  // QUORVELL_ENGINE_STAND_IN_MONITOR_DPI_H_
