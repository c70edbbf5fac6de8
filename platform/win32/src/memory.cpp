// Virtual memory: what the address space holds at an address, and pages
// reserved, committed and released. The memory is the host process's own, so
// the answers come from the host's kernel (/proc/self/maps) and stay true
// across a reset of the simulated state. Pages that this file allocated are
// answered from its own records, which keep what Linux cannot tell apart
// (reserved, or committed without access).
#include "sim_state.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace win32sim::internal {

namespace {

// Windows never maps the first 64 KiB, and nothing above the highest
// application address of a 64-bit process.
constexpr std::uintptr_t kLowestMappable = 0x10000;
constexpr std::uintptr_t kHighestApplicationAddress = 0x7FFFFFFEFFFF;

std::uintptr_t PageSize() { return static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE)); }
std::uintptr_t PageDown(std::uintptr_t address) { return address & ~(PageSize() - 1); }
std::uintptr_t PageUp(std::uintptr_t address) { return PageDown(address + PageSize() - 1); }

struct PageState {
  DWORD state = MEM_RESERVE;  // MEM_RESERVE or MEM_COMMIT
  DWORD protect = 0;          // 0 while reserved
  bool operator==(const PageState&) const = default;
};

struct Reservation {
  std::uintptr_t base = 0;
  DWORD allocation_protect = 0;
  std::vector<PageState> pages;
  std::uintptr_t end() const { return base + pages.size() * PageSize(); }
};

// By base address. Process-wide like the memory itself.
std::map<std::uintptr_t, Reservation>& Reservations() {
  static std::map<std::uintptr_t, Reservation> reservations;
  return reservations;
}

Reservation* ReservationHolding(std::uintptr_t address) {
  auto& reservations = Reservations();
  auto after = reservations.upper_bound(address);
  if (after == reservations.begin()) {
    return nullptr;
  }
  Reservation& candidate = std::prev(after)->second;
  return address < candidate.end() ? &candidate : nullptr;
}

// The host protection of a page protection; false for what the simulation
// does not model (write-copy, execute-only). A guard page allows no access:
// the system would lift the guard at the first touch, the simulation faults.
bool HostProtection(DWORD protect, int* host) {
  const DWORD base = protect & ~static_cast<DWORD>(PAGE_GUARD);
  switch (base) {
    case PAGE_NOACCESS: *host = PROT_NONE; break;
    case PAGE_READONLY: *host = PROT_READ; break;
    case PAGE_READWRITE: *host = PROT_READ | PROT_WRITE; break;
    case PAGE_EXECUTE_READ: *host = PROT_READ | PROT_EXEC; break;
    case PAGE_EXECUTE_READWRITE: *host = PROT_READ | PROT_WRITE | PROT_EXEC; break;
    default: return false;
  }
  if (protect & PAGE_GUARD) {
    if (base == PAGE_NOACCESS) return false;
    *host = PROT_NONE;
  }
  return true;
}

DWORD ProtectionOf(const std::string& permissions) {
  const bool read = permissions[0] == 'r';
  const bool write = permissions[1] == 'w';
  const bool execute = permissions[2] == 'x';
  if (execute) {
    return write ? PAGE_EXECUTE_READWRITE : read ? PAGE_EXECUTE_READ : PAGE_EXECUTE;
  }
  return write ? PAGE_READWRITE : PAGE_READONLY;
}

void Describe(const Reservation& reservation, std::uintptr_t page,
              MEMORY_BASIC_INFORMATION* info) {
  const std::size_t first = (page - reservation.base) / PageSize();
  std::size_t last = first + 1;
  while (last < reservation.pages.size() && reservation.pages[last] == reservation.pages[first]) {
    ++last;
  }
  info->AllocationBase = reinterpret_cast<PVOID>(reservation.base);
  info->AllocationProtect = reservation.allocation_protect;
  info->RegionSize = (last - first) * PageSize();
  info->State = reservation.pages[first].state;
  info->Protect = reservation.pages[first].protect;
  info->Type = MEM_PRIVATE;
}

// The host's mapping at page, or the free gap it lies in. A mapping without
// any access is reported as reserved: that is what Windows shows for guard
// gaps and reservations, and it is unreadable either way.
void DescribeFromHost(std::uintptr_t page, MEMORY_BASIC_INFORMATION* info) {
  std::uintptr_t next_start = kHighestApplicationAddress + 1;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    std::istringstream fields(line);
    std::uintptr_t start = 0;
    std::uintptr_t end = 0;
    char dash = 0;
    std::string permissions, offset, device, inode, path;
    fields >> std::hex >> start >> dash >> end >> permissions >> offset >> device >> inode;
    std::getline(fields >> std::ws, path);
    if (end <= page) {
      continue;
    }
    if (start > page) {
      next_start = std::min(next_start, start);
      break;
    }
    info->AllocationBase = reinterpret_cast<PVOID>(start);
    info->RegionSize = end - page;
    info->Type = path.empty() || path[0] == '[' ? MEM_PRIVATE : MEM_MAPPED;
    if (permissions.compare(0, 3, "---") == 0) {
      info->State = MEM_RESERVE;
      info->Protect = 0;
      info->AllocationProtect = PAGE_NOACCESS;
    } else {
      info->State = MEM_COMMIT;
      info->Protect = ProtectionOf(permissions);
      info->AllocationProtect = info->Protect;
    }
    return;
  }
  info->AllocationBase = nullptr;
  info->AllocationProtect = 0;
  info->RegionSize = std::max(next_start, kLowestMappable) - page;
  info->State = MEM_FREE;
  info->Protect = PAGE_NOACCESS;
  info->Type = 0;
}

}  // namespace

}  // namespace win32sim::internal

