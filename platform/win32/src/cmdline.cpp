// The process command line, its splitting into arguments, and the local
// memory that holds the split.
#include "sim_state.h"

#include <cstring>
#include <string>

#include <shellapi.h>

namespace win32sim::internal {

namespace {

// GetModuleFileNameW of the executable, what an empty command line splits to.
constexpr wchar_t kExecutablePath[] = L"C:\\quorvell\\quorvell.exe";

bool IsBlank(wchar_t unit) { return unit == L' ' || unit == L'\t'; }

// Splits as Windows does. The program name follows a simpler rule than the
// arguments: it ends at the next quote if it starts with one, otherwise at the
// first blank, and backslashes mean nothing in it. In arguments, blanks
// separate unless inside quotes; 2n backslashes before a quote are n
// backslashes and the quote toggles quoting, 2n+1 are n backslashes and a
// literal quote; inside quotes a doubled quote is a literal quote (a run of
// quotes counts in threes: every third one is kept).
std::vector<std::wstring> Split(const wchar_t* command_line) {
  std::vector<std::wstring> arguments;
  const wchar_t* cursor = command_line;

  std::wstring program;
  if (*cursor == L'"') {
    ++cursor;
    while (*cursor && *cursor != L'"') {
      program += *cursor++;
    }
    if (*cursor == L'"') {
      ++cursor;
    }
  } else {
    while (*cursor && !IsBlank(*cursor)) {
      program += *cursor++;
    }
    if (*cursor) {
      ++cursor;
    }
  }
  arguments.push_back(program);

  while (IsBlank(*cursor)) {
    ++cursor;
  }
  if (!*cursor) {
    return arguments;
  }

  std::wstring current;
  int quotes = 0;  // 0 outside quotes, 1 inside, counting a run of quotes in threes
  std::size_t backslashes = 0;
  while (*cursor) {
    if (IsBlank(*cursor) && quotes == 0) {
      arguments.push_back(current);
      current.clear();
      backslashes = 0;
      while (IsBlank(*cursor)) {
        ++cursor;
      }
      if (!*cursor) {
        return arguments;
      }
      continue;
    }
    if (*cursor == L'\\') {
      current += *cursor++;
      ++backslashes;
      continue;
    }
    if (*cursor == L'"') {
      if (backslashes % 2 == 0) {
        current.erase(current.size() - backslashes / 2);
        ++quotes;
      } else {
        current.erase(current.size() - backslashes / 2 - 1);
        current += L'"';
      }
      ++cursor;
      backslashes = 0;
      while (*cursor == L'"') {
        if (++quotes == 3) {
          current += L'"';
          quotes = 0;
        }
        ++cursor;
      }
      if (quotes == 2) {
        quotes = 0;
      }
      continue;
    }
    current += *cursor++;
    backslashes = 0;
  }
  arguments.push_back(current);
  return arguments;
}

void* AllocateLocal(std::size_t bytes) {
  void* block = ::operator new(bytes == 0 ? 1 : bytes);
  state().local_blocks.insert(block);
  return block;
}

}  // namespace

}  // namespace win32sim::internal

namespace win32sim {

using namespace internal;

void SetCommandLine(std::u16string_view command_line) {
  State& s = state();
  s.command_line.assign(command_line.begin(), command_line.end());
  s.command_line.push_back(L'\0');
}

void SetCommandLine(std::wstring_view command_line) {
  State& s = state();
  s.command_line.assign(command_line.begin(), command_line.end());
  s.command_line.push_back(L'\0');
}

std::size_t LiveLocalAllocCount() { return state().local_blocks.size(); }

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

LPWSTR WINAPI GetCommandLineW(void) {
  if (Recording()) Log("GetCommandLineW()");
  return state().command_line.data();
}

LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR command_line, int* count) {
  if (Recording()) Log("CommandLineToArgvW(" + Args(Text(command_line), Pointer(count)) + ")");
  if (count == nullptr) {
    SetError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::int64_t error = 0;
  if (TakeFault(win32sim::Fault::kCommandLineToArgv, ERROR_NOT_ENOUGH_MEMORY, &error)) {
    SetError(static_cast<DWORD>(error));
    return nullptr;
  }
  const std::vector<std::wstring> arguments =
      command_line == nullptr || *command_line == L'\0'
          ? std::vector<std::wstring>{kExecutablePath}
          : Split(command_line);

  // One block: the pointer array with its null terminator, then the strings.
  std::size_t characters = 0;
  for (const std::wstring& argument : arguments) {
    characters += argument.size() + 1;
  }
  const std::size_t pointer_bytes = (arguments.size() + 1) * sizeof(LPWSTR);
  auto* block = static_cast<unsigned char*>(AllocateLocal(pointer_bytes + characters * sizeof(WCHAR)));
  auto** argv = reinterpret_cast<LPWSTR*>(block);
  auto* text = reinterpret_cast<WCHAR*>(block + pointer_bytes);
  for (std::size_t index = 0; index < arguments.size(); ++index) {
    argv[index] = text;
    std::memcpy(text, arguments[index].c_str(), (arguments[index].size() + 1) * sizeof(WCHAR));
    text += arguments[index].size() + 1;
  }
  argv[arguments.size()] = nullptr;
  *count = static_cast<int>(arguments.size());
  return argv;
}

HLOCAL WINAPI LocalAlloc(UINT flags, SIZE_T bytes) {
  if (Recording()) Log("LocalAlloc(" + Args(Hex(flags), Dec(static_cast<std::uint64_t>(bytes))) + ")");
  void* block = AllocateLocal(bytes);
  if (flags & LMEM_ZEROINIT) {
    std::memset(block, 0, bytes);
  }
  return block;
}

HLOCAL WINAPI LocalFree(HLOCAL memory) {
  if (Recording()) Log("LocalFree(" + Pointer(memory) + ")");
  if (memory == nullptr) {
    return nullptr;
  }
  State& s = state();
  auto found = s.local_blocks.find(memory);
  if (found == s.local_blocks.end()) {
    SetError(ERROR_INVALID_HANDLE);
    return memory;
  }
  s.local_blocks.erase(found);
  ::operator delete(memory);
  return nullptr;
}

}  // extern "C"
