// Points are shown with the drawing's point display mode and size.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entities.h"
#include "hoxa/hds.h"
#include "hoxa/host/drawing_files.h"
#include "recording_context.h"

namespace {

// A coordinate as the recording context writes it.
std::string num(double v) {
  // Six significant digits, as %g gives them. Expected coordinates go through this function too,
  // so both sides are compared as text that was rounded the same way.
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Draws a single point at (1, 2) and returns the log. Mode and size come as text and go into the
// header as they are, which lets a caller give a negative size. An early return gives an empty
// log.
std::vector<std::string> drawnPoint(const std::string& mode, const std::string& size) {
  const std::string dxf = "0\nSECTION\n2\nHEADER\n9\n$PDMODE\n70\n" + mode + "\n9\n$PDSIZE\n40\n" + size +
                          "\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nPOINT\n8\n0\n10\n1\n20\n2\n30\n0\n"
                          "0\nENDSEC\n0\nEOF\n";
  std::string error;
  std::unique_ptr<HxDbDatabase> database = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, nullptr, &error);
  EXPECT_TRUE(database) << error;
  entitytest::RecordingContext context;
  if (!database) return context.log;
  HxDbBlockTableRecord* model = nullptr;
  if (hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForRead) != Hoxa::eOk) return context.log;
  HxDbBlockTableRecordIterator* it = nullptr;
  model->newIterator(it);
  HxDbEntity* entity = nullptr;
  if (it != nullptr && !it->done() && it->getEntity(entity, HxDb::kForRead) == Hoxa::eOk) {
    // Expected for mode 1 as well, which draws nothing; that an empty log is right there is
    // checked by the caller.
    EXPECT_TRUE(entity->worldDraw(&context));
    entity->close();
  }
  delete it;
  model->close();
  return context.log;
}

TEST(PointDisplay, FiguresFollowTheDrawingsModeAndSize) {
  struct Case {
    const char* mode;
    const char* size;
    std::vector<std::string> drawn;
  };
  // Size 2 is the full width, so figures reach 1 from the point: the plus runs from x = 0 to 2.
  // Mode 35 is 3, the cross, plus 32 for a circle; 64 is the dot plus a square. The square is
  // logged as 5 points, though the text lists its four corners.
  const Case cases[] = {
      {"0", "2", {"polyline 2 (1 2 0) (1 2 0)"}},
      {"1", "2", {}},
      {"2", "2", {"polyline 2 (0 2 0) (2 2 0)", "polyline 2 (1 1 0) (1 3 0)"}},
      {"35", "2", {"polyline 2 (0 1 0) (2 3 0)", "polyline 2 (0 3 0) (2 1 0)", "circle r=1.000000 (1 2 0)"}},
      {"4", "2", {"polyline 2 (1 2 0) (1 3 0)"}},
      {"64", "2", {"polyline 2 (1 2 0) (1 2 0)", "polyline 5 (0 1 0) (2 1 0) (2 3 0) (0 3 0)"}},
      // A mode no drawing uses is a dot.
      {"7", "2", {"polyline 2 (1 2 0) (1 2 0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("PDMODE ") + c.mode);
    EXPECT_EQ(drawnPoint(c.mode, c.size), c.drawn);
  }
}

// PDSIZE 0 is 5 % of the view's height, a negative one that percentage.
TEST(PointDisplay, RelativeSizesFollowTheView) {
  resbuf view{};
  ASSERT_EQ(hds_getvar("VIEWSIZE", &view), RTNORM);
  // With a view height of 0 both plus signs would shrink to a point and the comparison would show
  // nothing.
  ASSERT_GT(view.value.real, 0.0);
  const double h = view.value.real;
  auto plus = [](double half) {
    return std::vector<std::string>{"polyline 2 (" + num(1 - half) + " 2 0) (" + num(1 + half) + " 2 0)",
                                    "polyline 2 (1 " + num(2 - half) + " 0) (1 " + num(2 + half) + " 0)"};
  };
  // The size is split to both sides of the point, so 5 % becomes 0.025 and 10 % becomes 0.05. With
  // a height of 100, size 0 gives a half width of 2.5 and a line from x = -1.5 to 3.5.
  EXPECT_EQ(drawnPoint("2", "0"), plus(h * 0.025));
  EXPECT_EQ(drawnPoint("2", "-10"), plus(h * 0.05));
}

}  // namespace
