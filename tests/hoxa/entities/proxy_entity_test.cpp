// Entities the host cannot read, kept as the proxy graphics of their file:
// imported from DXF, drawn through the drawing callbacks, moved, saved and
// read back; broken graphics reported once and drawn as far as they go.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_proxy_entity.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/memory.h"
#include "recording_context.h"
#include "support/test_paths.h"

namespace {

using entitytest::RecordingContext;
using Bytes = std::vector<uint8_t>;

struct Loaded {
  std::unique_ptr<HxDbDatabase> database;
  HxDrawingReadReport report;
};

// Serves both the DXF fixture and the saved native file, since hxfileReadDrawing takes either.
Loaded loadFile(const std::string& path) {
  Loaded loaded;
  std::string error;
  loaded.database = hxfileReadDrawing(path.c_str(), {}, &loaded.report, &error);
  EXPECT_TRUE(loaded.database) << error;
  return loaded;
}

Loaded loadText(const std::string& dxf) {
  Loaded loaded;
  std::string error;
  loaded.database = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, &loaded.report, &error);
  EXPECT_TRUE(loaded.database) << error;
  return loaded;
}

// The model-space entities, in order.
std::vector<HxDbObjectId> modelEntities(HxDbDatabase* database) {
  // Collects ids and not open entities, so each test opens what it needs, for read or for write,
  // and nothing is left open here.
  std::vector<HxDbObjectId> ids;
  HxDbBlockTableRecord* model = nullptr;
  if (hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead) != Hoxa::eOk) return ids;
  HxDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    HxDbObjectId id;
    if (it->getEntityId(id) == Hoxa::eOk) ids.push_back(id);
  }
  delete it;
  model->close();
  return ids;
}

// The context adds to its log with every call, so one context serves one entity. The caller passes
// it in when it also wants the layers or the face list afterwards.
std::vector<std::string> drawn(HxDbObjectId id, RecordingContext& context) {
  HxDbEntity* entity = nullptr;
  EXPECT_EQ(hxdbOpenObject(entity, id, HxDb::kForRead), Hoxa::eOk);
  if (entity == nullptr) return {};
  entity->worldDraw(&context);
  entity->close();
  return context.log;
}

std::vector<std::string> drawn(HxDbObjectId id) {
  RecordingContext context;
  return drawn(id, context);
}

// Returns the whole warning, so a caller can check its other parts too; the empty string means
// that no warning holds the text.
std::string warningWith(const HxDrawingReadReport& report, const std::string& text) {
  for (const std::string& warning : report.warnings) {
    if (warning.find(text) != std::string::npos) return warning;
  }
  return "";
}

// A missing table or name leaves the id as it was constructed.
HxDbObjectId layerNamed(HxDbDatabase* database, const char* name) {
  HxDbLayerTable* table = nullptr;
  HxDbObjectId id;
  if (database->getLayerTable(table, HxDb::kForRead) != Hoxa::eOk) return id;
  table->getAt(name, id);
  table->close();
  return id;
}

// What tests/fixtures/dxf/make_proxy.py puts in the first proxy.
const std::vector<std::string> kWallsPicture = {
    "color 1",
    "polyline 2 (0 0 0) (10 0 0)",
    "circle r=2.000000 (5 5 0)",
    "color 7",  // the stand-in index of the true colour
    "arc r=3 sweep=1.5708 (0 0 0)",
    "layer",
    "fill 1",
    "polygon 3 (20 0 0) (24 0 0) (22 3 0)",
    "color 256",
    "text 'PROXY' h=0.500000 (0 -2 0)",
    "polyline 2 (100 0 0) (100 1 0)",  // turned and moved by the pushed transform
    "circle r=1.000000 (100 0 0)",
    "polyline 2 (0 0 0) (0 1 0)",      // after the pop
    "color 256",                       // what the entity had is put back
    "layer",
    "fill 2",
};

