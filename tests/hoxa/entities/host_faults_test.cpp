// Faults the host once had with real drawings: an empty block's reference
// in the extents, layout names lost, and what layer 0 and by-block entities
// of a block show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/host/drawing_files.h"
#include "recording_context.h"
#include "support/test_paths.h"

namespace {

// Passes no report, so tests that look at warnings call the reader themselves.
std::unique_ptr<HxDbDatabase> load(const std::string& dxf) {
  std::string error;
  auto database = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, nullptr, &error);
  EXPECT_TRUE(database) << error;
  return database;
}

// Block PARTS holds three lines from x = 0 to 1, at y = 0, 1 and 2: one by-layer on layer 0, one
// by-block on BLUE, one by-layer on BLUE. Model space gets the reference to EMPTY first and the
// one to PARTS on RED second, and the tests index the entities in that order.
const char* const kBlocksAndLayers =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n"
    "0\nLAYER\n2\nRED\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nLAYER\n2\nBLUE\n70\n0\n62\n5\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nEMPTY\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n8\n0\n"
    "0\nBLOCK\n8\n0\n2\nPARTS\n70\n0\n10\n0\n20\n0\n30\n0\n"
    "0\nLINE\n8\n0\n62\n256\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
    "0\nLINE\n8\nBLUE\n62\n0\n10\n0\n20\n1\n30\n0\n11\n1\n21\n1\n31\n0\n"
    "0\nLINE\n8\nBLUE\n62\n256\n10\n0\n20\n2\n30\n0\n11\n1\n21\n2\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n8\n0\n2\nEMPTY\n10\n100\n20\n100\n30\n0\n"
    "0\nINSERT\n8\nRED\n62\n256\n2\nPARTS\n10\n0\n20\n0\n30\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// Entities of model space in order, open for read (the caller closes them).
std::vector<HxDbEntity*> modelEntities(HxDbDatabase* database) {
  std::vector<HxDbEntity*> entities;
  HxDbBlockTableRecord* model = nullptr;
  if (hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead) != Hoxa::eOk) return entities;
  HxDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  // The null check covers a newIterator that failed, since its result is not looked at.
  for (; it != nullptr && !it->done(); it->step()) {
    HxDbEntity* entity = nullptr;
    if (it->getEntity(entity, HxDb::kForRead) == Hoxa::eOk) entities.push_back(entity);
  }
  delete it;
  // The record can be closed while its entities stay open; each of them is closed on its own by
  // the caller.
  model->close();
  return entities;
}

TEST(HostFaults, AnEmptyBlocksReferenceHasNoExtents) {
  auto database = load(kBlocksAndLayers);
  std::vector<HxDbEntity*> entities = modelEntities(database.get());
  ASSERT_EQ(entities.size(), 2u);
  HxDbExtents extents;
  // The reference stands at (100, 100). That insertion point must not count as extents, so the
  // answer is an error and not a box of a single point.
  EXPECT_EQ(entities[0]->getGeomExtents(extents), Hoxa::eInvalidExtents);
  ASSERT_EQ(entities[1]->getGeomExtents(extents), Hoxa::eOk);
  EXPECT_DOUBLE_EQ(extents.maxPoint().x, 1.0);
  for (HxDbEntity* entity : entities) entity->close();
}

// A dimension shows its block; without one, or with an empty one, it shows
// nothing and must not widen ZOOM Extents with its definition points (some
// of them never given, so at the origin).
TEST(HostFaults, ADimensionWithoutAPictureHasNoExtents) {
  const std::string dimension = "0\nDIMENSION\n8\n0\n2\n%s\n10\n50\n20\n60\n30\n0\n11\n55\n21\n65\n31\n0\n70\n0\n"
                                "13\n40\n23\n50\n33\n0\n14\n60\n24\n50\n34\n0\n";
  // Fills the block name into the dimension text. All three dimensions share the same definition
  // points, so any difference in their extents comes from the block alone.
  auto with = [&](const char* block) {
    char text[512];
    std::snprintf(text, sizeof text, dimension.c_str(), block);
    return std::string(text);
  };
  const std::string dxf =
      "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nEMPTY\n70\n0\n10\n0\n20\n0\n30\n0\n0\nENDBLK\n8\n0\n"
      "0\nBLOCK\n8\n0\n2\n*D1\n70\n1\n10\n0\n20\n0\n30\n0\n"
      "0\nLINE\n8\n0\n10\n40\n20\n50\n30\n0\n11\n60\n21\n50\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n" +
      with("MISSING") + with("EMPTY") + with("*D1") + "0\nENDSEC\n0\nEOF\n";
  // The entities follow the order of the text: a block that does not exist, an empty one, then *D1
  // with a line from (40, 50) to (60, 50).
  auto database = load(dxf);
  std::vector<HxDbEntity*> entities = modelEntities(database.get());
  ASSERT_EQ(entities.size(), 3u);
  HxDbExtents extents;
  EXPECT_EQ(entities[0]->getGeomExtents(extents), Hoxa::eInvalidExtents);
  EXPECT_EQ(entities[1]->getGeomExtents(extents), Hoxa::eInvalidExtents);
  ASSERT_EQ(entities[2]->getGeomExtents(extents), Hoxa::eOk);
  EXPECT_DOUBLE_EQ(extents.minPoint().x, 40.0);
  // The dimension's own points reach y = 60 and 65. A maximum of 50 shows that only the block's
  // line was measured.
  EXPECT_DOUBLE_EQ(extents.maxPoint().y, 50.0);
  for (HxDbEntity* entity : entities) entity->close();
}

