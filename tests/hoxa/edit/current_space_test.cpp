// New entities go to paper space only while paper space itself is current
// in a layout; a floating viewport and tiled mode draw into model space.
#include <gtest/gtest.h>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"
#include "hoxa/view.h"

namespace {

class CurrentSpace : public ::testing::Test {
 protected:
  HxDbDatabase db;

  void SetUp() override {
    hxcmdResetForTests();
    hxssResetForTests();
    hxdbSetCurDwg(&db);
    hxviewResetForTests();
  }
  void TearDown() override {
    hxviewResetForTests();
    hxcmdResetForTests();
    hxdbSetCurDwg(nullptr);
  }

  size_t count(HxDbObjectId spaceId) {
    HxDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(hxdbOpenObject(space, spaceId, HxDb::kForRead), Hoxa::eOk);
    if (space == nullptr) return 0;
    size_t entities = 0;
    HxDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; !iterator->done(); iterator->step()) ++entities;
    delete iterator;
    space->close();
    return entities;
  }
  void drawLine() { ASSERT_EQ(hds_command(RTSTR, "LINE", RTSTR, "0,0", RTSTR, "1,1", RTSTR, "", 0), RTNORM); }
};

TEST_F(CurrentSpace, FollowsTheViewsNotTheDrawingsStoredTileMode) {
  // The views switch to the layout directly; the drawing's own TILEMODE
  // value is left at 1.
  hxviewSetTileMode(false);
  ASSERT_EQ(hxviewCurrentViewport(), 1);
  const size_t paperBefore = count(db.paperSpaceId());
  drawLine();
  EXPECT_EQ(count(db.paperSpaceId()), paperBefore + 1);
  EXPECT_EQ(count(db.modelSpaceId()), 0u);

  ASSERT_NE(hxviewAddFloatingViewport(HxGePoint2d(1, 1), HxGePoint2d(6, 5)), 0);
  ASSERT_TRUE(hxviewEnterModelSpace(true));
  const size_t paperWithViewport = count(db.paperSpaceId());
  drawLine();
  EXPECT_EQ(count(db.modelSpaceId()), 1u);
  EXPECT_EQ(count(db.paperSpaceId()), paperWithViewport);

  hxviewSetTileMode(true);
  drawLine();
  EXPECT_EQ(count(db.modelSpaceId()), 2u);
}

}  // namespace
