// The test-side interface of the simulated Win32: call log, state, faults.
#ifndef QUORVELL_WIN32SIM_WIN32SIM_H_
#define QUORVELL_WIN32SIM_WIN32SIM_H_

#include <win32sim/call_log.h>
#include <win32sim/faults.h>
#include <win32sim/state.h>

#endif  // QUORVELL_WIN32SIM_WIN32SIM_H_
