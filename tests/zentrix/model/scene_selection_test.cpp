// Choosing the shown entities with the host's selection, and the scene set.
#include <gmock/gmock.h>

#include "model_fixture.h"
#include "zentrix/model/display_entity.h"

namespace zentrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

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
  answer({pickAnswer(lines_[0]), pickAnswer(lines_[2]), ""});
  zxSelect();
  EXPECT_THAT(shownIds(), ElementsAre(lines_[0], lines_[2]));
  for (DisplayEntity* entity : sceneEntities()) EXPECT_FALSE(entity->isDirty(kWireframe));
  EXPECT_THAT(sceneSetMembers(), ElementsAre(handleOf(lines_[0]), handleOf(lines_[2])));
}

TEST_F(SceneSelectionTest, ASecondSelectionAppliesOnlyTheDifference) {
  answer({"all", ""});
  zxSelect();
  const std::vector<DisplayEntity*> before = sceneEntities();
  ASSERT_THAT(before, SizeIs(3));

  answer({"all", ""});
  zxSelect();
  EXPECT_EQ(sceneEntities(), before) << "the same selection admits and removes nothing";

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
  value.value.int16 = 0;
  ASSERT_EQ(hds_setvar("TILEMODE", &value), RTNORM);
  answer({"all", ""});
  zxSelect();
  EXPECT_THAT(hxcmdTextScreen(), HasSubstr("\n** Command not allowed in Paper space **\n"));
  EXPECT_THAT(sceneEntities(), IsEmpty());
}

TEST_F(SceneSelectionTest, AddedEntitiesJoinTheSceneSetAndTheHostFunctionAnswersIt) {
  addToSceneSet(lines_[1]);
  addToSceneSet(lines_[0]);
  EXPECT_THAT(sceneSetMembers(), ElementsAre(handleOf(lines_[1]), handleOf(lines_[0])));
  EXPECT_THAT(sceneEntities(), IsEmpty()) << "the set is not the scene";
  addToSceneSet(HxDbObjectId::kNull);
  EXPECT_THAT(sceneSetMembers(), SizeIs(2));
}

TEST_F(SceneSelectionTest, RemovingTakesTheFirstDisplayEntityOfTheIdentifier) {
  DisplayScene& scene = displayScene();
  scene.addEntityById(lines_[0], true);
  DisplayEntity* second = scene.addEntityById(lines_[0], true);
  removeFromScene(lines_[0]);
  EXPECT_THAT(sceneEntities(), ElementsAre(second));
  removeFromScene(lines_[2]);
  EXPECT_THAT(sceneEntities(), SizeIs(1));
}

TEST_F(SceneSelectionTest, FreeingTheSetsLeavesNoneBehind) {
  answer({"all", ""});
  zxSelect();
  ASSERT_GT(hxssNumSets(), 0);
  freeSelectionSets();
  EXPECT_EQ(hxssNumSets(), 0);
  EXPECT_FALSE(selectionSetExists(sceneSelection().current));
}

}  // namespace
}  // namespace zentrix::testing
