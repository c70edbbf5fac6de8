#pragma once

#include <windows.h>

// HKCU\Software\QuorvellContractTests, made empty for one test and removed with
// everything in it afterwards. The user's own settings are never written.
class ScratchRegistryKey {
 public:
  static constexpr const wchar_t* kPath = L"Software\\QuorvellContractTests";

  ScratchRegistryKey();
  ~ScratchRegistryKey();
  ScratchRegistryKey(const ScratchRegistryKey&) = delete;
  ScratchRegistryKey& operator=(const ScratchRegistryKey&) = delete;

  bool is_open() const { return key_ != nullptr; }
  LONG SetValue(const wchar_t* name, DWORD type, const void* data, DWORD size);

 private:
  HKEY key_ = nullptr;
};
