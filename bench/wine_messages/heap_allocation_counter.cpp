/*
 * Counts heap allocations on one thread by two routes. First, this image's replaceable operator
 * new forms call Allocate or AllocateAligned, which count and then call msvcrt.dll's own malloc or
 * _aligned_malloc. Second, InstallHeapAllocationCounter rewrites the msvcrt.dll import slots of
 * each loaded image in the program's folder, so that their calls of malloc, calloc, realloc, the
 * aligned forms and the string duplicators land on counting wrappers. Each wrapper calls Count and
 * then forwards to a runtime function obtained with GetProcAddress, never through an import slot.
 */
#include "heap_allocation_counter.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <vector>

namespace {

// Plain values, not thread_local: the toolchain's thread-local storage
// allocates on a thread's first use, inside the allocation functions.
volatile bool counting = false;
// This is written before counting is switched on. Count compares it on every call, so allocations
// on other threads are ignored even while counting is on.
DWORD counting_thread = 0;
// This is not atomic; only the thread that matches counting_thread increments it.
std::int64_t count = 0;

void Count() {
  // A call from another thread, or with counting off, passes through uncounted.
  if (counting && GetCurrentThreadId() == counting_thread) ++count;
}

// The C runtime's own functions, looked up by name so that they are never
// the counting forms, whatever the import slots hold.
using MallocFunction = void*(__cdecl*)(size_t);
using CallocFunction = void*(__cdecl*)(size_t, size_t);
using ReallocFunction = void*(__cdecl*)(void*, size_t);
using AlignedMallocFunction = void*(__cdecl*)(size_t, size_t);
using AlignedReallocFunction = void*(__cdecl*)(void*, size_t, size_t);
using AlignedFreeFunction = void(__cdecl*)(void*);
using StrdupFunction = char*(__cdecl*)(const char*);
using WcsdupFunction = wchar_t*(__cdecl*)(const wchar_t*);

// GetProcAddress returns msvcrt.dll's export itself rather than any patched slot, so a forwarded
// call never re-enters a counting form. Each instantiation looks up the module handle once, on its
// first call.
template <typename Function>
Function Runtime(const char* name) {
  static const HMODULE runtime = GetModuleHandleW(L"msvcrt.dll");
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(GetProcAddress(runtime, name)));
}

// These use function-local statics filled on first use rather than in Install, so operator new and
// delete work even before InstallHeapAllocationCounter has run.
MallocFunction RealMalloc() {
  static const MallocFunction function = Runtime<MallocFunction>("malloc");
  return function;
}
AlignedMallocFunction RealAlignedMalloc() {
  static const AlignedMallocFunction function =
      Runtime<AlignedMallocFunction>("_aligned_malloc");
  return function;
}
AlignedFreeFunction RealAlignedFree() {
  static const AlignedFreeFunction function =
      Runtime<AlignedFreeFunction>("_aligned_free");
  return function;
}

// These are null until InstallHeapAllocationCounter sets them. That happens before any slot is
// redirected to the wrappers that use them.
CallocFunction real_calloc;
ReallocFunction real_realloc;
AlignedReallocFunction real_aligned_realloc;
StrdupFunction real_strdup;
WcsdupFunction real_wcsdup;

// Each wrapper counts before forwarding, so a call that fails still counts once.
void* __cdecl CountingMalloc(size_t size) {
  Count();
  return RealMalloc()(size);
}
void* __cdecl CountingCalloc(size_t count_of, size_t size) {
  Count();
  return real_calloc(count_of, size);
}
// A realloc may move the block to new memory; each call counts.
void* __cdecl CountingRealloc(void* memory, size_t size) {
  Count();
  return real_realloc(memory, size);
}
void* __cdecl CountingAlignedMalloc(size_t size, size_t alignment) {
  Count();
  return RealAlignedMalloc()(size, alignment);
}
void* __cdecl CountingAlignedRealloc(void* memory, size_t size,
                                     size_t alignment) {
  Count();
  return real_aligned_realloc(memory, size, alignment);
}
char* __cdecl CountingStrdup(const char* text) {
  Count();
  return real_strdup(text);
}
wchar_t* __cdecl CountingWcsdup(const wchar_t* text) {
  Count();
  return real_wcsdup(text);
}

// Maps an imported name to its counting wrapper by exact, case-sensitive comparison. A name not in
// the table, free among them, returns null, and its slot keeps pointing into the runtime.
void* CountingFormOf(const char* name) {
  struct Form {
    const char* name;
    void* counting;
  };
  static const Form kForms[] = {
      {"malloc", reinterpret_cast<void*>(&CountingMalloc)},
      {"calloc", reinterpret_cast<void*>(&CountingCalloc)},
      {"realloc", reinterpret_cast<void*>(&CountingRealloc)},
      {"_aligned_malloc", reinterpret_cast<void*>(&CountingAlignedMalloc)},
      {"_aligned_realloc", reinterpret_cast<void*>(&CountingAlignedRealloc)},
      {"_strdup", reinterpret_cast<void*>(&CountingStrdup)},
      {"_wcsdup", reinterpret_cast<void*>(&CountingWcsdup)},
  };
  for (const Form& form : kForms) {
    if (std::strcmp(form.name, name) == 0) return form.counting;
  }
  return nullptr;
}

