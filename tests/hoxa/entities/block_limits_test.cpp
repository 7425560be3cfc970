// Blocks that nest thousands deep or expand to millions of entities are
// drawn and measured within the limits, and named by the drawing's summary.
#include <gtest/gtest.h>

#include <string>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/host/drawing_files.h"
#include "recording_context.h"

namespace {

using entitytest::RecordingContext;

class BlockLimits : public ::testing::Test {
 protected:
  HxDbDatabase db;

  void append(HxDbObjectId spaceId, HxDbEntity* entity) {
    HxDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(hxdbOpenObject(space, spaceId, HxDb::kForWrite), Hoxa::eOk);
    HxDbObjectId id;
    ASSERT_EQ(space->appendHxDbEntity(id, entity), Hoxa::eOk);
    entity->close();
    space->close();
  }
  HxDbObjectId newBlock(const std::string& name) {
    HxDbBlockTable* table = nullptr;
    EXPECT_EQ(db.getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
    auto* block = new HxDbBlockTableRecord();
    block->setName(name.c_str());
    HxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Hoxa::eOk);
    block->close();
    table->close();
    return id;
  }
  // Blocks prefix0 … prefix(levels-1); each holds fan references to the next, the last
  // one point. The first is placed in model space; returns that reference.
  HxDbObjectId placeTree(int levels, int fan, const std::string& prefix = "L") {
    std::vector<HxDbObjectId> blocks;
    for (int i = 0; i < levels; ++i) blocks.push_back(newBlock(prefix + std::to_string(i)));
    for (int i = 0; i + 1 < levels; ++i) {
      for (int f = 0; f < fan; ++f) append(blocks[i], new HxDbBlockReference({0.5 * f, 0.001, 0}, blocks[i + 1]));
    }
    append(blocks.back(), new HxDbPoint({1, 0, 0}));
    // Every level also holds a point of its own, so that depth shows.
    if (fan == 1) {
      for (int i = 0; i + 1 < levels; ++i) append(blocks[i], new HxDbPoint({0, 0, 0}));
    }
    auto* top = new HxDbBlockReference({0, 0, 0}, blocks.front());
    append(db.modelSpaceId(), top);
    return top->objectId();
  }
  size_t drawnPoints(HxDbObjectId id) {
    HxDbEntity* entity = nullptr;
    EXPECT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
    RecordingContext context;
    EXPECT_TRUE(entity->worldDraw(&context));
    HxDbExtents extents;
    EXPECT_EQ(entity->getGeomExtents(extents), Hoxa::eOk);
    EXPECT_FALSE(extents.isEmpty());
    entity->close();
    return context.points().size();
  }
  std::string beyondLimits() {
    std::string text;
    for (const auto& [name, why] : hxfileSummarize(&db).blocksBeyondLimits) text += name + ": " + why + "\n";
    return text;
  }
};

TEST_F(BlockLimits, NestingThousandsDeepIsDrawnToTheLimit) {
  const HxDbObjectId top = placeTree(5000, 1);
  const HxDbObjectId limit = placeTree(HxDbBlockReference::kMaxNesting, 1, "S");
  // One point per level entered: the limit's worth, not 5,000 and no
  // overflowing stack on the way down, in drawing or in measuring.
  EXPECT_EQ(drawnPoints(top), drawnPoints(limit));
  EXPECT_EQ(beyondLimits(), "L0: nested 5000 blocks deep\n");
}

TEST_F(BlockLimits, ExpansionToMillionsStopsAtTheBudget) {
  // 2^23 points (8.4M) from 24 small blocks.
  const HxDbObjectId top = placeTree(24, 2);
  const size_t points = drawnPoints(top);
  EXPECT_GT(points, static_cast<size_t>(HxDbBlockReference::kMaxExpansion / 4));
  EXPECT_LE(points, static_cast<size_t>(HxDbBlockReference::kMaxExpansion));
  EXPECT_EQ(beyondLimits(), "L0: expands to more than " + std::to_string(HxDbBlockReference::kMaxExpansion) +
                                " entities\n");
}

TEST_F(BlockLimits, BlocksWithinTheLimitsAreNotListed) {
  placeTree(HxDbBlockReference::kMaxNesting, 1);
  placeTree(8, 3, "W");
  EXPECT_EQ(beyondLimits(), "");
}

}  // namespace
