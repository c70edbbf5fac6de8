// The desktop window manager's window attributes.
#include "sim_state.h"

#include <algorithm>
#include <cstring>

#include <dwmapi.h>

namespace win32sim::internal {

namespace {

// Attributes 1 to 38 are known to Windows 11; the ones up to 20 (immersive
// dark mode) carry a BOOL.
constexpr DWORD kLastAttribute = 38;
constexpr DWORD kUseImmersiveDarkMode = 20;

}  // namespace

}  // namespace win32sim::internal

namespace win32sim {

// Reads back what DwmSetWindowAttribute stored. It returns nullopt for an unknown window or for an
// attribute never set. Otherwise it returns the value's first bytes as a DWORD, and any bytes past
// a shorter value stay zero.
std::optional<DWORD> DwmAttribute(HWND window, DWORD attribute) {
  internal::State& s = internal::state();
  auto found = s.windows.find(window);
  if (found == s.windows.end()) {
    return std::nullopt;
  }
  auto value = found->second->dwm_attributes.find(attribute);
  if (value == found->second->dwm_attributes.end()) {
    return std::nullopt;
  }
  DWORD read = 0;
  // Copying at most sizeof read bytes means a longer value cannot overrun the DWORD; only its
  // leading bytes are returned.
  std::memcpy(&read, value->second.data(), std::min(value->second.size(), sizeof read));
  return read;
}

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

HRESULT WINAPI DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value,
                                     DWORD value_size) {
  if (Recording()) Log("DwmSetWindowAttribute(" +
      Args(Handle(window), Hex(attribute), Pointer(value), Dec(value_size)) + ")");
  WindowRecord* record = FindWindow(window);
  if (record == nullptr) {
    return E_HANDLE;
  }
  std::int64_t result = 0;
  // The handle check comes first, so an injected fault never hides E_HANDLE, but it does override
  // the pointer and argument checks below.
  if (TakeFault(win32sim::Fault::kDwmSetWindowAttribute, E_INVALIDARG, &result)) {
    return static_cast<HRESULT>(result);
  }
  if (value == nullptr) {
    return E_POINTER;
  }
  // Any attribute from 1 to kLastAttribute is accepted with any non-zero size, except dark mode,
  // which must be exactly sizeof(BOOL).
  if (attribute == 0 || attribute > kLastAttribute || value_size == 0 ||
      (attribute == kUseImmersiveDarkMode && value_size != sizeof(BOOL))) {
    return E_INVALIDARG;
  }
  const auto* bytes = static_cast<const BYTE*>(value);
  // Stores a copy of the caller's bytes and replaces any earlier value for the same attribute.
  record->dwm_attributes[attribute] = std::vector<BYTE>(bytes, bytes + value_size);
  return S_OK;
}

}  // extern "C"
