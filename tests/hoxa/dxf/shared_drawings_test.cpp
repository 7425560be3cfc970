// The real drawings in the shared folder: entity counts per space against the
// reference reader's, and spot checks of values that the module depends on.
#include <cmath>
#include <string_view>

#include "dxf_test_support.h"

namespace dxftest {
namespace {

// One drawing and its expected counts, in the exact form kindCounts builds: kinds in sorted order
// with single blanks between them. The comparison is on whole strings, so a row in another order
// fails even with the right numbers. An empty string means that the space holds no entities.
struct ReferenceCounts {
  const char* file;
  const char* modelSpace;
  const char* paperSpace;
  const char* blocks;  // block definitions other than layouts
};

// Printed by tests/fixtures/dxf/count_entities.py (python3-ezdxf 0.18.1).
const ReferenceCounts kReferenceCounts[] = {
    {"assimp__PinkEggFromLW.dxf", "3DFACE:288", "", ""},
    {"assimp__issue_2229.dxf", "POLYLINE:4", "VIEWPORT:1", ""},
    {"dxf-parser__api-cw750-details.dxf", "3DSOLID:3 ARC:61 CIRCLE:39 DIMENSION:293 HATCH:65 INSERT:130 LEADER:11 LINE:537 LWPOLYLINE:146 MTEXT:29 MULTILEADER:58", "INSERT:12 LINE:3 LWPOLYLINE:1 MTEXT:1 MULTILEADER:3 TEXT:5 VIEWPORT:12", "ARC:14 ATTDEF:47 CIRCLE:1 HATCH:22 INSERT:496 LINE:1207 LWPOLYLINE:27 MTEXT:293 MULTILEADER:1 POINT:846 SOLID:42 TEXT:95"},
    {"dxf-parser__polylines.dxf", "POLYLINE:12", "", ""},
    {"ezdxf__3_us_main.dxf", "LINE:10052 TEXT:1", "", ""},
    {"ezdxf__3dface.dxf", "3DFACE:44 LWPOLYLINE:5 MTEXT:16 TEXT:6", "", "3DFACE:2 LWPOLYLINE:1"},
    {"ezdxf__ASCII_R12.dxf", "INSERT:1 LINE:2", "", "TEXT:1"},  // recover mode (DXFValueError)
    {"ezdxf__POLI-ALL210_12.dxf", "3DFACE:1 POLYLINE:30", "", ""},
    {"ezdxf__colors.dxf", "CIRCLE:6 INSERT:4 LWPOLYLINE:4 MTEXT:14", "", "CIRCLE:4 LWPOLYLINE:9 MTEXT:4"},
    {"ezdxf__dimension_in_nested_blocks.dxf", "INSERT:4", "", "DIMENSION:1 INSERT:3 LINE:9 LWPOLYLINE:3 MTEXT:3 POINT:9 SOLID:6 TEXT:3"},
    {"ezdxf__hatches_2.dxf", "ARC:1 ELLIPSE:1 HATCH:2 LWPOLYLINE:4 MTEXT:2 SPLINE:1", "", ""},
    {"ezdxf__text_negative_extrusion.dxf", "ATTDEF:4 INSERT:1 LINE:47 LWPOLYLINE:78 MTEXT:30 TEXT:62", "VIEWPORT:4", "ATTDEF:4 LWPOLYLINE:1"},
    {"ezdxf__uncommon.dxf", "3DSOLID:1 ARC:1 ARC_DIMENSION:1 CIRCLE:1 DIMENSION:13 INSERT:1 LARGE_RADIAL_DIMENSION:2 LINE:19 LWPOLYLINE:6 MESH:1 MTEXT:19 MULTILEADER:2 POINT:6 POLYLINE:2 RAY:3 SOLID:1 SPLINE:1 XLINE:2", "VIEWPORT:2", "3DSOLID:1 ARC:13 ATTDEF:1 LINE:74 LWPOLYLINE:3 MTEXT:28 POINT:88 SOLID:34"},
    {"ezdxf__viewport_frozen_layers.dxf", "TEXT:4", "TEXT:3 VIEWPORT:4", ""},
    {"gdal__3d.dxf", "3DSOLID:1 CIRCLE:1 INSERT:2 POLYLINE:1", "", "3DSOLID:1 INSERT:1"},
    {"gdal__additional-entities.dxf", "HATCH:2 HELIX:1 INSERT:1 MLINE:3 SPLINE:1 TRACE:1", "", "ATTDEF:1 LWPOLYLINE:1"},
    {"gdal__assorted.dxf", "ARC:1 ELLIPSE:2 INSERT:1 LINE:1 MTEXT:1 POINT:1", "LINE:1", "LINE:5 MTEXT:2"},  // recover mode (DXFStructureError)
    {"gdal__byblock-bylayer.dxf", "CIRCLE:1 DIMENSION:1 INSERT:3", "INSERT:1", "INSERT:3 LINE:8 LWPOLYLINE:2 MTEXT:1 POINT:3 SOLID:2"},
    {"gdal__ocs2wcs2.dxf", "3DFACE:4 ARC:4 CIRCLE:4 ELLIPSE:4 HATCH:4 LINE:20 LWPOLYLINE:4 POINT:4 POLYLINE:4 SOLID:4 SPLINE:8 TEXT:4", "VIEWPORT:2", ""},
    {"gdal__polyline_smooth.dxf", "POLYLINE:1", "", ""},
    {"netdxf__sample.dxf", "3DFACE:1 ACAD_TABLE:1 ARC:2 ARC_DIMENSION:1 CIRCLE:3 DIMENSION:8 ELLIPSE:1 HATCH:3 IMAGE:1 INSERT:1 LEADER:1 LINE:16 LWPOLYLINE:1 MESH:1 MLINE:2 MTEXT:2 PDFUNDERLAY:1 POINT:1 POLYLINE:5 RAY:1 SHAPE:1 SOLID:1 SPLINE:1 TEXT:1 WIPEOUT:1 XLINE:1", "VIEWPORT:2", "ARC:10 ATTDEF:1 CIRCLE:2 INSERT:4 LINE:50 LWPOLYLINE:1 MTEXT:21 POINT:44 SOLID:17"},
    {"npm-dxf__Ceco.NET-Architecture-Tm-53.dxf", "ARC:9 CIRCLE:18 DIMENSION:6 HATCH:4 INSERT:29 LINE:628 LWPOLYLINE:1 MTEXT:12 POINT:4", "", "ARC:5 HATCH:2 INSERT:11 LINE:1730 LWPOLYLINE:1 MTEXT:6 POINT:17"},
    {"npm-dxf__floorplan.dxf", "ARC:20 CIRCLE:9 DIMENSION:63 HATCH:13 INSERT:10 LEADER:6 LINE:624 LWPOLYLINE:124 MTEXT:9 TEXT:89", "VIEWPORT:3", "ARC:60 ATTDEF:2 CIRCLE:23 DIMENSION:63 HATCH:13 INSERT:275 LEADER:6 LINE:1365 LWPOLYLINE:278 MTEXT:135 POINT:378 TEXT:80"},
    {"npm-dxf__issue42.dxf", "ARC:6 CIRCLE:7 DIMENSION:13 INSERT:1 LINE:10 POLYLINE:1", "", "CIRCLE:1 INSERT:4 LINE:3"},
    {"npm-dxf__polyfacemesh.dxf", "POLYLINE:2", "", ""},
    {"npm-dxf__supported_entities.dxf", "INSERT:13 LINE:13 LWPOLYLINE:13 MTEXT:13", "", "ARC:2 CIRCLE:1 ELLIPSE:3 INSERT:2 LINE:8 LWPOLYLINE:1 MTEXT:3 SPLINE:6"},
    {"three-dxf__demo.dxf", "ARC:1 CIRCLE:1 INSERT:3 LINE:1 LWPOLYLINE:1 MTEXT:9 POINT:3 SOLID:7 SPLINE:5 TEXT:9", "", "CIRCLE:1 LINE:4 TEXT:1"},
};

// Where this reader deliberately disagrees with the reference reader.
struct KnownDifference {
  // Has to equal a file name in kReferenceCounts; an entry that matches no row there is never
  // used.
  const char* file;
  // Replaces the whole expected string for model space, not just the kinds that differ, so the
  // agreeing counts are repeated here. Paper space and blocks have no such override and must match
  // the reference.
  const char* modelSpace;
  const char* why;
};
const KnownDifference kKnownDifferences[] = {
    {"gdal__assorted.dxf", "ARC:1 DIMENSION:3 ELLIPSE:2 INSERT:1 LINE:1 POINT:1",
     "the MTEXT with colour '256QSW' is skipped as a bad number; the three DIMENSIONs without a "
     "block name are kept (the reference's recover mode drops them)"},
};

// Count strings for one drawing, split the same way as the columns of ReferenceCounts.
struct SpaceCounts {
  std::string model, paper, blocks;
};

// Gathers pointers into the drawing, without copying entities, and turns them into counts once all
// sources have been visited.
SpaceCounts countBySpace(const Drawing& drawing) {
  std::vector<const Entity*> model, paper, blocks;
  for (const Entity& entity : drawing.modelSpace) model.push_back(&entity);
  for (const Entity& entity : drawing.paperSpace) paper.push_back(&entity);
  for (const Block& block : drawing.blocks) {
    // A layout's contents can also sit in a block definition. Those entities are added to the
    // count of their space, and only ordinary blocks go to the third list, as the reference counts
    // do.
    auto& target = block.modelSpace() ? model : block.paperSpace() ? paper : blocks;
    for (const Entity& entity : block.entities) target.push_back(&entity);
  }
  return {kindCounts(model), kindCounts(paper), kindCounts(blocks)};
}

TEST(DxfSharedDrawings, EntityCountsAgreeWithTheReferenceReader) {
  for (const ReferenceCounts& reference : kReferenceCounts) {
    SCOPED_TRACE(reference.file);
    // ZX_SHARED_DIR has to be a string literal: the compiler joins it to "/dxf/" before the
    // std::string is appended.
    ReadResult result = readDxfFile(ZX_SHARED_DIR "/dxf/" + std::string(reference.file));
    // A file that cannot be read ends the whole test, so the rows after it are not compared. The
    // count checks below use EXPECT, so a mismatch there lets the remaining files run.
    ASSERT_TRUE(result.ok) << result.message;
    SpaceCounts counts = countBySpace(result.drawing);
    std::string expectedModel = reference.modelSpace;
    for (const KnownDifference& difference : kKnownDifferences) {
      // Both names are char pointers; the string_view makes this compare their characters and not
      // their addresses.
      if (std::string_view(difference.file) != reference.file) continue;
      // Compares the two tables, not the reader's output. If regenerated reference counts come to
      // equal the override, this fails and shows that the entry can go.
      EXPECT_NE(expectedModel, difference.modelSpace) << "no longer a difference: " << difference.why;
      expectedModel = difference.modelSpace;
    }
    EXPECT_EQ(counts.model, expectedModel);
    EXPECT_EQ(counts.paper, reference.paperSpace);
    EXPECT_EQ(counts.blocks, reference.blocks);
  }
}

TEST(DxfSharedDrawings, BadColourSkipsOnlyThatEntity) {
  ReadResult result = readDxfFile(ZX_SHARED_DIR "/dxf/gdal__assorted.dxf");
  ASSERT_TRUE(result.ok) << result.message;
  // The message must name the line, the value, the group and the consequence. The drawing as a
  // whole still reads as ok, and the count table above expects its other entities while the MTEXT
  // is absent.
  EXPECT_TRUE(anyWarningContains(result, "line 1647: bad integer '256QSW' in group 62 of MTEXT; MTEXT skipped"))
      << allWarnings(result);
}

TEST(DxfSharedDrawings, PolylineDefaultWidthsThicknessAndExtrusion) {
  ReadResult result = readDxfFile(ZX_SHARED_DIR "/dxf/ezdxf__POLI-ALL210_12.dxf");
  ASSERT_TRUE(result.ok) << result.message;
  const Entity* entity = nullptr;
  const Polyline* polyline = firstOf<Polyline>(result.drawing.modelSpace, &entity);
  ASSERT_NE(polyline, nullptr);
  EXPECT_EQ(polyline->kind(), PolylineKind::Polyline2d);
  EXPECT_DOUBLE_EQ(polyline->elevation, 3.5664234640548771);
  EXPECT_DOUBLE_EQ(entity->common.thickness, 1.563582672129282);
  // A unit vector tilted away from z. The elevation above is measured along this direction, so
  // both are needed to place the polyline in space.
  expectPoint(entity->common.extrusion, 0.0207461631753607, 0.3239633267477399, 0.9458421430852181);
  EXPECT_EQ(entity->common.color, 20);
  // Makes indices 0 to 2 valid; the drawing may have more vertices.
  ASSERT_GE(polyline->vertices.size(), 3u);
  // Vertex 1 states no width, vertex 2 only its start width: the rest are the defaults.
  EXPECT_DOUBLE_EQ(polyline->vertices[0].startWidth, 3.0658483767240838);
  EXPECT_DOUBLE_EQ(polyline->vertices[0].endWidth, 1.226339350689633);
  EXPECT_DOUBLE_EQ(polyline->vertices[1].startWidth, 1.226339350689633);
  EXPECT_DOUBLE_EQ(polyline->vertices[1].endWidth, 1.226339350689633);
  // The third vertex states its own start width, 1.2166, which has to win over the default of
  // 3.0658 seen on the first.
  EXPECT_DOUBLE_EQ(polyline->vertices[2].startWidth, 1.2166064987000329);
}

TEST(DxfSharedDrawings, InvisibleEdgesOfFacesAndPolyfaceMeshes) {
  ReadResult faces = readDxfFile(ZX_SHARED_DIR "/dxf/ezdxf__3dface.dxf");
  ASSERT_TRUE(faces.ok) << faces.message;
  int withHiddenEdges = 0;
  for (const Entity& entity : faces.drawing.modelSpace) {
    // Counts faces, not edges: the comparison adds 1 however many edges of the face are hidden.
    // The count table gives this model space 44 faces, so 10 of them have no hidden edge.
    if (const Face3d* face = entity.as<Face3d>()) withHiddenEdges += face->invisibleEdges != 0;
  }
  EXPECT_EQ(withHiddenEdges, 34);

  ReadResult meshes = readDxfFile(ZX_SHARED_DIR "/dxf/npm-dxf__polyfacemesh.dxf");
  ASSERT_TRUE(meshes.ok) << meshes.message;
  struct Expected {
    std::size_t vertices, faces;
    int hiddenEdges;
  };
  // One row per mesh in file order, so the loop below matches them by position.
  const Expected expected[] = {{14, 7, 12}, {33, 19, 36}};
  // Guards the indexing in the loop, and agrees with the POLYLINE:2 of the count table.
  ASSERT_EQ(meshes.drawing.modelSpace.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const Polyline* mesh = meshes.drawing.modelSpace[i].as<Polyline>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->kind(), PolylineKind::PolyfaceMesh);
    EXPECT_EQ(mesh->vertices.size(), expected[i].vertices);
    EXPECT_EQ(mesh->faces.size(), expected[i].faces);
    int hidden = 0;
    for (const PolyfaceFace& face : mesh->faces) {
      // The sign of an index marks a hidden edge, so this counts edges over the whole mesh, unlike
      // the count of faces above.
      for (int index : face.vertexIndices) hidden += index < 0;
    }
    EXPECT_EQ(hidden, expected[i].hiddenEdges);
  }
}

TEST(DxfSharedDrawings, SmoothedPolygonMeshKeepsControlAndSurfaceVertices) {
  ReadResult result = readDxfFile(ZX_SHARED_DIR "/dxf/netdxf__sample.dxf");
  ASSERT_TRUE(result.ok) << result.message;
  const Polyline* mesh = nullptr;
  for (const Entity& entity : result.drawing.modelSpace) {
    const Polyline* polyline = entity.as<Polyline>();
    // The drawing has several polylines of other forms, so the kind has to be tested as well as
    // the type. With more than one polygon mesh, the last would be taken.
    if (polyline && polyline->kind() == PolylineKind::PolygonMesh) mesh = polyline;
  }
  ASSERT_NE(mesh, nullptr);
  // The M and N counts still describe the control net after smoothing; the surface has its own
  // counts in the density fields.
  EXPECT_EQ(mesh->meshM, 6);
  EXPECT_EQ(mesh->meshN, 4);
  EXPECT_EQ(mesh->smoothDensityM, 20);
  EXPECT_EQ(mesh->smoothDensityN, 10);
  EXPECT_EQ(mesh->smoothSurfaceType, 5);
  // 24 + 200 = 224: both sets share one list, so meshM times meshN does not give its length for a
  // smoothed mesh.
  EXPECT_EQ(mesh->vertices.size(), 224u);  // 6 x 4 control points and 20 x 10 surface points
}

TEST(DxfSharedDrawings, ViewportFrozenLayersFromHandles) {
  ReadResult result = readDxfFile(ZX_SHARED_DIR "/dxf/ezdxf__viewport_frozen_layers.dxf");
  ASSERT_TRUE(result.ok) << result.message;
  // Keyed by handle, so the order of the viewports in the file does not matter.
  std::map<std::string, std::vector<std::string>> frozenByHandle;
  for (const Entity& entity : result.drawing.paperSpace) {
    if (const Viewport* viewport = entity.as<Viewport>()) frozenByHandle[entity.common.handle] = viewport->frozenLayers;
  }
  using Names = std::vector<std::string>;
  // Comparing whole maps also catches a viewport too many or too few. Viewports without frozen
  // layers must appear with an empty list, and the other two must show layer names, not the
  // handles that the file stores.
  EXPECT_EQ(frozenByHandle, (std::map<std::string, Names>{
                                {"AF", Names{}}, {"B1", Names{}}, {"B8", Names{"Layer1"}}, {"BB", Names{"Layer2"}}}));
}

TEST(DxfSharedDrawings, ExtrusionOfCirclesOutsideThePlan) {
  ReadResult result = readDxfFile(ZX_SHARED_DIR "/dxf/gdal__ocs2wcs2.dxf");
  ASSERT_TRUE(result.ok) << result.message;
  std::vector<Point3> extrusions;
  for (const Entity& entity : result.drawing.modelSpace) {
    if (entity.as<Circle>()) extrusions.push_back(entity.common.extrusion);
  }
  // One entry per circle in file order, and the index look-ups below depend on there being four.
  ASSERT_EQ(extrusions.size(), 4u);
  expectPoint(extrusions[0], 0, 0, 1);
  // Half the square root of 3, the sine of 60 degrees: the second circle's normal leans far
  // towards x, so its plane is not the plan.
  EXPECT_NEAR(extrusions[1].x, 0.8660254037844389, 1e-15);
  // A negative z means that the normal points down; the reader has to keep that sign, since it
  // decides which way the circle's own x axis runs.
  EXPECT_NEAR(extrusions[3].z, -0.8750000000000001, 1e-15);
}

}  // namespace
}  // namespace dxftest
