#include "resolve_engine_input.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

// "C:\x" and "\\server\x" name one file wherever the process stands;
// "\x" (current drive) and "C:x" (that drive's current folder) do not.
bool IsFullyQualified(const std::wstring& path) {
  if (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) {
    return (path[0] >= L'A' && path[0] <= L'Z') ||
           (path[0] >= L'a' && path[0] <= L'z');
  }
  return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

}  // namespace

std::wstring ResolveEngineInput(const std::wstring& path,
                                const std::wstring& executable_folder) {
  if (IsFullyQualified(path)) return path;
  if (executable_folder.empty()) return {};
  return executable_folder + L"\\" + path;
}
