// Kinds the host keeps as their picture, read from small DXF fixtures and
// drawn into a recording context; bad ones are reported and left out.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/host/drawing_files.h"
#include "recording_context.h"

namespace {

using entitytest::RecordingContext;

// Wraps entity records in the smallest DXF the tests need. The body is made of group code and
// value lines and must end with a line break, or its last value would run into the closing 0.
std::string entities(const std::string& body) {
  return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n";
}

// Keeps the report next to the database, so that a test can check both the warnings and what was
// imported.
struct Loaded {
  std::unique_ptr<HxDbDatabase> database;
  HxDrawingReadReport report;
};

// Reads DXF text from memory. A failed read is recorded with the reader's message but does not
// stop the test here, so a caller that depends on the database asserts it itself.
Loaded load(const std::string& dxf) {
  Loaded loaded;
  std::string error;
  loaded.database = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, &loaded.report, &error);
  EXPECT_TRUE(loaded.database) << error;
  return loaded;
}

// Draws every model-space entity; answers the kinds by name and the log.
std::string drawModel(HxDbDatabase* database, RecordingContext& context) {
  std::string kinds;
  HxDbBlockTableRecord* model = nullptr;
  // An unopened model space gives an empty string, which fails the comparison in tests that expect
  // a kind.
  if (hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead) != Hoxa::eOk) return kinds;
  HxDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  for (; it != nullptr && !it->done(); it->step()) {
    HxDbEntity* entity = nullptr;
    if (it->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
    // Names are joined with single spaces in the order of the model space, so one string checks
    // number, order and kind: "LEADER MESH TOLERANCE".
    kinds += std::string(kinds.empty() ? "" : " ") + entity->isA()->dxfName();
    entity->worldDraw(&context);
    entity->close();
  }
  delete it;
  model->close();
  return kinds;
}

// Looks for the text anywhere within a warning, so words around it, if there are some, do not
// break the test.
bool warned(const HxDrawingReadReport& report, const std::string& text) {
  for (const std::string& warning : report.warnings) {
    if (warning.find(text) != std::string::npos) return true;
  }
  return false;
}

// One fixture: the entity records, the kind names drawModel must answer, and the complete callback
// log, in order.
struct DrawnCase {
  const char* name;
  std::string body;
  const char* kind;
  std::vector<std::string> drawn;
};

