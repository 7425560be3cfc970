// Polygon and polyface meshes as display entities: their classes, their
// lazy builds on the open-entity path, and what their lists hold.
#include <gmock/gmock.h>

#include <typeinfo>

#include "hoxa/db_meshes.h"
#include "model_fixture.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/mesh_displays.h"

namespace zentrix::testing {
namespace {

using ::testing::SizeIs;

// Builds a small polygon mesh and a one-triangle polyface mesh and follows both into the scene.
// Admitted by identifier, a mesh has its list at once; admitted while open, it stays dirty with no
// list until build() is called, even though the same build flag is passed. The table holds the
// primitive counts expected in each mode, and both tests run over it.
HxDbEntity* twoByTwoGrid() {
  auto* mesh = new HxDbPolygonMesh(HxDb::kSimpleMesh, 2, 2);
  for (const HxGePoint3d& p : {HxGePoint3d(0, 0, 0), HxGePoint3d(3, 0, 0), HxGePoint3d(0, 3, 1), HxGePoint3d(3, 3, 1)}) {
    mesh->appendVertex(new HxDbPolygonMeshVertex(p));
  }
  return mesh;
}

HxDbEntity* oneTriangle() {
  auto* mesh = new HxDbPolyFaceMesh();
  for (const HxGePoint3d& p : {HxGePoint3d(0, 0, 0), HxGePoint3d(3, 0, 0), HxGePoint3d(0, 3, 0)}) {
    mesh->appendVertex(new HxDbPolyFaceMeshVertex(p));
  }
  // Face records number the vertices from 1 in the order they were appended, and the 0 in fourth
  // place means there is no fourth corner. The triangle therefore gives three edges in wireframe
  // and one shaded face.
  mesh->appendFaceRecord(new HxDbFaceRecord(1, 2, 3, 0));
  return mesh;
}

struct MeshKind {
  const char* what;
  HxDbEntity* (*make)();
  const std::type_info* display;
  std::size_t wireframe;
  std::size_t render;
};

const MeshKind kMeshKinds[] = {
    {"polygon mesh", twoByTwoGrid, &typeid(PolygonMeshDisplay), 3, 2},
    {"polyface mesh", oneTriangle, &typeid(PolyFaceMeshDisplay), 3, 1},
};

class MeshDisplays : public ModelTest {};

TEST_F(MeshDisplays, AMeshAdmittedByIdentifierIsBuiltWhenAsked) {
  for (const MeshKind& kind : kMeshKinds) {
    SCOPED_TRACE(kind.what);
    for (const RenderMode mode : {kWireframe, kRender}) {
      viewState().mode = mode;
      DisplayEntity* display = displayScene().addEntityById(add(kind.make()), true);
      ASSERT_NE(display, nullptr);
      EXPECT_EQ(typeid(*display), *kind.display);
      EXPECT_FALSE(display->isDirty(mode));
      EXPECT_EQ(primitivesOf(*display, mode).size(), mode == kRender ? kind.render : kind.wireframe);
      // Comparing with the mode checks both directions: a shaded build must note faces, and a
      // wireframe build must not.
      EXPECT_EQ(display->hasFaces(), mode == kRender);
      EXPECT_DOUBLE_EQ(display->extents().maxPoint().x, 3.0);
    }
  }
}

// A mesh the host holds open (automatic adding) waits for the next pass.
TEST_F(MeshDisplays, AnOpenMeshIsNotBuiltUntilItsTurnComes) {
  viewState().mode = kRender;
  for (const MeshKind& kind : kMeshKinds) {
    SCOPED_TRACE(kind.what);
    HxDbEntity* entity = kind.make();
    const HxDbObjectId id = add(entity);
    ASSERT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
    DisplayEntity* display = displayScene().addOpenEntity(entity, true);
    // The host's hold on the mesh ends before build() runs, so the later build cannot lean on this
    // open pointer.
    entity->close();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(typeid(*display), *kind.display);
    EXPECT_TRUE(display->isDirty(kRender));
    // A list name of 0 shows that no list was even allocated, which the dirty flag alone would not
    // tell.
    EXPECT_EQ(display->listName(kRender), 0U);

    display->build(nullptr);
    EXPECT_FALSE(display->isDirty(kRender));
    EXPECT_EQ(primitivesOf(*display, kRender).size(), kind.render);
  }
}

}  // namespace
}  // namespace zentrix::testing
