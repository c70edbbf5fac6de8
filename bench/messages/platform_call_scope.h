// Marks the time spent inside a function of the platform (the simulated
// Win32 and the recording embedding), so that the allocation counter can
// tell the platform's allocations from the shell's. The platform logs each
// call it receives as text, which allocates; the shell's own routing is
// meant not to allocate at all.
#ifndef QUORVELL_BENCH_MESSAGES_PLATFORM_CALL_SCOPE_H_
#define QUORVELL_BENCH_MESSAGES_PLATFORM_CALL_SCOPE_H_

class PlatformCallScope {
 public:
  PlatformCallScope() { ++depth_; }
  ~PlatformCallScope() { --depth_; }
  PlatformCallScope(const PlatformCallScope&) = delete;
  PlatformCallScope& operator=(const PlatformCallScope&) = delete;

  // True while a platform function is running on this thread, messages that
  // it delivers to the shell's windows included.
  static bool Inside() { return depth_ > 0; }

 private:
  static thread_local int depth_;
};

#endif  // QUORVELL_BENCH_MESSAGES_PLATFORM_CALL_SCOPE_H_