// Expected values follow from the groups. The mesh has 4 vertices and 8 face numbers, two
// triangles of a count and three indices. The leader's arrowhead has its tip on the first vertex
// and runs 0.18 along the first segment, 0.03 to either side. Multi-line elements are offset along
// each vertex's mitre direction: in the closed one, vertex (4, 0) with direction (-1, 0) and
// offset 0.5 gives (3.5, 0), and the first point is repeated to close the outline.
TEST(DrawnKinds, EachKindDrawsItsPrimitives) {
  // The image is 4 by 2 pixels of 0.5 units, so its frame is 2 by 1; clip corners lie on pixel
  // edges, where -0.5 maps to 0 and 3.5 to 2, and rows count down from the top. The shape of size
  // 2 at (5, 5) becomes a cross reaching 1 unit each way. The tolerance frame is 0.396 wide: two
  // characters at 0.6 of the height 0.18, plus 0.09 at both ends. The ray is imported but leaves
  // the log empty.
  const DrawnCase cases[] = {
      {"ray", "0\nRAY\n8\n0\n10\n1\n20\n2\n30\n0\n11\n1\n21\n0\n31\n0\n", "RAY", {}},
      {"mesh as a shell",
       "0\nMESH\n8\n0\n71\n2\n72\n0\n91\n0\n92\n4\n10\n0\n20\n0\n30\n0\n10\n1\n20\n0\n30\n0\n10\n1\n20\n1\n30\n0\n"
       "10\n0\n20\n1\n30\n0\n93\n8\n90\n3\n90\n0\n90\n1\n90\n2\n90\n3\n90\n0\n90\n2\n90\n3\n94\n0\n95\n0\n",
       "MESH", {"shell 4 8"}},
      {"leader with its arrowhead",
       "0\nLEADER\n8\n0\n3\nStandard\n71\n1\n72\n0\n76\n3\n10\n0\n20\n0\n30\n0\n10\n10\n20\n0\n30\n0\n10\n10\n20\n5\n30\n0\n",
       "LEADER", {"polyline 3 (0 0 0) (10 0 0) (10 5 0)", "fill 1", "polygon 3 (0 0 0) (0.18 0.03 0) (0.18 -0.03 0)", "fill 2"}},
      {"multi-line from its element offsets",
       "0\nMLINE\n8\n0\n2\nSTANDARD\n40\n1\n70\n0\n71\n1\n72\n2\n73\n2\n10\n0\n20\n0\n30\n0\n"
       "11\n0\n21\n0\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n74\n2\n41\n0.5\n41\n0\n75\n0\n74\n2\n41\n-0.5\n41\n0\n75\n0\n"
       "11\n4\n21\n0\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n74\n2\n41\n0.5\n41\n0\n75\n0\n74\n2\n41\n-0.5\n41\n0\n75\n0\n",
       "MLINE", {"polyline 2 (0 0.5 0) (4 0.5 0)", "polyline 2 (0 -0.5 0) (4 -0.5 0)"}},
      // Frames and closed elements are outlines: a shading caller fills
      // whatever reaches it as a polygon.
      {"closed multi-line",
       "0\nMLINE\n8\n0\n2\nSTANDARD\n40\n1\n70\n0\n71\n3\n72\n3\n73\n1\n10\n0\n20\n0\n30\n0\n"
       "11\n0\n21\n0\n31\n0\n12\n1\n22\n0\n32\n0\n13\n0\n23\n1\n33\n0\n74\n2\n41\n0.5\n41\n0\n75\n0\n"
       "11\n4\n21\n0\n31\n0\n12\n0\n22\n1\n32\n0\n13\n-1\n23\n0\n33\n0\n74\n2\n41\n0.5\n41\n0\n75\n0\n"
       "11\n4\n21\n4\n31\n0\n12\n-1\n22\n0\n32\n0\n13\n0\n23\n-1\n33\n0\n74\n2\n41\n0.5\n41\n0\n75\n0\n",
       "MLINE", {"polyline 4 (0 0.5 0) (3.5 0 0) (4 3.5 0) (0 0.5 0)"}},
      {"image frame",
       "0\nIMAGE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0.5\n21\n0\n31\n0\n12\n0\n22\n0.5\n32\n0\n13\n4\n23\n2\n71\n1\n91\n2\n"
       "14\n-0.5\n24\n-0.5\n14\n3.5\n24\n1.5\n",
       "IMAGE", {"polyline 5 (0 1 0) (2 1 0) (2 0 0) (0 0 0)"}},
      {"shape as a marker", "0\nSHAPE\n8\n0\n10\n5\n20\n5\n30\n0\n40\n2\n2\nBOX\n", "SHAPE",
       {"polyline 2 (4 4 0) (6 6 0)", "polyline 2 (4 6 0) (6 4 0)"}},
      {"tolerance in its frame", "0\nTOLERANCE\n8\n0\n3\nStandard\n10\n0\n20\n0\n30\n0\n1\nAB\n11\n1\n21\n0\n31\n0\n",
       "TOLERANCE", {"polyline 5 (0 -0.18 0) (0.396 -0.18 0) (0.396 0.18 0) (0 0.18 0)", "styled text 'AB' h=0.180000 (0.09 -0.09 0)"}},
  };
  for (const DrawnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = load(entities(c.body));
    // A new context per case, since the log grows with each callback and is compared as a whole.
    RecordingContext context;
    EXPECT_EQ(drawModel(loaded.database.get(), context), c.kind);
    EXPECT_EQ(context.log, c.drawn);
  }
}

TEST(DrawnKinds, RaysHaveNoExtentsAndReachTheSinkAsRays) {
  Loaded loaded = load(entities("0\nXLINE\n8\n0\n10\n1\n20\n2\n30\n0\n11\n0\n21\n1\n31\n0\n"));
  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, loaded.database->modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Hoxa::eOk);
  HxDbEntity* entity = nullptr;
  ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
  // The iterator and the block record are released while the entity stays open; the entity is
  // closed separately at the end.
  delete it;
  model->close();
  auto* line = HxDbXline::cast(entity);
  ASSERT_NE(line, nullptr);
  HxDbExtents extents;
  // A line without ends has no box, so measuring answers an error instead of a huge extent that
  // would spoil a zoom to the drawing.
  EXPECT_EQ(line->getGeomExtents(extents), Hoxa::eInvalidExtents);
  ASSERT_EQ(line->numPrimitives(), 1);
  EXPECT_EQ(line->primitiveKindAt(0), HxDbDrawnEntity::kXline);
  // The primitive's second point is the base point plus the direction: (1, 2) and (0, 1) give y =
  // 3.
  EXPECT_DOUBLE_EQ(line->primitivePointAt(0, 1).y, 3.0);
  line->close();
}

