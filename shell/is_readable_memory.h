#ifndef QUORVELL_SHELL_IS_READABLE_MEMORY_H_
#define QUORVELL_SHELL_IS_READABLE_MEMORY_H_

#include <cstddef>

// Whether all of [address, address + size) is committed memory of this
// process that can be read without a fault, as the memory manager reports it
// now. A range that wraps around the end of the address space is not.
bool IsReadableMemory(const void* address, std::size_t size);

#endif  // QUORVELL_SHELL_IS_READABLE_MEMORY_H_
