// Fault injection for the failures that the shell must survive. Test side
// only. A fault counts only the calls it applies to (the LoadLibraryA of
// "User32.dll", not of other names; the freopen_s of stdout, not of stderr)
// and each such call it fails uses up one of its times. Reset() clears all.
#ifndef QUORVELL_WIN32SIM_FAULTS_H_
#define QUORVELL_WIN32SIM_FAULTS_H_

#include <cstdint>

namespace win32sim {

enum class Fault {
  kRegisterClass,              // returns 0, last error ERROR_NOT_ENOUGH_MEMORY
  kCreateWindow,               // returns null before any message, ERROR_NOT_ENOUGH_MEMORY
  kLoadUser32,                 // LoadLibraryA("User32.dll") null, ERROR_MOD_NOT_FOUND
  kEnableNonClientDpiScaling,  // GetProcAddress of it null, ERROR_PROC_NOT_FOUND
  kDwmSetWindowAttribute,      // returns E_INVALIDARG, nothing stored
  kAllocConsole,               // returns 0, ERROR_ACCESS_DENIED, no console
  kReopenStdout,               // freopen_s of stdout returns 13 (EACCES)
  kReopenStderr,               // freopen_s of stderr returns 13 (EACCES)
  kCommandLineToArgv,          // returns null, nothing allocated, ERROR_NOT_ENOUGH_MEMORY
  kWideToUtf8SizePass,         // WideCharToMultiByte with a null destination: 0, ERROR_INVALID_PARAMETER
  kWideToUtf8DataPass,         // WideCharToMultiByte with a destination: 0, ERROR_INVALID_PARAMETER
  kGetMessage,                 // GetMessageW returns -1, nothing taken, ERROR_INVALID_WINDOW_HANDLE
  kCoInitialize,               // CoInitializeEx returns E_FAIL, no apartment
};

// Fails every call the fault applies to.
inline constexpr int kEveryCall = -1;

// Fails the next `times` calls the fault applies to (kEveryCall: all).
void InjectFault(Fault fault, int times = kEveryCall);
// The same with another result than the default listed above: the HRESULT
// for kDwmSetWindowAttribute and kCoInitialize, the errno for the reopens,
// the last error for the others.
void InjectFault(Fault fault, int times, std::int64_t result);
void ClearFault(Fault fault);

}  // namespace win32sim

#endif  // QUORVELL_WIN32SIM_FAULTS_H_
