// Blocks carry a small header in front of the caller's bytes: the size asked
// for (so that hoxa__msize answers exactly that, not the system's rounded-up
// size) and a mark that catches a block released twice or never ours.
#include "hoxa/memory.h"

#include "hoxa/host/allocation_faults.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

constexpr std::uint64_t kLiveMark = 0x486f78614d656d31ULL;
constexpr std::uint64_t kReleasedMark = 0x66726565642d2d21ULL;

struct alignas(alignof(std::max_align_t)) BlockHeader {
  std::size_t size;
  std::uint64_t mark;
};

std::atomic<std::size_t> liveBlocks{0};
std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> totalAllocations{0};
std::atomic<std::size_t> refusedAllocations{0};

enum class FaultMode { off, nth, from };

std::mutex faultMutex;
FaultMode faultMode = FaultMode::off;
std::size_t attemptsBeforeFault = 0;  // attempts still allowed to succeed
// Read without the lock, so that an unarmed injector costs ordinary
// allocation (every operator new of the program asks) next to nothing.
std::atomic<bool> injectorArmed{false};
std::atomic<std::size_t> attempts{0};

bool injectorRefuses() {
  attempts.fetch_add(1, std::memory_order_relaxed);
  if (!injectorArmed.load(std::memory_order_acquire)) {
    return false;
  }
  std::lock_guard lock(faultMutex);
  if (faultMode == FaultMode::off) {
    return false;
  }
  if (attemptsBeforeFault > 0) {
    --attemptsBeforeFault;
    return false;
  }
  if (faultMode == FaultMode::nth) {
    faultMode = FaultMode::off;
    injectorArmed.store(false, std::memory_order_release);
  }
  return true;
}

void armInjector(FaultMode mode, std::size_t n) {
  std::lock_guard lock(faultMutex);
  faultMode = n == 0 ? FaultMode::off : mode;
  attemptsBeforeFault = n == 0 ? 0 : n - 1;
  injectorArmed.store(faultMode != FaultMode::off, std::memory_order_release);
  // Attempts are numbered from the arming on, as n counts them; what static
  // set-up asked for before it is not among them.
  if (faultMode != FaultMode::off) attempts.store(0, std::memory_order_relaxed);
}

[[noreturn]] void badBlock(const char* operation) {
  std::fprintf(stderr, "hoxa allocator: %s of a block that is not live host memory\n", operation);
  std::abort();
}

BlockHeader* headerOf(void* block, const char* operation) {
  auto* header = static_cast<BlockHeader*>(block) - 1;
  if (header->mark != kLiveMark) {
    badBlock(operation);
  }
  return header;
}

void* refuse() {
  refusedAllocations.fetch_add(1, std::memory_order_relaxed);
  return nullptr;
}

// No drawing needs a terabyte; refusing such requests up front keeps a corrupt
// count from reaching the system allocator, which may abort instead of failing.
constexpr std::size_t kLargestBlock = std::size_t{1} << 40;

bool sizeFits(std::size_t size) { return size <= kLargestBlock; }

void* allocate(std::size_t size, bool zeroed) {
  if (injectorRefuses() || !sizeFits(size)) {
    return refuse();
  }
  const std::size_t total = sizeof(BlockHeader) + size;
  void* raw = zeroed ? std::calloc(1, total) : std::malloc(total);
  if (raw == nullptr) {
    return refuse();
  }
  auto* header = static_cast<BlockHeader*>(raw);
  header->size = size;
  header->mark = kLiveMark;
  liveBlocks.fetch_add(1, std::memory_order_relaxed);
  liveBytes.fetch_add(size, std::memory_order_relaxed);
  totalAllocations.fetch_add(1, std::memory_order_relaxed);
  return header + 1;
}

}  // namespace

extern "C" {

void* hoxa_malloc(size_t size) { return allocate(size, false); }

void* hoxa_calloc(size_t count, size_t size) {
  if (size != 0 && count > SIZE_MAX / size) {
    // Still an attempt as far as the injector's count goes, so that a test's
    // numbering does not depend on which arguments overflow.
    injectorRefuses();
    return refuse();
  }
  return allocate(count * size, true);
}

void* hoxa_realloc(void* block, size_t size) {
  if (block == nullptr) {
    return allocate(size, false);
  }
  BlockHeader* header = headerOf(block, "resize");
  if (injectorRefuses() || !sizeFits(size)) {
    return refuse();
  }
  const std::size_t oldSize = header->size;
  auto* moved = static_cast<BlockHeader*>(std::realloc(header, sizeof(BlockHeader) + size));
  if (moved == nullptr) {
    return refuse();
  }
  moved->size = size;
  liveBytes.fetch_add(size, std::memory_order_relaxed);
  liveBytes.fetch_sub(oldSize, std::memory_order_relaxed);
  totalAllocations.fetch_add(1, std::memory_order_relaxed);
  return moved + 1;
}

void hoxa_free(void* block) {
  if (block == nullptr) {
    return;
  }
  BlockHeader* header = headerOf(block, "release");
  header->mark = kReleasedMark;
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  liveBytes.fetch_sub(header->size, std::memory_order_relaxed);
  std::free(header);
}

size_t hoxa__msize(void* block) {
  if (block == nullptr) {
    return 0;
  }
  return headerOf(block, "size query")->size;
}

char* hoxa__strdup(const char* text) {
  if (text == nullptr) {
    return nullptr;
  }
  const std::size_t length = std::strlen(text);
  auto* copy = static_cast<char*>(allocate(length + 1, false));
  if (copy != nullptr) {
    std::memcpy(copy, text, length + 1);
  }
  return copy;
}

HxMemoryStats hoxa_memoryStats(void) {
  HxMemoryStats stats{};
  stats.liveBlocks = liveBlocks.load(std::memory_order_relaxed);
  stats.liveBytes = liveBytes.load(std::memory_order_relaxed);
  stats.totalAllocations = totalAllocations.load(std::memory_order_relaxed);
  stats.refusedAllocations = refusedAllocations.load(std::memory_order_relaxed);
  return stats;
}

void hoxa_memoryFailNth(size_t n) { armInjector(FaultMode::nth, n); }

void hoxa_memoryFailFrom(size_t n) { armInjector(FaultMode::from, n); }

void hoxa_memoryResetFaults(void) { armInjector(FaultMode::off, 0); }

}  // extern "C"

bool hxmemAllocationFaultsArmed() { return injectorArmed.load(std::memory_order_acquire); }

std::size_t hxmemAllocationAttempts() { return attempts.load(std::memory_order_relaxed); }

bool hxmemAllocationAttempt() {
  if (injectorRefuses()) {
    refuse();
    return false;
  }
  return true;
}