TEST(ProxyEntities, FixtureImportsAndDrawsItsGraphics) {
  Loaded loaded = loadFile(zxtest::dataDir() + "/fixtures/dxf/proxy.dxf");
  ASSERT_TRUE(loaded.database);
  const std::vector<HxDbObjectId> ids = modelEntities(loaded.database.get());
  // The file holds a third proxy without graphics. It is left out of model space and shows up only
  // in the report, checked at the end.
  ASSERT_EQ(ids.size(), 2u);

  RecordingContext walls;
  EXPECT_EQ(drawn(ids[0], walls), kWallsPicture);
  // One layer comes from the graphics and the other is the entity's own, put back after drawing.
  ASSERT_EQ(walls.layersSet.size(), 2u);
  EXPECT_EQ(walls.layersSet[0], layerNamed(loaded.database.get(), "NOTES"));  // third in the table

  RecordingContext widget;
  EXPECT_EQ(drawn(ids[1], widget),
            (std::vector<std::string>{"shell 4 8", "text 'Gr\\U+00F6\\U+00DFe' h=0.250000 (30 -1 0)",
                                      // the light-weight polyline: its half circle, then the straight rest
                                      "arc r=2 sweep=3.1416 (42 0 1)",
                                      "polyline 4 (44 0 1) (44 2 1) (44 4 1) (40 0 1)"}));
  // Two triangles that share the edge from vertex 0 to 2. Each takes a count and three indices,
  // hence the 8 entries for 4 vertices in the log.
  EXPECT_EQ(widget.lastFaceList(), (std::vector<int32_t>{3, 0, 1, 2, 3, 0, 2, 3}));

  HxDbProxyEntity* proxy = nullptr;
  ASSERT_EQ(hxdbOpenObject(proxy, ids[1], HxDb::kForRead), Hoxa::eOk);
  EXPECT_STREQ(proxy->originalDxfName(), "ZX_WIDGET");
  EXPECT_EQ(proxy->graphicsFault(), nullptr);
  // No vertex of the picture lies as low as y = -2. The box is only right if the arc itself is
  // measured: centre (42, 0), radius 2, running below its centre from x = 40 to 44.
  HxDbExtents box;
  ASSERT_EQ(proxy->getGeomExtents(box), Hoxa::eOk);
  EXPECT_DOUBLE_EQ(box.minPoint().x, 30.0);
  EXPECT_DOUBLE_EQ(box.maxPoint().x, 44.0);
  EXPECT_NEAR(box.minPoint().y, -2.0, 1e-12);  // the bottom of the half circle
  EXPECT_DOUBLE_EQ(box.maxPoint().y, 4.0);
  EXPECT_DOUBLE_EQ(box.maxPoint().z, 1.0);
  proxy->close();

  EXPECT_NE(warningWith(loaded.report, "2 entities drawn from their proxy graphics"), "");
  EXPECT_NE(warningWith(loaded.report, "1 ACAD_PROXY_ENTITY entity not imported (they hold no proxy graphics"), "");
  EXPECT_EQ(warningWith(loaded.report, "unreadable"), "");
  // Counted by entity type, then by the space it was in. Indexing a missing key gives 0, so a lost
  // entry fails the comparison and does not throw.
  EXPECT_EQ(loaded.report.skippedEntities["ACAD_PROXY_ENTITY"]["model"], 1u);
}

TEST(ProxyEntities, MovedSavedAndReadBackKeepTheirPicture) {
  Loaded loaded = loadFile(zxtest::dataDir() + "/fixtures/dxf/proxy.dxf");
  ASSERT_TRUE(loaded.database);
  const HxDbObjectId first = modelEntities(loaded.database.get())[0];
  HxDbProxyEntity* proxy = nullptr;
  ASSERT_EQ(hxdbOpenObject(proxy, first, HxDb::kForWrite), Hoxa::eOk);
  // A copy of the raw graphics from before the move, compared with what is read back from the
  // saved file.
  const Bytes graphics(proxy->graphicsData(), proxy->graphicsData() + proxy->graphicsSize());
  HxGeMatrix3d move;
  move.setTranslationColumn({0.0, 0.0, 5.0});
  ASSERT_EQ(proxy->transformBy(move), Hoxa::eOk);
  proxy->close();
  const std::vector<std::string> before = drawn(first);
  // Entry 0 is the colour, so the first line of the picture is entry 1.
  EXPECT_EQ(before[1], "polyline 2 (0 0 5) (10 0 5)");

  const std::string path = ::testing::TempDir() + "/proxy_round_trip.hxd";
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(loaded.database.get(), path.c_str(), &error)) << error;
  Loaded again = loadFile(path);
  ASSERT_TRUE(again.database);
  const std::vector<HxDbObjectId> ids = modelEntities(again.database.get());
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(drawn(ids[0]), before);
  ASSERT_EQ(hxdbOpenObject(proxy, ids[0], HxDb::kForRead), Hoxa::eOk);
  // The bytes are the same as before the move while the drawn picture has moved, so the move has
  // to be kept beside the graphics and not worked into them.
  EXPECT_EQ(Bytes(proxy->graphicsData(), proxy->graphicsData() + proxy->graphicsSize()), graphics);
  EXPECT_STREQ(proxy->originalDxfName(), "ACAD_PROXY_ENTITY");
  proxy->close();
}

// --- broken graphics -------------------------------------------------------

