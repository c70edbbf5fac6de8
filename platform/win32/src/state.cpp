// The simulation's singleton state, Reset, handles and the last error.
#include "sim_state.h"

#include <cwctype>

#include <win32sim/state.h>

namespace win32sim::internal {

// LONG must be 32 bits even on an LP64 host: the shell's arithmetic and the
// structures it passes rely on the sizes of 64-bit Windows.
static_assert(sizeof(LONG) == 4 && sizeof(DWORD) == 4 && sizeof(BOOL) == 4);
static_assert(sizeof(WPARAM) == 8 && sizeof(LPARAM) == 8 && sizeof(LRESULT) == 8);
static_assert(sizeof(RECT) == 16 && sizeof(POINT) == 8);
static_assert(sizeof(HRESULT) == 4 && sizeof(LSTATUS) == 4 && sizeof(WORD) == 2);

State& state() {
  // Never destroyed: fakes may record from static destructors at exit.
  static State* instance = new State();
  static bool initialised = false;
  if (!initialised) {
    initialised = true;
    ResetState();
  }
  return *instance;
}

std::uintptr_t NewHandle(std::string name) {
  State& s = state();
  const std::uintptr_t value = s.next_handle;
  s.next_handle += 0x10;
  s.handles[value] = HandleRecord{std::move(name)};
  return value;
}

void SetError(DWORD error) { state().last_error = error; }

std::wstring UpperCase(std::wstring_view text) {
  std::wstring upper(text);
  for (wchar_t& unit : upper) {
    // Class names and registry paths compare without regard to case; the
    // simulation folds ASCII and Latin-1 letters, which is all they use.
    if ((unit >= L'a' && unit <= L'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7)) {
      unit = static_cast<wchar_t>(unit - 0x20);
    }
  }
  return upper;
}

bool EqualNoCase(std::wstring_view left, std::wstring_view right) {
  return UpperCase(left) == UpperCase(right);
}

void ResetState() {
  State& s = state();
  // Freed blocks go with the state: a test that leaked is told by the count
  // before the reset, and the next test starts clean.
  for (void* block : s.local_blocks) {
    ::operator delete(block);
  }
  // A ScopedUnrecorded alive across a reset still ends its own scope; the
  // log is on again.
  const int unrecorded_depth = s.unrecorded_depth;
  s = State();
  s.unrecorded_depth = unrecorded_depth;
  s.executable = reinterpret_cast<HMODULE>(NewHandle("hinstance"));
  s.user32 = reinterpret_cast<HMODULE>(NewHandle("user32"));
  s.desktop = reinterpret_cast<HWND>(NewHandle("desktop"));
  s.current_user = std::make_shared<RegistryKey>();
  s.current_user->name = L"HKEY_CURRENT_USER";
  const std::wstring_view command_line = L"quorvell.exe";
  s.command_line.assign(command_line.begin(), command_line.end());
  s.command_line.push_back(L'\0');
  SetMonitors({Monitor{RECT{0, 0, 1920, 1080}, USER_DEFAULT_SCREEN_DPI}});
}

}  // namespace win32sim::internal

namespace win32sim {

void Reset() { internal::ResetState(); }

}  // namespace win32sim

extern "C" {

DWORD WINAPI GetLastError(void) {
  using namespace win32sim::internal;
  if (Recording()) Log("GetLastError()");
  return state().last_error;
}

void WINAPI SetLastError(DWORD error) {
  using namespace win32sim::internal;
  if (Recording()) Log("SetLastError(" + Dec(error) + ")");
  state().last_error = error;
}

}  // extern "C"
