// Drawing and editing commands take their points in the current user
// coordinate system and store world coordinates.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "hoxa/commandline.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"
#include "hoxa/view.h"

namespace {

// One user coordinate system with the world results expected in it. The results are written out as
// numbers, so the tests do not compute them with the code they check.
struct UcsCase {
  const char* name;
  HxUcs ucs;
  // The answers "1,2" and "@3,4" in world coordinates, the displacement 3,4
  // and the user Y and Z axes.
  HxGePoint3d first;
  // Relative to first, so in each case it equals first plus displacement.
  HxGePoint3d second;
  HxGeVector3d displacement;
  HxGeVector3d userY;
  HxGeVector3d normal;
};

// For TurnedAboutZ, "1,2" is the origin 1,2,0 plus once the X axis 0,1,0 plus twice the Y axis
// -1,0,0, which gives -1,3,0. The displacement 3,4 leaves the origin out: 3 * X + 4 * Y = -4,3,0.
// The normal is X cross Y, so StoodUpFacingFront faces 0,-1,0.
const UcsCase kUcsCases[] = {
    {"World", HxUcs{}, {1, 2, 0}, {4, 6, 0}, {3, 4, 0}, {0, 1, 0}, {0, 0, 1}},
    {"Moved", HxUcs{{10, 5, 2}, {1, 0, 0}, {0, 1, 0}}, {11, 7, 2}, {14, 11, 2}, {3, 4, 0}, {0, 1, 0}, {0, 0, 1}},
    {"TurnedAboutZ", HxUcs{{1, 2, 0}, {0, 1, 0}, {-1, 0, 0}}, {-1, 3, 0}, {-5, 6, 0}, {-4, 3, 0}, {-1, 0, 0}, {0, 0, 1}},
    {"StoodUpFacingFront", HxUcs{{0, 0, 3}, {1, 0, 0}, {0, 0, 1}}, {1, 0, 5}, {4, 0, 9}, {3, 0, 4}, {0, 0, 1}, {0, -1, 0}},
};

// GoogleTest finds this by the argument's namespace and prints the case name in failures instead
// of raw bytes.
void PrintTo(const UcsCase& tested, std::ostream* out) { *out << tested.name; }

void expectNear(const HxGePoint3d& actual, const HxGePoint3d& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.z, expected.z, 1e-9);
}
// Adds both vectors to the origin so that the point version can compare them.
void expectNear(const HxGeVector3d& actual, const HxGeVector3d& expected) {
  expectNear(HxGePoint3d() + actual, HxGePoint3d() + expected);
}

// Each TEST_P below runs once for each row of kUcsCases.
class InUserCoordinates : public ::testing::TestWithParam<UcsCase> {
 protected:
  HxDbDatabase db;

  void SetUp() override {
    hxcmdResetForTests();
    hxssResetForTests();
    hxdbSetCurDwg(&db);
    hxviewResetForTests();
    // Set after the views are reset; TearDown resets them again so that the system does not carry
    // over to the next test.
    ASSERT_TRUE(hxviewSetUcs(GetParam().ucs));
  }
  void TearDown() override {
    hxviewResetForTests();
    hxcmdResetForTests();
    hxdbSetCurDwg(nullptr);
  }

  // The newest entity of model space, opened for read.
  template <typename T>
  T* openNewest() {
    HxDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
    if (space == nullptr) return nullptr;
    HxDbObjectId newest;
    HxDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    // Each step overwrites the id, so the last entity in the iterator's order remains. The caller
    // must close the entity returned.
    for (; !iterator->done(); iterator->step()) iterator->getEntityId(newest);
    delete iterator;
    space->close();
    T* entity = nullptr;
    EXPECT_EQ(hxdbOpenObject(entity, newest, HxDb::kForRead), Hoxa::eOk);
    return entity;
  }
};

