// The per-user registry of the simulated Win32.
#ifndef QUORVELL_WIN32SIM_WINREG_H_
#define QUORVELL_WIN32SIM_WINREG_H_

#include <windef.h>
#include <winbase.h>

// (LONG)0x80000000 is negative, so widening to ULONG_PTR sign-extends it to 0xFFFFFFFF80000000,
// the 64-bit value Windows uses; the call log prints these four roots by name.
#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)((LONG)0x80000000))
// The hive the simulation holds; the key paths given to win32sim::SetRegistryValue are relative to
// it.
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)((LONG)0x80000002))
#define HKEY_USERS ((HKEY)(ULONG_PTR)((LONG)0x80000003))

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
// Same value as REG_DWORD; the two names denote one type.
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_MULTI_SZ 7
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

#define RRF_RT_REG_NONE 0x00000001
#define RRF_RT_REG_SZ 0x00000002
#define RRF_RT_REG_EXPAND_SZ 0x00000004
#define RRF_RT_REG_BINARY 0x00000008
#define RRF_RT_REG_DWORD 0x00000010
#define RRF_RT_REG_MULTI_SZ 0x00000020
#define RRF_RT_REG_QWORD 0x00000040
// A RegGetValueW type filter accepting REG_DWORD or REG_BINARY data, combined from the two
// single-type bits.
#define RRF_RT_DWORD (RRF_RT_REG_BINARY | RRF_RT_REG_DWORD)
#define RRF_RT_QWORD (RRF_RT_REG_BINARY | RRF_RT_REG_QWORD)
// Accepts every type; RRF_NOEXPAND and RRF_ZEROONFAILURE lie above the low 16 bits, so they
// combine with any filter.
#define RRF_RT_ANY 0x0000ffff
#define RRF_NOEXPAND 0x10000000
#define RRF_ZEROONFAILURE 0x20000000

#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
// KEY_READ and KEY_WRITE add the standard right 0x20000 to key-specific bits: 0x20019 is that
// right plus query (0x1), enumerate (0x8) and notify (0x10).
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_OPTION_VOLATILE 0x00000001
// Written through RegCreateKeyExW's disposition argument.
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

#ifdef __cplusplus
extern "C" {
#endif

LSTATUS WINAPI RegGetValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name,
                            DWORD flags, LPDWORD type, PVOID data,
                            LPDWORD data_size);
// Each key handle it gives out counts in win32sim::OpenRegistryKeyCount until RegCloseKey.
LSTATUS WINAPI RegCreateKeyExW(HKEY key, LPCWSTR sub_key, DWORD reserved,
                               LPWSTR key_class, DWORD options, REGSAM desired,
                               const LPSECURITY_ATTRIBUTES security,
                               PHKEY result, LPDWORD disposition);
LSTATUS WINAPI RegOpenKeyExW(HKEY key, LPCWSTR sub_key, DWORD options,
                             REGSAM desired, PHKEY result);
LSTATUS WINAPI RegSetValueExW(HKEY key, LPCWSTR value_name, DWORD reserved,
                              DWORD type, const BYTE* data, DWORD data_size);
LSTATUS WINAPI RegSetKeyValueW(HKEY key, LPCWSTR sub_key, LPCWSTR value_name,
                               DWORD type, LPCVOID data, DWORD data_size);
LSTATUS WINAPI RegQueryValueExW(HKEY key, LPCWSTR value_name, LPDWORD reserved,
                                LPDWORD type, LPBYTE data, LPDWORD data_size);
LSTATUS WINAPI RegDeleteValueW(HKEY key, LPCWSTR value_name);
LSTATUS WINAPI RegDeleteKeyValueW(HKEY key, LPCWSTR sub_key,
                                  LPCWSTR value_name);
LSTATUS WINAPI RegDeleteKeyW(HKEY key, LPCWSTR sub_key);
LSTATUS WINAPI RegDeleteTreeW(HKEY key, LPCWSTR sub_key);
LSTATUS WINAPI RegCloseKey(HKEY key);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // QUORVELL_WIN32SIM_WINREG_H_
