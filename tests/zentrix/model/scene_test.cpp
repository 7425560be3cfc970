// Admitting entities into the scene, and the scene-wide operations.
#include <gmock/gmock.h>

#include <cmath>
#include <typeinfo>
#include <utility>

#include "model_fixture.h"
#include "zentrix/model/captured_displays.h"
#include "zentrix/model/curve_displays.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/tess/display_origin.h"

namespace zentrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class Scene : public ModelTest {
 protected:
  // Writes both corners as 3D point header variables, so a test can give the drawing any recorded
  // extents, inverted ones included. ASSERT_EQ leaves only this helper: a refused variable fails
  // the test, but the calling test body still runs on.
  void setExtents(const HxGePoint3d& low, const HxGePoint3d& high) {
    for (const auto& [name, p] : {std::pair{"EXTMIN", low}, std::pair{"EXTMAX", high}}) {
      resbuf value{};
      value.type = RT3DPOINT;
      value.value.point[0] = p.x;
      value.value.point[1] = p.y;
      value.value.point[2] = p.z;
      ASSERT_EQ(drawing().setHeaderVar(name, &value), RTNORM) << name;
    }
  }
};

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
  // With true as the second argument the display is built on admission. The typeid of the
  // dereferenced pointer is the dynamic type and the comparison is exact, so a class derived from
  // the expected one would fail too.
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
  // The erased line keeps a non-null identifier, so a null check alone would not turn it away;
  // admission has to find out that the entity itself is gone.
  const HxDbObjectId erased = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  change<HxDbLine>(erased, [](HxDbLine& line) { line.erase(); });
  EXPECT_EQ(displayScene().addEntityById(erased, true), nullptr);
  EXPECT_EQ(displayScene().addEntityById(HxDbObjectId::kNull, true), nullptr);
  EXPECT_THAT(sceneEntities(), IsEmpty());
  EXPECT_TRUE(displayScene().nothingVisible());
}

TEST_F(Scene, AdmittingTwiceGivesTwoAndUnbuiltEntitiesWaitDirty) {
  const HxDbObjectId id = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  // Passing false admits without building: the display starts dirty and its list name is 0, which
  // OpenGL never gives to a real display list. The same identifier is not merged with an earlier
  // admission, and the displays stand in the order they were admitted.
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
  // An invisible entity may be admitted and built and still not count as something to see. The
  // point added next flips the answer, and marking it gone flips it back without a rebuild or a
  // clear.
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
  // Marking dirty only asks for a rebuild, so the old lists keep their non-zero names. Deleting
  // the lists resets the names to 0 but takes no entity out of the scene, which is why two are
  // still counted at the end.
  displayScene().markAllDirty();
  for (DisplayEntity* display : {line, arc}) {
    EXPECT_TRUE(display->isDirty(kWireframe));
    EXPECT_NE(display->listName(kWireframe), 0U);
  }
  displayScene().deleteAllLists();
  for (DisplayEntity* display : {line, arc}) EXPECT_EQ(display->listName(kWireframe), 0U);
  EXPECT_THAT(sceneEntities(), SizeIs(2));
}

TEST_F(Scene, ClearTakesEveryReactorOffAndEmptiesTheScene) {
  const HxDbObjectId id = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  displayScene().addEntityById(id, true);
  // The second admission of the same line gives the scene another display for it, so clear must
  // leave no reactor behind for either. A reactor left on the entity would point to a display that
  // is no longer in the scene.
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
  // An ordinary line that is refused only because of the call before it: admission carries the
  // open block from one call to the next, so the order of these four calls matters. The line added
  // after the end marker shows that the hidden stretch really closes.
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
  // A line display built by hand and pointed at a circle, which admission by identifier would
  // never pair up. It goes straight into the list, so the build is the first step to meet the
  // wrong kind.
  auto* line = new LineDisplay();
  line->setObjectId(circle);
  displayScene().entities().append(line);
  line->build(nullptr);
  EXPECT_TRUE(line->isGone());
  EXPECT_FALSE(line->isVisible());
  // Two entries are expected because the line display is only marked gone and stays in the list.
  // Code that walks the scene must therefore be ready to meet gone displays.
  const std::vector<DisplayEntity*> entities = sceneEntities();
  ASSERT_THAT(entities, SizeIs(2));
  const DisplayEntity& second = *entities[1];
  EXPECT_EQ(typeid(second), typeid(CircleDisplay));
  EXPECT_EQ(entities[1]->objectId(), circle);
  EXPECT_FALSE(entities[1]->isDirty(kWireframe));
  hds_name name;
  hxdbGetHdsName(name, circle);
  EXPECT_THAT(sceneSetMembers(), ElementsAre(name[0]));
}

// Lists hold their vertices relative to an origin near the drawing, found
// when the first entity enters an empty scene.
TEST_F(Scene, TheFirstEntityOfAnEmptySceneSetsTheDisplayOriginNearTheDrawing) {
  const HxGePoint3d survey(316834, 5814534, 0);
  const HxGePoint3d nearSurvey(316800, 5814500, 0);
  const struct {
    const char* what;
    HxGePoint3d low, high;  // the extents the drawing records
    HxGePoint3d lineStart;
    bool nearZero;  // the origin stays at (0, 0, 0)
  } cases[] = {
      {"survey extents, an entity in them", nearSurvey, {316900, 5814600, 0}, survey, false},
      {"extents never measured", {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}, survey, false},
      {"stale survey extents, an entity about the world origin", nearSurvey, {316900, 5814600, 0}, {3, 4, 0}, true},
      {"a drawing about the world origin", {0, 0, 0}, {420, 297, 0}, {30, 40, 0}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The origin is chosen only on entry into an empty scene, so without this clear each later row
    // would keep the origin of the row before it.
    displayScene().clear();
    recordinggl::reset();
    setExtents(c.low, c.high);
    const HxGePoint3d end = c.lineStart + HxGeVector3d(2, 1, 0);
    DisplayEntity* shown = displayScene().addEntityById(add(new HxDbLine(c.lineStart, end)), true);
    ASSERT_NE(shown, nullptr);
    const HxGePoint3d origin = displayOrigin();
    EXPECT_EQ(c.nearZero, origin.x == 0.0 && origin.y == 0.0 && origin.z == 0.0) << origin.x << "," << origin.y;
    // What OpenGL gets is small, and adding the origin back gives the point.
    const auto primitives = primitivesOf(*shown, kWireframe);
    ASSERT_THAT(primitives, SizeIs(1));
    const recordinggl::Vec3 first = primitives[0].vertices.at(0).position;
    // With the origin left at zero the survey start (316834, 5814534) would be over 5.8 million
    // units out and fail here. The rows about the world origin pass with a zero origin, at
    // distances of 5 and 50.
    EXPECT_LT(std::hypot(first.x, first.y), 1000.0);
    EXPECT_DOUBLE_EQ(first.x + origin.x, c.lineStart.x);
    EXPECT_DOUBLE_EQ(first.y + origin.y, c.lineStart.y);
  }
  displayScene().clear();
  const HxGePoint3d cleared = displayOrigin();
  EXPECT_TRUE(cleared.x == 0.0 && cleared.y == 0.0) << "an empty scene goes back to the world origin";
}

}  // namespace
}  // namespace zentrix::testing
