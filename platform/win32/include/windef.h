// Basic types of the simulated Win32 used by the host build. Sizes follow
// 64-bit Windows (LLP64): LONG and DWORD are 32 bits, pointer-sized integers
// are 64 bits. WCHAR is the host's wchar_t, holding UTF-16 code units.
#ifndef QUORVELL_WIN32SIM_WINDEF_H_
#define QUORVELL_WIN32SIM_WINDEF_H_

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#define WINAPI
#define WINAPIV
#define CALLBACK
#define APIENTRY
#define STDAPI HRESULT
#ifndef __stdcall
#define __stdcall
#endif
#ifndef __cdecl
#define __cdecl
#endif

#define FALSE 0
#define TRUE 1

typedef int BOOL;
typedef int WINBOOL;
typedef BOOL* LPBOOL;
typedef BOOL* PBOOL;
typedef unsigned char BYTE;
typedef BYTE* LPBYTE;
typedef BYTE* PBYTE;
typedef unsigned short WORD;
typedef WORD ATOM;
typedef char CHAR;
typedef short SHORT;
typedef unsigned short USHORT;
typedef int INT;
typedef unsigned int UINT;
// int, not long: long is 64 bits on Linux, and LONG must stay 32 bits so RECT, POINT and the
// registry's DWORD data keep the Windows layout.
typedef int LONG;
typedef unsigned int ULONG;
typedef unsigned int DWORD;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef long long LONGLONG;
typedef unsigned long long ULONGLONG;
typedef unsigned long long DWORD64;
// Pointer-sized, so a WPARAM or LPARAM can carry a handle or a pointer unchanged.
typedef int64_t INT_PTR;
typedef uint64_t UINT_PTR;
typedef int64_t LONG_PTR;
typedef uint64_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef LONG_PTR SSIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
// Signed 32 bits: failure codes have the top bit set and test as negative.
typedef LONG HRESULT;
typedef LONG LSTATUS;
typedef DWORD ACCESS_MASK;
typedef ACCESS_MASK REGSAM;
typedef int errno_t;

typedef void VOID;
typedef void* PVOID;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef void* HANDLE;

// wchar_t is 32 bits on Linux, but each WCHAR still holds one UTF-16 code unit, so a character
// above U+FFFF takes two.
typedef wchar_t WCHAR;
typedef WCHAR* LPWSTR;
typedef WCHAR* PWSTR;
typedef WCHAR* LPWCH;
typedef const WCHAR* LPCWSTR;
typedef const WCHAR* PCWSTR;
typedef const WCHAR* LPCWCH;
typedef CHAR* LPSTR;
typedef CHAR* PSTR;
typedef CHAR* LPCH;
typedef const CHAR* LPCSTR;
typedef const CHAR* PCSTR;
typedef const CHAR* LPCCH;

// Distinct handle types, as the system headers declare them with STRICT.
#define DECLARE_HANDLE(name) \
  struct name##__ {          \
    int unused;              \
  };                         \
  typedef struct name##__* name
// Each handle type is a pointer to its own struct, so passing an HMENU where an HWND is wanted
// fails to compile.
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HDC);
// The same type, not a distinct one: a module handle and an instance handle convert freely.
typedef HINSTANCE HMODULE;
typedef HICON HCURSOR;
typedef HANDLE HLOCAL;
typedef HANDLE HGLOBAL;
typedef HKEY* PHKEY;

typedef INT_PTR(WINAPI* FARPROC)();

typedef struct tagRECT {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
} RECT, *PRECT, *LPRECT;
typedef const RECT* LPCRECT;

typedef struct tagPOINT {
  LONG x;
  LONG y;
} POINT, *PPOINT, *LPPOINT;

typedef struct tagSIZE {
  LONG cx;
  LONG cy;
} SIZE, *PSIZE, *LPSIZE;

// Example: MAKEWORD(0x34, 0x12) is 0x1234; each argument is first cut to its low byte.
#define MAKEWORD(a, b) ((WORD)(((BYTE)(((DWORD_PTR)(a)) & 0xff)) | ((WORD)((BYTE)(((DWORD_PTR)(b)) & 0xff))) << 8))
// Example: MAKELONG(1264, 681) is 0x02A904F0, the packed form WM_SIZE uses for a 1264 by 681
// client area.
#define MAKELONG(a, b) ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
// Takes bits 16 to 31 only, so HIWORD(0x02A904F0) is 681 even when a 64-bit value has higher bits
// set.
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))

#endif  // QUORVELL_WIN32SIM_WINDEF_H_
