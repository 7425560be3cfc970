// The program's operator new and delete: the C library's storage, with the
// allocations of our own code asked of the host allocator's fault injector
// first, so that --fail-allocation refuses the host's ordinary C++
// allocation (and the platform's and the module's, which share these
// operators) as well as host memory. A refused allocation throws
// std::bad_alloc (the nothrow forms answer nullptr), as the system's would
// when storage runs out.
//
// Only callers in the program's own folder (the program, libhoxa, libplatform,
// the module) are refused: the GL implementation and the libraries it brings
// use operator new too, and are not made to survive an exception through
// them (a lock left held hangs the next GL call).
#include <link.h>
#include <limits.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include "hoxa/host/allocation_faults.h"

namespace {

// A loaded object's address range, and whether it is one of ours.
struct KnownObject {
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  bool ours = false;
};

std::mutex knownMutex;
std::array<KnownObject, 64> knownObjects;
std::size_t knownCount = 0;
char programFolder[PATH_MAX] = {};

// The folder of a resolved path, in place; false when it has none.
bool cutToFolder(char* path) {
  char* slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  *slash = '\0';
  return true;
}

bool inProgramFolder(const char* objectPath) {
  if (programFolder[0] == '\0') {
    const ssize_t length = ::readlink("/proc/self/exe", programFolder, sizeof programFolder - 1);
    if (length <= 0) return false;
    programFolder[length] = '\0';
    if (!cutToFolder(programFolder)) return false;
  }
  char resolved[PATH_MAX];
  const char* path = objectPath[0] != '\0' ? objectPath : "/proc/self/exe";  // "" is the program itself
  if (::realpath(path, resolved) == nullptr || !cutToFolder(resolved)) return false;
  return std::strcmp(resolved, programFolder) == 0;
}

struct Lookup {
  std::uintptr_t address;
  KnownObject found;
  bool hit;
};

int findObject(dl_phdr_info* info, std::size_t, void* data) {
  auto* lookup = static_cast<Lookup*>(data);
  std::uintptr_t start = UINTPTR_MAX;
  std::uintptr_t end = 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_LOAD) continue;
    const std::uintptr_t from = info->dlpi_addr + segment.p_vaddr;
    start = std::min(start, from);
    end = std::max(end, static_cast<std::uintptr_t>(from + segment.p_memsz));
  }
  if (lookup->address < start || lookup->address >= end) return 0;
  lookup->found = {start, end, inProgramFolder(info->dlpi_name != nullptr ? info->dlpi_name : "")};
  lookup->hit = true;
  return 1;
}

// Whether the code at address belongs to our own objects; each object's
// range is found once.
bool callerIsOurs(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::lock_guard lock(knownMutex);
  for (std::size_t i = 0; i < knownCount; ++i) {
    if (at >= knownObjects[i].start && at < knownObjects[i].end) return knownObjects[i].ours;
  }
  Lookup lookup{at, {}, false};
  ::dl_iterate_phdr(findObject, &lookup);
  if (!lookup.hit) return false;
  if (knownCount < knownObjects.size()) knownObjects[knownCount++] = lookup.found;
  return lookup.found.ours;
}

bool refusedForCaller(const void* caller) {
  return hxmemAllocationFaultsArmed() && callerIsOurs(caller) && !hxmemAllocationAttempt();
}

void* allocateOrNull(std::size_t size, std::size_t alignment, const void* caller) {
  if (size == 0) size = 1;
  for (;;) {
    if (refusedForCaller(caller)) return nullptr;
    void* block = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
      block = std::malloc(size);
    } else if (::posix_memalign(&block, alignment, size) != 0) {
      block = nullptr;
    }
    if (block != nullptr) return block;
    // The system is out of storage: the new-handler may free some, else give up.
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) return nullptr;
    handler();
  }
}

void* allocateOrThrow(std::size_t size, std::size_t alignment, const void* caller) {
  void* block = allocateOrNull(size, alignment, caller);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// The nothrow forms may not let a new-handler's exception out.
void* allocateNothrow(std::size_t size, std::size_t alignment, const void* caller) noexcept {
  try {
    return allocateOrNull(size, alignment, caller);
  } catch (...) {
    return nullptr;
  }
}

constexpr std::size_t kPlain = alignof(std::max_align_t);

// The code that asked for the block: the return address of the operator.
#define CALLER __builtin_return_address(0)

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size, kPlain, CALLER); }
void* operator new[](std::size_t size) { return allocateOrThrow(size, kPlain, CALLER); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateNothrow(size, kPlain, CALLER); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateNothrow(size, kPlain, CALLER); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment), CALLER);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return allocateOrThrow(size, static_cast<std::size_t>(alignment), CALLER);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateNothrow(size, static_cast<std::size_t>(alignment), CALLER);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  return allocateNothrow(size, static_cast<std::size_t>(alignment), CALLER);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