TEST(DrawnKinds, MultiLeaderLinesArrowsAndText) {
  const std::string body =
      "0\nMULTILEADER\n5\n2A\n8\n0\n100\nAcDbEntity\n8\n0\n100\nAcDbMLeader\n270\n2\n300\nCONTEXT_DATA{\n40\n1\n"
      "10\n5\n20\n5\n30\n0\n41\n0.5\n140\n0.25\n145\n0.1\n290\n1\n304\nNOTE\\PTWO\n11\n0\n21\n0\n31\n1\n"
      "12\n6\n22\n5.5\n32\n0\n13\n1\n23\n0\n33\n0\n302\nLEADER{\n290\n1\n291\n1\n10\n5\n20\n5\n30\n0\n11\n1\n21\n0\n31\n0\n"
      "90\n0\n40\n1\n304\nLEADER_LINE{\n10\n0\n20\n0\n30\n0\n91\n0\n305\n}\n303\n}\n301\n}\n340\n12\n170\n1\n";
  Loaded loaded = load(entities(body));
  RecordingContext context;
  EXPECT_EQ(drawModel(loaded.database.get(), context), "MULTILEADER");
  // Seven entries: the leader line, three for its arrowhead, the landing, and one for each text
  // line. Entry 2 is the arrowhead's triangle, checked by its start alone because its corners
  // depend on the slanted line.
  ASSERT_EQ(context.log.size(), 7u);
  EXPECT_EQ(context.log[0], "polyline 2 (0 0 0) (5 5 0)");
  EXPECT_EQ(context.log[2].substr(0, 10), "polygon 3 ");
  // The landing starts at the connection point (5, 5) and runs along the direction (1, 0) for its
  // length of 1.
  EXPECT_EQ(context.log[4], "polyline 2 (5 5 0) (6 5 0)");
  // The text's location (6, 5.5) is the top of the first line, so its baseline lies one height of
  // 0.5 lower, at y = 5. The paragraph code in the content starts the second line.
  EXPECT_EQ(context.log[5], "styled text 'NOTE' h=0.500000 (6 5 0)");
  EXPECT_EQ(context.log[6].substr(0, 22), "styled text 'TWO' h=0.");
}

TEST(DrawnKinds, MultiLeaderTextIsAMultilineTextWrappedToItsWidth) {
  // Width 2 (group 43): "NOTE" (3.3 long at height 0.5) does not share a line;
  // attachment 7 hangs the lines above the location; format codes are read.
  const std::string body =
      "0\nMULTILEADER\n5\n2A\n8\n0\n100\nAcDbEntity\n8\n0\n100\nAcDbMLeader\n270\n2\n300\nCONTEXT_DATA{\n40\n1\n"
      "10\n5\n20\n5\n30\n0\n41\n0.5\n140\n0.25\n145\n0.1\n290\n1\n304\nNOTE {\\C1;TWO}\n11\n0\n21\n0\n31\n1\n"
      "12\n6\n22\n5.5\n32\n0\n13\n1\n23\n0\n33\n0\n43\n2\n171\n7\n301\n}\n";
  Loaded loaded = load(entities(body));
  RecordingContext context;
  EXPECT_EQ(drawModel(loaded.database.get(), context), "MULTILEADER");
  ASSERT_EQ(context.log.size(), 4u);
  // The last baseline sits on the location at y = 5.5, and the line above is 5/3 of the height
  // higher: 5.5 + 0.8333 = 6.3333. The colour code inside the braces comes out as a callback
  // between the two lines.
  EXPECT_EQ(context.log[0], "styled text 'NOTE' h=0.500000 (6 6.33333 0)");
  EXPECT_EQ(context.log[1], "color 1");
  EXPECT_EQ(context.log[2], "styled text 'TWO' h=0.500000 (6 5.5 0)");

  const std::string path = ::testing::TempDir() + "/multileader_text.hxd";
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(loaded.database.get(), path.c_str(), &error)) << error;
  auto again = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  // The file is removed before the result is asserted, so a failed read leaves nothing behind in
  // the temporary directory.
  std::remove(path.c_str());
  ASSERT_TRUE(again) << error;
  RecordingContext after;
  EXPECT_EQ(drawModel(again.get(), after), "MULTILEADER");
  // Comparing complete logs shows that wrapping width, attachment and format codes all came back
  // from the native file, not just the plain words.
  EXPECT_EQ(after.log, context.log);
}

