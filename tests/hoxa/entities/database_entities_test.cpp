/*
 * Tests entities that work through a database: block references, polylines and meshes with
 * vertices of their own, layers and viewports. The fixture's helpers store blocks and entities and
 * answer object ids; a test draws an id into a RecordingContext and compares the logged callbacks
 * or points with values worked out by hand. Objects are closed after each step, so a test that
 * needs one again opens it by id and closes it before it ends. A few tests build an entity on the
 * stack instead, where no ownership by the database is involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_layer_table.h"
#include "recording_context.h"

namespace {

using entitytest::RecordingContext;

class DatabaseEntities : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so block names, layers and entities of one test
  // never reach another.
  HxDbDatabase db;

  // Hands a heap-allocated entity to the block record and closes both, entity first. Properties
  // are set before this call; afterwards the entity is reached through the returned id, opened in
  // the mode the test needs.
  HxDbObjectId append(HxDbObjectId spaceId, HxDbEntity* entity) {
    HxDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(hxdbOpenObject(space, spaceId, HxDb::kForWrite), Hoxa::eOk);
    HxDbObjectId id;
    EXPECT_EQ(space->appendHxDbEntity(id, entity), Hoxa::eOk);
    entity->close();
    space->close();
    return id;
  }
  // The record gets its name before it is added to the table. The origin is the point of the
  // block's own coordinates that lands on a reference's position, so an entity at (2, 0, 0) in a
  // block with origin (1, 0, 0) is placed 1 unit from the insertion point.
  HxDbObjectId newBlock(const char* name, const HxGePoint3d& origin) {
    HxDbBlockTable* table = nullptr;
    EXPECT_EQ(db.getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
    auto* block = new HxDbBlockTableRecord();
    block->setName(name);
    block->setOrigin(origin);
    HxDbObjectId id;
    EXPECT_EQ(table->add(id, block), Hoxa::eOk);
    block->close();
    table->close();
    return id;
  }
  // Answers the callbacks logged while the entity draws itself. The drawing kind chooses between
  // wireframe and shaded output; points, when given, receives the coordinates in the order the
  // context collected them.
  std::vector<std::string> draw(HxDbObjectId id, int kind = HxGi::kWireframeDrawing,
                                std::vector<HxGePoint3d>* points = nullptr) {
    HxDbEntity* entity = nullptr;
    EXPECT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
    RecordingContext context(kind);
    entity->worldDraw(&context);
    entity->close();
    if (points != nullptr) *points = context.points();
    return context.log;
  }
};

TEST_F(DatabaseEntities, NestedBlockReferencesPlaceTheInnerEntities) {
  // Inner block: a point at (1, 0, 0) of a block whose origin is (1, 0, 0).
  HxDbObjectId inner = newBlock("INNER", {1, 0, 0});
  append(inner, new HxDbPoint({2, 0, 0}));
  // Outer block: the inner one at (0, 5, 0), turned a quarter turn.
  HxDbObjectId outer = newBlock("OUTER", {0, 0, 0});
  auto* nested = new HxDbBlockReference({0, 5, 0}, inner);
  nested->setRotation(M_PI / 2);
  nested->setColorIndex(3);
  append(outer, nested);
  // In model space the outer block at (10, 0, 0), scaled by 2.
  auto* top = new HxDbBlockReference({10, 0, 0}, outer);
  // The scale is set on the outer reference, so it also stretches the inner reference's offset:
  // the 5 units up become 10 before the move to (10, 0, 0).
  top->setScaleFactors({2, 2, 2});
  HxDbObjectId topId = append(db.modelSpaceId(), top);

  std::vector<HxGePoint3d> points;
  const std::vector<std::string> log = draw(topId, HxGi::kWireframeDrawing, &points);
  // The point sits 1 unit from the inner origin: turned to (0, 1), moved to
  // (0, 6), scaled to (0, 12), moved to (10, 12).
  ASSERT_FALSE(points.empty());
  EXPECT_NEAR(points[0].x, 10, 1e-9);
  EXPECT_NEAR(points[0].y, 12, 1e-9);
  // The colour was set on the nested reference and not on the point, and it must be logged before
  // anything else.
  EXPECT_EQ(log.front(), "color 3");

  HxDbBlockReference* opened = nullptr;
  ASSERT_EQ(hxdbOpenObject(opened, topId, HxDb::kForRead), Hoxa::eOk);
  // The outer block has its origin at zero and no rotation, so the matrix is plain scale and move:
  // 2 on the diagonal and the insertion x of 10 in the last column.
  const HxGeMatrix3d m = opened->blockTransform();
  EXPECT_EQ(m.m[0][0], 2);
  EXPECT_EQ(m.m[0][3], 10);
  HxDbExtents extents;
  ASSERT_EQ(opened->getGeomExtents(extents), Hoxa::eOk);
  // The sole entity inside is a point, so the extents shrink to it and the minimum has the same y
  // of 12 as the drawn point.
  EXPECT_NEAR(extents.minPoint().y, 12, 1e-9);
  opened->close();
}

TEST_F(DatabaseEntities, ABlockThatReferencesItselfIsDrawnAndMeasuredOnce) {
  // Twice inside itself: followed to the nesting limit that would be 2^32
  // copies of the line.
  HxDbObjectId loop = newBlock("LOOP", {0, 0, 0});
  append(loop, new HxDbLine({0, 0, 0}, {1, 0, 0}));
  append(loop, new HxDbBlockReference({5, 0, 0}, loop));
  append(loop, new HxDbBlockReference({0, 5, 0}, loop));
  HxDbObjectId top = append(db.modelSpaceId(), new HxDbBlockReference({0, 0, 0}, loop));
  std::vector<HxGePoint3d> points;
  draw(top, HxGi::kWireframeDrawing, &points);
  // The two points are the ends of the single line. Had one inner reference been followed even
  // once, there would be at least four.
  EXPECT_EQ(points.size(), 2u);
  HxDbBlockReference* opened = nullptr;
  ASSERT_EQ(hxdbOpenObject(opened, top, HxDb::kForRead), Hoxa::eOk);
  HxDbExtents extents;
  ASSERT_EQ(opened->getGeomExtents(extents), Hoxa::eOk);
  // Measuring must stop at the same place as drawing: the copy at (5, 0, 0) would push the maximum
  // x from 1 to 6.
  EXPECT_NEAR(extents.maxPoint().x, 1, 1e-9);
  opened->close();
}

TEST_F(DatabaseEntities, BlockTransformFollowsTheNormalsObjectCoordinates) {
  HxDbBlockReference reference({0, 0, 0}, db.modelSpaceId());
  // A normal along world X: its OCS X axis is world Y (Z × N), Y is world Z.
  reference.setNormal({1, 0, 0});
  const HxGeMatrix3d m = reference.blockTransform();
  const HxGePoint3d p = m * HxGePoint3d(1, 0, 0);
  EXPECT_NEAR(p.y, 1, 1e-12);
  const HxGePoint3d q = m * HxGePoint3d(0, 1, 0);
  EXPECT_NEAR(q.z, 1, 1e-12);
  HxDbBlockReference rebuilt;
  // The rotation is multiplied on the right, so it acts in the block's own coordinates before the
  // normal's axes are applied. Taking the matrix apart must therefore give back 0.5 as the
  // rotation and world X as the normal, not a mixture of both.
  ASSERT_EQ(rebuilt.setBlockTransform(m * HxGeMatrix3d::rotation(0.5, {0, 0, 1})), Hoxa::eOk);
  EXPECT_NEAR(rebuilt.rotation(), 0.5, 1e-12);
  EXPECT_NEAR(rebuilt.normal().x, 1, 1e-12);
}

TEST_F(DatabaseEntities, PolylineVerticesAreTheirOwnEntities) {
  auto* polyline = new HxDb2dPolyline();
  polyline->setElevation(2);
  auto* control = new HxDb2dVertex({5, 5, 0});
  control->setVertexType(HxDb::k2dSplineCtlVertex);
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 gives 4 * atan(1) = 3.1416, a
  // half circle to the next vertex that is drawn.
  polyline->appendVertex(new HxDb2dVertex({0, 0, 0}, 1.0));
  polyline->appendVertex(control);
  polyline->appendVertex(new HxDb2dVertex({2, 0, 0}));
  HxDbObjectId id = append(db.modelSpaceId(), polyline);

  HxDb2dPolyline* opened = nullptr;
  ASSERT_EQ(hxdbOpenObject(opened, id, HxDb::kForRead), Hoxa::eOk);
  // The caller owns the iterator and deletes it below. It yields ids, so each vertex is opened
  // through the polyline and closed before the next step.
  HxDbObjectIterator* iterator = opened->vertexIterator();
  std::vector<int> types;
  for (iterator->start(); !iterator->done(); iterator->step()) {
    HxDb2dVertex* vertex = nullptr;
    ASSERT_EQ(opened->openVertex(vertex, iterator->objectId(), HxDb::kForRead), Hoxa::eOk);
    EXPECT_EQ(vertex->ownerId(), id);
    EXPECT_EQ(vertex->position().z, 2);  // the polyline's elevation
    types.push_back(vertex->vertexType());
    vertex->close();
  }
  delete iterator;
  // The iterator reports the spline control vertex along with the others, although drawing skips
  // it.
  EXPECT_EQ(types, (std::vector<int>{0, 1, 0}));
  EXPECT_FALSE(opened->sequenceEndId().isNull());
  opened->close();
  // The control vertex is left out: one half circle from (0,0) to (2,0).
  EXPECT_EQ(draw(id), (std::vector<std::string>{"arc r=1 sweep=3.1416 (1 0 2)"}));
}

TEST_F(DatabaseEntities, PolygonMeshRowsAndPolyfaceShell) {
  auto* grid = new HxDbPolygonMesh(HxDb::kSimpleMesh, 2, 3);
  // Vertices go in row by row: the outer loop runs over the 2 of the constructor's sizes, the
  // inner one over the 3. Swapping the loops would connect the wrong neighbours.
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 3; ++c) grid->appendVertex(new HxDbPolygonMeshVertex({double(c), double(r), 0}));
  }
  HxDbObjectId gridId = append(db.modelSpaceId(), grid);
  // Two rows and three columns as polylines; shaded, one shell of two quads.
  EXPECT_EQ(draw(gridId).size(), 5u);
  // Six vertices, and a face list of ten numbers: two quads, each stored as its corner count 4
  // followed by four indices.
  EXPECT_EQ(draw(gridId, HxGi::kShadedDrawing), (std::vector<std::string>{"shell 6 10"}));

  auto* faces = new HxDbPolyFaceMesh();
  for (const HxGePoint3d& p : {HxGePoint3d(0, 0, 0), HxGePoint3d(1, 0, 0), HxGePoint3d(1, 1, 0)}) {
    faces->appendVertex(new HxDbPolyFaceMeshVertex(p));
  }
  // Face records count vertices from 1. A negative number hides the edge that starts at that
  // corner, here the one from 2 to 3, and the 0 leaves the fourth corner unused, which makes a
  // triangle.
  faces->appendFaceRecord(new HxDbFaceRecord(1, -2, 3, 0));
  HxDbObjectId facesId = append(db.modelSpaceId(), faces);
  // The edge from corner 2 is invisible.
  EXPECT_EQ(draw(facesId), (std::vector<std::string>{"polyline 2 (0 0 0) (1 0 0)", "polyline 2 (1 1 0) (0 0 0)"}));
}

TEST_F(DatabaseEntities, LayersFreezeAndTurnOffAndFrozenBlockContentsAreNotDrawn) {
  HxDbLayerTable* table = nullptr;
  ASSERT_EQ(db.getLayerTable(table, HxDb::kForWrite), Hoxa::eOk);
  auto* hidden = new HxDbLayerTableRecord();
  hidden->setName("HIDDEN");
  HxDbObjectId hiddenId;
  ASSERT_EQ(table->add(hiddenId, hidden), Hoxa::eOk);
  // Both flags are set after the record was added, while it is still open for writing; the test
  // reads them back later through a fresh open.
  hidden->setIsFrozen(true);
  hidden->setIsOff(true);
  hidden->close();
  table->close();

  HxDbObjectId block = newBlock("B", {0, 0, 0});
  auto* line = new HxDbLine({0, 0, 0}, {1, 0, 0});
  ASSERT_EQ(line->setLayer(hiddenId), Hoxa::eOk);
  append(block, line);
  append(block, new HxDbCircle({0, 0, 0}, {0, 0, 1}, 1));
  // The reference itself stays off the frozen layer. Only the line inside the block is on it, so
  // this checks that layers are tested per entity within a block.
  HxDbObjectId reference = append(db.modelSpaceId(), new HxDbBlockReference({0, 0, 0}, block));

  HxDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(hxdbOpenObject(layer, hiddenId, HxDb::kForRead), Hoxa::eOk);
  EXPECT_TRUE(layer->isFrozen());
  EXPECT_TRUE(layer->isOff());
  layer->close();
  const std::vector<std::string> log = draw(reference);
  // Entries are counted by their first word, so other callbacks in the log, such as colours, do
  // not matter. The circle proves that the block was drawn at all.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("circle", 0) == 0; }), 1);
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& s) { return s.rfind("polyline", 0) == 0; }), 0);
}

TEST_F(DatabaseEntities, ViewportKeepsFrozenLayerNamesUnderItsApplication) {
  auto* viewport = new HxDbViewport();
  viewport->setNumber(2);
  HxDbObjectId id = append(db.paperSpaceId(), viewport);
  HxDbObjectId zero;
  HxDbLayerTable* table = nullptr;
  ASSERT_EQ(db.getLayerTable(table, HxDb::kForRead), Hoxa::eOk);
  table->getAt("0", zero);
  table->close();

  HxDbViewport* opened = nullptr;
  ASSERT_EQ(hxdbOpenObject(opened, id, HxDb::kForWrite), Hoxa::eOk);
  ASSERT_EQ(opened->freezeLayerInViewport(zero), Hoxa::eOk);
  EXPECT_TRUE(opened->isLayerFrozenInViewport(zero));
  // The frozen layer is kept as extended data. The first link of the chain is stepped over; the
  // second has group code 1003, the DXF code for a layer name, and holds the name as text rather
  // than an id.
  resbuf* data = opened->xData("HOXA");
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->next, nullptr);
  EXPECT_EQ(data->next->type, 1003);
  EXPECT_STREQ(data->next->value.text, "0");
  // The chain belongs to the caller and is released here, after the last look at its strings.
  hds_relrb(data);
  ASSERT_EQ(opened->thawLayerInViewport(zero), Hoxa::eOk);
  EXPECT_FALSE(opened->isLayerFrozenInViewport(zero));
  opened->close();
}

TEST_F(DatabaseEntities, LightWeightPolylineDrawsWideSegmentsFilled) {
  HxDbPolyline polyline;
  polyline.addVertexAt(0, {0, 0}, 0, 1, 1);
  polyline.addVertexAt(1, {4, 0});
  polyline.addVertexAt(2, {4, 3});
  // With three vertices present, index 9 is out of range. The call is refused, and the log below
  // shows that the polyline still has its two segments.
  EXPECT_EQ(polyline.addVertexAt(9, {1, 1}), Hoxa::eInvalidInput);
  RecordingContext context;
  polyline.worldDraw(&context);
  // The first segment is 1 wide, so its band reaches 0.5 to either side of y = 0, between the
  // switch to filled and back. The second has no width and is drawn as a plain line.
  EXPECT_EQ(context.log,
            (std::vector<std::string>{"fill 1", "polygon 4 (0 0.5 0) (4 0.5 0) (4 -0.5 0) (0 -0.5 0)", "fill 2",
                                      "polyline 2 (4 0 0) (4 3 0)"}));
  HxDbExtents extents;
  polyline.getGeomExtents(extents);
  // The extents include the width: the vertices alone would give a minimum y of 0.
  EXPECT_EQ(extents.minPoint().y, -0.5);
}

}  // namespace
