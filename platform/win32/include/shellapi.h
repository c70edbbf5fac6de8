// Shell services of the simulated Win32: splitting a command line.
#ifndef QUORVELL_WIN32SIM_SHELLAPI_H_
#define QUORVELL_WIN32SIM_SHELLAPI_H_

#include <windef.h>

#ifdef __cplusplus
extern "C" {
#endif

// One LocalAlloc block holding the pointer array and the strings; release it
// with LocalFree.
LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR command_line, int* count);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_SHELLAPI_H_
