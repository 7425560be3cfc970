// Building display entities into their lists and drawing them, against the
// recording GL.
#include <gmock/gmock.h>

#include <typeinfo>

#include "model_fixture.h"
#include "zentrix/model/curve_displays.h"
#include "zentrix/model/display_entity.h"

namespace zentrix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

double distance(const recordinggl::Vec3& a, const recordinggl::Vec3& b) {
  return HxGeVector3d(a.x - b.x, a.y - b.y, a.z - b.z).length();
}

// These tests look at what build() leaves in a display: its list, dirty marks, extents and flags.
class DisplayEntityBuild : public ModelTest {
 protected:
  // Passing true builds the display at once for the current mode; with false it stays dirty until
  // something builds it.
  DisplayEntity* admit(HxDbEntity* entity) { return displayScene().addEntityById(add(entity), true); }
};

TEST_F(DisplayEntityBuild, ALineIsRecordedIntoTheListOfTheCurrentModeOnly) {
  DisplayEntity* line = admit(new HxDbLine({1, 2, 0}, {5, 2, 0}));
  ASSERT_NE(line, nullptr);
  ASSERT_NE(line->listName(kWireframe), 0U);
  const auto recorded = primitivesOf(*line, kWireframe);
  ASSERT_EQ(recorded.size(), 1U);
  EXPECT_EQ(recorded[0].mode, static_cast<GLenum>(GL_LINES));
  ASSERT_EQ(recorded[0].vertices.size(), 2U);
  EXPECT_DOUBLE_EQ(recorded[0].vertices[1].position.x, 5.0);
  EXPECT_FALSE(line->isDirty(kWireframe));
  // Each mode has its own list and dirty mark. Building for wireframe leaves render dirty, with 0
  // as the name of a list that does not exist.
  EXPECT_TRUE(line->isDirty(kRender));
  EXPECT_EQ(line->listName(kRender), 0U);
  EXPECT_TRUE(line->isVisible());
  EXPECT_DOUBLE_EQ(line->extents().maxPoint().x, 5.0);
  EXPECT_TRUE(line->rebuildAllowed());
  EXPECT_THAT(recordinggl::misuse(), IsEmpty());
}

// A line whose ends coincide would leave nothing to see, so a tiny segment is recorded in its
// place.
TEST_F(DisplayEntityBuild, ALineWithoutLengthIsATick) {
  DisplayEntity* line = admit(new HxDbLine({3, 3, 3}, {3, 3, 3}));
  const auto recorded = primitivesOf(*line, kWireframe);
  ASSERT_EQ(recorded.size(), 1U);
  ASSERT_EQ(recorded[0].vertices.size(), 2U);
  // The length equals the diagonal of a cube with sides of 0.0005: the square root of 3 * 0.0005 *
  // 0.0005 is about 0.000866.
  EXPECT_NEAR(distance(recorded[0].vertices[0].position, recorded[0].vertices[1].position), 0.000866, 1e-6);
}

// Being invisible is a finished result, not a failed build: the list is empty but clean, so
// nothing keeps trying to rebuild it.
TEST_F(DisplayEntityBuild, AnInvisibleEntityGetsAnEmptyListAndNoExtents) {
  auto* circle = new HxDbCircle({0, 0, 0}, {0, 0, 1}, 2);
  circle->setVisibility(HxDb::kInvisible);
  DisplayEntity* display = admit(circle);
  EXPECT_FALSE(display->isVisible());
  EXPECT_TRUE(display->extents().isEmpty());
  EXPECT_THAT(primitivesOf(*display, kWireframe), IsEmpty());
  EXPECT_FALSE(display->isDirty(kWireframe));
  EXPECT_TRUE(displayScene().nothingVisible());
}

// In render mode the lighting of a display entity follows what its list holds.
TEST_F(DisplayEntityBuild, FacesInRenderModeFollowTheKind) {
  viewState().mode = kRender;
  struct Case {
    const char* what;
    HxDbEntity* entity;
    // Whether the list is expected to hold surfaces. A flat circle does, because it is drawn as a
    // disc; a flat arc or line does only once it has thickness.
    bool faces;
  } cases[] = {
      {"flat arc", new HxDbArc({0, 0, 0}, {0, 0, 1}, 1, 0, 1), false},
      {"arc with thickness", nullptr, true},
      {"flat circle (a disc)", new HxDbCircle({0, 0, 0}, {0, 0, 1}, 1), true},
      {"flat line", new HxDbLine({0, 0, 0}, {1, 0, 0}), false},
      {"line with thickness", nullptr, true},
  };
  auto* thickArc = new HxDbArc({0, 0, 0}, {0, 0, 1}, 1, 0, 1);
  thickArc->setThickness(2);
  // The thick entities need a call after construction, so they are filled in by position. Adding
  // or moving a row above means changing these indexes, or a null entity would be admitted.
  cases[1].entity = thickArc;
  auto* thickLine = new HxDbLine({0, 0, 0}, {1, 0, 0});
  thickLine->setThickness(2);
  cases[4].entity = thickLine;
  for (const Case& c : cases) {
    DisplayEntity* display = admit(c.entity);
    ASSERT_NE(display, nullptr) << c.what;
    EXPECT_EQ(display->hasFaces(), c.faces) << c.what;
    EXPECT_FALSE(display->isDirty(kRender)) << c.what;
  }
}

