// Counts heap allocations made through operator new while counting is on.
// The benchmark executable replaces the global operator new and delete with
// counting ones (allocation_counter.cpp), so every allocation of the shell,
// of the simulated Win32 and of the fakes is seen.
#ifndef QUORVELL_BENCH_MESSAGES_ALLOCATION_COUNTER_H_
#define QUORVELL_BENCH_MESSAGES_ALLOCATION_COUNTER_H_

#include <cstdint>

struct AllocationCount {
  // Every allocation while counting was on.
  std::int64_t all = 0;
  // Those made outside the platform's functions (see PlatformCallScope):
  // the shell's own.
  std::int64_t outside_platform = 0;
};

// Counting is off until the first call of StartCountingAllocations, and
// per thread: other threads are never counted.
void StartCountingAllocations();
void StopCountingAllocations();
AllocationCount CountedAllocations();
void ResetAllocationCount();

#endif  // QUORVELL_BENCH_MESSAGES_ALLOCATION_COUNTER_H_
