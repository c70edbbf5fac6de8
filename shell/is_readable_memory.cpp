#include "is_readable_memory.h"

#include <windows.h>

#include <cstdint>

namespace {

constexpr DWORD kReadableProtections =
    PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
    PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;

}  // namespace

// Asks the memory manager rather than reading and catching the fault: the
// toolchain has no structured exception handling, and a probing read would
// also consume a guard page's one-time fault. The range may span regions, so
// every region it touches is asked in turn.
bool IsReadableMemory(const void* address, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(address);
  const std::uintptr_t end = start + size;
  if (end < start) {
    return false;
  }
  for (std::uintptr_t cursor = start; cursor < end;) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(reinterpret_cast<const void*>(cursor), &region,
                     sizeof region) == 0) {
      return false;
    }
    // Protect means nothing unless the pages are committed.
    if (region.State != MEM_COMMIT || (region.Protect & PAGE_GUARD) != 0 ||
        (region.Protect & kReadableProtections) == 0) {
      return false;
    }
    cursor = reinterpret_cast<std::uintptr_t>(region.BaseAddress) +
             region.RegionSize;
  }
  return true;
}
