// Choosing the shown entities with the host's selection, and the scene set.
#include <gmock/gmock.h>

#include "model_fixture.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/tess/segment_count.h"
#include "zentrix/window/display_list_rebuild.h"

namespace zentrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Feeds scripted answers to the selection prompt, runs zxSelect() and compares two separate
// results: the display entities in the scene and the members of the scene's selection set. SetUp()
// puts three short lines into model space, 10 apart along x, and the tests refer to them by index.
// Other cases change the set or the scene directly, to show that each can change without the
// other.
class SceneSelectionTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    for (int i = 0; i < 3; ++i) lines_.push_back(add(new HxDbLine({i * 10.0, 0, 0}, {i * 10.0 + 1, 1, 0})));
    hxcmdClearTextScreen();
  }

  static std::vector<HxDbObjectId> shownIds() {
    std::vector<HxDbObjectId> ids;
    for (DisplayEntity* entity : sceneEntities()) ids.push_back(entity->objectId());
    return ids;
  }

  static long handleOf(HxDbObjectId id) {
    hds_name name;
    hxdbGetHdsName(name, id);
    return name[0];
  }

  std::vector<HxDbObjectId> lines_;
};

TEST_F(SceneSelectionTest, TheFirstSelectionAdmitsAndBuildsEverySelectedEntity) {
  // Each string is typed with Enter, so the empty one at the end is the bare Enter that finishes
  // the selection.
  answer({pickAnswer(lines_[0]), pickAnswer(lines_[2]), ""});
  zxSelect();
  EXPECT_THAT(shownIds(), ElementsAre(lines_[0], lines_[2]));
  for (DisplayEntity* entity : sceneEntities()) EXPECT_FALSE(entity->isDirty(kWireframe));
  EXPECT_THAT(sceneSetMembers(), ElementsAre(handleOf(lines_[0]), handleOf(lines_[2])));
}

// Circles take their segment count from the view the host shows when their
// lists are recorded, not from the one the module read before.
TEST_F(SceneSelectionTest, CirclesAreSegmentedForTheViewTheHostShowsNow) {
  hxviewInstall();
  // This long line stretches the drawing's extents to about 1000 by 600, so that zooming to them
  // leaves the circle of radius 2 tiny and in need of few segments.
  add(new HxDbLine({0, 0, 0}, {1000, 600, 0}));
  const HxDbObjectId circle = add(new HxDbCircle({500, 300, 0}, {0, 0, 1}, 2.0));
  const auto hostViewSize = [] {
    resbuf value{};
    EXPECT_EQ(hds_getvar("VIEWSIZE", &value), RTNORM);
    return value.value.real;
  };
  // VIEWSIZE is read anew on every call, so the expected count follows each zoom.
  const auto segmentsWanted = [&] {
    const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return static_cast<std::size_t>(circleSegmentCount(2.0, hostViewSize(), identity));
  };
  const auto segmentsDrawn = [&] {
    for (DisplayEntity* entity : sceneEntities()) {
      if (entity->objectId() != circle) continue;
      const auto recorded = primitivesOf(*entity, kWireframe);
      // A closed outline of n segments is recorded with n + 1 vertices, the first point being
      // repeated: 52 segments make 53 vertices.
      return recorded.empty() ? std::size_t{0} : recorded.back().vertices.size() - 1;
    }
    return std::size_t{0};
  };

  viewState().viewSize = 4.0;  // what the module read before the zoom
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_e", 0), RTNORM);
  // If the extents view also asked for 52, a count taken from a stale close-up could pass
  // unnoticed.
  ASSERT_NE(segmentsWanted(), 52u) << "the extents view asks for fewer than the most";
  answer({"all", ""});
  zxSelect();
  EXPECT_EQ(segmentsDrawn(), segmentsWanted()) << "after ZOOM E";

  const double centre[3] = {500, 300, 0};
  ASSERT_EQ(hds_command(RTSTR, "_zoom", RTSTR, "_c", RT3DPOINT, centre, RTREAL, 5.0, 0), RTNORM);
  ASSERT_EQ(segmentsWanted(), 52u);
  // No new selection is made after this zoom, so the lists are marked stale to have the rebuild
  // record the circle again.
  for (DisplayEntity* entity : sceneEntities()) entity->markAllDirty();
  rebuildDisplayLists();
  EXPECT_EQ(segmentsDrawn(), 52u) << "rebuilt after zooming in";
}

