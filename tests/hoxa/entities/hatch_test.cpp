// Hatches read from DXF: loops from polyline and edge paths, solid fills as
// one shell with holes, patterns as their lines clipped to the loops, the
// native file, and what bad boundaries report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/memory.h"
#include "recording_context.h"

namespace {

using entitytest::RecordingContext;

// The body has to be whole group code and value lines, each ended by a newline, because the
// closing ENDSEC is appended straight behind it.
std::string entities(const std::string& body) { return "0\nSECTION\n2\nENTITIES\n" + body + "0\nENDSEC\n0\nEOF\n"; }

// Builds one boundary path in the polyline form. In the flags, bit 2 marks a polyline and bit 1 an
// external path, so 3 is the outer loop and 2 an inner one. Code 73 marks the loop closed, so
// callers do not repeat the first point.
std::string polylinePath(int flags, std::initializer_list<std::pair<double, double>> points) {
  std::string path = "92\n" + std::to_string(flags) + "\n72\n0\n73\n1\n93\n" + std::to_string(points.size()) + "\n";
  for (const auto& [x, y] : points) path += "10\n" + std::to_string(x) + "\n20\n" + std::to_string(y) + "\n";
  return path + "97\n0\n";
}

// A 10 by 10 square around a 4 by 4 one, both at elevation 2. The announced path count in code 91
// has to match the two paths that follow.
const std::string kSolidWithHole = entities(
    "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n2\n210\n0\n220\n0\n230\n1\n2\nSOLID\n70\n1\n71\n0\n91\n2\n" +
    polylinePath(3, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}) + polylinePath(2, {{3, 3}, {7, 3}, {7, 7}, {3, 7}}) +
    "75\n0\n76\n1\n98\n0\n");

// A square with a half circle on top, the arc given clockwise (its angles as
// the file keeps them: 360 - 180 and 360 - 0), and horizontal lines 1 apart.
const std::string kPatternedArch = entities(
    "0\nHATCH\n8\n0\n10\n0\n20\n0\n30\n0\n2\nANSI31\n70\n0\n71\n0\n91\n1\n92\n1\n93\n4\n"
    "72\n2\n10\n5\n20\n10\n40\n5\n50\n180\n51\n360\n73\n0\n"
    "72\n1\n10\n10\n20\n10\n11\n10\n21\n0\n"
    "72\n1\n10\n10\n20\n0\n11\n0\n21\n0\n"
    "72\n1\n10\n0\n20\n0\n11\n0\n21\n10\n"
    "97\n0\n75\n0\n76\n1\n52\n0\n41\n1\n77\n0\n78\n1\n53\n0\n43\n0\n44\n0.5\n45\n0\n46\n1\n79\n0\n98\n0\n");

// The database is owned here, so a test keeps this value alive for as long as it uses entities
// opened from it.
struct Loaded {
  std::unique_ptr<HxDbDatabase> database;
  HxDrawingReadReport report;
};

// A failed read is noted with EXPECT because ASSERT returns without a value and cannot stand in a
// function that returns one. The caller then still gets the report, with a null database.
Loaded load(const std::string& dxf) {
  Loaded loaded;
  std::string error;
  loaded.database = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, &loaded.report, &error);
  EXPECT_TRUE(loaded.database) << error;
  return loaded;
}

// The first entity of model space, open for read; nullptr when there is none.
HxDbHatch* firstHatch(HxDbDatabase* database) {
  HxDbBlockTableRecord* model = nullptr;
  if (hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead) != Hoxa::eOk) return nullptr;
  HxDbBlockTableRecordIterator* it = nullptr;
  HxDbEntity* entity = nullptr;
  if (model->newIterator(it) == Hoxa::eOk && !it->done()) it->getEntity(entity, HxDb::kForRead);
  // The caller owns the iterator. When newIterator failed it is still nullptr, which delete
  // accepts.
  delete it;
  model->close();
  // An entity of another kind is closed here, since the caller only gets nullptr for it and would
  // have nothing to close.
  if (entity != nullptr && HxDbHatch::cast(entity) == nullptr) entity->close();
  return entity != nullptr ? HxDbHatch::cast(entity) : nullptr;
}

