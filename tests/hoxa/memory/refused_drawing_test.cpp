// A new drawing whose storage is refused part way: std::bad_alloc, and no
// host block left behind.
#include <gtest/gtest.h>

#include <new>

#include "hoxa/db_database.h"
#include "hoxa/memory.h"

namespace {

TEST(RefusedDrawing, EveryRefusalInTheConstructorThrowsAndLeavesNothing) {
  const size_t liveBefore = hoxa_memoryStats().liveBlocks;
  size_t refusedInTurn = 0;
  for (size_t n = 1; n < 200; ++n) {
    for (auto mode : {HxMemoryFaultScope::Mode::nth, HxMemoryFaultScope::Mode::from}) {
      SCOPED_TRACE(testing::Message() << "attempt " << n << (mode == HxMemoryFaultScope::Mode::from ? "+" : ""));
      const size_t refusedBefore = hoxa_memoryStats().refusedAllocations;
      bool threw = false;
      try {
        HxMemoryFaultScope fault(mode, n);
        HxDbDatabase drawing(true);
      } catch (const std::bad_alloc&) {
        threw = true;
      }
      const bool refused = hoxa_memoryStats().refusedAllocations != refusedBefore;
      // The eight objects come first; a refusal after them (when the
      // drawing is closed or goes) may be absorbed.
      if (n <= 8) {
        EXPECT_TRUE(threw);
      }
      if (threw) {
        EXPECT_TRUE(refused);
      }
      EXPECT_EQ(hoxa_memoryStats().liveBlocks, liveBefore);
      if (!refused) {
        EXPECT_GE(refusedInTurn, 8u);  // every attempt of the constructor had its turn
        return;
      }
      if (mode == HxMemoryFaultScope::Mode::nth) ++refusedInTurn;
    }
  }
  FAIL() << "the drawing was never built";
}

}  // namespace
