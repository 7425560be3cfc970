/*
 * Checks the host allocator's contract: requested sizes are reported exactly, impossible sizes are
 * refused, and refusals can be injected on purpose. The fixture takes the allocator's counters
 * before a test and compares live blocks and bytes afterwards, so a test built on it must free
 * whatever it got. Those counters and the fault setting are shared by the whole process, which is
 * why expectations are written relative to the first snapshot and the setting is reset after each
 * test. The parameterized tests run one fixed series of mixed calls under several fault settings.
 */
#include "hoxa/memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class HostAllocatorTest : public ::testing::Test {
 protected:
  void SetUp() override { before = hoxa_memoryStats(); }
  void TearDown() override {
    // Disarms the injector first, so a setting left by a test that stopped early does not reach
    // the next one.
    hoxa_memoryResetFaults();
    EXPECT_EQ(hoxa_memoryStats().liveBlocks, before.liveBlocks) << "test leaked host blocks";
    EXPECT_EQ(hoxa_memoryStats().liveBytes, before.liveBytes);
  }
  HxMemoryStats before{};
};

TEST_F(HostAllocatorTest, SizeQueryAnswersTheSizeAskedForThroughEveryCall) {
  void* a = hoxa_malloc(13);
  void* zero = hoxa_malloc(0);
  auto* c = static_cast<unsigned char*>(hoxa_calloc(7, 3));
  char* text = hoxa__strdup("hello");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(zero, nullptr);
  ASSERT_NE(c, nullptr);
  ASSERT_NE(text, nullptr);
  // A block of size 0 is a real block with an address of its own, and it has to be freed like the
  // others.
  EXPECT_NE(a, zero);
  EXPECT_EQ(hoxa__msize(a), 13u);
  EXPECT_EQ(hoxa__msize(zero), 0u);
  EXPECT_EQ(hoxa__msize(c), 21u);
  EXPECT_EQ(hoxa__msize(text), 6u);
  EXPECT_EQ(hoxa__msize(nullptr), 0u);
  EXPECT_STREQ(text, "hello");
  for (int i = 0; i < 21; ++i) {
    EXPECT_EQ(c[i], 0) << i;
  }
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % alignof(std::max_align_t), 0u);

  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before.liveBlocks + 4);
  // The empty block counts as a block but adds no bytes: 13 + 7*3 + 6 (five letters and the
  // terminator) = 40.
  EXPECT_EQ(hoxa_memoryStats().liveBytes, before.liveBytes + 13 + 21 + 6);
  EXPECT_EQ(hoxa_memoryStats().totalAllocations, before.totalAllocations + 4);
  for (void* block : {a, zero, static_cast<void*>(c), static_cast<void*>(text)}) {
    hoxa_free(block);
  }
  hoxa_free(nullptr);
  EXPECT_EQ(hoxa__strdup(nullptr), nullptr);
}

TEST_F(HostAllocatorTest, ResizeKeepsContentsAndReportsTheNewSize) {
  auto* block = static_cast<char*>(hoxa_realloc(nullptr, 4));
  ASSERT_NE(block, nullptr);
  std::memcpy(block, "abcd", 4);
  block = static_cast<char*>(hoxa_realloc(block, 4096));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
  EXPECT_EQ(hoxa__msize(block), 4096u);
  EXPECT_EQ(hoxa_memoryStats().liveBytes, before.liveBytes + 4096);
  // Resizing to 0 does not free: the caller still owns a block, now with size 0, and must release
  // it.
  block = static_cast<char*>(hoxa_realloc(block, 0));
  ASSERT_NE(block, nullptr) << "a size of 0 still gives a block";
  EXPECT_EQ(hoxa__msize(block), 0u);
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before.liveBlocks + 1);
  hoxa_free(block);
}

TEST_F(HostAllocatorTest, OverflowingSizesAreRefusedNotWrapped) {
  EXPECT_EQ(hoxa_malloc(SIZE_MAX), nullptr);
  EXPECT_EQ(hoxa_malloc(SIZE_MAX / 2), nullptr);
  // The product does not fit in size_t; if it wrapped, a block far smaller than asked for could be
  // handed out.
  EXPECT_EQ(hoxa_calloc(SIZE_MAX / 2, 3), nullptr);
  void* block = hoxa_malloc(8);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(hoxa_realloc(block, SIZE_MAX), nullptr);
  EXPECT_EQ(hoxa__msize(block), 8u) << "a refused resize leaves the block alone";
  hoxa_free(block);
  // Two refused mallocs, one calloc and one realloc make four; the malloc of 8 succeeded and is
  // not counted.
  EXPECT_EQ(hoxa_memoryStats().refusedAllocations, before.refusedAllocations + 4);
}

