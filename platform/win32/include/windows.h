// The simulated Win32 of the host build: on Linux, <windows.h> resolves to
// this folder. It declares only what the shell and its tests use, with the
// system's types, layouts and values. The functions are implemented by the
// win32sim library; the tests drive and inspect it through <win32sim/*.h>.
#ifndef QUORVELL_WIN32SIM_WINDOWS_H_
#define QUORVELL_WIN32SIM_WINDOWS_H_

#include <windef.h>
#include <winerror.h>
#include <winbase.h>
#include <winuser.h>
#include <winnls.h>
#include <winreg.h>
#include <shellapi.h>
#include <objbase.h>

#endif  // QUORVELL_WIN32SIM_WINDOWS_H_
