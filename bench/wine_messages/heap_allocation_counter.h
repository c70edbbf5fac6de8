// Counts the heap allocations made on one thread while counting is on:
// every operator new of this image (replaced in heap_allocation_counter.cpp)
// and every call of the C runtime's allocation functions from the images in
// the program's own folder (the shell, the stand-in engine and plugins, the
// language runtime), whose import slots for them are redirected to counting
// forms. Wine's own libraries allocate from their heaps without the C
// runtime and are not counted: that is the platform's work, the same for
// the shell's window and for the floor's.
#ifndef QUORVELL_BENCH_WINE_MESSAGES_HEAP_ALLOCATION_COUNTER_H_
#define QUORVELL_BENCH_WINE_MESSAGES_HEAP_ALLOCATION_COUNTER_H_

#include <cstdint>

struct CounterInstallation {
  int images = 0;  // images of the program's folder whose imports were patched
  int slots = 0;   // import slots redirected to a counting form
};

// Redirects the imports; call once, before anything is counted.
CounterInstallation InstallHeapAllocationCounter();

// Counting is per thread: StartCountingHeapAllocations counts the calling
// thread's allocations until StopCountingHeapAllocations.
void StartCountingHeapAllocations();
void StopCountingHeapAllocations();
std::int64_t CountedHeapAllocations();
void ResetHeapAllocationCount();

#endif  // QUORVELL_BENCH_WINE_MESSAGES_HEAP_ALLOCATION_COUNTER_H_