TEST_P(InUserCoordinates, LineStoresWorldPointsAndRelativePointsFollowTheUserAxes) {
  ASSERT_EQ(hds_command(RTSTR, "LINE", RTSTR, "1,2", RTSTR, "@3,4", RTSTR, "", 0), RTNORM);
  HxDbLine* line = openNewest<HxDbLine>();
  ASSERT_NE(line, nullptr);
  expectNear(line->startPoint(), GetParam().first);
  expectNear(line->endPoint(), GetParam().second);
  expectNear(line->normal(), GetParam().normal);
  line->close();
}

TEST_P(InUserCoordinates, CircleLiesInTheUserPlane) {
  ASSERT_EQ(hds_command(RTSTR, "CIRCLE", RTSTR, "1,2", RTREAL, 2.5, 0), RTNORM);
  HxDbCircle* circle = openNewest<HxDbCircle>();
  ASSERT_NE(circle, nullptr);
  expectNear(circle->center(), GetParam().first);
  expectNear(circle->normal(), GetParam().normal);
  EXPECT_DOUBLE_EQ(circle->radius(), 2.5);
  circle->close();
}

TEST_P(InUserCoordinates, MoveDisplacementIsTurnedWithTheUserAxes) {
  HxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
  HxDbObjectId lineId;
  // Made directly in world coordinates, not with LINE, so it starts at 0,0,0 in each case and only
  // MOVE depends on the user axes.
  auto* made = new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(1, 0, 0));
  ASSERT_EQ(space->appendHxDbEntity(lineId, made), Hoxa::eOk);
  made->close();
  space->close();
  hds_name line;
  hxdbGetHdsName(line, lineId);

  // Where the first MOVE leaves the start: from "1,1" to "4,5" is 3,4 along the user axes.
  const HxGePoint3d start = HxGePoint3d() + GetParam().displacement;
  // Base and second point, then a displacement typed alone and confirmed with Enter.
  ASSERT_EQ(hds_command(RTSTR, "MOVE", RTENAME, line, RTSTR, "", RTSTR, "1,1", RTSTR, "4,5", 0), RTNORM);
  // Typed alone, "3,4" is a displacement and not a point, so the origin must not be added. In the
  // Moved case the line shifts by 3,4,0, not by 13,9,2.
  ASSERT_EQ(hds_command(RTSTR, "MOVE", RTENAME, line, RTSTR, "", RTSTR, "3,4", RTSTR, "", 0), RTNORM);
  HxDbLine* moved = nullptr;
  ASSERT_EQ(hxdbOpenObject(moved, lineId, HxDb::kForRead), Hoxa::eOk);
  expectNear(moved->startPoint(), start + GetParam().displacement);
  // The end stays one unit along world X from the start: the line is shifted, not turned.
  expectNear(moved->endPoint(), start + GetParam().displacement + HxGeVector3d(1, 0, 0));
  moved->close();
}

TEST_P(InUserCoordinates, BlockReferenceSitsInTheUserPlaneTurnedFromTheUserXAxis) {
  HxDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
  auto* block = new HxDbBlockTableRecord();
  block->setName("DOOR");
  table->add(block);
  block->close();
  table->close();

  ASSERT_EQ(hds_command(RTSTR, "BLOCKREF", RTSTR, "DOOR", RTSTR, "1,2", RTREAL, 2.0, RTREAL, 90.0, 0), RTNORM);
  HxDbBlockReference* reference = openNewest<HxDbBlockReference>();
  ASSERT_NE(reference, nullptr);
  expectNear(reference->position(), GetParam().first);
  expectNear(reference->normal(), GetParam().normal);
  const HxGeMatrix3d placement = reference->placement();
  // Turned by 90 degrees, the block's X axis runs along the user Y axis.
  expectNear(placement.linearColumn(0), GetParam().userY * 2.0);
  // The single scale factor 2 applies along the normal too, not just in the plane.
  expectNear(placement.linearColumn(2), GetParam().normal * 2.0);
  reference->close();
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores, without spaces.
INSTANTIATE_TEST_SUITE_P(Ucs, InUserCoordinates, ::testing::ValuesIn(kUcsCases),
                         [](const ::testing::TestParamInfo<UcsCase>& tested) { return std::string(tested.param.name); });

}  // namespace
