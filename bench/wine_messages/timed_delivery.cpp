/*
 * Times a burst of identical SendMessageW calls to one window and counts the heap allocations made
 * meanwhile on the calling thread. It uses the counter of heap_allocation_counter.h, which must
 * already be installed.
 */
#include "timed_delivery.h"

#include "heap_allocation_counter.h"

DeliveryRun TimeDeliveries(HWND window, UINT message, WPARAM wparam,
                           LPARAM lparam, int count) {
  SendMessageW(window, message, wparam, lparam);

  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  // The count is reset and started only after the untimed send, so that send's allocations are
  // excluded.
  ResetHeapAllocationCount();
  StartCountingHeapAllocations();
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < count; ++i) {
    SendMessageW(window, message, wparam, lparam);
  }
  LARGE_INTEGER end;
  QueryPerformanceCounter(&end);
  StopCountingHeapAllocations();

  DeliveryRun run;
  // Converts ticks to nanoseconds per message. For example, 50,000 ticks at 10,000,000 per second
  // over 1000 messages give 5,000,000 ns, or 5000 ns each. A count of zero or less divides by 1.
  run.ns_per_message = static_cast<double>(end.QuadPart - start.QuadPart) *
                       1e9 / static_cast<double>(frequency.QuadPart) /
                       (count > 0 ? count : 1);
  run.allocations = CountedHeapAllocations();
  return run;
}
