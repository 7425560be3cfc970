/*
 * Exercises the point and real arrays through their public calls: growth, resizing, copying and
 * what remains when an allocation is refused. The fixture counts the host's live blocks before a
 * test body and again after it, when the body's arrays are gone, so a block that is not given back
 * fails the test. filled() supplies arrays of known content, and xs() reduces an array to its x
 * values so that order can be compared in one line.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hoxa/memory.h"
#include "zentrix/geom/geom_array.h"

namespace {

using zentrix::GeomPointArray;
using zentrix::GeomRealArray;
using Mode = HxMemoryFaultScope::Mode;

std::vector<double> xs(const GeomPointArray& array) {
  std::vector<double> result;
  for (const HxGePoint3d& p : array) {
    result.push_back(p.x);
  }
  return result;
}

// Points get x = 0, 1, 2 and so on. With a step of 8, three points leave five free slots, eight
// fill the block exactly and ten need a capacity of 16.
GeomPointArray filled(int n) {
  GeomPointArray array(0, 8);
  for (int i = 0; i < n; ++i) {
    array.insertPoint(array.count(), {double(i), 0, 0});
  }
  return array;
}

class PointArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { liveBefore = hoxa_memoryStats().liveBlocks; }
  void TearDown() override {
    hoxa_memoryResetFaults();
    EXPECT_EQ(hoxa_memoryStats().liveBlocks, liveBefore) << "host blocks leaked";
  }
  size_t liveBefore = 0;
};

TEST_F(PointArrayTest, GrowsByItsStepAndKeepsOrderOnInsertion) {
  GeomPointArray array(0, 8);
  EXPECT_EQ(array.capacity(), 0);
  EXPECT_EQ(array.data(), nullptr);
  const int expectedCapacity[] = {8, 8, 8, 8, 8, 8, 8, 8, 16, 16};
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(array.insertPoint(array.count(), {double(i), 0, 0}));
    EXPECT_EQ(array.capacity(), expectedCapacity[i]) << "after insertion " << i + 1;
    EXPECT_EQ(hoxa__msize(const_cast<HxGePoint3d*>(array.data())), sizeof(HxGePoint3d) * array.capacity());
  }
  ASSERT_TRUE(array.insertPoint(0, {-1, 0, 0}));
  // The insertion at the front moved every point up by one, so index 5 holds x = 4 and 99 lands
  // between 3 and 4.
  ASSERT_TRUE(array.insertPoint(5, {99, 0, 0}));
  EXPECT_EQ(xs(array), (std::vector<double>{-1, 0, 1, 2, 3, 99, 4, 5, 6, 7, 8, 9}));
  // Twelve points are stored, so index 12 would append and 13 would leave a gap.
  EXPECT_FALSE(array.insertPoint(13, {0, 0, 0})) << "index past the end";
  EXPECT_FALSE(array.insertPoint(-1, {0, 0, 0}));
  EXPECT_EQ(array.count(), 12);
}

TEST_F(PointArrayTest, SetCapacityKeepsTheLeadingPoints) {
  GeomPointArray array = filled(10);
  const HxGePoint3d* before = array.data();
  EXPECT_TRUE(array.setCapacity(16));
  EXPECT_EQ(array.data(), before) << "the same capacity is left alone";
  EXPECT_TRUE(array.setCapacity(4));
  EXPECT_EQ(array.capacity(), 4);
  EXPECT_EQ(xs(array), (std::vector<double>{0, 1, 2, 3}));
  EXPECT_TRUE(array.setCapacity(40));
  EXPECT_EQ(xs(array), (std::vector<double>{0, 1, 2, 3}));
  EXPECT_TRUE(array.setCapacity(0));
  EXPECT_EQ(array.count(), 0);
  EXPECT_EQ(array.data(), nullptr);
  EXPECT_FALSE(array.setCapacity(-1));
}

TEST_F(PointArrayTest, CopiesTakeTheirOwnStorage) {
  GeomPointArray original = filled(3);
  GeomPointArray copy(original);
  EXPECT_EQ(copy.capacity(), 8);
  EXPECT_EQ(copy.growStep(), 8);
  EXPECT_NE(copy.data(), original.data());
  // Three points in a capacity of 8 leave room, so no new block is needed here; storage shared
  // with the original would show the change there too.
  copy.insertPoint(0, {7, 0, 0});
  EXPECT_EQ(xs(original), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(xs(copy), (std::vector<double>{7, 0, 1, 2}));
  original = copy;
  EXPECT_EQ(xs(original), xs(copy));
  GeomPointArray moved(std::move(copy));
  EXPECT_EQ(moved.count(), 4);
}

// What each operation leaves behind when the host allocator refuses it.
TEST_F(PointArrayTest, RefusedStorageLeavesAnEmptyArrayThatRecovers) {
  {
    HxMemoryFaultScope refuse(Mode::nth, 1);
    GeomPointArray array(8, 8);
    EXPECT_EQ(array.capacity(), 0);
    EXPECT_EQ(array.count(), 0);
  }
  {
    GeomPointArray array = filled(8);
    // Set up after filled(), so the refusal meets the growth from 8 to 16 and not the array's
    // first allocation.
    HxMemoryFaultScope refuse(Mode::nth, 1);
    EXPECT_FALSE(array.insertPoint(8, {8, 0, 0})) << "the ninth point needs new storage";
    EXPECT_EQ(array.capacity(), 0);
    EXPECT_EQ(array.count(), 0) << "the previous points are lost with the storage";
    EXPECT_TRUE(array.insertPoint(0, {42, 0, 0})) << "the next insertion starts afresh";
    EXPECT_EQ(xs(array), (std::vector<double>{42}));
  }
  {
    GeomPointArray array = filled(5);
    HxMemoryFaultScope refuse(Mode::from, 1);
    EXPECT_TRUE(array.insertPoint(0, {-1, 0, 0})) << "room left: no allocation needed";
    EXPECT_FALSE(array.setCapacity(32));
    EXPECT_EQ(array.capacity(), 0);
    EXPECT_EQ(array.count(), 0);
  }
  {
    GeomPointArray original = filled(3);
    HxMemoryFaultScope refuse(Mode::nth, 1);
    GeomPointArray copy(original);
    EXPECT_EQ(copy.capacity(), 0);
    EXPECT_EQ(copy.count(), 0);
    EXPECT_EQ(original.count(), 3);
  }
}

TEST_F(PointArrayTest, RealArrayGrowsTheSameWay) {
  GeomRealArray reals(2, 2);
  EXPECT_EQ(reals.capacity(), 2);
  for (double value : {1.5, 2.5, 3.5}) {
    EXPECT_TRUE(reals.append(value));
  }
  EXPECT_EQ(reals.capacity(), 4);
  EXPECT_EQ(reals[2], 3.5);
  // Capacity and step are both 0, so adding the bare step would never make room for the value.
  GeomRealArray stepless(0, 0);
  EXPECT_TRUE(stepless.append(1.0)) << "a grow step below 1 still grows";
}

}  // namespace
