#pragma once
// The host allocator. Everything the host hands to a module, or a module hands
// back (texts, result records, module objects), lives in this memory, so both
// sides must allocate and release through these calls and never mix them with
// the C library's.
//
// Besides the allocation calls the allocator keeps counters and a fault
// injector, so that tests can prove that a caller survives refused storage
// and leaks nothing.
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// A request of 0 bytes gives a valid, unique block of size 0. Every call that
// returns a block returns NULL when storage is refused (by the system, by an
// overflowing size, or by the fault injector).
void* hoxa_malloc(size_t size);
void* hoxa_calloc(size_t count, size_t size);
// Resizes a block, keeping its contents up to the smaller size. On refusal the
// old block is left untouched and still owned by the caller. A NULL block makes
// this a plain allocation; a size of 0 gives a block of size 0 (never a release).
void* hoxa_realloc(void* block, size_t size);
// Releasing NULL does nothing.
void hoxa_free(void* block);
// The size that was asked for when the block was made (0 for NULL).
size_t hoxa__msize(void* block);
// A copy of a zero-terminated text in host memory; NULL for a NULL text.
char* hoxa__strdup(const char* text);

typedef struct HxMemoryStats {
  size_t liveBlocks;        // blocks handed out and not yet released
  size_t liveBytes;         // bytes asked for in those blocks
  size_t totalAllocations;  // successful allocations since the process started
  size_t refusedAllocations;
} HxMemoryStats;

HxMemoryStats hoxa_memoryStats(void);

// Fault injection. Each call that makes or grows a block is one allocation
// attempt; n counts attempts from the moment of the call, 1 being the next.
// hoxa_memoryFailNth refuses exactly that one attempt; hoxa_memoryFailFrom
// refuses it and every attempt after it. A new setting replaces the old one;
// n = 0 and hoxa_memoryResetFaults switch refusals off.
void hoxa_memoryFailNth(size_t n);
void hoxa_memoryFailFrom(size_t n);
void hoxa_memoryResetFaults(void);

#ifdef __cplusplus
}  // extern "C"

// Tests arm the injector for one scope so that a failed assertion cannot leave
// later tests starved of memory.
class HxMemoryFaultScope {
 public:
  enum class Mode { nth, from };
  HxMemoryFaultScope(Mode mode, size_t n) {
    if (mode == Mode::nth) {
      hoxa_memoryFailNth(n);
    } else {
      hoxa_memoryFailFrom(n);
    }
  }
  ~HxMemoryFaultScope() { hoxa_memoryResetFaults(); }
  HxMemoryFaultScope(const HxMemoryFaultScope&) = delete;
  HxMemoryFaultScope& operator=(const HxMemoryFaultScope&) = delete;
};
#endif