TEST(DrawnKinds, TravelThroughTheNativeFile) {
  // Three kinds with different data, namely a vertex list, a face list and a text with a cell
  // separator, pass through one file, so a kind that reads too much or too little also upsets its
  // neighbours.
  Loaded loaded = load(entities(
      "0\nLEADER\n8\n0\n71\n1\n76\n2\n10\n0\n20\n0\n30\n0\n10\n3\n20\n4\n30\n0\n"
      "0\nMESH\n8\n0\n92\n3\n10\n0\n20\n0\n30\n0\n10\n1\n20\n0\n30\n0\n10\n0\n20\n1\n30\n0\n93\n4\n90\n3\n90\n0\n90\n1\n90\n2\n"
      "0\nTOLERANCE\n8\n0\n10\n0\n20\n0\n30\n0\n1\nX%%vY\n"));
  const std::string path = ::testing::TempDir() + "/drawn_kinds.hxd";
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(loaded.database.get(), path.c_str(), &error)) << error;
  auto again = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  std::remove(path.c_str());
  ASSERT_TRUE(again) << error;
  RecordingContext before;
  RecordingContext after;
  EXPECT_EQ(drawModel(loaded.database.get(), before), "LEADER MESH TOLERANCE");
  EXPECT_EQ(drawModel(again.get(), after), "LEADER MESH TOLERANCE");
  // The drawing before saving serves as the expected value, so this test checks that nothing
  // changes and leaves correct shapes to the cases above.
  EXPECT_EQ(after.log, before.log);
}

// Unlike DrawnCase, this holds a whole DXF text. The warning is the part that must appear in the
// report, and an empty kinds string means that nothing was imported.
struct BadCase {
  const char* name;
  std::string dxf;
  const char* warning;
  const char* kinds;  // what was still imported
};

// A bad entity costs itself and not the drawing: the read still succeeds. The multi-line without a
// style is the one case that is kept, as its own offsets are enough to draw it. The mesh with a
// missing vertex has vertices 0 to 2 and a face that names 7; the one cut short announces three
// and brings one.
TEST(DrawnKinds, BadOnesAreReportedAndLeftOut) {
  const BadCase cases[] = {
      {"leader with one vertex", entities("0\nLEADER\n8\n0\n76\n1\n10\n0\n20\n0\n30\n0\n"),
       "LEADER skipped: a leader needs at least two vertices", ""},
      {"multi-line without its style",
       entities("0\nMLINE\n8\n0\n73\n1\n11\n0\n21\n0\n31\n0\n13\n0\n23\n1\n33\n0\n74\n1\n41\n0\n"
                "11\n1\n21\n0\n31\n0\n13\n0\n23\n1\n33\n0\n74\n1\n41\n0\n"),
       "MLINE without a style; drawn from its own element offsets", "MLINE"},
      {"table without its block", entities("0\nACAD_TABLE\n8\n0\n100\nAcDbEntity\n8\n0\n100\nAcDbBlockReference\n2\n*T9\n10\n0\n20\n0\n30\n0\n"),
       "ACAD_TABLE of undefined block '*T9' skipped", ""},
      {"mesh naming a missing vertex",
       entities("0\nMESH\n8\n0\n92\n3\n10\n0\n20\n0\n30\n0\n10\n1\n20\n0\n30\n0\n10\n0\n20\n1\n30\n0\n93\n4\n90\n3\n90\n0\n90\n1\n90\n7\n"),
       "MESH skipped: its faces name vertices it does not have", ""},
      {"mesh cut short", entities("0\nMESH\n8\n0\n92\n3\n10\n0\n20\n0\n30\n0\n"), "MESH announces 3 vertices and has fewer", ""},
      {"ray without direction", entities("0\nRAY\n8\n0\n10\n0\n20\n0\n30\n0\n11\n0\n21\n0\n31\n0\n"), "RAY skipped: no direction", ""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = load(c.dxf);
    // Stops the test before drawModel uses the database through its pointer.
    ASSERT_TRUE(loaded.database);
    EXPECT_TRUE(warned(loaded.report, c.warning));
    RecordingContext context;
    EXPECT_EQ(drawModel(loaded.database.get(), context), c.kinds);
  }
}

}  // namespace