enum class Call { malloc, calloc, reallocGrow, strdup };

// Which attempt numbers the injector refuses, for each setting, over six attempts.
struct FaultCase {
  const char* name;
  HxMemoryFaultScope::Mode mode;
  size_t n;
  // Index 0 belongs to attempt 1, so nth with n = 3 has its only true at index 2.
  std::vector<bool> refused;
};

class FaultInjectorTest : public HostAllocatorTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultInjectorTest, RefusesExactlyTheChosenAttemptsWhateverTheCall) {
  const FaultCase& c = GetParam();
  const Call calls[] = {Call::malloc, Call::calloc, Call::reallocGrow, Call::strdup, Call::malloc, Call::calloc};
  std::vector<void*> kept;
  // Allocated before the scope begins, so it does not use up an attempt number; the realloc in the
  // series is attempt 3.
  void* growing = hoxa_malloc(1);
  ASSERT_NE(growing, nullptr);
  {
    HxMemoryFaultScope scope(c.mode, c.n);
    for (size_t i = 0; i < std::size(calls); ++i) {
      void* result = nullptr;
      switch (calls[i]) {
        case Call::malloc: result = hoxa_malloc(16); break;
        case Call::calloc: result = hoxa_calloc(2, 8); break;
        case Call::strdup: result = hoxa__strdup("x"); break;
        case Call::reallocGrow:
          result = hoxa_realloc(growing, 64);
          // A refused realloc leaves the old block alive, so growing changes only on success;
          // otherwise the old pointer would be lost and the block leaked.
          if (result != nullptr) {
            growing = result;
          }
          break;
      }
      EXPECT_EQ(result == nullptr, c.refused[i]) << c.name << " attempt " << i + 1;
      // The resized block is released through growing; keeping it here as well would free it
      // twice.
      if (result != nullptr && calls[i] != Call::reallocGrow) {
        kept.push_back(result);
      }
    }
  }
  for (void* block : kept) {
    hoxa_free(block);
  }
  hoxa_free(growing);
}

// nth refuses a single attempt, from refuses that one and all later ones, and n = 0 refuses none.
// The name also becomes part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Settings, FaultInjectorTest,
    ::testing::Values(
        FaultCase{"nth1", HxMemoryFaultScope::Mode::nth, 1, {true, false, false, false, false, false}},
        FaultCase{"nth3", HxMemoryFaultScope::Mode::nth, 3, {false, false, true, false, false, false}},
        FaultCase{"from2", HxMemoryFaultScope::Mode::from, 2, {false, true, true, true, true, true}},
        FaultCase{"from5", HxMemoryFaultScope::Mode::from, 5, {false, false, false, false, true, true}},
        FaultCase{"off", HxMemoryFaultScope::Mode::from, 0, {false, false, false, false, false, false}}),
    [](const ::testing::TestParamInfo<FaultCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(HostAllocatorTest, ResetAndRearmingReplaceTheSetting) {
  hoxa_memoryFailFrom(1);
  EXPECT_EQ(hoxa_malloc(1), nullptr);
  // Arming again restarts the count: the next malloc is attempt 1 and succeeds, and the one after
  // it is refused.
  hoxa_memoryFailNth(2);
  void* first = hoxa_malloc(1);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(hoxa_malloc(1), nullptr);
  hoxa_memoryFailFrom(1);
  hoxa_memoryResetFaults();
  void* after = hoxa_malloc(1);
  EXPECT_NE(after, nullptr);
  hoxa_free(first);
  hoxa_free(after);
}

TEST(HostAllocatorDeathTest, ReleasingABlockTwiceStopsTheProcessWithAMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Two messages are accepted, the allocator's own and the one AddressSanitizer prints when it
  // catches the second free first.
  EXPECT_DEATH(
      {
        void* block = hoxa_malloc(8);
        hoxa_free(block);
        hoxa_free(block);
      },
      "not live host memory|heap-use-after-free");
}

}  // namespace
