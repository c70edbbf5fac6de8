#include "wide_to_utf8.h"

#include <windows.h>

#include <cwchar>

std::string WideToUtf8(const wchar_t* text) {
  if (text == nullptr) {
    return std::string();
  }
  // WC_ERR_INVALID_CHARS makes invalid UTF-16 fail the conversion instead of
  // slipping replacement characters into an argument the application trusts.
  const int size_with_nul = WideCharToMultiByte(
      CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0, nullptr, nullptr);
  if (size_with_nul <= 1) {  // 1: the empty text; 0: the size pass failed
    return std::string();
  }
  // The string keeps its own terminator, so the data pass converts the text
  // without its NUL into exactly size_with_nul - 1 bytes.
  std::string utf8(size_with_nul - 1, '\0');
  const int converted = WideCharToMultiByte(
      CP_UTF8, WC_ERR_INVALID_CHARS, text, static_cast<int>(std::wcslen(text)),
      utf8.data(), size_with_nul - 1, nullptr, nullptr);
  if (converted == 0) {
    return std::string();
  }
  return utf8;
}