TEST_F(SceneSelectionTest, ASecondSelectionAppliesOnlyTheDifference) {
  answer({"all", ""});
  zxSelect();
  const std::vector<DisplayEntity*> before = sceneEntities();
  ASSERT_THAT(before, SizeIs(3));

  answer({"all", ""});
  zxSelect();
  // Pointers are compared, not identifiers, so an entity removed and admitted again would normally
  // show up as a different object.
  EXPECT_EQ(sceneEntities(), before) << "the same selection admits and removes nothing";

  // R switches the prompt to removing: all three lines are chosen, then the middle one is taken
  // out, which leaves the first and third.
  answer({"all", "R", pickAnswer(lines_[1]), ""});
  zxSelect();
  EXPECT_THAT(shownIds(), ElementsAre(lines_[0], lines_[2]));
  EXPECT_EQ(sceneEntities()[0], before[0]);
}

TEST_F(SceneSelectionTest, ACancelledSelectionChangesNothing) {
  answer({pickAnswer(lines_[0]), ""});
  zxSelect();
  answer({"all"});  // the script ends at the prompt, which cancels it
  zxSelect();
  EXPECT_THAT(shownIds(), ElementsAre(lines_[0]));
  EXPECT_THAT(sceneSetMembers(), ElementsAre(handleOf(lines_[0])));
}

TEST_F(SceneSelectionTest, RefusedInPaperSpace) {
  resbuf value{};
  value.type = RTSHORT;
  // With TILEMODE at 0 the host leaves the model tab for paper space.
  value.value.int16 = 0;
  ASSERT_EQ(hds_setvar("TILEMODE", &value), RTNORM);
  answer({"all", ""});
  zxSelect();
  EXPECT_THAT(hxcmdTextScreen(), HasSubstr("\n** Command not allowed in Paper space **\n"));
  EXPECT_THAT(sceneEntities(), IsEmpty());
}

TEST_F(SceneSelectionTest, AddedEntitiesJoinTheSceneSetAndTheHostFunctionAnswersIt) {
  // The lines are added in the opposite order to their creation, which shows that the set keeps
  // the order of adding.
  addToSceneSet(lines_[1]);
  addToSceneSet(lines_[0]);
  EXPECT_THAT(sceneSetMembers(), ElementsAre(handleOf(lines_[1]), handleOf(lines_[0])));
  EXPECT_THAT(sceneEntities(), IsEmpty()) << "the set is not the scene";
  // A null identifier is ignored, so the set still has two members.
  addToSceneSet(HxDbObjectId::kNull);
  EXPECT_THAT(sceneSetMembers(), SizeIs(2));
}

TEST_F(SceneSelectionTest, RemovingTakesTheFirstDisplayEntityOfTheIdentifier) {
  DisplayScene& scene = displayScene();
  scene.addEntityById(lines_[0], true);
  // Admitting the same identifier twice gives two display entities, and removal by identifier
  // takes only the earlier one.
  DisplayEntity* second = scene.addEntityById(lines_[0], true);
  removeFromScene(lines_[0]);
  EXPECT_THAT(sceneEntities(), ElementsAre(second));
  // This line was never admitted, so removing it must leave the remaining entity alone.
  removeFromScene(lines_[2]);
  EXPECT_THAT(sceneEntities(), SizeIs(1));
}

TEST_F(SceneSelectionTest, FreeingTheSetsLeavesNoneBehind) {
  answer({"all", ""});
  zxSelect();
  // Without a set to free, the zero count below would prove nothing.
  ASSERT_GT(hxssNumSets(), 0);
  freeSelectionSets();
  EXPECT_EQ(hxssNumSets(), 0);
  EXPECT_FALSE(selectionSetExists(sceneSelection().current));
}

}  // namespace
}  // namespace zentrix::testing
