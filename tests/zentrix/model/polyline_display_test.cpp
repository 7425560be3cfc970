// Polylines in the scene: their display classes, admitted built when asked
// by identifier and left for later when admitted open.
#include <gmock/gmock.h>

#include <typeinfo>

#include "hoxa/db_polylines.h"
#include "model_fixture.h"
#include "zentrix/model/polyline_displays.h"

namespace zentrix::testing {
namespace {

using ::testing::SizeIs;

class PolylineDisplays : public ModelTest {
 protected:
  // A wide 2-D polyline with a thickness, so that render mode shades it.
  static HxDb2dPolyline* widePolyline() {
    auto* polyline = new HxDb2dPolyline();
    polyline->setThickness(2.0);
    polyline->appendVertex(new HxDb2dVertex({0, 0, 0}, 0.0, 1.0, 1.0));
    polyline->appendVertex(new HxDb2dVertex({10, 0, 0}, 0.0, 1.0, 1.0));
    polyline->appendVertex(new HxDb2dVertex({10, 10, 0}));
    return polyline;
  }

  static HxDb3dPolyline* polyline3d() {
    auto* polyline = new HxDb3dPolyline();
    polyline->appendVertex(new HxDb3dPolylineVertex({0, 0, 0}));
    polyline->appendVertex(new HxDb3dPolylineVertex({1, 2, 3}));
    return polyline;
  }
};

TEST_F(PolylineDisplays, ByIdentifierTheyAreBuiltWhenAsked) {
  struct Case {
    const char* what;
    HxDbEntity* entity;
    const std::type_info* display;
    std::size_t primitives;
  } cases[] = {
      // Two wide segments, each a quadrilateral with its four sides and top.
      {"2-D polyline", widePolyline(), &typeid(Polyline2dDisplay), 12},
      {"3-D polyline", polyline3d(), &typeid(Polyline3dDisplay), 1},
  };
  viewState().mode = kRender;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DisplayEntity* display = displayScene().addEntityById(add(c.entity), true);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(typeid(*display), *c.display);
    EXPECT_FALSE(display->isDirty(kRender));
    EXPECT_EQ(primitivesOf(*display, kRender).size(), c.primitives);
    EXPECT_TRUE(display->rebuildAllowed());
    EXPECT_FALSE(display->extents().isEmpty());
  }
  EXPECT_THAT(sceneEntities(), SizeIs(2));
  // Only the extruded polyline holds shaded faces.
  EXPECT_TRUE(sceneEntities()[0]->hasFaces());
  EXPECT_FALSE(sceneEntities()[1]->hasFaces());
}

TEST_F(PolylineDisplays, AdmittedOpenTheyWaitForTheNextPass) {
  for (HxDbEntity* made : {static_cast<HxDbEntity*>(widePolyline()), static_cast<HxDbEntity*>(polyline3d())}) {
    const HxDbObjectId id = add(made);
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
    DisplayEntity* display = displayScene().addOpenEntity(entity, true);
    entity->close();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->isDirty(kWireframe));
    EXPECT_EQ(display->listName(kWireframe), 0U);

    display->setRebuildAllowed(true);
    display->draw();
    EXPECT_FALSE(display->isDirty(kWireframe));
    EXPECT_GT(primitivesOf(*display, kWireframe).size(), 0U);
  }
}

}  // namespace
}  // namespace zentrix::testing
