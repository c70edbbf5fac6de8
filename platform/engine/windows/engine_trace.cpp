#include "engine_trace.h"

#include <windows.h>

#include "unique_handle.h"

namespace {

std::wstring TraceFileName() {
  const wchar_t* variable = L"QUORVELL_ENGINE_TRACE";
  const DWORD size = GetEnvironmentVariableW(variable, nullptr, 0);
  if (size <= 1) return {};
  std::wstring name(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(variable, name.data(), size);
  if (length == 0 || length >= size) return {};
  name.resize(length);
  return name;
}

}  // namespace

void AppendToEngineTrace(std::string_view line) {
  const std::wstring name = TraceFileName();
  if (name.empty()) return;
  // Opened per line in append mode, so that every line is on disk as soon as
  // it is written and a test may read the file while the process still runs.
  UniqueHandle file(CreateFileW(name.c_str(), FILE_APPEND_DATA,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.valid()) return;
  std::string text(line);
  text += '\n';
  DWORD written = 0;
  WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written,
            nullptr);
}

std::string TraceHexField(std::string_view bytes) {
  if (bytes.empty()) return "-";
  static const char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0xF];
  }
  return hex;
}
