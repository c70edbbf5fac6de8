// One run of the routing benchmark: the same message sent to one window a
// number of times in a row, timed as a whole, with the heap allocations
// made meanwhile on this thread.
#ifndef QUORVELL_BENCH_WINE_MESSAGES_TIMED_DELIVERY_H_
#define QUORVELL_BENCH_WINE_MESSAGES_TIMED_DELIVERY_H_

#include <windows.h>

#include <cstdint>

struct DeliveryRun {
  double ns_per_message = 0;
  std::int64_t allocations = 0;  // over the whole run
};

// Sends the message once untimed, then count times with SendMessageW, timed.
// The untimed first delivery takes what a change of window costs once (the
// activation that the first SetFocus into the other window brings, say) out
// of the run.
DeliveryRun TimeDeliveries(HWND window, UINT message, WPARAM wparam,
                           LPARAM lparam, int count);

#endif  // QUORVELL_BENCH_WINE_MESSAGES_TIMED_DELIVERY_H_
