// Admitting entities into the scene, and the scene-wide operations.
#include <gmock/gmock.h>

#include <typeinfo>

#include "model_fixture.h"
#include "zentrix/model/captured_displays.h"
#include "zentrix/model/curve_displays.h"
#include "zentrix/model/display_entity.h"

namespace zentrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class Scene : public ModelTest {};

TEST_F(Scene, EachKindGetsItsDisplayClassAndOtherKindsNone) {
  auto* ellipse = new HxDbEllipse();
  ellipse->set({0, 0, 0}, {0, 0, 1}, {2, 0, 0}, 0.5);
  struct Case {
    const char* what;
    HxDbEntity* entity;
    const std::type_info* display;
  } cases[] = {
      {"line", new HxDbLine({0, 0, 0}, {1, 0, 0}), &typeid(LineDisplay)},
      {"circle", new HxDbCircle({0, 0, 0}, {0, 0, 1}, 1), &typeid(CircleDisplay)},
      {"arc", new HxDbArc({0, 0, 0}, {0, 0, 1}, 1, 0, 1), &typeid(ArcDisplay)},
      {"point", new HxDbPoint({1, 1, 1}), &typeid(PointDisplay)},
      {"any other kind is captured", ellipse, &typeid(CapturedEntityDisplay)},
  };
  for (const Case& c : cases) {
    DisplayEntity* display = displayScene().addEntityById(add(c.entity), true);
    if (c.display == nullptr) {
      EXPECT_EQ(display, nullptr) << c.what;
    } else {
      ASSERT_NE(display, nullptr) << c.what;
      EXPECT_EQ(typeid(*display), *c.display) << c.what;
    }
  }
  EXPECT_THAT(sceneEntities(), SizeIs(5));
}

TEST_F(Scene, EntitiesOutsideModelSpaceOrMissingAreNotAdmitted) {
  const HxDbObjectId inPaper = add(new HxDbLine({0, 0, 0}, {1, 0, 0}), drawing().paperSpaceId());
  EXPECT_EQ(displayScene().addEntityById(inPaper, true), nullptr);
  const HxDbObjectId erased = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  change<HxDbLine>(erased, [](HxDbLine& line) { line.erase(); });
  EXPECT_EQ(displayScene().addEntityById(erased, true), nullptr);
  EXPECT_EQ(displayScene().addEntityById(HxDbObjectId::kNull, true), nullptr);
  EXPECT_THAT(sceneEntities(), IsEmpty());
  EXPECT_TRUE(displayScene().nothingVisible());
}

TEST_F(Scene, AdmittingTwiceGivesTwoAndUnbuiltEntitiesWaitDirty) {
  const HxDbObjectId id = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  DisplayEntity* first = displayScene().addEntityById(id, false);
  DisplayEntity* second = displayScene().addEntityById(id, false);
  EXPECT_THAT(sceneEntities(), ElementsAre(first, second));
  EXPECT_TRUE(first->isDirty(kWireframe));
  EXPECT_EQ(first->listName(kWireframe), 0U);
  EXPECT_TRUE(first->rebuildAllowed());
  EXPECT_EQ(first->objectId(), id);
}

TEST_F(Scene, NothingVisibleUntilAVisibleEntityIsBuilt) {
  auto* invisible = new HxDbLine({0, 0, 0}, {1, 0, 0});
  invisible->setVisibility(HxDb::kInvisible);
  displayScene().addEntityById(add(invisible), true);
  EXPECT_TRUE(displayScene().nothingVisible());
  DisplayEntity* shown = displayScene().addEntityById(add(new HxDbPoint({2, 2, 2})), true);
  EXPECT_FALSE(displayScene().nothingVisible());
  shown->setGone(true);
  EXPECT_TRUE(displayScene().nothingVisible());
}

TEST_F(Scene, MarkAllDirtyKeepsTheListsAndDeleteAllListsFreesThem) {
  DisplayEntity* line = displayScene().addEntityById(add(new HxDbLine({0, 0, 0}, {1, 0, 0})), true);
  DisplayEntity* arc = displayScene().addEntityById(add(new HxDbArc({0, 0, 0}, {0, 0, 1}, 1, 0, 2)), true);
  displayScene().markAllDirty();
  for (DisplayEntity* display : {line, arc}) {
    EXPECT_TRUE(display->isDirty(kWireframe));
    EXPECT_NE(display->listName(kWireframe), 0U);
  }
  const GLuint lineList = line->listName(kWireframe);
  const GLuint arcList = arc->listName(kWireframe);
  displayScene().deleteAllLists();
  EXPECT_THAT(recordinggl::deletedLists(), ElementsAre(lineList, arcList));
  EXPECT_THAT(sceneEntities(), SizeIs(2));
}

TEST_F(Scene, ClearTakesEveryReactorOffAndEmptiesTheScene) {
  const HxDbObjectId id = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  displayScene().addEntityById(id, true);
  displayScene().addEntityById(id, true);
  displayScene().clear();
  EXPECT_THAT(sceneEntities(), IsEmpty());
  HxDbEntity* entity = nullptr;
  ASSERT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
  EXPECT_EQ(entity->numReactors(), 0U);
  entity->close();
}

TEST_F(Scene, BlockMarkersAdmitNothingAndABlockBeginHidesUpToItsEnd) {
  // The host never puts markers into model space itself; a drawing could.
  DisplayEntity* begin = displayScene().addEntityById(add(new HxDbBlockBegin()), true);
  DisplayEntity* inside = displayScene().addEntityById(add(new HxDbLine({0, 0, 0}, {1, 0, 0})), true);
  DisplayEntity* end = displayScene().addEntityById(add(new HxDbBlockEnd()), true);
  DisplayEntity* after = displayScene().addEntityById(add(new HxDbLine({0, 0, 0}, {2, 0, 0})), true);
  EXPECT_EQ(begin, nullptr);
  EXPECT_EQ(inside, nullptr);
  EXPECT_EQ(end, nullptr);
  EXPECT_NE(after, nullptr);
}

// The identifier now names a circle: the line display is gone, a circle
// display takes its place at the tail and the circle joins the scene set.
TEST_F(Scene, AnEntityOfAnotherKindBehindTheIdentifierIsRedispatched) {
  const HxDbObjectId circle = add(new HxDbCircle({5, 5, 0}, {0, 0, 1}, 1));
  auto* line = new LineDisplay();
  line->setObjectId(circle);
  displayScene().entities().append(line);
  line->build(nullptr);
  EXPECT_TRUE(line->isGone());
  EXPECT_FALSE(line->isVisible());
  const std::vector<DisplayEntity*> entities = sceneEntities();
  ASSERT_THAT(entities, SizeIs(2));
  EXPECT_EQ(typeid(*entities[1]), typeid(CircleDisplay));
  EXPECT_EQ(entities[1]->objectId(), circle);
  EXPECT_FALSE(entities[1]->isDirty(kWireframe));
  hds_name name;
  hxdbGetHdsName(name, circle);
  EXPECT_THAT(sceneSetMembers(), ElementsAre(name[0]));
}

}  // namespace
}  // namespace zentrix::testing