TEST_F(DisplayEntityBuild, AnArcIsTessellatedOverItsOwnAngles) {
  // A quarter arc about the origin from 0 to pi/2: its strip ends on the Y axis.
  DisplayEntity* arc = admit(new HxDbArc({0, 0, 0}, {0, 0, 1}, 10, 0, 1.5707963267948966));
  const auto recorded = primitivesOf(*arc, kWireframe);
  ASSERT_EQ(recorded.size(), 1U);
  // The end angle is pi/2 and the radius 10, so the last vertex is (10 cos, 10 sin) = (0, 10).
  const auto& last = recorded[0].vertices.back().position;
  EXPECT_NEAR(last.x, 0.0, 1e-6);
  EXPECT_NEAR(last.y, 10.0, 1e-6);
}

// build(nullptr) gets no open entity, so the display has to reach it through its identifier. That
// is also how it finds out that the entity has been erased.
TEST_F(DisplayEntityBuild, RebuildingRecordsANewListAndAnErasedEntityIsGone) {
  const HxDbObjectId id = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  DisplayEntity* line = displayScene().addEntityById(id, true);
  // Kept for comparison: a rebuild must yield a different name, not record over the old list.
  const GLuint list = line->listName(kWireframe);
  line->markAllDirty();
  line->build(nullptr);
  EXPECT_NE(line->listName(kWireframe), list) << "a frame that kept the old one sees the change";
  EXPECT_NE(line->listName(kWireframe), 0U);
  EXPECT_FALSE(line->isDirty(kWireframe));

  change<HxDbLine>(id, [](HxDbLine& entity) { entity.erase(); });
  line->markAllDirty();
  line->build(nullptr);
  EXPECT_TRUE(line->isGone());
  // No list is recorded for an erased entity, so the dirty mark stays as markAllDirty() left it.
  EXPECT_TRUE(line->isDirty(kWireframe));
}

TEST_F(DisplayEntityBuild, WithoutStorageForTheListNothingIsRecordedAndTheListStaysDirty) {
  const HxDbObjectId id = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  // Admitted without building, so the first attempt to record takes place under the refusal below.
  DisplayEntity* line = displayScene().addEntityById(id, false);
  ASSERT_NE(line, nullptr);
  for (const HxMemoryFaultScope::Mode mode : {HxMemoryFaultScope::Mode::from, HxMemoryFaultScope::Mode::nth}) {
    // Everything refused, or only the first attempt: the record itself.
    const HxMemoryFaultScope refused(mode, 1);
    // The refusal lasts for one turn of the loop, so the build after the loop has memory again. A
    // failed build must leave no list name and keep the mark, or the entity would stay missing for
    // good.
    line->build(nullptr);
    EXPECT_EQ(line->listName(kWireframe), 0U);
    EXPECT_TRUE(line->isDirty(kWireframe));
  }
  line->build(nullptr);
  EXPECT_EQ(primitivesOf(*line, kWireframe).size(), 1U) << "the next pass records it";
  EXPECT_FALSE(line->isDirty(kWireframe));
}

