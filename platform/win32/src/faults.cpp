// Fault injection: which calls fail next, and with what.
#include <win32sim/faults.h>

#include "sim_state.h"

namespace win32sim::internal {

// Returns false when nothing is injected. Otherwise it writes the injected result, or
// default_result when that is 0, to *result. A count of 2 fires twice and is then erased;
// kEveryCall is never counted down.
bool TakeFault(Fault fault, std::int64_t default_result, std::int64_t* result) {
  State& s = state();
  auto found = s.faults.find(fault);
  if (found == s.faults.end()) {
    return false;
  }
  FaultRecord& record = found->second;
  *result = record.result != 0 ? record.result : default_result;
  if (record.times != kEveryCall && --record.times == 0) {
    s.faults.erase(found);
  }
  return true;
}

}  // namespace win32sim::internal

namespace win32sim {

void InjectFault(Fault fault, int times) { InjectFault(fault, times, 0); }

// A later call replaces the earlier record for the same fault rather than adding to its count.
void InjectFault(Fault fault, int times, std::int64_t result) {
  if (times == 0) {
    ClearFault(fault);
    return;
  }
  internal::state().faults[fault] = internal::FaultRecord{times, result};
}

void ClearFault(Fault fault) { internal::state().faults.erase(fault); }

}  // namespace win32sim