// Redirects the image's imports of the allocation functions from msvcrt.dll
// to the counting forms; returns the number of slots redirected.
int PatchAllocationImports(HMODULE module) {
  // Walks the image's headers in memory. The DOS header's e_lfanew leads to the NT headers, whose
  // import directory holds one descriptor per imported library, ending at a descriptor whose Name
  // is zero.
  auto* const base = reinterpret_cast<BYTE*>(module);
  const auto* const dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* const nt =
      reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return 0;
  int slots = 0;
  for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(
           base + imports.VirtualAddress);
       library->Name != 0; ++library) {
    // Only msvcrt.dll imports are redirected. A descriptor without OriginalFirstThunk has no
    // separate name table to read, so it is skipped.
    if (_stricmp(reinterpret_cast<const char*>(base + library->Name),
                 "msvcrt.dll") != 0 ||
        library->OriginalFirstThunk == 0) {
      continue;
    }
    // The name table and the slot table run in parallel, with the nth name describing the nth
    // slot, so both pointers advance together.
    auto* name = reinterpret_cast<const IMAGE_THUNK_DATA*>(
        base + library->OriginalFirstThunk);
    auto* slot = reinterpret_cast<IMAGE_THUNK_DATA*>(base + library->FirstThunk);
    for (; name->u1.AddressOfData != 0; ++name, ++slot) {
      // An import by ordinal has no name to match and is left alone.
      if (IMAGE_SNAP_BY_ORDINAL(name->u1.Ordinal)) continue;
      const auto* by_name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(
          base + name->u1.AddressOfData);
      void* const counting_form =
          CountingFormOf(reinterpret_cast<const char*>(by_name->Name));
      if (counting_form == nullptr) continue;
      DWORD protection = 0;
      // The slot's page is made writable for the one write, and its old protection is restored
      // afterwards. If VirtualProtect fails, the slot is left as it is and not counted.
      if (!VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function,
                          PAGE_READWRITE, &protection)) {
        continue;
      }
      slot->u1.Function = reinterpret_cast<ULONG_PTR>(counting_form);
      VirtualProtect(&slot->u1.Function, sizeof slot->u1.Function, protection,
                     &protection);
      ++slots;
    }
  }
  return slots;
}

// Returns the module's directory without the trailing separator. For example, C:\app\x.dll gives
// C:\app. It returns empty when the path cannot be read or fills the whole buffer, since
// GetModuleFileNameW then returns MAX_PATH.
std::wstring FolderOf(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring folder(path, length);
  const std::wstring::size_type separator = folder.find_last_of(L"\\/");
  return separator == std::wstring::npos ? std::wstring()
                                         : folder.substr(0, separator);
}

// Counts once per call, including a call whose allocation fails and throws.
void* Allocate(std::size_t size) {
  Count();
  // malloc(0) may return null; operator new must not.
  void* memory = RealMalloc()(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

// Counts and handles a zero size like Allocate, and passes the alignment on as a byte count.
void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  Count();
  void* memory = RealAlignedMalloc()(size == 0 ? 1 : size,
                                     static_cast<std::size_t>(alignment));
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

CounterInstallation InstallHeapAllocationCounter() {
  real_calloc = Runtime<CallocFunction>("calloc");
  real_realloc = Runtime<ReallocFunction>("realloc");
  real_aligned_realloc = Runtime<AlignedReallocFunction>("_aligned_realloc");
  real_strdup = Runtime<StrdupFunction>("_strdup");
  real_wcsdup = Runtime<WcsdupFunction>("_wcsdup");

  CounterInstallation installation;
  // A null module gives the executable's path, so own_folder is the program's folder.
  const std::wstring own_folder = FolderOf(nullptr);
  // There is room for 256 handles. needed reports the bytes for all modules, so when there are
  // more than 256, only the first 256 are examined.
  std::vector<HMODULE> modules(256);
  DWORD needed = 0;
  if (own_folder.empty() ||
      !EnumProcessModules(GetCurrentProcess(), modules.data(),
                          static_cast<DWORD>(modules.size() * sizeof(HMODULE)),
                          &needed)) {
    return installation;
  }
  // needed is in bytes. For example, 40 modules with 8-byte handles give needed = 320, which
  // shrinks the vector to 40.
  modules.resize(std::min<std::size_t>(modules.size(), needed / sizeof(HMODULE)));
  for (HMODULE module : modules) {
    // Modules from other folders, the platform's libraries among them, are never patched. The
    // comparison ignores case.
    if (_wcsicmp(FolderOf(module).c_str(), own_folder.c_str()) != 0) continue;
    const int slots = PatchAllocationImports(module);
    // An image counts toward images only when at least one of its slots was redirected.
    if (slots > 0) {
      ++installation.images;
      installation.slots += slots;
    }
  }
  return installation;
}

void StartCountingHeapAllocations() {
  counting_thread = GetCurrentThreadId();
  counting = true;
}
// Stopping leaves count unchanged; only ResetHeapAllocationCount clears it.
void StopCountingHeapAllocations() { counting = false; }
std::int64_t CountedHeapAllocations() { return count; }
void ResetHeapAllocationCount() { count = 0; }

// The replaceable global allocation functions of this image. Every form that
// allocates counts once; the forms that release only release.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The nothrow forms turn Allocate's bad_alloc into null; the attempt is still counted.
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

// Releases are never counted.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept {
  std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  std::free(memory);
}
// Aligned blocks came from the runtime's _aligned_malloc, so they go back through the
// _aligned_free looked up in the same runtime.
void operator delete(void* memory, std::align_val_t) noexcept {
  RealAlignedFree()(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  RealAlignedFree()(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  RealAlignedFree()(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  RealAlignedFree()(memory);
}
