/*
 * Records each block that operator new hands out while tracking is on, keeping its address, size
 * and serial in a fixed array. When operator delete frees a block, its record is dropped, whether
 * tracking is still on or not. LiveBlockHolding looks a pointer up by address range, so a pointer
 * into the middle of a block also finds it. IsLive checks whether a serial is still among the live
 * records.
 */
#include "allocation_tracker.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace allocation_tracker {
namespace {

struct Block {
  const char* address;
  std::size_t size;
  std::uint64_t serial;
};

// Fixed storage: the tracker must not allocate through the operator it
// replaces. A stretch under test makes a few dozen blocks at most.
constexpr std::size_t kMaxBlocks = 4096;
Block g_blocks[kMaxBlocks];
std::size_t g_block_count = 0;
bool g_tracking = false;
// Starts at 1 and is never reset, not even by Start, so serials stay unique across trackings.
std::uint64_t g_next_serial = 1;

void Remember(void* address, std::size_t size) {
  if (g_block_count == kMaxBlocks) {
    std::fputs("allocation_tracker: too many live blocks\n", stderr);
    std::abort();
  }
  g_blocks[g_block_count++] = {static_cast<const char*>(address), size,
                               g_next_serial++};
}

void Forget(void* address) {
  for (std::size_t index = 0; index < g_block_count; ++index) {
    if (g_blocks[index].address == address) {
      // Moves the last record into the freed slot, so record order is not kept.
      g_blocks[index] = g_blocks[--g_block_count];
      return;
    }
  }
}

}  // namespace

void Start() {
  g_block_count = 0;
  g_tracking = true;
}

void Stop() { g_tracking = false; }

std::optional<std::uint64_t> LiveBlockHolding(const void* address) {
  const char* byte = static_cast<const char*>(address);
  for (std::size_t index = 0; index < g_block_count; ++index) {
    const Block& block = g_blocks[index];
    if (byte >= block.address && byte < block.address + block.size) {
      return block.serial;
    }
  }
  return std::nullopt;
}

bool IsLive(std::uint64_t serial) {
  for (std::size_t index = 0; index < g_block_count; ++index) {
    if (g_blocks[index].serial == serial) {
      return true;
    }
  }
  return false;
}

}  // namespace allocation_tracker

void* operator new(std::size_t size) {
  // A zero-byte request still takes one byte so that each block has its own address. The recorded
  // size stays 0, so LiveBlockHolding never matches such a block.
  void* address = std::malloc(size == 0 ? 1 : size);
  if (address == nullptr) {
    throw std::bad_alloc();
  }
  if (allocation_tracker::g_tracking) {
    allocation_tracker::Remember(address, size);
  }
  return address;
}

void operator delete(void* address) noexcept {
  // Freeing an address that has no record leaves the records unchanged.
  allocation_tracker::Forget(address);
  std::free(address);
}

void operator delete(void* address, std::size_t) noexcept {
  operator delete(address);
}
