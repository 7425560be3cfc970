/*
 * Checks the drawing of polyface meshes, their single face records and polygon meshes against a
 * recording GL. Face records are drawn straight from an array of positions; whole meshes go into a
 * drawing database first and are then opened by id just for the draw. Expected vertices for
 * polygon meshes come from helpers that rebuild rows and connecting lines with the same grid
 * formula the mesh was filled from. Some tests damage a mesh on purpose to pin down how much of it
 * is still drawn.
 */
#include "zentrix/tess/mesh_tessellation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_meshes.h"
#include "tess_fixture.h"
#include "zentrix/geom/geom_array.h"

namespace {

using namespace zentrix;
using namespace tesstest;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::SizeIs;

void expectVertices(const recordinggl::Primitive& primitive, const std::vector<HxGePoint3d>& expected) {
  const std::vector<HxGePoint3d> vertices = positionsOf(primitive);
  ASSERT_EQ(vertices.size(), expected.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    EXPECT_TRUE(near(vertices[i], expected[i], 1e-12)) << "vertex " << i;
  }
}

// The triangles of a run of GL_TRIANGLES blocks, each with its own normal.
std::vector<Triangle> separateTriangles(const std::vector<recordinggl::Primitive>& primitives) {
  std::vector<Triangle> triangles;
  for (const auto& primitive : primitives) {
    EXPECT_EQ(primitive.mode, static_cast<GLenum>(GL_TRIANGLES));
    EXPECT_THAT(primitive.normalsIssued, SizeIs(1));
    EXPECT_THAT(primitive.vertices, SizeIs(3));
    // A malformed block has already been reported above; skipping it avoids reading vertices it
    // does not have.
    if (primitive.vertices.size() != 3) continue;
    // The normal is read from the third vertex. As one normal is issued per block, it is the one
    // in force when the triangle is completed.
    triangles.push_back({positionOf(primitive.vertices[0]), positionOf(primitive.vertices[1]),
                         positionOf(primitive.vertices[2]), vectorOf(primitive.vertices[2].normal)});
  }
  return triangles;
}

// Meshes live in a drawing: their sub-entities are found through it.
class MeshTest : public TessellationTest {
 protected:
  void SetUp() override {
    TessellationTest::SetUp();
    // Each test gets a new drawing, made after the base fixture is ready.
    drawing_ = std::make_unique<HxDbDatabase>(true);
  }

