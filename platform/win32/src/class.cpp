// Window classes: registration, lookup and unregistration.
#include "sim_state.h"

#include <algorithm>

namespace win32sim::internal {

namespace {

// A null module stands for the executable, as on Windows.
HINSTANCE ModuleOrExecutable(HINSTANCE instance) {
  // RegisterClassW makes the same substitution when it stores a class, so a class registered with
  // a null instance is found again with a null instance.
  return instance != nullptr ? instance : state().executable;
}

bool NameMatches(const WindowClass& window_class, const wchar_t* name) {
  // An integer resource name is an atom carried in the pointer's value. It is compared with the
  // class atom and is never read as a string.
  if (IS_INTRESOURCE(name)) {
    return window_class.atom == static_cast<ATOM>(reinterpret_cast<std::uintptr_t>(name));
  }
  // String names compare without regard to case, so "Frame" and "FRAME" find the same class.
  return EqualNoCase(window_class.name, name);
}

}  // namespace

// Returns a pointer into state().classes. The pointer is good only until that vector changes, for
// example by a later registration or an unregistration.
const WindowClass* FindClass(const wchar_t* name, HINSTANCE instance) {
  if (name == nullptr) {
    return nullptr;
  }
  const HINSTANCE module = ModuleOrExecutable(instance);
  // The first match in registration order wins. If a class of the asking module and a
  // CS_GLOBALCLASS class of another module both match, whichever was registered first is returned.
  for (const WindowClass& window_class : state().classes) {
    if (NameMatches(window_class, name) &&
        (window_class.instance == module || (window_class.style & CS_GLOBALCLASS) != 0)) {
      return &window_class;
    }
  }
  return nullptr;
}

}  // namespace win32sim::internal

namespace win32sim {

// Names come in registration order. A name registered by two modules appears twice.
std::vector<std::wstring> RegisteredClasses() {
  std::vector<std::wstring> names;
  for (const internal::WindowClass& window_class : internal::state().classes) {
    names.push_back(window_class.name);
  }
  return names;
}

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

ATOM WINAPI RegisterClassW(const WNDCLASSW* window_class) {
  if (window_class == nullptr) {
    if (Recording()) Log("RegisterClassW(null)");
    SetError(ERROR_NOACCESS);
    return 0;
  }
  if (Recording()) Log("RegisterClassW({" +
      Args(Hex(window_class->style), Pointer(reinterpret_cast<const void*>(window_class->lpfnWndProc)),
           Dec(window_class->cbClsExtra), Dec(window_class->cbWndExtra),
           Handle(window_class->hInstance), Handle(window_class->hIcon),
           Handle(window_class->hCursor), Handle(window_class->hbrBackground),
           Text(window_class->lpszMenuName), Text(window_class->lpszClassName)) +
      "})");

  std::int64_t error = 0;
  // An injected fault ends the call before any validation, so even an invalid WNDCLASSW fails with
  // the fault's error, by default ERROR_NOT_ENOUGH_MEMORY.
  if (TakeFault(win32sim::Fault::kRegisterClass, ERROR_NOT_ENOUGH_MEMORY, &error)) {
    SetError(static_cast<DWORD>(error));
    return 0;
  }
  // The class name must be a real string: an atom given as the name is rejected, and so is
  // registering under the user32 module handle.
  if (window_class->cbClsExtra < 0 || window_class->cbWndExtra < 0 ||
      window_class->lpszClassName == nullptr || IS_INTRESOURCE(window_class->lpszClassName) ||
      window_class->hInstance == state().user32) {
    SetError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  State& s = state();
  const HINSTANCE module =
      window_class->hInstance != nullptr ? window_class->hInstance : s.executable;
  // Duplicates are judged per module, so each module may register the same name once. A null
  // instance counts as the executable.
  for (const WindowClass& existing : s.classes) {
    if (EqualNoCase(existing.name, window_class->lpszClassName) && existing.instance == module) {
      SetError(ERROR_CLASS_ALREADY_EXISTS);
      return 0;
    }
  }

  WindowClass registered;
  registered.name = window_class->lpszClassName;
  // One atom per name, kept across unregistration as the global atom table does.
  registered.atom = 0;
  // Every same-named entry took its atom from an earlier one, so they all share it. For example,
  // if module A registers "Frame" and gets atom N, module B registering "frame" reuses N rather
  // than taking next_atom.
  for (const WindowClass& existing : s.classes) {
    if (EqualNoCase(existing.name, registered.name)) {
      registered.atom = existing.atom;
    }
  }
  if (registered.atom == 0) {
    // The post-increment hands out the counter's current value and advances the counter for the
    // next new name.
    registered.atom = s.next_atom++;
  }
  registered.style = window_class->style;
  registered.window_proc = window_class->lpfnWndProc;
  registered.class_extra = window_class->cbClsExtra;
  registered.window_extra = window_class->cbWndExtra;
  registered.instance = module;
  registered.icon = window_class->hIcon;
  registered.cursor = window_class->hCursor;
  registered.background = window_class->hbrBackground;
  // The record is copied into the vector. Growing the vector can invalidate pointers that
  // FindClass returned earlier.
  s.classes.push_back(registered);
  return registered.atom;
}

BOOL WINAPI UnregisterClassW(LPCWSTR class_name, HINSTANCE instance) {
  if (Recording()) Log("UnregisterClassW(" + Args(Text(class_name), Handle(instance)) + ")");
  State& s = state();
  // Only the module's own class goes: a global class of another module does not.
  const HINSTANCE module = instance != nullptr ? instance : s.executable;
  const WindowClass* window_class = FindClass(class_name, instance);
  if (window_class == nullptr || window_class->instance != module) {
    SetError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // Windows already in phase kGone do not hold the class. A window blocks unregistration only if
  // both its class name (compared case-insensitively) and its class module match, so a same-named
  // class of another module does not count.
  for (const auto& [handle, window] : s.windows) {
    if (window->phase != WindowPhase::kGone &&
        EqualNoCase(window->class_name, window_class->name) &&
        window->class_instance == window_class->instance) {
      SetError(ERROR_CLASS_HAS_WINDOWS);
      return FALSE;
    }
  }
  // The entry is found by address, because FindClass returned a pointer into this same vector.
  // Erasing it shifts the later entries.
  for (auto it = s.classes.begin(); it != s.classes.end(); ++it) {
    if (&*it == window_class) {
      s.classes.erase(it);
      break;
    }
  }
  return TRUE;
}

int WINAPI GetClassNameW(HWND window, LPWSTR class_name, int max_count) {
  if (Recording()) Log("GetClassNameW(" + Args(Handle(window), Pointer(class_name), Dec(max_count)) + ")");
  WindowRecord* record = FindWindowOrFail(window);
  if (record == nullptr) {
    return 0;
  }
  // A null buffer or a non-positive size fails before anything is written, even when the window is
  // valid.
  if (class_name == nullptr || max_count <= 0) {
    SetError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // One unit is kept for the terminator. For example, "MainFrame" (9 units) with max_count 5
  // copies "Main" and returns 4, a count that excludes the terminator.
  const std::size_t length =
      std::min(record->class_name.size(), static_cast<std::size_t>(max_count - 1));
  std::copy_n(record->class_name.begin(), length, class_name);
  class_name[length] = L'\0';
  return static_cast<int>(length);
}

}  // extern "C"
