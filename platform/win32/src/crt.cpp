// The Windows runtime's stream reopening and descriptor duplication, as the
// debug console uses them. Recorded only: the host's real streams and
// descriptors are never touched.
#include "sim_state.h"

#include <cerrno>
#include <cstdio>
#include <io.h>

namespace win32sim::internal {

namespace {

// The default errno passed to TakeFault for the stdout and stderr reopen faults.
constexpr int kReopenFailure = EACCES;

std::string StreamName(FILE* stream) {
  if (stream == stdout) {
    return "stdout";
  }
  if (stream == stderr) {
    return "stderr";
  }
  if (stream == stdin) {
    return "stdin";
  }
  // Any other stream is named by its address.
  return Pointer(stream);
}

}  // namespace

}  // namespace win32sim::internal

extern "C" {

using namespace win32sim::internal;

int freopen_s(FILE** reopened, const char* file_name, const char* mode, FILE* stream) {
  if (Recording()) Log("freopen_s(" + Args(Pointer(reopened), Text(file_name), Text(mode), StreamName(stream)) + ")");
  if (reopened == nullptr || mode == nullptr || stream == nullptr) {
    return EINVAL;
  }
  std::int64_t result = 0;
  // Only stdout and stderr have fault hooks, and the short-circuit means TakeFault runs only for
  // the matching stream. A stdout fault is therefore not used up by a stderr call, and reopening
  // any other stream never fails this way.
  const bool failed =
      (stream == stdout && TakeFault(win32sim::Fault::kReopenStdout, kReopenFailure, &result)) ||
      (stream == stderr && TakeFault(win32sim::Fault::kReopenStderr, kReopenFailure, &result));
  if (failed) {
    *reopened = nullptr;
    return static_cast<int>(result);
  }
  *reopened = stream;
  return 0;
}

int _fileno(FILE* stream) {
  if (Recording()) Log("_fileno(" + StreamName(stream) + ")");
  // The standard streams map to descriptors 0, 1 and 2 without asking the host runtime.
  if (stream == stdin) {
    return 0;
  }
  if (stream == stdout) {
    return 1;
  }
  if (stream == stderr) {
    return 2;
  }
  return stream ? fileno(stream) : -1;
}

int _dup2(int source_descriptor, int target_descriptor) {
  if (Recording()) Log("_dup2(" + Args(Dec(source_descriptor), Dec(target_descriptor)) + ")");
  // Only negative descriptors fail. Any pair of non-negative ones reports success, and nothing is
  // duplicated.
  if (source_descriptor < 0 || target_descriptor < 0) {
    errno = EBADF;
    return -1;
  }
  return 0;
}

}  // extern "C"
