/*
 * Deletes and recreates the key when constructed and deletes it when destroyed. A failed create
 * leaves key_ null, which is_open reports for tests to assert on.
 */
#include "scratch_registry_key.h"

ScratchRegistryKey::ScratchRegistryKey() {
  // A run that died half-way may have left its key behind.
  RegDeleteKeyW(HKEY_CURRENT_USER, kPath);
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                      nullptr) != ERROR_SUCCESS) {
    key_ = nullptr;
  }
}

ScratchRegistryKey::~ScratchRegistryKey() {
  if (key_) RegCloseKey(key_);
  RegDeleteKeyW(HKEY_CURRENT_USER, kPath);
}

LONG ScratchRegistryKey::SetValue(const wchar_t* name, DWORD type, const void* data, DWORD size) {
  return RegSetValueExW(key_, name, 0, type, static_cast<const BYTE*>(data), size);
}
