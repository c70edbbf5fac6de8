// VirtualQuery as the shell asks it before it reads a rectangle that a message
// points to: whether the address lies in committed memory that can be read.
// A posted message's lParam is any number, so the answers for the low
// addresses that no process maps and for memory given back count as much as
// the answer for a live rectangle.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

namespace {

constexpr std::uintptr_t kPage = 4096;

struct QueriedAddress {
  const char* name;
  const void* address;
  DWORD state;
  DWORD protect;
};

MEMORY_BASIC_INFORMATION Query(const void* address) {
  MEMORY_BASIC_INFORMATION info{};
  EXPECT_EQ(VirtualQuery(address, &info, sizeof info), sizeof info);
  return info;
}

void ExpectRegion(const QueriedAddress& q) {
  const MEMORY_BASIC_INFORMATION info = Query(q.address);
  SCOPED_TRACE(q.name);
  const auto address = reinterpret_cast<std::uintptr_t>(q.address);
  const auto base = reinterpret_cast<std::uintptr_t>(info.BaseAddress);
  EXPECT_EQ(base, address & ~(kPage - 1)) << "the region starts at the address's page";
  EXPECT_GT(info.RegionSize, 0u);
  EXPECT_EQ(info.State, q.state);
  EXPECT_EQ(info.Protect, q.protect);
}

TEST(MemoryQuery, TellsCommittedFromFreeAndReserved) {
  RECT on_stack{1, 2, 3, 4};

  // Two reserved pages, the first committed: a rectangle at the end of the
  // first page runs on into memory that cannot be read.
  auto* reserved = static_cast<BYTE*>(VirtualAlloc(nullptr, 2 * kPage, MEM_RESERVE, PAGE_READWRITE));
  ASSERT_NE(reserved, nullptr);
  ASSERT_EQ(VirtualAlloc(reserved, kPage, MEM_COMMIT, PAGE_READWRITE), reserved);

  void* guard = VirtualAlloc(nullptr, kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE | PAGE_GUARD);
  ASSERT_NE(guard, nullptr);

  void* freed = VirtualAlloc(nullptr, kPage, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  ASSERT_NE(freed, nullptr);

  // The released allocation is asked first, right after its release: any
  // allocation in between (the heap growing, say) may take the address again.
  const QueriedAddress queried[] = {
      {"a released allocation", freed, MEM_FREE, PAGE_NOACCESS},
      {"null", nullptr, MEM_FREE, PAGE_NOACCESS},
      {"0x10", reinterpret_cast<const void*>(0x10), MEM_FREE, PAGE_NOACCESS},
      {"a rectangle on the stack", &on_stack, MEM_COMMIT, PAGE_READWRITE},
      {"the committed page", reserved + kPage - 8, MEM_COMMIT, PAGE_READWRITE},
      {"the reserved page after it", reserved + kPage, MEM_RESERVE, 0},
      {"a guard page", guard, MEM_COMMIT, PAGE_READWRITE | PAGE_GUARD},
  };
  ASSERT_NE(VirtualFree(freed, 0, MEM_RELEASE), 0);
  for (const QueriedAddress& q : queried) ExpectRegion(q);

  EXPECT_EQ(Query(reserved).RegionSize, kPage) << "the committed run ends at the reserved page";
  EXPECT_NE(VirtualFree(reserved, 0, MEM_RELEASE), 0);
  EXPECT_NE(VirtualFree(guard, 0, MEM_RELEASE), 0);
}

TEST(MemoryQuery, AnAddressAboveTheApplicationsRangeIsRefused) {
  MEMORY_BASIC_INFORMATION info{};
  SetLastError(0);
  EXPECT_EQ(VirtualQuery(reinterpret_cast<const void*>(~std::uintptr_t{0} - 0xFFFF), &info,
                         sizeof info),
            0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