// Writes down the layer of every setLayer call.
class LayerSink : public HxGiAttributeSink {
 public:
  void setColor(int16_t index) override { colour_ = index; }
  // Keeps two things: the current layer, which layerId gives back to code that saves and restores
  // it, and the full list of calls, repeats included.
  void setLayer(HxDbObjectId id) override {
    layer_ = id;
    layers.push_back(id);
  }
  void setLineType(HxDbObjectId) override {}
  void setSelectionMarker(int32_t) override {}
  void setFillType(int32_t) override {}
  int16_t color() const override { return colour_; }
  HxDbObjectId layerId() const override { return layer_; }
  HxDbObjectId lineTypeId() const override { return {}; }
  // A constant, as setFillType keeps nothing; drawing code that saves and restores the fill type
  // reads 2 each time.
  int32_t fillType() const override { return 2; }
  std::vector<HxDbObjectId> layers;

 private:
  // Starts as 256, by-layer, until setColor is called.
  int16_t colour_ = 256;
  HxDbObjectId layer_;
};

class LayerContext : public entitytest::RecordingContext {
 public:
  // The method is const but has to hand out a sink that can be changed. Dropping const is valid as
  // long as the context object itself is not declared const, and the test below makes a plain one.
  HxGiAttributeSink* attributes() const override { return const_cast<LayerSink*>(&sink); }
  LayerSink sink;
};

TEST(HostFaults, LayerZeroAndByBlockEntitiesTakeTheReferencesLayer) {
  auto database = load(kBlocksAndLayers);
  HxDbLayerTable* table = nullptr;
  ASSERT_EQ(database->getLayerTable(table, HxDb::kForRead), Hoxa::eOk);
  HxDbObjectId red;
  HxDbObjectId blue;
  ASSERT_EQ(table->getAt("RED", red), Hoxa::eOk);
  ASSERT_EQ(table->getAt("BLUE", blue), Hoxa::eOk);
  // The two ids are kept and compared after the table is closed; only the open table has to be
  // given back.
  table->close();
  std::vector<HxDbEntity*> entities = modelEntities(database.get());
  ASSERT_EQ(entities.size(), 2u);
  LayerContext context;
  context.sink.setLayer(red);  // as the painter starts the reference
  // Forgets the call just made so that only those of worldDraw are counted. The sink's current
  // layer stays RED, because clearing the list does not touch it.
  context.sink.layers.clear();
  entities[1]->worldDraw(&context);
  for (HxDbEntity* entity : entities) entity->close();
  // Line on layer 0, by-block line on BLUE, by-layer line on BLUE, then the reference's layer again.
  ASSERT_EQ(context.sink.layers.size(), 4u);
  EXPECT_EQ(context.sink.layers[0], red);
  // This line is on BLUE in the block, but its by-block colour makes it follow the reference, so
  // RED is set and not its own layer.
  EXPECT_EQ(context.sink.layers[1], red);
  EXPECT_EQ(context.sink.layers[2], blue);
  EXPECT_EQ(context.sink.layers[3], red);
}

