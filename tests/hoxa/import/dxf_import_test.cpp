// DXF drawings read into the database: every shared drawing loads with the
// reader's entity counts (imported plus left out), and the fixtures' values
// arrive where the host keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/dxf_import.h"
#include "hoxa/hds.h"
#include "hoxa/memory.h"
#include "support/test_paths.h"

namespace {

using Counts = std::map<std::string, size_t>;

// Renders counts as "KIND:n" pairs joined by spaces, so a failed comparison prints both sides in
// full. The map keeps kinds sorted, which makes equal counts give equal strings: two ARC and one
// LINE become "ARC:2 LINE:1". An empty map gives an empty string.
std::string text(const Counts& counts) {
  std::string out;
  for (const auto& [kind, n] : counts) out += (out.empty() ? "" : " ") + kind + ":" + std::to_string(n);
  return out;
}

// Entity counts per kind, split by where the entities live. The field order matters, because
// importedCounts fills the struct by position. The blocks map pools the contents of all ordinary
// blocks, so counts are compared for blocks as a whole, not block by block.
struct Spaces {
  Counts model, paper, blocks;
};

// Tallies what the reader itself produced, before any import. Model and paper space entities can
// sit in the drawing's own lists or inside a layout block, so both sources are added into the same
// map.
Spaces readerCounts(const hoxa::dxf::Drawing& drawing) {
  Spaces spaces;
  for (const auto& e : drawing.modelSpace) ++spaces.model[e.common.type];
  for (const auto& e : drawing.paperSpace) ++spaces.paper[e.common.type];
  for (const auto& block : drawing.blocks) {
    // Binding a reference lets the loop below add to whichever map was chosen: a model space block
    // counts as model, a paper space block as paper, and any other block as blocks.
    Counts& into = block.modelSpace() ? spaces.model : block.paperSpace() ? spaces.paper : spaces.blocks;
    for (const auto& e : block.entities) ++into[e.common.type];
  }
  return spaces;
}

// What the database holds plus what the import left out, by space.
Spaces importedCounts(HxDbDatabase* database, const HxDrawingReadReport& report) {
  // The summary covers only what reached the database. The loop below adds the skipped entities
  // back, so the total can be set against the reader's counts.
  HxDrawingSummary summary = hxfileSummarize(database);
  Spaces spaces{summary.modelSpace, summary.paperSpace, summary.blocks};
  for (const auto& [kind, places] : report.skippedEntities) {
    for (const auto& [where, n] : places) {
      // A place other than "model" or "paper" is counted under blocks, matching the way
      // readerCounts sorts its blocks.
      Counts& into = where == std::string("model") ? spaces.model : where == std::string("paper") ? spaces.paper : spaces.blocks;
      // A kind that was skipped entirely has no entry yet; indexing creates it at zero first.
      // Three imported plus two skipped of one kind therefore give 5, and none imported plus two
      // skipped give 2.
      into[kind] += n;
    }
  }
  return spaces;
}

// File names relative to the dxf folder of the shared directory. Both tests that walk this list
// require each file to load, so a new entry must also leave out nothing beyond the kinds allowed
// in the second test.
const char* const kSharedDrawings[] = {
    "assimp__PinkEggFromLW.dxf", "assimp__issue_2229.dxf", "dxf-parser__api-cw750-details.dxf",
    "dxf-parser__polylines.dxf", "ezdxf__3_us_main.dxf", "ezdxf__3dface.dxf", "ezdxf__ASCII_R12.dxf",
    "ezdxf__POLI-ALL210_12.dxf", "ezdxf__colors.dxf", "ezdxf__dimension_in_nested_blocks.dxf",
    "ezdxf__hatches_2.dxf", "ezdxf__text_negative_extrusion.dxf", "ezdxf__uncommon.dxf",
    "ezdxf__viewport_frozen_layers.dxf", "gdal__3d.dxf", "gdal__additional-entities.dxf", "gdal__assorted.dxf",
    "gdal__byblock-bylayer.dxf", "gdal__ocs2wcs2.dxf", "gdal__polyline_smooth.dxf", "netdxf__sample.dxf",
    "npm-dxf__Ceco.NET-Architecture-Tm-53.dxf", "npm-dxf__floorplan.dxf", "npm-dxf__issue42.dxf",
    "npm-dxf__polyfacemesh.dxf", "npm-dxf__supported_entities.dxf", "three-dxf__demo.dxf",
};

// The reader's counts are checked against the reference reader's table in
// the DXF reader's own tests; here every entity it read must arrive, or be
// reported as left out, in the same space.
TEST(DxfImport, EverySharedDrawingArrivesWithTheReadersCounts) {
  for (const char* file : kSharedDrawings) {
    SCOPED_TRACE(file);
    const std::string path = zxtest::sharedDir() + "/dxf/" + file;
    // The file is read twice on purpose: here by the reader alone, for the expected counts, and
    // below through the host's import, for the actual ones. A failed ASSERT ends the whole test,
    // so later files are then not tried; the trace names the file that stopped it.
    hoxa::dxf::ReadResult read = hoxa::dxf::readDxfFile(path);
    ASSERT_TRUE(read.ok) << read.message;
    HxDrawingReadReport report;
    std::string error;
    auto database = hxfileReadDrawing(path.c_str(), {}, &report, &error);
    ASSERT_TRUE(database) << error;
    EXPECT_EQ(report.format, HxDrawingFormat::kDxf);
    const Spaces expected = readerCounts(read.drawing);
    // Needs the report filled by the read above; without the skipped entities the totals would
    // fall short for each drawing that leaves something out.
    const Spaces got = importedCounts(database.get(), report);
    EXPECT_EQ(text(got.model), text(expected.model));
    EXPECT_EQ(text(got.paper), text(expected.paper));
    EXPECT_EQ(text(got.blocks), text(expected.blocks));
  }
}

// Every kind the shared drawings hold arrives, but for solids, regions and
// bodies, whose modeller data the host cannot read (and attribute
// definitions, which the text entities' importer takes on).
TEST(DxfImport, SharedDrawingsLeaveOutOnlyUnreadableKinds) {
  // A list of what may be skipped, not of what must be: a drawing that skips nothing passes, and
  // so does one whose ATTDEF entities all arrive.
  const std::set<std::string> unreadable = {"3DSOLID", "REGION", "BODY", "ATTDEF"};
  for (const char* file : kSharedDrawings) {
    SCOPED_TRACE(file);
    const std::string path = zxtest::sharedDir() + "/dxf/" + file;
    HxDrawingReadReport report;
    std::string error;
    auto database = hxfileReadDrawing(path.c_str(), {}, &report, &error);
    ASSERT_TRUE(database) << error;
    for (const auto& [kind, places] : report.skippedEntities) EXPECT_TRUE(unreadable.count(kind) == 1) << kind;
  }
}

TEST(DxfImport, KindsWithoutHostEntitiesAreReportedNotImported) {
  // DXF text is pairs of lines, a group code and then its value; code 0 starts a new entity. The
  // two entities of an unknown kind come before the LINE, so the LINE arrives only if the import
  // carries on past them.
  const char* dxf =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nHOXA_TEST_KIND\n8\n0\n0\nHOXA_TEST_KIND\n8\n0\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n"
      "0\nENDSEC\n0\nEOF\n";
  HxDrawingReadReport report;
  std::string error;
  auto database = hxfileReadDrawingBytes(dxf, std::strlen(dxf), "inline", {}, &report, &error);
  ASSERT_TRUE(database) << error;
  // Indexing a missing kind or place yields zero rather than an exception, so an unreported skip
  // shows up as a plain mismatch with 2.
  EXPECT_EQ(report.skippedEntities["HOXA_TEST_KIND"]["model"], 2u);
  EXPECT_EQ(text(hxfileSummarize(database.get()).modelSpace), "LINE:1");
  bool warned = false;
  for (const std::string& warning : report.warnings) {
    // One matching warning is enough, and only this part of its wording is fixed. The count is
    // part of the text, so two skipped entities must be summed in a single message rather than
    // warned about one at a time.
    warned |= warning.find("2 HOXA_TEST_KIND entities not imported") != std::string::npos;
  }
  EXPECT_TRUE(warned);
}

TEST(DxfImport, BlockCyclesAndExternalReferencesAreReported) {
  const std::string path = std::string(ZX_TEST_DATA_DIR) + "/fixtures/dxf/cycles.dxf";
  HxDrawingReadReport report;
  std::string error;
  auto database = hxfileReadDrawing(path.c_str(), {}, &report, &error);
  ASSERT_TRUE(database) << error;
  // True if any warning contains the given words; the rest of the message is free to change.
  const auto said = [&](const char* text) {
    return std::any_of(report.warnings.begin(), report.warnings.end(),
                       [&](const std::string& warning) { return warning.find(text) != std::string::npos; });
  };
  // A cycle is reported as the path walked, with the first block repeated at the end. LOOP
  // contains itself, so its path has one step; PING and PONG contain each other, so theirs has
  // two.
  EXPECT_TRUE(said("block cycle LOOP -> LOOP"));
  EXPECT_TRUE(said("block cycle PING -> PONG -> PING"));
  EXPECT_TRUE(said("1 external references whose drawings are not loaded"));
  // What is left of each block still arrives, drawn once.
  EXPECT_EQ(text(hxfileSummarize(database.get()).modelSpace), "INSERT:3");
}

TEST(DxfImport, FrozenViewportLayersBecomeExtendedData) {
  const std::string path = zxtest::sharedDir() + "/dxf/ezdxf__viewport_frozen_layers.dxf";
  std::string error;
  // The report is optional: this test passes null for it and still gets the error text.
  auto database = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(database) << error;
  HxDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(hxdbOpenObject(paper, database->paperSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(paper->newIterator(it), Hoxa::eOk);
  int viewports = 0, frozenRecords = 0;
  for (; !it->done(); it->step()) {
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
    // The cast gives null for entities of other kinds, so only viewports are counted and asked for
    // extended data.
    if (HxDbViewport::cast(entity) != nullptr) {
      ++viewports;
      resbuf* chain = entity->xData(HXDB_VIEWPORT_APPLICATION);
      // Group 1003 holds a layer name in extended data, so each such item in the chain stands for
      // one frozen layer. The comparison adds 1 or 0 to the count.
      for (resbuf* r = chain; r != nullptr; r = r->next) frozenRecords += r->type == 1003;
      // The chain returned by xData belongs to the caller and has to be released here, once per
      // viewport.
      hds_relrb(chain);
    }
    entity->close();
  }
  // The iterator is the caller's to delete, and it goes before the record it walks is closed.
  delete it;
  paper->close();
  EXPECT_EQ(viewports, 4);
  // The total runs over all four viewports, so a viewport without frozen layers does not fail the
  // test.
  EXPECT_GT(frozenRecords, 0);
}

TEST(DxfImport, HeaderVariablesTheModuleReads) {
  // A header variable is a group 9 with its name, followed by its values under codes that depend
  // on its type: 40 for a real, 70 for an integer, and 10, 20 and 30 for the parts of a point. So
  // the -2.0 checked below as the y of EXTMIN comes from its group 20.
  const char* dxf =
      "0\nSECTION\n2\nHEADER\n"
      "9\n$FACETRES\n40\n2.5\n9\n$ISOLINES\n70\n12\n9\n$TILEMODE\n70\n0\n"
      "9\n$EXTMIN\n10\n-1.0\n20\n-2.0\n30\n0.0\n9\n$EXTMAX\n10\n5.0\n20\n6.0\n30\n7.0\n"
      "9\n$INSBASE\n10\n1.0\n20\n1.0\n30\n0.0\n"
      "0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto database = hxfileReadDrawingBytes(dxf, std::strlen(dxf), "inline", {}, nullptr, &error);
  ASSERT_TRUE(database) << error;
  EXPECT_DOUBLE_EQ(database->facetres(), 2.5);
  EXPECT_EQ(database->isolines(), 12);
  EXPECT_EQ(database->tilemode(), 0);
  EXPECT_DOUBLE_EQ(database->extmin().y, -2.0);
  EXPECT_DOUBLE_EQ(database->extmax().z, 7.0);
  // INSBASE is fetched by name through the general lookup instead of an accessor of its own; the
  // result buffer starts zeroed and receives the point.
  resbuf base{};
  ASSERT_EQ(database->getHeaderVar("INSBASE", &base), RTNORM);
  EXPECT_DOUBLE_EQ(base.value.point[0], 1.0);
}

TEST(DxfImport, TablesAndBlocksOfTheR2000Fixture) {
  const std::string path = zxtest::dataDir() + "/fixtures/dxf/entities_r2000.dxf";
  hoxa::dxf::ReadResult read = hoxa::dxf::readDxfFile(path);
  ASSERT_TRUE(read.ok) << read.message;
  std::string error;
  auto database = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(database) << error;
  const hoxa::dxf::Drawing& drawing = read.drawing;
  HxDrawingSummary summary = hxfileSummarize(database.get());
  // Checked in one direction only: each layer of the file must be in the database, while further
  // layers there are accepted.
  for (const auto& layer : drawing.tables.layers) {
    EXPECT_NE(std::find(summary.layers.begin(), summary.layers.end(), layer.name), summary.layers.end()) << layer.name;
  }
  // Block base points arrive as the records' origins.
  HxDbBlockTable* table = nullptr;
  ASSERT_EQ(database->getBlockTable(table, HxDb::kForRead), Hoxa::eOk);
  for (const auto& block : drawing.blocks) {
    // Layout blocks stand for model and paper space, so they are left out of the lookup by name
    // and the origin check.
    if (block.layout()) continue;
    HxDbBlockTableRecord* record = nullptr;
    ASSERT_EQ(table->getAt(block.name.c_str(), record, HxDb::kForRead), Hoxa::eOk) << block.name;
    EXPECT_DOUBLE_EQ(record->origin().x, block.basePoint.x);
    EXPECT_DOUBLE_EQ(record->origin().y, block.basePoint.y);
    record->close();
  }
  table->close();
}

// A circle in the object coordinate system of a tilted extrusion lands at
// the world point the arbitrary-axis rule gives.
TEST(DxfImport, ObjectCoordinatesBecomeWorldCoordinates) {
  // The circle's extrusion is (0, -1, 0). The polyline has two vertices, is closed by flag 1 and
  // lies at elevation 4. Its group 42 follows the first vertex and so belongs to index 0. Its
  // layer WALLS is defined nowhere in the text.
  const char* dxf =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nCIRCLE\n8\n0\n10\n1.0\n20\n2.0\n30\n3.0\n40\n0.5\n210\n0.0\n220\n-1.0\n230\n0.0\n"
      "0\nLWPOLYLINE\n8\nWALLS\n90\n2\n70\n1\n38\n4.0\n10\n0.0\n20\n0.0\n42\n0.5\n10\n1.0\n20\n0.0\n"
      "0\nENDSEC\n0\nEOF\n";
  HxDrawingReadReport report;
  std::string error;
  auto database = hxfileReadDrawingBytes(dxf, std::strlen(dxf), "inline", {}, &report, &error);
  ASSERT_TRUE(database) << error;
  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Hoxa::eOk);
  HxDbEntity* entity = nullptr;
  ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
  auto* circle = HxDbCircle::cast(entity);
  ASSERT_NE(circle, nullptr);
  HxGePoint3d expected(1.0, 2.0, 3.0);
  // For the normal (0, -1, 0) the arbitrary-axis rule gives X = (1, 0, 0) and Y = (0, 0, 1). The
  // centre (1, 2, 3) therefore becomes 1 X + 2 Y + 3 N = (1, -3, 2), which a reader that ignored
  // the extrusion would miss.
  expected.transformBy(HxGeMatrix3d::planeToWorld(HxGeVector3d(0.0, -1.0, 0.0)));
  EXPECT_NEAR(circle->center().x, expected.x, 1e-12);
  EXPECT_NEAR(circle->center().y, expected.y, 1e-12);
  EXPECT_NEAR(circle->center().z, expected.z, 1e-12);
  EXPECT_DOUBLE_EQ(circle->radius(), 0.5);
  entity->close();
  it->step();
  ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
  auto* polyline = HxDbPolyline::cast(entity);
  ASSERT_NE(polyline, nullptr);
  EXPECT_TRUE(polyline->isClosed());
  EXPECT_DOUBLE_EQ(polyline->elevation(), 4.0);
  double bulge = 0.0;
  ASSERT_EQ(polyline->getBulgeAt(0, bulge), Hoxa::eOk);
  EXPECT_DOUBLE_EQ(bulge, 0.5);
  // The name is a copy owned by the caller, released below with the library's own hoxa_free.
  char* layer = entity->layer();
  EXPECT_STREQ(layer, "WALLS");  // undefined layers are made
  hoxa_free(layer);
  entity->close();
  delete it;
  model->close();
}

TEST(DxfImport, RefusedInputNamesTheProblem) {
  struct Case {
    const char* bytes;
    const char* expected;
  };
  // In order: text with no group codes, a file that ends after group code 10 without its value,
  // and a binary header. The second expects only the word "line" in its message.
  const Case cases[] = {
      {"plain words without any group codes", "not a drawing file"},
      {"0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n", "line"},
      {"Some Binary DXF\r\n\x1A\0", "binary DXF is not supported"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::string error;
    // The binary header ends in a zero byte that strlen does not count. Only that case begins with
    // 'S', so it gets one byte more: 18 counted characters become 19 bytes.
    auto database = hxfileReadDrawingBytes(c.bytes, std::strlen(c.bytes) + (c.bytes[0] == 'S' ? 1 : 0), "input", {},
                                           nullptr, &error);
    EXPECT_FALSE(database);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

}  // namespace

namespace {

// The entities of model space in order, each opened for read while visit
// runs.
template <typename Visit>
void forEachModelEntity(HxDbDatabase& database, Visit visit) {
  // A fatal assertion returns only from the function it stands in, here or inside visit, and the
  // caller carries on. Callers should therefore count their visits, or a walk that stopped early
  // could pass unnoticed.
  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, database.modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Hoxa::eOk);
  for (int index = 0; !it->done(); it->step(), ++index) {
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
    visit(index, *entity);
    entity->close();
  }
  delete it;
  model->close();
}

// The vertex types of a polygon mesh and the corner indices of a polyface
// mesh's face records, in order.
std::vector<int> subEntityCodes(const HxDbEntity& entity) {
  std::vector<int> codes;
  // An entity that owns no sub-entities gives an empty list, which the caller's comparison then
  // reports.
  const auto* owner = dynamic_cast<const HxDbSubEntityOwner*>(&entity);
  if (owner == nullptr) return codes;
  HxDbObjectIterator* it = owner->vertexIterator();
  for (it->start(); !it->done(); it->step()) {
    HxDbEntity* sub = nullptr;
    if (hxdbOpenHxDbEntity(sub, it->objectId(), HxDb::kForRead) != Hoxa::eOk) continue;
    // A mesh vertex adds one code and a face record adds four. The location vertices of a polyface
    // mesh match neither cast and add nothing, so its list holds face corners alone.
    if (const auto* vertex = HxDbPolygonMeshVertex::cast(sub)) codes.push_back(vertex->vertexType());
    if (const auto* face = HxDbFaceRecord::cast(sub)) {
      for (uint16_t corner = 0; corner < 4; ++corner) {
        // Starts at zero, the value that also marks an unused corner: a triangle ends in 0.
        int16_t index = 0;
        face->getVertexAt(corner, index);
        codes.push_back(index);
      }
    }
    sub->close();
  }
  delete it;
  return codes;
}

}  // namespace

// What the module draws of faces and meshes arrives from DXF, and survives
// a save to the native file and a read of it.
TEST(DxfImport, FacesAndMeshesKeepWhatTheyAreDrawnFrom) {
  const std::string dxf =
      "0\nSECTION\n2\nENTITIES\n"
      // A face with edges 0 and 2 invisible.
      "0\n3DFACE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n12\n1\n22\n1\n32\n0\n13\n0\n23\n1\n33\n0\n70\n5\n"
      // A solid with a thickness, its corners in object coordinates.
      "0\nSOLID\n8\n0\n39\n2.5\n10\n0\n20\n0\n30\n1\n11\n1\n21\n0\n31\n1\n12\n0\n22\n1\n32\n1\n"
      "210\n0\n220\n0\n230\n-1\n"
      // A smoothed mesh: 2 x 2 control points, then 2 x 3 fit vertices; closed in N.
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n52\n71\n2\n72\n2\n73\n2\n74\n3\n75\n6\n" +
      [] {
        // Vertex flag 80 is 64 + 16, a control point of a mesh, and 72 is 64 + 8, a fit vertex.
        // Four control points fill the 2 x 2 frame and six fit vertices the 2 x 3 surface; the
        // mesh's own flag 52 is 4 + 16 + 32, for smoothed, mesh and closed in N.
        std::string v;
        for (int i = 0; i < 4; ++i) v += "0\nVERTEX\n8\n0\n10\n" + std::to_string(i) + "\n20\n0\n30\n0\n70\n80\n";
        for (int i = 0; i < 6; ++i) v += "0\nVERTEX\n8\n0\n10\n" + std::to_string(i) + "\n20\n1\n30\n0\n70\n72\n";
        return v;
      }() +
      "0\nSEQEND\n8\n0\n"
      // A surface type left behind without smoothing: a simple mesh.
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n16\n71\n1\n72\n2\n75\n6\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n70\n64\n0\nVERTEX\n8\n0\n10\n1\n20\n0\n30\n0\n70\n64\n"
      "0\nSEQEND\n8\n0\n"
      // A polyface mesh: three vertices and one face whose closing edge is hidden.
      "0\nPOLYLINE\n8\n0\n66\n1\n70\n64\n71\n3\n72\n1\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n70\n192\n0\nVERTEX\n8\n0\n10\n1\n20\n0\n30\n0\n70\n192\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n1\n30\n0\n70\n192\n"
      "0\nVERTEX\n8\n0\n10\n0\n20\n0\n30\n0\n70\n128\n71\n1\n72\n2\n73\n-3\n"
      "0\nSEQEND\n8\n0\n"
      "0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto imported = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, nullptr, &error);
  ASSERT_TRUE(imported) << error;
  const std::string saved = ::testing::TempDir() + "faces_and_meshes.hxd";
  // Saving and rereading give a second database that has to pass the same checks, so a value lost
  // by the native format fails under the "read again" trace.
  ASSERT_TRUE(hxfileSaveDrawing(imported.get(), saved.c_str(), &error)) << error;
  auto reread = hxfileReadDrawing(saved.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(reread) << error;
  std::remove(saved.c_str());

  for (HxDbDatabase* database : {imported.get(), reread.get()}) {
    SCOPED_TRACE(database == imported.get() ? "imported" : "read again");
    // Counts the visits. The switch ignores an index it does not know and cannot notice a missing
    // one, so the final comparison with 5 is what catches lost or extra entities.
    int seen = 0;
    forEachModelEntity(*database, [&](int index, const HxDbEntity& entity) {
      ++seen;
      switch (index) {
        // Invisible edges are bits in group 70: 5 is 1 + 4, so edges 0 and 2 are hidden while 1
        // and 3 stay visible.
        case 0: {
          const auto* face = HxDbFace::cast(&entity);
          ASSERT_NE(face, nullptr);
          EXPECT_FALSE(face->isEdgeVisibleAt(0));
          EXPECT_TRUE(face->isEdgeVisibleAt(1));
          EXPECT_FALSE(face->isEdgeVisibleAt(2));
          EXPECT_TRUE(face->isEdgeVisibleAt(3));
          HxGePoint3d corner;
          ASSERT_EQ(face->getVertexAt(2, corner), Hoxa::eOk);
          EXPECT_DOUBLE_EQ(corner.y, 1.0);
          break;
        }
        case 1: {
          const auto* solid = HxDbSolid::cast(&entity);
          ASSERT_NE(solid, nullptr);
          EXPECT_DOUBLE_EQ(solid->thickness(), 2.5);
          EXPECT_DOUBLE_EQ(solid->normal().z, -1.0);
          // Seen from below, object X runs along world -X; the elevation is -1 in world Z.
          HxGePoint3d corner;
          // This corner is (1, 0, 1) in the file and (-1, 0, -1) in the world.
          ASSERT_EQ(solid->getPointAt(1, corner), Hoxa::eOk);
          EXPECT_NEAR(corner.x, -1.0, 1e-12);
          EXPECT_NEAR(corner.z, -1.0, 1e-12);
          break;
        }
        case 2: {
          const auto* mesh = HxDbPolygonMesh::cast(&entity);
          ASSERT_NE(mesh, nullptr);
          EXPECT_EQ(mesh->polyMeshType(), HxDb::kCubicSurfaceMesh);
          EXPECT_EQ(mesh->nSurfaceDensity(), 3);
          EXPECT_TRUE(mesh->isNClosed());
          EXPECT_FALSE(mesh->isMClosed());
          EXPECT_EQ(subEntityCodes(entity), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 2, 2}));
          break;
        }
        // Its flag is 16, a mesh without the smoothing bit 4, so the cubic surface type 6 it still
        // carries must not be taken up.
        case 3: {
          const auto* mesh = HxDbPolygonMesh::cast(&entity);
          ASSERT_NE(mesh, nullptr);
          EXPECT_EQ(mesh->polyMeshType(), HxDb::kSimpleMesh);
          EXPECT_EQ(mesh->nSize(), 2);
          break;
        }
        case 4:
          ASSERT_NE(HxDbPolyFaceMesh::cast(&entity), nullptr);
          // A negative corner index hides the edge that starts there: -3 hides the edge from
          // vertex 3 back to vertex 1. The face states no fourth corner, hence the 0.
          EXPECT_EQ(subEntityCodes(entity), (std::vector<int>{1, 2, -3, 0}));
          break;
      }
    });
    EXPECT_EQ(seen, 5);
  }
}
