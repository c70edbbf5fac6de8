// Owns a kernel handle (here: the trace file) and closes it when it goes.
#ifndef QUORVELL_ENGINE_STAND_IN_UNIQUE_HANDLE_H_
#define QUORVELL_ENGINE_STAND_IN_UNIQUE_HANDLE_H_

#include <windows.h>

class UniqueHandle {
 public:
  explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
  ~UniqueHandle() {
    if (valid()) CloseHandle(handle_);
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  bool valid() const {
    return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE;
  }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

#endif  // QUORVELL_ENGINE_STAND_IN_UNIQUE_HANDLE_H_
