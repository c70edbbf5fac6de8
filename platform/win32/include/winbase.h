// Base services of the simulated Win32: last error, modules and dynamic
// libraries, local and virtual memory, the process command line, console and
// debugger.
#ifndef QUORVELL_WIN32SIM_WINBASE_H_
#define QUORVELL_WIN32SIM_WINBASE_H_

#include <windef.h>
#include <winerror.h>

// Converts -1 to DWORD, giving 0xFFFFFFFF; in the simulation whether attaching to it succeeds is
// set by win32sim::SetParentConsole.
#define ATTACH_PARENT_PROCESS ((DWORD)-1)

#define LMEM_FIXED 0x0000
#define LMEM_ZEROINIT 0x0040
// LPTR is 0x0040: a fixed block whose bytes start at zero.
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)

// The ID is cut to 16 bits and carried in the pointer's value itself, so MAKEINTRESOURCEW(32512)
// is the address 32512 and never points at text.
#define MAKEINTRESOURCEA(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
// True for any value below 65536; the call log uses it to print such a name as "#32512" rather
// than read it as a string.
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#ifdef UNICODE
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#else
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif

// Virtual memory: allocation types, states and page protections.
#define MEM_COMMIT 0x00001000
#define MEM_RESERVE 0x00002000
#define MEM_DECOMMIT 0x00004000
#define MEM_RELEASE 0x00008000
#define MEM_FREE 0x00010000
#define MEM_PRIVATE 0x00020000
#define MEM_MAPPED 0x00040000
#define MEM_IMAGE 0x01000000

#define PAGE_NOACCESS 0x01
#define PAGE_READONLY 0x02
#define PAGE_READWRITE 0x04
#define PAGE_WRITECOPY 0x08
#define PAGE_EXECUTE 0x10
#define PAGE_EXECUTE_READ 0x20
#define PAGE_EXECUTE_READWRITE 0x40
#define PAGE_EXECUTE_WRITECOPY 0x80
#define PAGE_GUARD 0x100

typedef struct _MEMORY_BASIC_INFORMATION {
  PVOID BaseAddress;
  PVOID AllocationBase;
  DWORD AllocationProtect;
  SIZE_T RegionSize;
  DWORD State;
  DWORD Protect;
  DWORD Type;
} MEMORY_BASIC_INFORMATION, *PMEMORY_BASIC_INFORMATION;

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

// A null name yields what win32sim::ExecutableModule returns.
HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name);
// Loads of "User32.dll" minus FreeLibrary calls on it are counted by
// win32sim::LoadedLibraryReferences.
HMODULE WINAPI LoadLibraryA(LPCSTR file_name);
HMODULE WINAPI LoadLibraryW(LPCWSTR file_name);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR proc_name);
BOOL WINAPI FreeLibrary(HMODULE module);

// Blocks stay counted in win32sim::LiveLocalAllocCount until LocalFree; CommandLineToArgvW's
// arrays are counted there too.
HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes);
HLOCAL WINAPI LocalFree(HLOCAL memory);

LPVOID WINAPI VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocation_type, DWORD protect);
BOOL WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD free_type);
SIZE_T WINAPI VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length);

// Returns the text set by win32sim::SetCommandLine, "quorvell.exe" after Reset.
LPWSTR WINAPI GetCommandLineW(void);

BOOL WINAPI AttachConsole(DWORD process_id);
BOOL WINAPI AllocConsole(void);
BOOL WINAPI FreeConsole(void);
BOOL WINAPI IsDebuggerPresent(void);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_WINBASE_H_