  // Appends the entity to model space and closes both objects, so that later calls can open them
  // again. Callers go on with the returned id, not with the pointer they passed in. The checks are
  // EXPECT because ASSERT cannot be used in a function that returns a value.
  HxDbObjectId add(HxDbEntity* entity) {
    HxDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(hxdbOpenObject(space, drawing_->modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    HxDbObjectId id;
    EXPECT_EQ(space->appendHxDbEntity(id, entity), Hoxa::eOk);
    entity->close();
    space->close();
    return id;
  }

  // The entity opened for read for the duration of draw.
  template <typename Mesh>
  void drawOpen(HxDbObjectId id, void (*draw)(const Mesh&)) {
    // If opening fails, the assertion returns from this helper before the null pointer is
    // dereferenced; the test itself runs on and sees an empty or old recording. Closing after the
    // draw lets the next helper open the mesh again.
    Mesh* mesh = nullptr;
    ASSERT_EQ(hxdbOpenObject(mesh, id, HxDb::kForRead), Hoxa::eOk);
    draw(*mesh);
    mesh->close();
  }

  // Erases the sub-entity at the position, so that it can no longer be opened.
  template <typename Mesh>
  void eraseSubEntity(HxDbObjectId id, int position) {
    // The position counts from 0 in the order of the mesh's iterator and must lie inside the mesh,
    // as the steps are not checked against its end. Only the id is taken from the iterator, so
    // iterator and mesh can be released before the sub-entity is opened for write. Mesh does not
    // occur in the parameters, so callers have to name it.
    Mesh* mesh = nullptr;
    ASSERT_EQ(hxdbOpenObject(mesh, id, HxDb::kForRead), Hoxa::eOk);
    HxDbObjectIterator* iterator = mesh->vertexIterator();
    for (int i = 0; i < position; ++i) iterator->step();
    const HxDbObjectId subId = iterator->objectId();
    delete iterator;
    mesh->close();
    HxDbEntity* sub = nullptr;
    ASSERT_EQ(hxdbOpenHxDbEntity(sub, subId, HxDb::kForWrite), Hoxa::eOk);
    ASSERT_EQ(sub->erase(), Hoxa::eOk);
    sub->close();
  }

  std::unique_ptr<HxDbDatabase> drawing_;
};

// ---------------------------------------------------------------- polyface

const HxGePoint3d kCorners[] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}, {1, 1, 3}};

// The positions in the form drawFaceRecord takes. Records count vertices from 1, so index 5 means
// kCorners[4], the tip, and 6 is already out of range.
GeomPointArray cornerPositions() {
  GeomPointArray positions;
  for (const HxGePoint3d& p : kCorners) positions.append(p);
  return positions;
}

// The mark for a face record with a single visible corner.
const HxGeVector3d kTick(1e-05, 1e-05, 1e-05);

using DrawFaceRecord = MeshTest;

TEST_F(DrawFaceRecord, IndicesNameTheCornersAndTheirSignsTheEdges) {
  struct Case {
    const char* name;
    std::int16_t indices[4];
    // Lines drawn in wireframe, each as its own block.
    std::vector<std::vector<HxGePoint3d>> lines;
    // The fan drawn in render mode; empty when only lines are drawn then too.
    std::vector<HxGePoint3d> fan;
  };
  const HxGePoint3d &a = kCorners[0], &b = kCorners[1], &c = kCorners[2], &d = kCorners[3];
  // A zero is dropped and its neighbours are joined; a minus sign hides the edge that starts at
  // that corner. For {1, 0, -3, 4} the corners are a, c, d: a-c is drawn, c-d is hidden by the -3,
  // and d-a closes the outline. With two corners left there is one line, not one there and one
  // back. One index outside the five vertices drops the whole record, not just that corner.
  const Case cases[] = {
      {"quadrilateral", {1, 2, 3, 4}, {{a, b}, {b, c}, {c, d}, {d, a}}, {a, b, c, d}},
      {"triangle with its closing edge hidden", {1, 2, -3, 0}, {{a, b}, {b, c}}, {a, b, c}},
      {"zeros are no corners", {0, 2, 0, -4}, {{b, d}}, {}},
      {"a zero between corners", {1, 0, -3, 4}, {{a, c}, {d, a}}, {a, c, d}},
      {"every edge hidden", {-1, -2, -3, -4}, {}, {a, b, c, d}},
      {"one visible corner: a tick", {0, 0, 3, 0}, {{c, c + kTick}}, {}},
      {"one hidden corner: nothing", {-3, 0, 0, 0}, {}, {}},
      {"two corners: a line", {2, 3, 0, 0}, {{b, c}}, {}},
      {"no corner at all", {0, 0, 0, 0}, {}, {}},
      {"a vertex the mesh does not hold", {1, 2, 9, 0}, {}, {}},
      {"a negative index past the vertices", {1, 2, 3, -6}, {}, {}},
  };
  const GeomPointArray positions = cornerPositions();
  for (const Case& item : cases) {
    SCOPED_TRACE(item.name);
    const HxDbFaceRecord face(item.indices[0], item.indices[1], item.indices[2], item.indices[3]);
    for (const RenderMode mode : {kWireframe, kHiddenLine}) {
      recordinggl::reset();
      setTessellationMode(mode);
      drawFaceRecord(face, positions);
      const auto& primitives = recordinggl::primitives();
      // Has to stop on a mismatch, since the loop below indexes item.lines by the number of
      // primitives drawn.
      ASSERT_EQ(primitives.size(), item.lines.size());
      for (std::size_t i = 0; i < primitives.size(); ++i) {
        EXPECT_EQ(primitives[i].mode, static_cast<GLenum>(GL_LINES));
        expectVertices(primitives[i], item.lines[i]);
      }
    }

    recordinggl::reset();
    clearSurfacesEmitted();
    // Signs stop mattering once a face is filled: the record with four hidden edges draws nothing
    // in wireframe but a full fan here.
    setTessellationMode(kRender);
    drawFaceRecord(face, positions);
    const auto& primitives = recordinggl::primitives();
    // An empty fan means that fewer than three corners are left or that the record is rejected.
    // Neither makes a surface, so the flag must stay down.
    if (item.fan.empty()) {
      // Ticks and lines are drawn the same in every mode.
      ASSERT_EQ(primitives.size(), item.lines.size());
      for (std::size_t i = 0; i < primitives.size(); ++i) expectVertices(primitives[i], item.lines[i]);
      EXPECT_FALSE(surfacesEmitted());
      continue;
    }
    ASSERT_THAT(primitives, SizeIs(1));
    EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    expectVertices(primitives[0], item.fan);
    ASSERT_THAT(primitives[0].normalsIssued, SizeIs(1));
    for (const Triangle& t : trianglesOf(primitives[0])) EXPECT_TRUE(agreesWithWinding(t));
    EXPECT_TRUE(surfacesEmitted());
  }
}

// Two of the three corners coincide, so the cross product is zero and has no direction. The fan is
// still drawn, and only the length of its normal is fixed here, not where it points.
TEST_F(DrawFaceRecord, ANormalThatCannotBeFormedIsStillAUnitVector) {
  setTessellationMode(kRender);
  GeomPointArray positions;
  for (const HxGePoint3d& p : {HxGePoint3d(0, 0, 0), HxGePoint3d(0, 0, 0), HxGePoint3d(1, 0, 0)}) {
    positions.append(p);
  }
  drawFaceRecord(HxDbFaceRecord(1, 2, 3, 0), positions);
  ASSERT_THAT(recordinggl::primitives(), SizeIs(1));
  ASSERT_THAT(recordinggl::primitives()[0].normalsIssued, SizeIs(1));
  EXPECT_NEAR(vectorOf(recordinggl::primitives()[0].normalsIssued[0]).length(), 1.0, 1e-12);
}

using DrawPolyfaceMesh = MeshTest;

// A unit box of six quadrilaterals, each wound counter-clockwise seen from
// outside, as a modeller writes a closed mesh.
HxDbPolyFaceMesh* box() {
  auto* mesh = new HxDbPolyFaceMesh();
  // The three low bits of i give x, y and z. For i = 5 (101) the vertex is (1, 0, 1), and the face
  // records call it 6.
  for (int i = 0; i < 8; ++i) {
    mesh->appendVertex(new HxDbPolyFaceMeshVertex({double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)}));
  }
  // Vertex k + 1 is at (k & 1, k >> 1 & 1, k >> 2 & 1).
  const std::int16_t faces[6][4] = {{1, 3, 4, 2}, {5, 6, 8, 7}, {1, 2, 6, 5},
                                    {3, 7, 8, 4}, {1, 5, 7, 3}, {2, 4, 8, 6}};
  // Face {1, 3, 4, 2} visits (0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0). Its first edges give (0,
  // 1, 0) x (1, 1, 0) = (0, 0, -1), so the bottom faces down, out of the box.
  for (const auto& f : faces) mesh->appendFaceRecord(new HxDbFaceRecord(f[0], f[1], f[2], f[3]));
  return mesh;
}

