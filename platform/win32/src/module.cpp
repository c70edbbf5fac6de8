// Modules: the executable, "User32.dll" loaded at run time, icons and
// cursors.
#include "sim_state.h"

#include <string_view>

namespace win32sim::internal {

namespace {

// The only resource id that LoadIconW serves for the executable instance.
constexpr int kApplicationIcon = 101;

// Matches with or without the extension, ignoring case.
bool IsUser32Name(std::wstring_view name) {
  return EqualNoCase(name, L"user32.dll") || EqualNoCase(name, L"user32");
}

bool IsExecutableName(std::wstring_view name) {
  return EqualNoCase(name, L"quorvell.exe") || EqualNoCase(name, L"quorvell");
}

// Each byte becomes its own code unit, with no multi-byte decoding.
std::wstring Widen(const char* text) {
  std::wstring wide;
  for (; *text; ++text) {
    wide += static_cast<wchar_t>(static_cast<unsigned char>(*text));
  }
  return wide;
}

// Only the user32 names load, and each returns the same s.user32 handle. Each success adds one
// reference, which FreeLibrary takes away. An injected kLoadUser32 fault fails the load without
// counting a reference.
HMODULE LoadLibraryNamed(std::wstring_view name) {
  State& s = state();
  if (IsUser32Name(name)) {
    std::int64_t error = 0;
    if (TakeFault(win32sim::Fault::kLoadUser32, ERROR_MOD_NOT_FOUND, &error)) {
      SetError(static_cast<DWORD>(error));
      return nullptr;
    }
    ++s.library_references;
    return s.user32;
  }
  SetError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

}  // namespace

}  // namespace win32sim::internal

namespace win32sim {

HMODULE ExecutableModule() { return internal::state().executable; }

int LoadedLibraryReferences() { return internal::state().library_references; }

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

// A null name gives the executable. Unlike LoadLibrary, this adds no reference and consults no
// fault.
HMODULE WINAPI GetModuleHandleW(LPCWSTR module_name) {
  if (Recording()) Log("GetModuleHandleW(" + Text(module_name) + ")");
  State& s = state();
  if (module_name == nullptr || IsExecutableName(module_name)) {
    return s.executable;
  }
  if (IsUser32Name(module_name)) {
    return s.user32;
  }
  SetError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

HMODULE WINAPI LoadLibraryA(LPCSTR file_name) {
  if (Recording()) Log("LoadLibraryA(" + Text(file_name) + ")");
  if (file_name == nullptr) {
    SetError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryNamed(Widen(file_name));
}

HMODULE WINAPI LoadLibraryW(LPCWSTR file_name) {
  if (Recording()) Log("LoadLibraryW(" + Text(file_name) + ")");
  if (file_name == nullptr) {
    SetError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return LoadLibraryNamed(file_name);
}

// Only two names resolve, and only in user32; the executable resolves nothing. Ordinals and null
// names fall through to ERROR_PROC_NOT_FOUND.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR proc_name) {
  if (Recording()) Log("GetProcAddress(" + Args(Handle(module), Text(proc_name)) + ")");
  State& s = state();
  if (module != s.user32 && module != s.executable) {
    SetError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  if (module == s.user32 && proc_name && !IS_INTRESOURCE(proc_name)) {
    const std::string_view name(proc_name);
    if (name == "EnableNonClientDpiScaling") {
      std::int64_t error = 0;
      // With this fault injected, callers see a user32 without this function.
      if (TakeFault(win32sim::Fault::kEnableNonClientDpiScaling, ERROR_PROC_NOT_FOUND, &error)) {
        SetError(static_cast<DWORD>(error));
        return nullptr;
      }
      // Hands out the simulator's own function, cast through void*.
      return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&EnableNonClientDpiScaling));
    }
    if (name == "GetDpiForWindow") {
      return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&GetDpiForWindow));
    }
  }
  SetError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  if (Recording()) Log("FreeLibrary(" + Handle(module) + ")");
  State& s = state();
  // Freeing the executable handle succeeds without touching the count.
  if (module != s.user32 && module != s.executable) {
    SetError(ERROR_MOD_NOT_FOUND);
    return FALSE;
  }
  if (module == s.user32) {
    // Counted below zero too, so that a test sees a release without a load.
    --s.library_references;
  }
  return TRUE;
}

// Succeeds for any window, as Windows does inside WM_NCCREATE, which is where
// the shell calls it. (Wine 8 has only a stub that fails.)
BOOL WINAPI EnableNonClientDpiScaling(HWND window) {
  if (Recording()) Log("EnableNonClientDpiScaling(" + Handle(window) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return FALSE;
  }
  // The flag is set whenever the window exists, whichever message is being handled.
  record->non_client_dpi_scaling = true;
  return TRUE;
}

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR icon_name) {
  if (Recording()) Log("LoadIconW(" + Args(Handle(instance), Text(icon_name)) + ")");
  State& s = state();
  if (icon_name == nullptr) {
    SetError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // A system icon needs a null instance and an id from 32512 to 32518. The application icon needs
  // the executable instance and kApplicationIcon. A string name matches neither.
  const bool system_icon = instance == nullptr && IS_INTRESOURCE(icon_name) &&
                           reinterpret_cast<std::uintptr_t>(icon_name) >= 32512 &&
                           reinterpret_cast<std::uintptr_t>(icon_name) <= 32518;
  const bool application_icon = instance == s.executable && IS_INTRESOURCE(icon_name) &&
                                reinterpret_cast<std::uintptr_t>(icon_name) == kApplicationIcon;
  if (!system_icon && !application_icon) {
    // A null or executable instance gives name-not-found, and any other instance gives
    // type-not-found.
    SetError(instance == nullptr || instance == s.executable ? ERROR_RESOURCE_NAME_NOT_FOUND
                                                             : ERROR_RESOURCE_TYPE_NOT_FOUND);
    return nullptr;
  }
  // Icons from resources are shared: the same one comes back every time.
  const std::wstring key = (instance ? L"exe/" : L"system/") +
                           std::to_wstring(reinterpret_cast<std::uintptr_t>(icon_name));
  // The key keeps executable ids apart from system ids, for example "system/32512". The handle is
  // made once with a running serial, so the first icon created is "hicon1".
  auto found = s.icons.find(key);
  if (found != s.icons.end()) {
    return found->second;
  }
  const HICON icon = reinterpret_cast<HICON>(NewHandle("hicon" + std::to_string(++s.icon_serial)));
  s.icons[key] = icon;
  return icon;
}

HCURSOR WINAPI LoadCursorW(HINSTANCE instance, LPCWSTR cursor_name) {
  if (Recording()) Log("LoadCursorW(" + Args(Handle(instance), Text(cursor_name)) + ")");
  State& s = state();
  const auto id = reinterpret_cast<std::uintptr_t>(cursor_name);
  // Only a null instance with an integer id from 32512 to 32651 is served.
  if (instance != nullptr || !IS_INTRESOURCE(cursor_name) || id < 32512 || id > 32651) {
    // The executable carries no cursors; the system's are 32512 and up.
    SetError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // Cursors are cached by id with their own serial, separate from icons, so each id always returns
  // the same handle.
  auto found = s.cursors.find(static_cast<int>(id));
  if (found != s.cursors.end()) {
    return found->second;
  }
  const HCURSOR cursor =
      reinterpret_cast<HCURSOR>(NewHandle("hcursor" + std::to_string(++s.cursor_serial)));
  s.cursors[static_cast<int>(id)] = cursor;
  return cursor;
}

}  // extern "C"