extern "C" {

using namespace win32sim::internal;

SIZE_T WINAPI VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION buffer, SIZE_T length) {
  if (Recording()) Log("VirtualQuery(" + Args(Pointer(address), Pointer(buffer), Dec(length)) + ")");
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  if (where > kHighestApplicationAddress) {
    SetError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (buffer == nullptr || length < sizeof(MEMORY_BASIC_INFORMATION)) {
    SetError(ERROR_BAD_LENGTH);
    return 0;
  }
  const std::uintptr_t page = PageDown(where);
  MEMORY_BASIC_INFORMATION info{};
  info.BaseAddress = reinterpret_cast<PVOID>(page);
  if (page < kLowestMappable) {
    // As on Windows, whatever the host would allow there.
    info.RegionSize = kLowestMappable - page;
    info.State = MEM_FREE;
    info.Protect = PAGE_NOACCESS;
  } else if (const Reservation* reservation = ReservationHolding(page)) {
    Describe(*reservation, page, &info);
  } else {
    DescribeFromHost(page, &info);
  }
  *buffer = info;
  return sizeof info;
}

LPVOID WINAPI VirtualAlloc(LPVOID address, SIZE_T size, DWORD allocation_type, DWORD protect) {
  if (Recording()) Log("VirtualAlloc(" +
      Args(Pointer(address), Dec(static_cast<std::uint64_t>(size)), Hex(allocation_type),
           Hex(protect)) + ")");
  int host = PROT_NONE;
  if (size == 0 || !HostProtection(protect, &host) ||
      (allocation_type & ~(MEM_COMMIT | MEM_RESERVE)) != 0 || allocation_type == 0) {
    SetError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  if (allocation_type & MEM_RESERVE) {
    if (address != nullptr) {
      // Reservations at a chosen address are not modelled.
      SetError(ERROR_INVALID_ADDRESS);
      return nullptr;
    }
    const std::uintptr_t bytes = PageUp(size);
    const bool commit = (allocation_type & MEM_COMMIT) != 0;
    void* mapped = mmap(nullptr, bytes, commit ? host : PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0);
    if (mapped == MAP_FAILED) {
      SetError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    Reservation reservation;
    reservation.base = reinterpret_cast<std::uintptr_t>(mapped);
    reservation.allocation_protect = protect;
    reservation.pages.assign(bytes / PageSize(),
                             commit ? PageState{MEM_COMMIT, protect} : PageState{});
    Reservations()[reservation.base] = std::move(reservation);
    return mapped;
  }
  // Commit within an earlier reservation.
  Reservation* reservation = ReservationHolding(where);
  const std::uintptr_t first = PageDown(where);
  const std::uintptr_t end = PageUp(where + size);
  if (reservation == nullptr || end > reservation->end()) {
    SetError(ERROR_INVALID_ADDRESS);
    return nullptr;
  }
  mprotect(reinterpret_cast<void*>(first), end - first, host);
  for (std::uintptr_t page = first; page < end; page += PageSize()) {
    reservation->pages[(page - reservation->base) / PageSize()] = {MEM_COMMIT, protect};
  }
  return reinterpret_cast<LPVOID>(first);
}

BOOL WINAPI VirtualFree(LPVOID address, SIZE_T size, DWORD free_type) {
  if (Recording()) Log("VirtualFree(" +
      Args(Pointer(address), Dec(static_cast<std::uint64_t>(size)), Hex(free_type)) + ")");
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  Reservation* reservation = ReservationHolding(where);
  if (free_type == MEM_RELEASE) {
    if (size != 0) {
      SetError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    if (reservation == nullptr || reservation->base != where) {
      SetError(ERROR_INVALID_ADDRESS);
      return FALSE;
    }
    munmap(address, reservation->end() - reservation->base);
    Reservations().erase(where);
    return TRUE;
  }
  if (free_type != MEM_DECOMMIT) {
    SetError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::uintptr_t first = PageDown(where);
  const std::uintptr_t end = size == 0 && reservation ? reservation->end() : PageUp(where + size);
  if (reservation == nullptr || end > reservation->end()) {
    SetError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  mprotect(reinterpret_cast<void*>(first), end - first, PROT_NONE);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
  for (std::uintptr_t page = first; page < end; page += PageSize()) {
    reservation->pages[(page - reservation->base) / PageSize()] = PageState{};
  }
  return TRUE;
}

}  // extern "C"