TEST_F(DrawPolyfaceMesh, TheFacesOfAClosedBoxFaceOutwards) {
  const HxDbObjectId id = add(box());
  setTessellationMode(kRender);
  drawOpen(id, &drawPolyfaceMesh);
  const auto& primitives = recordinggl::primitives();
  ASSERT_THAT(primitives, SizeIs(6));
  const HxGePoint3d middle(0.5, 0.5, 0.5);
  for (const auto& primitive : primitives) {
    EXPECT_EQ(primitive.mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
    for (const Triangle& t : trianglesOf(primitive)) {
      EXPECT_TRUE(agreesWithWinding(t));
      // Outwards: towards a viewer anywhere outside the face's side.
      EXPECT_NEAR(t.normal.dotProduct(t.centroid() - middle), 0.5, 1e-9);
    }
  }
  EXPECT_TRUE(surfacesEmitted());

  // Twelve edges, each drawn once by each of its two faces.
  recordinggl::reset();
  setTessellationMode(kWireframe);
  drawOpen(id, &drawPolyfaceMesh);
  EXPECT_THAT(recordinggl::primitives(), SizeIs(24));
}

TEST_F(DrawPolyfaceMesh, ADamagedFaceOrASubEntityThatCannotBeOpenedLeavesTheRestDrawn) {
  auto* mesh = new HxDbPolyFaceMesh();
  for (const HxGePoint3d& p : kCorners) mesh->appendVertex(new HxDbPolyFaceMeshVertex(p));
  mesh->appendFaceRecord(new HxDbFaceRecord(1, 2, 5, 0));
  mesh->appendFaceRecord(new HxDbFaceRecord(2, 3, 77, 0));   // past the last vertex
  mesh->appendFaceRecord(new HxDbFaceRecord(3, 4, 5, 0));    // erased below
  mesh->appendFaceRecord(new HxDbFaceRecord(0, -4, 1, 5));   // a zero and a hidden edge
  const HxDbObjectId id = add(mesh);
  // The five vertices come first, at positions 0 to 4, so the face records are at 5 to 8 and
  // position 7 is the third of them, {3, 4, 5, 0}.
  eraseSubEntity<HxDbPolyFaceMesh>(id, 7);

  setTessellationMode(kRender);
  drawOpen(id, &drawPolyfaceMesh);
  const auto& primitives = recordinggl::primitives();
  // Of four records one names vertex 77 and one is erased. The record after the erased one still
  // appears, so a failed open skips one face and does not end the walk.
  ASSERT_THAT(primitives, SizeIs(2));
  expectVertices(primitives[0], {kCorners[0], kCorners[1], kCorners[4]});
  // The record {0, -4, 1, 5} loses its zero and ignores the sign in render mode, leaving vertices
  // 4, 1 and 5.
  expectVertices(primitives[1], {kCorners[3], kCorners[0], kCorners[4]});
}

// ---------------------------------------------------------------- polygon

// An m x n grid at height row * row (so that no two rows are coplanar):
// vertex (r, c) at (c, r, r * r).
HxGePoint3d gridPoint(int row, int column) { return {double(column), double(row), double(row * row)}; }

// Vertices are appended row by row, so vertex (r, c) sits at position r * n + c, which the tests
// that erase one rely on. Closing in N joins the end of each row to its start; closing in M joins
// the last row to the first.
HxDbPolygonMesh* grid(int m, int n, bool closedInN = false, bool closedInM = false) {
  auto* mesh = new HxDbPolygonMesh(HxDb::kSimpleMesh, static_cast<std::int16_t>(m), static_cast<std::int16_t>(n));
  for (int r = 0; r < m; ++r) {
    for (int c = 0; c < n; ++c) mesh->appendVertex(new HxDbPolygonMeshVertex(gridPoint(r, c)));
  }
  if (closedInN) mesh->makeNClosed();
  if (closedInM) mesh->makeMClosed();
  return mesh;
}

std::vector<HxGePoint3d> rowOf(int row, int n, bool closedInN) {
  std::vector<HxGePoint3d> points;
  for (int c = 0; c < n; ++c) points.push_back(gridPoint(row, c));
  // A GL_LINE_STRIP does not close itself, so the first point is repeated: a closed row of 4 has 5
  // points.
  if (closedInN) points.push_back(gridPoint(row, 0));
  return points;
}

// Point pairs for a GL_LINES block, one line per column. The argument order counts, because the
// expected vertices are compared in sequence: (2, 1) differs from (1, 2).
std::vector<HxGePoint3d> linesBetween(int fromRow, int toRow, int n) {
  std::vector<HxGePoint3d> points;
  for (int c = 0; c < n; ++c) {
    points.push_back(gridPoint(fromRow, c));
    points.push_back(gridPoint(toRow, c));
  }
  return points;
}

using DrawPolygonMesh = MeshTest;

TEST_F(DrawPolygonMesh, AThreeByFourMeshInEveryClosure) {
  struct Case {
    bool closedInN;
    bool closedInM;
    std::size_t triangles;
  };
  // Triangles are bands * cells per band * 2. Three rows make 2 bands, or 3 when closed in M; four
  // columns make 3 cells, or 4 when closed in N. That gives 2 * 3 * 2 = 12, 2 * 4 * 2 = 16, 3 * 3
  // * 2 = 18 and 3 * 4 * 2 = 24.
  const Case cases[] = {{false, false, 12}, {true, false, 16}, {false, true, 18}, {true, true, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "closed in N " << c.closedInN << ", in M " << c.closedInM);
    // Meshes of earlier cases stay in the drawing, which does no harm because only the one with
    // this id is drawn.
    const HxDbObjectId id = add(grid(3, 4, c.closedInN, c.closedInM));

    for (const RenderMode mode : {kWireframe, kHiddenLine}) {
      recordinggl::reset();
      setTessellationMode(mode);
      drawOpen(id, &drawPolygonMesh);
      const auto& primitives = recordinggl::primitives();
      ASSERT_THAT(primitives, SizeIs(c.closedInM ? 6u : 5u));
      // Row 0; row 1 and the lines from buffer A (row 0) to B (row 1); row 2
      // and the lines from A (now row 2) to B (row 1).
      const GLenum strip = GL_LINE_STRIP, lines = GL_LINES;
      std::vector<GLenum> modes{strip, strip, lines, strip, lines};
      if (c.closedInM) modes.push_back(lines);
      EXPECT_THAT(modesOf(primitives), ElementsAreArray(modes));
      expectVertices(primitives[0], rowOf(0, 4, c.closedInN));
      expectVertices(primitives[1], rowOf(1, 4, c.closedInN));
      expectVertices(primitives[2], linesBetween(0, 1, 4));
      expectVertices(primitives[3], rowOf(2, 4, c.closedInN));
      expectVertices(primitives[4], linesBetween(2, 1, 4));
      // The closing lines start at the last row and end at the first.
      if (c.closedInM) expectVertices(primitives[5], linesBetween(2, 0, 4));
    }

    recordinggl::reset();
    clearSurfacesEmitted();
    setTessellationMode(kRender);
    drawOpen(id, &drawPolygonMesh);
    const std::vector<Triangle> triangles = separateTriangles(recordinggl::primitives());
    EXPECT_THAT(triangles, SizeIs(c.triangles));
    for (const Triangle& t : triangles) EXPECT_TRUE(agreesWithWinding(t));
    EXPECT_TRUE(surfacesEmitted());
  }
}

// Pins down the order of the corners, which decides the winding and with it the side the normal
// points to. Both triangles contain prev[0] and cur[1], so the cell is split along that diagonal.
TEST_F(DrawPolygonMesh, TheFirstBandJoinsTheSecondRowToTheFirst) {
  const HxDbObjectId id = add(grid(2, 2));
  setTessellationMode(kRender);
  drawOpen(id, &drawPolygonMesh);
  const std::vector<Triangle> triangles = separateTriangles(recordinggl::primitives());
  ASSERT_THAT(triangles, SizeIs(2));
  // cur[0], prev[0], cur[1], then cur[1], prev[0], prev[1].
  EXPECT_TRUE(near(triangles[0].a, gridPoint(1, 0)));
  EXPECT_TRUE(near(triangles[0].b, gridPoint(0, 0)));
  EXPECT_TRUE(near(triangles[0].c, gridPoint(1, 1)));
  EXPECT_TRUE(near(triangles[1].a, gridPoint(1, 1)));
  EXPECT_TRUE(near(triangles[1].b, gridPoint(0, 0)));
  EXPECT_TRUE(near(triangles[1].c, gridPoint(0, 1)));
}

TEST_F(DrawPolygonMesh, ASingleRowIsOneStripAndNeverShaded) {
  for (const bool closedInM : {false, true}) {
    SCOPED_TRACE(closedInM);
    const HxDbObjectId id = add(grid(1, 4, false, closedInM));
    recordinggl::reset();
    setTessellationMode(kRender);
    drawOpen(id, &drawPolygonMesh);
    // Triangles need two rows. Closing in M adds none, since the last row and the first are the
    // same one here.
    EXPECT_THAT(recordinggl::primitives(), IsEmpty());

    recordinggl::reset();
    setTessellationMode(kWireframe);
    drawOpen(id, &drawPolygonMesh);
    // Closing in M adds a second block in wireframe; its content is not compared, only its
    // presence.
    ASSERT_THAT(recordinggl::primitives(), SizeIs(closedInM ? 2u : 1u));
    expectVertices(recordinggl::primitives()[0], rowOf(0, 4, false));
  }
}

TEST_F(DrawPolygonMesh, ASmoothedMeshIsDrawnFromItsFitVerticesInRowsOfTheDensity) {
  // Four control points far away, then a 2 x 3 grid of fit vertices.
  auto* mesh = new HxDbPolygonMesh(HxDb::kCubicSurfaceMesh, 2, 2);
  mesh->setMSurfaceDensity(2);
  mesh->setNSurfaceDensity(3);
  for (int i = 0; i < 4; ++i) {
    // Placed far from the grid so that a control point that slipped into a row would fail the
    // vertex comparison.
    auto* control = new HxDbPolygonMeshVertex({100.0 + i, 100, 100});
    control->setVertexType(HxDb::k3dControlVertex);
    mesh->appendVertex(control);
  }
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) {
      auto* fit = new HxDbPolygonMeshVertex(gridPoint(r, c));
      fit->setVertexType(HxDb::k3dFitVertex);
      mesh->appendVertex(fit);
    }
  }
  const HxDbObjectId id = add(mesh);
  setTessellationMode(kWireframe);
  drawOpen(id, &drawPolygonMesh);
  const auto& primitives = recordinggl::primitives();
  // Two row strips and the lines between them, with nothing for the control points.
  ASSERT_THAT(primitives, SizeIs(3));
  expectVertices(primitives[0], rowOf(0, 3, false));
  expectVertices(primitives[1], rowOf(1, 3, false));
  expectVertices(primitives[2], linesBetween(0, 1, 3));
}