void put32(Bytes& out, uint32_t value) {
  // Lowest byte first whatever the machine's own order, so 1023 becomes FF 03 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// Copies the bits with memcpy, which is the permitted way to see a double as an integer, and
// writes them lowest byte first like put32.
void putReal(Bytes& out, double value) {
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}
// The size counts its own 8 header bytes. A line of two points has 4 + 6 * 8 = 52 bytes of payload
// and so a size of 60.
Bytes command(uint32_t type, const Bytes& payload) {
  Bytes out;
  put32(out, static_cast<uint32_t>(payload.size() + 8));
  put32(out, type);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}
// The count is written as given and not taken from the coordinates, so that a test can announce
// more points than it supplies.
Bytes points(uint32_t count, const std::vector<double>& xyz) {
  Bytes out;
  put32(out, count);
  for (double v : xyz) putReal(out, v);
  return out;
}
// A stream of the commands; count 0 takes their number.
Bytes stream(const std::vector<Bytes>& commands, uint32_t count = 0) {
  // The stream header also counts itself: two lines of 60 bytes make 8 + 120 = 128.
  Bytes body;
  for (const Bytes& c : commands) body.insert(body.end(), c.begin(), c.end());
  Bytes out;
  put32(out, static_cast<uint32_t>(body.size() + 8));
  put32(out, count != 0 ? count : static_cast<uint32_t>(commands.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}
std::string hex(const Bytes& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (uint8_t b : bytes) {
    // High half first, two digits a byte, so the text has twice as many digits as there are bytes.
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}
// An entity of an unknown class with the byte count and chunks as given.
std::string drawingWith(const std::string& count, const std::vector<std::string>& chunks) {
  std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nZX_GADGET\n100\nAcDbEntity\n8\n0\n160\n" + count + "\n";
  for (const std::string& chunk : chunks) dxf += "310\n" + chunk + "\n";
  return dxf + "100\nZxGadget\n0\nENDSEC\n0\nEOF\n";
}
// The well-formed wrapper: the true byte count and a single chunk. Faults then lie in the graphics
// alone.
std::string drawingWith(const Bytes& graphics) {
  return drawingWith(std::to_string(graphics.size()), {hex(graphics)});
}

const Bytes kLine = command(6, points(2, {0, 0, 0, 1, 0, 0}));

// A model transform that scales every axis by factor.
Bytes scaling(double factor) {
  Bytes matrix;
  // Every fifth of the 16 values is on the diagonal. The last of them stays 1, because scaling it
  // too would cancel the factor.
  for (int i = 0; i < 16; ++i) putReal(matrix, i == 15 ? 1.0 : i % 5 == 0 ? factor : 0.0);
  return command(29, matrix);
}

// The transforms are pushed and never popped, so the second line is drawn under all of them. As
// they change nothing, the line would look the same at any depth.
Bytes nestedTransforms(int depth) {
  Bytes identity;
  for (int i = 0; i < 16; ++i) putReal(identity, i % 5 == 0 ? 1.0 : 0.0);
  std::vector<Bytes> commands{kLine};
  for (int i = 0; i < depth; ++i) commands.push_back(command(29, identity));
  commands.push_back(kLine);
  return stream(commands);
}

TEST(ProxyEntities, BrokenGraphicsAreReportedOnceAndDrawnAsFarAsTheyGo) {
  const std::string line = "polyline 2 (0 0 0) (1 0 0)";
  Bytes pastTheEnd = stream({kLine, kLine});
  // The second command starts behind the 8 header bytes and the first command. FF 03 in its two
  // lowest bytes makes the size 1023, where 60 bytes are left.
  pastTheEnd[8 + kLine.size()] = 0xFF;  // the second command's size
  pastTheEnd[8 + kLine.size() + 1] = 0x03;
  Bytes badShell;
  put32(badShell, 3);
  for (double v : {0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0, 0.0}) putReal(badShell, v);
  put32(badShell, 4);
  // A triangle over vertices 0, 1 and 7, where only 0 to 2 exist.
  for (uint32_t v : {3u, 0u, 1u, 7u}) put32(badShell, v);
  Bytes unended = points(0, {0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 0});
  // Takes off the 4 count bytes that points puts in front, leaving the twelve reals. The two
  // letters then follow without the zero that should end them.
  unended.erase(unended.begin(), unended.begin() + 4);
  unended.push_back('A');
  unended.push_back('B');
  Bytes hugeMesh;
  // 65536 times 65536 is 2 to the 32nd, which becomes 0 in 32 bits. A check on such a product
  // would accept this mesh with no vertices at all.
  put32(hugeMesh, 0x10000);
  put32(hugeMesh, 0x10000);

  const Bytes whole = stream({kLine, kLine});
  const std::string wholeHex = hex(whole);
  struct Case {
    const char* name;
    std::string dxf;
    const char* fault;
    std::vector<std::string> drawn;
  };
  // Drawing stops at the first broken command: what came before is shown, and a good line behind
  // it is not. Where only a count is wrong and the commands are whole, both lines appear; where
  // the hexadecimal text is bad, nothing does. One scaling by 1e7 is accepted, and only the
  // second, which makes it 1e14, is refused. With 65 transforms the fault is in command 66, as the
  // first line is command 1.
  const Case cases[] = {
      {"truncated chunk", drawingWith(std::to_string(whole.size() + 20), {wholeHex}),
       "the byte count says 148 but the chunks hold 128", {line, line}},
      {"stream cut short", drawingWith(std::to_string(whole.size() - 8), {wholeHex.substr(0, wholeHex.size() - 16)}),
       "their header counts 128 bytes but they hold 120", {line}},
      {"odd hex", drawingWith(std::to_string(whole.size()), {wholeHex.substr(0, 40), wholeHex.substr(40) + "0"}),
       "an odd number of hexadecimal digits", {}},
      {"no hex digit", drawingWith(std::to_string(whole.size()), {wholeHex.substr(0, 40), "ZZ" + wholeHex.substr(42)}),
       "a character that is no hexadecimal digit", {}},
      {"bad byte count", drawingWith("many", {wholeHex}), "bad byte count 'many'", {line, line}},
      {"size past end", drawingWith(pastTheEnd), "command 2 has a size of 1023 bytes where 60 are left", {line}},
      {"point count overflow", drawingWith(stream({kLine, command(6, points(0xFFFFFFFFu, {0, 0, 0, 1, 0, 0}))})),
       "command 2 (polyline) counts 4294967295 points but holds 2", {line}},
      {"command count past the end", drawingWith(stream({kLine, kLine}, 0xFFFFFFFFu)),
       "their header counts 4294967295 commands but they hold 2", {line, line}},
      {"mesh count overflow", drawingWith(stream({kLine, command(8, hugeMesh)})),
       "command 2 (mesh) counts 65536 by 65536 vertices but holds 0", {line}},
      {"shell past its vertices", drawingWith(stream({kLine, command(9, badShell), kLine})),
       "command 2 (shell) names a vertex it does not have", {line}},
      {"light-weight polyline count overflow",
       // flags 0, then 0xFFFFFFFF vertices in bits
       drawingWith(stream({kLine, command(33, Bytes{5, 0, 0, 0, 0x8F, 0xFF, 0xFF, 0xFF, 0xF0})})),
       "command 2 (light-weight polyline) counts more vertices than it holds", {line}},
      {"unended text", drawingWith(stream({kLine, command(10, unended)})), "command 2 (text)", {line}},
      {"header only half there", drawingWith(Bytes{8, 0, 0, 0}), "shorter than their header (4 bytes)", {}},
      {"flattening transform", drawingWith(stream({kLine, command(29, Bytes(128, 0)), kLine})),
       "command 2 (model transform) is no placement", {line}},
      {"transforms that scale too far together", drawingWith(stream({kLine, scaling(1e7), scaling(1e7), kLine})),
       "command 3 (model transform) scales beyond what a drawing holds", {line}},
      {"transforms too deep", drawingWith(nestedTransforms(65)), "command 66 (model transform) nests more than 64 deep",
       {line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = loadText(c.dxf);
    ASSERT_TRUE(loaded.database);
    const std::string warning = warningWith(loaded.report, "proxy graphics unreadable");
    EXPECT_NE(warning.find(c.fault), std::string::npos) << warning;
    // Position 0 means that the warning begins with this text.
    EXPECT_EQ(warning.find("line 5: ZX_GADGET: proxy graphics unreadable ("), 0u) << warning;
    int reports = 0;
    // Counts each warning once, by adding the comparison as 0 or 1.
    for (const std::string& w : loaded.report.warnings) reports += w.find("unreadable") != std::string::npos;
    EXPECT_EQ(reports, 1);
    const std::vector<HxDbObjectId> ids = modelEntities(loaded.database.get());
    // The entity is kept even when none of its graphics can be drawn.
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(drawn(ids[0]), c.drawn);
  }
}

// The last depth that is accepted, one below the case above that is refused. Both the line before
// the transforms and the one under all 64 are drawn, and the transforms themselves leave no entry
// in the log.
TEST(ProxyEntities, DeepButAllowedTransformsDrawEverything) {
  Loaded loaded = loadText(drawingWith(nestedTransforms(64)));
  ASSERT_TRUE(loaded.database);
  EXPECT_EQ(warningWith(loaded.report, "unreadable"), "");
  EXPECT_EQ(drawn(modelEntities(loaded.database.get())[0]).size(), 2u);
}

}  // namespace
