// 3-D faces, solids and traces as display entities: the class each kind
// gets, and what their builds record in each mode.
#include <gmock/gmock.h>

#include <typeinfo>

#include "hoxa/db_faces.h"
#include "model_fixture.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/face_displays.h"

namespace zentrix::testing {
namespace {

using ::testing::Each;
using ::testing::Field;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Takes one table of flat entity kinds through both ways into the scene, by identifier and as an
// entity still open, and compares the display class, dirty flag and recorded primitives with the
// row's figures. The view's mode is set before an entity is admitted or built, because a build
// records the list of the mode the view has at that moment. A last case builds one face in both
// modes with its edges hidden.
class FaceDisplays : public ModelTest {};

struct FlatKind {
  const char* what;
  HxDbEntity* (*make)();
  const std::type_info* display;
  // Primitives recorded in wireframe and in render mode.
  std::size_t wireframe;
  std::size_t render;
};

// A 3-D face gives four wireframe primitives, one per edge, and a single fan when shaded. The
// solid's thickness of 1 turns it into a box, so render mode has six fans: two caps and four
// sides. Solid and trace take their last two corners crosswise, (0,2) before (2,2) for the solid,
// where the face goes round its outline.
const FlatKind kFlatKinds[] = {
    {"3-D face", []() -> HxDbEntity* { return new HxDbFace({0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}); },
     &typeid(FaceDisplay), 4, 1},
    {"solid",
     []() -> HxDbEntity* {
       auto* solid = new HxDbSolid({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {2, 2, 0});
       solid->setThickness(1);
       return solid;
     },
     &typeid(SolidDisplay), 6, 6},
    {"trace", []() -> HxDbEntity* { return new HxDbTrace({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}); },
     &typeid(TraceDisplay), 1, 1},
};

TEST_F(FaceDisplays, EachFlatKindGetsItsClassAndIsBuiltWhenAsked) {
  for (const FlatKind& kind : kFlatKinds) {
    SCOPED_TRACE(kind.what);
    for (const RenderMode mode : {kWireframe, kRender}) {
      viewState().mode = mode;
      // Every pass makes and admits a new entity, so a list recorded for the previous mode cannot
      // satisfy the check for this one.
      DisplayEntity* display = displayScene().addEntityById(add(kind.make()), true);
      ASSERT_NE(display, nullptr);
      EXPECT_EQ(typeid(*display), *kind.display);
      EXPECT_FALSE(display->isDirty(mode));
      EXPECT_TRUE(display->isVisible());
      // All three kinds reach exactly x = 2, which lets one figure serve the whole table.
      EXPECT_DOUBLE_EQ(display->extents().maxPoint().x, 2.0);
      const auto recorded = primitivesOf(*display, mode);
      EXPECT_THAT(recorded, SizeIs(mode == kRender ? kind.render : kind.wireframe));
      if (mode == kRender) {
        EXPECT_TRUE(display->hasFaces());
        EXPECT_THAT(recorded, Each(Field(&recordinggl::Primitive::mode, static_cast<GLenum>(GL_TRIANGLE_FAN))));
      }
    }
  }
}

TEST_F(FaceDisplays, AnOpenFlatEntityIsBuiltAtOnceWhenAsked) {
  viewState().mode = kRender;
  for (const FlatKind& kind : kFlatKinds) {
    SCOPED_TRACE(kind.what);
    HxDbEntity* entity = kind.make();
    const HxDbObjectId id = add(entity);
    ASSERT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
    // The entity is still open for reading here, and nothing calls build() afterwards, so the list
    // found clean below must have been recorded during this call.
    DisplayEntity* display = displayScene().addOpenEntity(entity, true);
    entity->close();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(typeid(*display), *kind.display);
    EXPECT_FALSE(display->isDirty(kRender));
    EXPECT_TRUE(display->hasFaces());
  }
}

// Only the shaded picture holds faces: the edges of a face carry no normal
// and leave lighting off.
TEST_F(FaceDisplays, AFaceWithEveryEdgeHiddenDrawsNothingButStaysShaded) {
  auto* face = new HxDbFace({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  for (std::uint16_t edge = 0; edge < 4; ++edge) face->makeEdgeInvisibleAt(edge);
  const HxDbObjectId id = add(face);
  DisplayEntity* display = displayScene().addEntityById(id, true);
  ASSERT_NE(display, nullptr);
  EXPECT_THAT(primitivesOf(*display, kWireframe), IsEmpty());
  EXPECT_TRUE(display->isVisible());
  viewState().mode = kRender;
  // No open entity is handed over, so the display has to work from the identifier it was admitted
  // with.
  display->build(nullptr);
  EXPECT_THAT(primitivesOf(*display, kRender), SizeIs(1));
  EXPECT_TRUE(display->hasFaces());
}

}  // namespace
}  // namespace zentrix::testing