TEST_F(DisplayEntityBuild, DeleteListsFreesEveryModesListAndMarksItDirty) {
  DisplayEntity* line = admit(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  viewState().mode = kRender;
  // The second build adds a render list beside the wireframe one. Hidden line was never built, so
  // deleteLists() also meets a mode without a list.
  line->build(nullptr);
  const GLuint wireframe = line->listName(kWireframe);
  const GLuint render = line->listName(kRender);
  EXPECT_NE(wireframe, 0U);
  EXPECT_NE(render, 0U);
  line->deleteLists();
  for (RenderMode mode : {kWireframe, kRender, kHiddenLine}) {
    EXPECT_EQ(line->listName(mode), 0U);
    EXPECT_TRUE(line->isDirty(mode));
  }
}

class DisplayEntityDraw : public ModelTest {};

// The line takes its colour from its layer, so red must show both in the vertices drawn and in the
// colour GL is left with.
TEST_F(DisplayEntityDraw, DrawSetsTheLayerColourAndCallsTheList) {
  auto* line = new HxDbLine({0, 0, 0}, {1, 0, 0});
  line->setLayer(redLayer());
  DisplayEntity* display = displayScene().addEntityById(add(line), true);
  display->draw();
  const auto drawn = drawnPrimitives();
  ASSERT_THAT(drawn, SizeIs(1));
  EXPECT_FLOAT_EQ(drawn[0].vertices[0].color[0], 1.0F);
  EXPECT_FLOAT_EQ(drawn[0].vertices[0].color[1], 0.0F);
  const recordinggl::Color color = recordinggl::currentColor();
  EXPECT_FLOAT_EQ(color[0], 1.0F);
  EXPECT_FLOAT_EQ(color[1], 0.0F);
}

// Two separate reasons not to draw share one final check: a layer that is off, and a suspended
// view. resume() balances suspend() before the check.
TEST_F(DisplayEntityDraw, NothingIsDrawnOnALayerThatIsOffOrWhileSuspended) {
  auto* hidden = new HxDbLine({0, 0, 0}, {1, 0, 0});
  hidden->setLayer(offLayer());
  displayScene().addEntityById(add(hidden), true)->draw();
  DisplayEntity* shown = displayScene().addEntityById(add(new HxDbLine({0, 0, 0}, {1, 1, 0})), true);
  viewState().suspend();
  shown->draw();
  viewState().resume();
  EXPECT_THAT(drawnPrimitives(), IsEmpty());
}

// Drawing repairs a dirty list first if it is allowed to, and otherwise makes do with the one it
// has.
TEST_F(DisplayEntityDraw, AStaleListIsRebuiltBeforeItIsCalled) {
  const HxDbObjectId id = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  DisplayEntity* display = displayScene().addEntityById(id, false);
  ASSERT_TRUE(display->isDirty(kWireframe));
  display->draw();
  EXPECT_FALSE(display->isDirty(kWireframe));
  EXPECT_TRUE(display->rebuildAllowed());
  // A rebuild inside draw() must leave the suspend count balanced; a leftover count would stop
  // later drawing.
  EXPECT_EQ(viewState().suspendCount, 0);
  EXPECT_THAT(drawnPrimitives(), SizeIs(1));

  // Not rebuildable (the host holds the entity open): the old list is drawn.
  display->markAllDirty();
  display->setRebuildAllowed(false);
  const GLuint old = display->listName(kWireframe);
  display->draw();
  EXPECT_EQ(display->listName(kWireframe), old);
  // Drawn primitives add up over the test: one from the first draw and one from the old list
  // called again.
  EXPECT_THAT(drawnPrimitives(), SizeIs(2));
}

// The order matters: the wall turns lighting on, so the flat line drawn next must turn it off
// instead of inheriting it.
TEST_F(DisplayEntityDraw, LightingInRenderModeFollowsTheFaces) {
  viewState().mode = kRender;
  auto* wall = new HxDbLine({0, 0, 0}, {1, 0, 0});
  wall->setThickness(1);
  DisplayEntity* shaded = displayScene().addEntityById(add(wall), true);
  DisplayEntity* flat = displayScene().addEntityById(add(new HxDbLine({0, 0, 0}, {0, 1, 0})), true);
  shaded->draw();
  EXPECT_TRUE(recordinggl::enabled(GL_LIGHTING));
  flat->draw();
  EXPECT_FALSE(recordinggl::enabled(GL_LIGHTING));
}

TEST_F(DisplayEntityDraw, TheReactorComesOffTheHostEntityWhenDetached) {
  const HxDbObjectId id = add(new HxDbCircle({0, 0, 0}, {0, 0, 1}, 1));
  DisplayEntity* display = displayScene().addEntityById(id, true);
  // Counts the reactors on the host's entity, not on the display. The entity is closed before
  // returning, so it is not held open while detachReactor() runs.
  auto reactorsOf = [&] {
    HxDbEntity* entity = nullptr;
    EXPECT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
    const size_t count = entity->numReactors();
    entity->close();
    return count;
  };
  EXPECT_EQ(reactorsOf(), 1U);
  EXPECT_TRUE(display->detachReactor());
  EXPECT_EQ(reactorsOf(), 0U);
  // Detaching twice is allowed: with nothing left to remove, the call still reports success.
  EXPECT_TRUE(display->detachReactor()) << "no reactor left to take off";
}

}  // namespace
}  // namespace zentrix::testing
