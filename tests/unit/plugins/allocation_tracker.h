// Replaces the global operator new and delete of this test executable so that
// a test can tell which heap blocks were made inside a stretch of code and
// whether they are still alive afterwards. Every block made while tracking is
// on gets a serial number of its own; a block made later at a freed address
// gets a new one, so address reuse never looks like a leak.
#ifndef QUORVELL_TESTS_UNIT_PLUGINS_ALLOCATION_TRACKER_H_
#define QUORVELL_TESTS_UNIT_PLUGINS_ALLOCATION_TRACKER_H_

#include <cstdint>
#include <optional>

namespace allocation_tracker {

// Starts tracking: from now on every operator new block is recorded until it
// is deleted. Forgets what an earlier tracking recorded.
void Start();
// Stops recording new blocks; blocks already recorded are still followed.
void Stop();

// The serial number of the tracked live block that holds address, if any.
std::optional<std::uint64_t> LiveBlockHolding(const void* address);
// Whether the block with that serial number has not been deleted yet.
bool IsLive(std::uint64_t serial);

}  // namespace allocation_tracker

#endif  // QUORVELL_TESTS_UNIT_PLUGINS_ALLOCATION_TRACKER_H_
