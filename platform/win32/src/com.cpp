// COM initialisation of the one simulated thread.
#include "sim_state.h"

namespace win32sim {

int ComInitializeDepth() { return internal::state().com_depth; }

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

HRESULT WINAPI CoInitializeEx(LPVOID reserved, DWORD co_init) {
  if (Recording()) Log("CoInitializeEx(" + Args(Pointer(reserved), Hex(co_init)) + ")");
  State& s = state();
  std::int64_t result = 0;
  if (TakeFault(win32sim::Fault::kCoInitialize, E_FAIL, &result)) {
    return static_cast<HRESULT>(result);
  }
  if (reserved != nullptr) {
    return E_INVALIDARG;
  }
  const DWORD mode = co_init & COINIT_APARTMENTTHREADED;
  if (s.com_depth == 0) {
    s.com_depth = 1;
    s.com_mode = mode;
    return S_OK;
  }
  if (mode != s.com_mode) {
    // The thread keeps the apartment it has; this call does not count.
    return RPC_E_CHANGED_MODE;
  }
  ++s.com_depth;
  return S_FALSE;
}

void WINAPI CoUninitialize(void) {
  if (Recording()) Log("CoUninitialize()");
  State& s = state();
  if (s.com_depth > 0) {
    --s.com_depth;
  }
}

}  // extern "C"
