// Console and debugger state of the process.
#include "sim_state.h"

namespace win32sim {

// Read only by AttachConsole, where it decides whether attaching to the parent can succeed.
void SetParentConsole(bool present) { internal::state().parent_console = present; }
void SetDebuggerPresent(bool present) { internal::state().debugger = present; }
bool HasConsole() { return internal::state().has_console; }

}  // namespace win32sim

extern "C" {

using namespace win32sim::internal;

BOOL WINAPI AttachConsole(DWORD process_id) {
  if (Recording()) Log("AttachConsole(" + Dec(process_id) + ")");
  State& s = state();
  // A process holds at most one console, so attaching while one is held fails before the process
  // id is even checked.
  if (s.has_console) {
    SetError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (process_id != ATTACH_PARENT_PROCESS) {
    // No other process is simulated.
    SetError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!s.parent_console) {
    SetError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  s.has_console = true;
  return TRUE;
}

BOOL WINAPI AllocConsole(void) {
  if (Recording()) Log("AllocConsole()");
  State& s = state();
  std::int64_t error = 0;
  // The fault is consulted before the has-console check, so an injected failure wins even when the
  // allocation would have failed anyway.
  if (TakeFault(win32sim::Fault::kAllocConsole, ERROR_ACCESS_DENIED, &error)) {
    SetError(static_cast<DWORD>(error));
    return FALSE;
  }
  if (s.has_console) {
    SetError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  s.has_console = true;
  return TRUE;
}

BOOL WINAPI FreeConsole(void) {
  if (Recording()) Log("FreeConsole()");
  State& s = state();
  // Freeing without a console fails with ERROR_INVALID_PARAMETER and leaves the state unchanged.
  if (!s.has_console) {
    SetError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  s.has_console = false;
  return TRUE;
}

BOOL WINAPI IsDebuggerPresent(void) {
  if (Recording()) Log("IsDebuggerPresent()");
  return state().debugger ? TRUE : FALSE;
}

}  // extern "C"
