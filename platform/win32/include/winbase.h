// Base services of the simulated Win32: last error, modules and dynamic
// libraries, local memory, the process command line, console and debugger.
#ifndef QUORVELL_WIN32SIM_WINBASE_H_
#define QUORVELL_WIN32SIM_WINBASE_H_

#include <windef.h>
#include <winerror.h>

#define ATTACH_PARENT_PROCESS ((DWORD)-1)

#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#ifdef UNICODE
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#else
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

#ifdef __cplusplus
extern "C" {
#endif

DWORD WINAPI GetLastError(void);
void WINAPI SetLastError(DWORD error);

HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name);
HMODULE WINAPI LoadLibraryA(LPCSTR file_name);
HMODULE WINAPI LoadLibraryW(LPCWSTR file_name);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR proc_name);
BOOL WINAPI FreeLibrary(HMODULE module);

HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL WINAPI LocalFree(HLOCAL memory);

LPWSTR WINAPI GetCommandLineW(void);

BOOL WINAPI AttachConsole(DWORD process_id);
BOOL WINAPI AllocConsole(void);
BOOL WINAPI FreeConsole(void);
BOOL WINAPI IsDebuggerPresent(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_WINBASE_H_