TEST(HostFaults, ArraysOfReferencesDrawEveryCopy) {
  std::string dxf = kBlocksAndLayers;
  const std::string single = "0\nINSERT\n8\nRED\n62\n256\n2\nPARTS\n10\n0\n20\n0\n30\n0\n";
  // The replaced text must match the reference in the shared drawing exactly, or find gives npos
  // and replace throws. The new reference is turned by 90 degrees and has 2 columns 10 apart and 3
  // rows 20 apart.
  dxf.replace(dxf.find(single), single.size(),
              "0\nINSERT\n8\nRED\n2\nPARTS\n10\n0\n20\n0\n30\n0\n50\n90\n70\n2\n71\n3\n44\n10\n45\n20\n");
  auto database = load(dxf);
  std::vector<HxDbEntity*> entities = modelEntities(database.get());
  ASSERT_EQ(entities.size(), 2u);
  // An array counts as one INSERT however many copies it draws; the other one is the reference to
  // EMPTY.
  EXPECT_EQ(hxfileSummarize(database.get()).modelSpace.at("INSERT"), 2u);
  entitytest::RecordingContext context;
  entities[1]->worldDraw(&context);
  // Three lines per copy; columns run along the turned X axis (world Y), rows along world -X.
  std::vector<HxGePoint3d>& points = context.points();
  ASSERT_EQ(points.size(), 2u * 3u * 6u);
  // Index 30 is where the sixth and last copy starts, at 6 points a copy. Its offset in the
  // reference is (1 * 10, 2 * 20) = (10, 40), and a turn by 90 degrees takes (x, y) to (-y, x),
  // giving (-40, 10).
  EXPECT_NEAR(points[6 * 5].x, -40.0, 1e-9);  // row 2, column 1: first line's start
  EXPECT_NEAR(points[6 * 5].y, 10.0, 1e-9);
  HxDbExtents extents;
  ASSERT_EQ(entities[1]->getGeomExtents(extents), Hoxa::eOk);
  // Before the turn the array covers x from 0 to 10 + 1 = 11 and y from 0 to 40 + 2 = 42. Turned,
  // those limits become y = 11 and x = -42. The tolerance is for the rounding in the sine and
  // cosine.
  EXPECT_NEAR(extents.minPoint().x, -42.0, 1e-9);
  EXPECT_NEAR(extents.maxPoint().y, 11.0, 1e-9);
  for (HxDbEntity* entity : entities) entity->close();
}

// The attributes of an array reference show on every copy, moved with it.
TEST(HostFaults, ArraysOfReferencesShowTheirAttributesOnEveryCopy) {
  std::string dxf = kBlocksAndLayers;
  const std::string single = "0\nINSERT\n8\nRED\n62\n256\n2\nPARTS\n10\n0\n20\n0\n30\n0\n";
  // Code 66 announces the attributes, which follow as their own entities up to SEQEND. Three
  // columns 10 apart in one row put the text, given at (0, 5), at x = 0, 10 and 20.
  dxf.replace(dxf.find(single), single.size(),
              "0\nINSERT\n8\nRED\n66\n1\n2\nPARTS\n10\n0\n20\n0\n30\n0\n70\n3\n71\n1\n44\n10\n"
              "0\nATTRIB\n8\nRED\n10\n0\n20\n5\n30\n0\n40\n1\n1\nN\n2\nTAG\n70\n0\n0\nSEQEND\n8\nRED\n");
  auto database = load(dxf);
  std::vector<HxDbEntity*> entities = modelEntities(database.get());
  ASSERT_EQ(entities.size(), 2u);
  entitytest::RecordingContext context;
  entities[1]->worldDraw(&context);
  std::vector<std::string> texts;
  // The log also holds the lines of PARTS, so the entries are picked by the quoted text value.
  for (const std::string& entry : context.log) {
    if (entry.find("'N'") != std::string::npos) texts.push_back(entry);
  }
  ASSERT_EQ(texts.size(), 3u);
  // The opening bracket belongs to the search, since "0 5 0)" alone would also be found in the
  // entries of the other two copies.
  EXPECT_NE(texts[0].find("(0 5 0)"), std::string::npos) << texts[0];
  EXPECT_NE(texts[1].find("(10 5 0)"), std::string::npos) << texts[1];
  EXPECT_NE(texts[2].find("(20 5 0)"), std::string::npos) << texts[2];
  for (HxDbEntity* entity : entities) entity->close();
}

TEST(HostFaults, EscapedAndCodePageLayerNamesAreKept) {
  const std::string path = zxtest::sharedDir() + "/dxf/ezdxf__ASCII_R12.dxf";
  HxDrawingReadReport report;
  std::string error;
  auto database = hxfileReadDrawing(path.c_str(), {}, &report, &error);
  ASSERT_TRUE(database) << error;
  const std::vector<std::string> layers = hxfileSummarize(database.get()).layers;
  // Five Greek capitals followed by three umlauts; the name has to be found whole, not with some
  // of its letters replaced.
  EXPECT_NE(std::find(layers.begin(), layers.end(), "\u039B\u0391\u0393\u0395\u03A1\u00C4\u00DC\u00D6"), layers.end());
  for (const std::string& warning : report.warnings) EXPECT_EQ(warning.find("cannot be"), std::string::npos) << warning;
}

TEST(HostFaults, LayoutNamesComeFromTheFile) {
  const std::string path = zxtest::sharedDir() + "/dxf/ezdxf__hatches_2.dxf";
  std::string error;
  auto database = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(database) << error;
  const std::vector<std::string> layouts = hxfileSummarize(database.get()).layouts;
  // The comparison covers order and number as well: the model layout first, and no further
  // layouts.
  EXPECT_EQ(layouts, (std::vector<std::string>{"Model", "Layout1", "Layout2"}));
}

}  // namespace
