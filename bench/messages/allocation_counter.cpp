/*
 * Replaces the global allocation and release functions so that each allocation on a thread is
 * counted while that thread has counting on, split by whether a PlatformCallScope is open. Every
 * form of operator new goes through Allocate or AllocateAligned, which count before reaching
 * malloc or aligned_alloc; every form of delete only calls free. The flag and the counts are
 * thread_local, so the four control functions act on the calling thread alone.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

#include "platform_call_scope.h"

namespace {

thread_local bool counting = false;
thread_local AllocationCount count;

// Counts before the memory is sought, so an allocation that then fails with bad_alloc is still
// counted.
void Count() {
  if (!counting) return;
  ++count.all;
  if (!PlatformCallScope::Inside()) ++count.outside_platform;
}

void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null; operator new must not.
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  const std::size_t align = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t rounded = (size + align - 1) / align * align;
  void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

void StartCountingAllocations() { counting = true; }
void StopCountingAllocations() { counting = false; }
AllocationCount CountedAllocations() { return count; }
// Clears both counts but leaves the counting flag as it is.
void ResetAllocationCount() { count = AllocationCount{}; }

// The replaceable global allocation functions. Every form that allocates
// counts once; the forms that release only release.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms count once through Allocate and turn its bad_alloc into a null result.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}

// free is the match for both malloc and aligned_alloc, so the sized and aligned forms need no
// extra work.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  std::free(memory);
}
