// Code-page conversions of the simulated Win32 (UTF-8 only).
#ifndef QUORVELL_WIN32SIM_WINNLS_H_
#define QUORVELL_WIN32SIM_WINNLS_H_

#include <windef.h>

#define CP_ACP 0
// The one code page the simulation converts; the simulation's state header lists other code pages
// as not simulated.
#define CP_UTF8 65001

#define WC_ERR_INVALID_CHARS 0x00000080
#define MB_ERR_INVALID_CHARS 0x00000008

#ifdef __cplusplus
extern "C" {
#endif

// Converts UTF-16 code units to UTF-8; with WC_ERR_INVALID_CHARS an unpaired surrogate is an error
// rather than a replaced character.
int WINAPI WideCharToMultiByte(UINT code_page, DWORD flags, LPCWCH wide_text,
                               int wide_length, LPSTR multi_byte_text,
                               int multi_byte_size, LPCCH default_char,
                               LPBOOL used_default_char);
int WINAPI MultiByteToWideChar(UINT code_page, DWORD flags,
                               LPCCH multi_byte_text, int multi_byte_length,
                               LPWSTR wide_text, int wide_size);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_WINNLS_H_
