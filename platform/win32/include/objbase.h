// COM initialisation of the simulated Win32.
#ifndef QUORVELL_WIN32SIM_OBJBASE_H_
#define QUORVELL_WIN32SIM_OBJBASE_H_

#include <windef.h>
#include <winerror.h>

// These values are OR-ed into CoInitializeEx's DWORD co_init. COINIT_MULTITHREADED is 0, so it
// simply means the apartment-threaded bit is absent.
typedef enum tagCOINIT {
  COINIT_APARTMENTTHREADED = 0x2,
  COINIT_MULTITHREADED = 0x0,
  COINIT_DISABLE_OLE1DDE = 0x4,
  COINIT_SPEED_OVER_MEMORY = 0x8
} COINIT;

#ifdef __cplusplus
extern "C" {
#endif

// Fault::kCoInitialize makes this return E_FAIL, or a chosen HRESULT, with no apartment set up.
HRESULT WINAPI CoInitializeEx(LPVOID reserved, DWORD co_init);
void WINAPI CoUninitialize(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_OBJBASE_H_