TEST_F(DrawPolygonMesh, AVertexThatCannotBeOpenedEndsTheWalk) {
  // Closed in M: the last completed row is still joined to the first.
  const HxDbObjectId id = add(grid(4, 3, false, true));
  // With 3 vertices to a row, position 7 is row 7 / 3 = 2, column 7 % 3 = 1.
  eraseSubEntity<HxDbPolygonMesh>(id, 7);  // the second vertex of row 2
  setTessellationMode(kWireframe);
  drawOpen(id, &drawPolygonMesh);
  const auto& primitives = recordinggl::primitives();
  // Rows 0 and 1, the lines between them and the closing lines. The vertex of row 2 already read
  // is dropped, and row 3 is not drawn although it is whole.
  ASSERT_THAT(primitives, SizeIs(4));
  expectVertices(primitives[1], rowOf(1, 3, false));
  // Closing starts from row 1, the last one completed, not from row 3.
  expectVertices(primitives[3], linesBetween(1, 0, 3));
}

TEST_F(DrawPolygonMesh, DegenerateTrianglesAtAPoleAreLeftOut) {
  // Row 0 is a single point: the triangles that would touch it twice go.
  auto* mesh = new HxDbPolygonMesh(HxDb::kSimpleMesh, 2, 3);
  for (int c = 0; c < 3; ++c) mesh->appendVertex(new HxDbPolygonMeshVertex({0, 0, 5}));
  for (int c = 0; c < 3; ++c) mesh->appendVertex(new HxDbPolygonMeshVertex(gridPoint(1, c)));
  const HxDbObjectId id = add(mesh);
  setTessellationMode(kRender);
  drawOpen(id, &drawPolygonMesh);
  const std::vector<Triangle> triangles = separateTriangles(recordinggl::primitives());
  // Two cells would give four triangles. In each cell cur[c], prev[c], cur[c + 1] has area, while
  // cur[c + 1], prev[c], prev[c + 1] holds the pole twice and goes.
  EXPECT_THAT(triangles, SizeIs(2));
  for (const Triangle& t : triangles) EXPECT_TRUE(agreesWithWinding(t));
}

}  // namespace