bool warned(const HxDrawingReadReport& report, const std::string& text) {
  for (const std::string& warning : report.warnings) {
    if (warning.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(Hatch, SolidFillIsOneFilledShellWithItsIslandAsHole) {
  Loaded loaded = load(kSolidWithHole);
  HxDbHatch* hatch = firstHatch(loaded.database.get());
  ASSERT_NE(hatch, nullptr);
  EXPECT_TRUE(hatch->isSolidFill());
  EXPECT_EQ(hatch->numLoops(), 2);
  RecordingContext context;
  EXPECT_TRUE(hatch->worldDraw(&context));
  EXPECT_EQ(context.log, (std::vector<std::string>{"fill 1", "shell 8 10", "fill 2"}));
  // Each face starts with its vertex count, and a negative count makes it a hole in the face
  // before it: 4 and four indices, then -4 and four more. That gives the 10 list entries over 8
  // vertices in the log.
  EXPECT_EQ(context.lastFaceList(), (std::vector<int32_t>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7}));
  for (const HxGePoint3d& p : context.points()) EXPECT_DOUBLE_EQ(p.z, 2.0);  // the elevation
  HxDbExtents extents;
  ASSERT_EQ(hatch->getGeomExtents(extents), Hoxa::eOk);
  EXPECT_DOUBLE_EQ(extents.maxPoint().x, 10.0);
  hatch->close();
}

// The arc's stored angles 180 and 360 mean 180 down to 0 degrees, clockwise from (0, 10) over the
// top to (10, 10). Taken counterclockwise, it would join the same two points through (5, 5), so
// the closed check alone would not notice; the widths above y = 10 do.
TEST(Hatch, PatternLinesAreClippedToTheBoundaryWithItsClockwiseArc) {
  Loaded loaded = load(kPatternedArch);
  EXPECT_FALSE(warned(loaded.report, "not closed"));
  HxDbHatch* hatch = firstHatch(loaded.database.get());
  ASSERT_NE(hatch, nullptr);
  EXPECT_FALSE(hatch->isSolidFill());
  ASSERT_EQ(hatch->numPatternLines(), 1);
  RecordingContext context;
  EXPECT_TRUE(hatch->worldDraw(&context));
  // Closed before the assertions, which leave the test at once when they fail; the context keeps
  // what was drawn.
  hatch->close();
  // Lines at y = 0.5 ... 14.5: ten across the square, five across the arch.
  ASSERT_EQ(context.log.size(), 15u);
  const std::vector<HxGePoint3d>& points = context.points();
  ASSERT_EQ(points.size(), 30u);
  for (size_t i = 0; i < points.size(); i += 2) {
    const double y = points[i].y;
    EXPECT_DOUBLE_EQ(points[i + 1].y, y);
    // Below y = 10 the line spans the square, half width 5. Above, it is a chord of the circle
    // around (5, 10): at y = 12.5 the half width is sqrt(25 - 6.25) = 4.33, so x runs from 0.67 to
    // 9.33.
    const double half = y < 10.0 ? 5.0 : std::sqrt(25.0 - (y - 10.0) * (y - 10.0));
    EXPECT_NEAR(std::fmin(points[i].x, points[i + 1].x), 5.0 - half, 0.01) << "y " << y;
    EXPECT_NEAR(std::fmax(points[i].x, points[i + 1].x), 5.0 + half, 0.01) << "y " << y;
  }
}

TEST(Hatch, DashesRepeatFromTheLinesOrigin) {
  // One vertical family through x = 0.5, 1.5, ... with dash 1, gap 1.
  std::string dxf = kPatternedArch;
  const std::string family = "53\n0\n43\n0\n44\n0.5\n45\n0\n46\n1\n79\n0\n";
  dxf.replace(dxf.find(family), family.size(), "53\n90\n43\n0.5\n44\n0\n45\n-1\n46\n0\n79\n2\n49\n1\n49\n-1\n");
  Loaded loaded = load(dxf);
  HxDbHatch* hatch = firstHatch(loaded.database.get());
  ASSERT_NE(hatch, nullptr);
  RecordingContext context;
  hatch->worldDraw(&context);
  hatch->close();
  const std::vector<HxGePoint3d>& points = context.points();
  // Without this check the loop below would pass on an empty drawing.
  ASSERT_FALSE(points.empty());
  for (size_t i = 0; i < points.size(); i += 2) {
    // Every dash starts on an even y (or where the boundary cuts it) and is at most 1 long.
    const double from = std::fmin(points[i].y, points[i + 1].y);
    const double to = std::fmax(points[i].y, points[i + 1].y);
    EXPECT_LE(to - from, 1.0 + 1e-9);
    // The added 1e-9 keeps a start that lies a rounding error under an even y from giving a
    // remainder near 2. At x = 0.5 the arch ends at about y = 12.18, so the last dash there runs
    // from 12 to 12.18.
    EXPECT_LT(std::fmod(from + 1e-9, 2.0), 1.0);
  }
}

TEST(Hatch, TravelsThroughTheNativeFile) {
  Loaded loaded = load(kPatternedArch);
  const std::string path = ::testing::TempDir() + "/hatch_roundtrip.hxd";
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(loaded.database.get(), path.c_str(), &error)) << error;
  auto again = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  // Removed before the result is checked, so a failed read leaves no file behind either.
  std::remove(path.c_str());
  ASSERT_TRUE(again) << error;
  HxDbHatch* before = firstHatch(loaded.database.get());
  HxDbHatch* after = firstHatch(again.get());
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  RecordingContext drawnBefore;
  RecordingContext drawnAfter;
  before->worldDraw(&drawnBefore);
  after->worldDraw(&drawnAfter);
  EXPECT_EQ(drawnAfter.log, drawnBefore.log);
  char* name = after->patternName();
  EXPECT_STREQ(name, "ANSI31");
  // The name is handed over to the caller, who releases it with hoxa_free.
  hoxa_free(name);
  EXPECT_EQ(hxfileSummarize(again.get()).modelSpace.at("HATCH"), 1u);
  before->close();
  after->close();
}

TEST(Hatch, TransformMovesLoopsAndPattern) {
  Loaded loaded = load(kPatternedArch);
  HxDbHatch* hatch = firstHatch(loaded.database.get());
  ASSERT_NE(hatch, nullptr);
  // firstHatch opens for read, and changing the hatch needs it open for write.
  ASSERT_EQ(hatch->upgradeOpen(), Hoxa::eOk);
  ASSERT_EQ(hatch->transformBy(HxGeMatrix3d::translation(HxGeVector3d(100, 0, 5))), Hoxa::eOk);
  RecordingContext context;
  hatch->worldDraw(&context);
  hatch->close();
  ASSERT_EQ(context.log.size(), 15u);
  for (const HxGePoint3d& p : context.points()) {
    EXPECT_GE(p.x, 100.0 - 1e-9);
    EXPECT_DOUBLE_EQ(p.z, 5.0);
  }
}

// One faulty hatch: a part of the warning it must give, and whether the hatch still reaches model
// space in spite of it.
struct BadHatch {
  const char* name;
  std::string dxf;
  const char* warning;
  bool imported;
};

// An open or self-crossing outline is imported with a warning and still draws. A wrong path count,
// a path without area or an unknown edge kind drops the hatch. The bow tie's two diagonals meet at
// (5, 5).
TEST(Hatch, BadBoundariesAreReported) {
  const BadHatch cases[] = {
      {"open edge path",
       entities("0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n91\n1\n92\n1\n93\n2\n72\n1\n10\n0\n20\n0\n11\n10\n21\n0\n"
                "72\n1\n10\n10\n20\n0\n11\n10\n21\n10\n97\n0\n75\n0\n76\n1\n98\n0\n"),
       "HATCH boundary path 1 is not closed", true},
      {"bow tie",
       entities("0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n91\n1\n" + polylinePath(3, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}) +
                "75\n0\n76\n1\n98\n0\n"),
       "HATCH boundary path 1 crosses itself", true},
      {"fewer paths than announced",
       entities("0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n91\n2\n" + polylinePath(3, {{0, 0}, {1, 0}, {1, 1}}) +
                "75\n0\n76\n1\n98\n0\n"),
       "HATCH announces 2 boundary paths and has 1; HATCH skipped", false},
      {"no area", entities("0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n91\n1\n" + polylinePath(3, {{0, 0}, {1, 0}}) + "75\n0\n"),
       "no boundary path encloses an area", false},
      {"unknown edge kind", entities("0\nHATCH\n8\n0\n2\nSOLID\n70\n1\n91\n1\n92\n1\n93\n1\n72\n9\n97\n0\n"),
       "HATCH edge of unknown kind 9", false},
  };
  for (const BadHatch& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded loaded = load(c.dxf);
    // A bad hatch must not fail the whole read, so the database is there in every case.
    ASSERT_TRUE(loaded.database);
    EXPECT_TRUE(warned(loaded.report, c.warning));
    HxDbHatch* hatch = firstHatch(loaded.database.get());
    EXPECT_EQ(hatch != nullptr, c.imported);
    if (hatch != nullptr) {
      RecordingContext context;
      EXPECT_TRUE(hatch->worldDraw(&context));
      hatch->close();
    }
  }
}

}  // namespace
