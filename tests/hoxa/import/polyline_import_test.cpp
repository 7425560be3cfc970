// What the module draws of 2-D and 3-D polylines arrives from DXF POLYLINE,
// VERTEX and SEQEND records, and survives a save to the native file and a
// read of it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_polylines.h"
#include "hoxa/host/drawing_files.h"

namespace {

std::vector<HxDbEntity*> openModelEntities(HxDbDatabase& database) {
  std::vector<HxDbEntity*> entities;
  HxDbBlockTableRecord* model = nullptr;
  if (hxdbOpenObject(model, database.modelSpaceId(), HxDb::kForRead) != Hoxa::eOk) return entities;
  HxDbBlockTableRecordIterator* it = nullptr;
  if (model->newIterator(it) == Hoxa::eOk) {
    for (; !it->done(); it->step()) {
      HxDbEntity* entity = nullptr;
      if (it->getEntity(entity, HxDb::kForRead) == Hoxa::eOk) entities.push_back(entity);
    }
    delete it;
  }
  model->close();
  return entities;
}

template <typename Vertex, typename Polyline>
std::vector<Vertex*> openVertices(const Polyline& polyline) {
  std::vector<Vertex*> vertices;
  const std::unique_ptr<HxDbObjectIterator> it(polyline.vertexIterator());
  for (it->start(); !it->done(); it->step()) {
    Vertex* vertex = nullptr;
    if (polyline.openVertex(vertex, it->objectId(), HxDb::kForRead) == Hoxa::eOk) vertices.push_back(vertex);
  }
  return vertices;
}

void closeAll(const auto& objects) {
  for (auto* object : objects) object->close();
}

TEST(PolylineImport, PolylinesKeepWhatTheyAreDrawnFrom) {
  const std::string dxf =
      "0\nSECTION\n2\nENTITIES\n"
      // A closed spline-fit 2-D polyline at elevation 3 under the -Z normal,
      // with a thickness and default widths: its frame vertex, two fit
      // vertices (one with widths and a bulge of its own) and a vertex made
      // by curve fitting.
      "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n3\n70\n5\n40\n0.5\n41\n1.5\n39\n2\n210\n0\n220\n0\n230\n-1\n"
      "0\nVERTEX\n8\n0\n10\n1\n20\n2\n30\n3\n70\n16\n"
      "0\nVERTEX\n8\n0\n10\n3\n20\n4\n30\n3\n70\n8\n40\n0.1\n41\n0.2\n42\n0.25\n"
      "0\nVERTEX\n8\n0\n10\n5\n20\n6\n30\n3\n70\n8\n"
      "0\nVERTEX\n8\n0\n10\n7\n20\n8\n30\n3\n70\n1\n"
      "0\nSEQEND\n8\n0\n"
      // A spline-fit 3-D polyline: a frame vertex and a fit vertex.
      "0\nPOLYLINE\n8\n0\n66\n1\n10\n0\n20\n0\n30\n0\n70\n12\n"
      "0\nVERTEX\n8\n0\n10\n1\n20\n2\n30\n3\n70\n48\n"
      "0\nVERTEX\n8\n0\n10\n4\n20\n5\n30\n6\n70\n40\n"
      "0\nSEQEND\n8\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto imported = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, nullptr, &error);
  ASSERT_TRUE(imported) << error;
  const std::string saved = ::testing::TempDir() + "polylines.hxd";
  ASSERT_TRUE(hxfileSaveDrawing(imported.get(), saved.c_str(), &error)) << error;
  auto reread = hxfileReadDrawing(saved.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(reread) << error;
  std::remove(saved.c_str());

  for (HxDbDatabase* database : {imported.get(), reread.get()}) {
    SCOPED_TRACE(database == imported.get() ? "imported" : "read again");
    const std::vector<HxDbEntity*> entities = openModelEntities(*database);
    ASSERT_EQ(entities.size(), 2u);

    const auto* flat = HxDb2dPolyline::cast(entities[0]);
    ASSERT_NE(flat, nullptr);
    EXPECT_TRUE(flat->isClosed());
    EXPECT_DOUBLE_EQ(flat->thickness(), 2.0);
    EXPECT_DOUBLE_EQ(flat->elevation(), 3.0);
    EXPECT_DOUBLE_EQ(flat->normal().z, -1.0);
    EXPECT_DOUBLE_EQ(flat->defaultStartWidth(), 0.5);
    EXPECT_DOUBLE_EQ(flat->defaultEndWidth(), 1.5);
    const auto vertices = openVertices<HxDb2dVertex>(*flat);
    ASSERT_EQ(vertices.size(), 4u);
    const HxDb::Vertex2dType types[] = {HxDb::k2dSplineCtlVertex, HxDb::k2dSplineFitVertex,
                                        HxDb::k2dSplineFitVertex, HxDb::k2dCurveFitVertex};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(vertices[i]->vertexType(), types[i]) << i;
    // Widths a vertex does not state are the polyline's defaults.
    EXPECT_DOUBLE_EQ(vertices[0]->startWidth(), 0.5);
    EXPECT_DOUBLE_EQ(vertices[0]->endWidth(), 1.5);
    EXPECT_DOUBLE_EQ(vertices[1]->startWidth(), 0.1);
    EXPECT_DOUBLE_EQ(vertices[1]->endWidth(), 0.2);
    EXPECT_DOUBLE_EQ(vertices[1]->bulge(), 0.25);
    EXPECT_DOUBLE_EQ(vertices[2]->bulge(), 0.0);
    // Object coordinates in the vertex, world coordinates from the polyline:
    // under -Z the object X axis is world -X.
    const HxGePoint3d object = vertices[1]->position();
    EXPECT_DOUBLE_EQ(object.x, 3.0);
    EXPECT_DOUBLE_EQ(object.y, 4.0);
    const HxGePoint3d world = flat->vertexPosition(*vertices[1]);
    EXPECT_NEAR(world.x, -3.0, 1e-12);
    EXPECT_NEAR(world.y, 4.0, 1e-12);
    EXPECT_NEAR(world.z, -3.0, 1e-12);
    closeAll(vertices);

    const auto* spatial = HxDb3dPolyline::cast(entities[1]);
    ASSERT_NE(spatial, nullptr);
    EXPECT_FALSE(spatial->isClosed());
    const auto points = openVertices<HxDb3dPolylineVertex>(*spatial);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->vertexType(), HxDb::k3dControlVertex);
    EXPECT_EQ(points[1]->vertexType(), HxDb::k3dFitVertex);
    EXPECT_DOUBLE_EQ(points[1]->position().z, 6.0);
    closeAll(points);
    closeAll(entities);
  }
}

}  // namespace
