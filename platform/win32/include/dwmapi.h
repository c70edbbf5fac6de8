// The desktop window manager of the simulated Win32. The attribute list
// stops where the Debian mingw-w64 headers stop: DWMWA_USE_IMMERSIVE_DARK_MODE
// (20) is not named there, so it is not named here either and the shell
// spells the number itself.
#ifndef QUORVELL_WIN32SIM_DWMAPI_H_
#define QUORVELL_WIN32SIM_DWMAPI_H_

#include <windef.h>

enum DWMWINDOWATTRIBUTE {
  DWMWA_NCRENDERING_ENABLED = 1,
  DWMWA_NCRENDERING_POLICY,
  DWMWA_TRANSITIONS_FORCEDISABLED,
  DWMWA_ALLOW_NCPAINT,
  DWMWA_CAPTION_BUTTON_BOUNDS,
  DWMWA_NONCLIENT_RTL_LAYOUT,
  DWMWA_FORCE_ICONIC_REPRESENTATION,
  DWMWA_FLIP3D_POLICY,
  DWMWA_EXTENDED_FRAME_BOUNDS,
  DWMWA_HAS_ICONIC_BITMAP,
  DWMWA_DISALLOW_PEEK,
  DWMWA_EXCLUDED_FROM_PEEK,
  DWMWA_CLOAK,
  DWMWA_CLOAKED,
  DWMWA_FREEZE_REPRESENTATION,
  DWMWA_PASSIVE_UPDATE_MODE,
  DWMWA_LAST
};

#ifdef __cplusplus
extern "C" {
#endif

HRESULT WINAPI DwmSetWindowAttribute(HWND window, DWORD attribute,
                                     LPCVOID value, DWORD value_size);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_DWMAPI_H_
