/*
 * Converts between UTF-16 and UTF-8 with the Win32 code-page functions in two passes. The first
 * pass has no destination and only measures; the second fills a string of exactly that size. Empty
 * input, or a measuring pass that returns 0 or less, gives an empty string.
 */
#include "text_conversion.h"

#include <windows.h>

std::string Utf8FromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr,
                                       0, nullptr, nullptr);
  if (size <= 0) return {};
  // The input length is passed explicitly, so no terminator is counted and the string ends without
  // a trailing NUL.
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, result.data(), size,
                      nullptr, nullptr);
  return result;
}

std::wstring WideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::wstring result(static_cast<size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, result.data(), size);
  return result;
}
