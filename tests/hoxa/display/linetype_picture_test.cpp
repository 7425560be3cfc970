// Linetypes in the host's picture: the file's dash patterns scaled by
// LTSCALE and the entity's own scale, by layer and by block, continuous
// through a polyline's vertices when it asks for it (else starting again at
// each), and kept by the native file.
#include <cstdio>
#include <memory>
#include <string>

#include "hoxa/db_entity.h"
#include "hoxa/db_linetype_table.h"
#include "hoxa/host/drawing_files.h"
#include "picture_fixture.h"

namespace {

std::string withLinetypes(const std::string& entities, const std::string& extraLinetypes = "") {
  return "0\nSECTION\n2\nHEADER\n9\n$LTSCALE\n40\n0.5\n0\nENDSEC\n"
         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n2\n"
         // 2 units of dash, 1 of gap; at LTSCALE 0.5: 1 and 0.5.
         "0\nLTYPE\n2\nDASHED\n70\n0\n3\n__ __\n72\n65\n73\n2\n40\n3\n49\n2\n49\n-1\n"
         "0\nLTYPE\n2\nDOTS\n70\n0\n3\n. . .\n72\n65\n73\n2\n40\n1\n49\n0\n49\n-1\n" +
         extraLinetypes +
         "0\nENDTAB\n0\nTABLE\n2\nLAYER\n70\n1\n"
         "0\nLAYER\n2\ndashed\n70\n0\n62\n3\n6\nDASHED\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
         "0\nLINE\n8\n0\n6\nBYBLOCK\n62\n1\n10\n1\n20\n0\n30\n0\n11\n11\n21\n0\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n" +
         entities + "0\nENDSEC\n0\nEOF\n";
}

class LinetypePicture : public Picture {
 protected:
  void TearDown() override {
    Picture::TearDown();
    drawings.clear();
  }

  void show(std::unique_ptr<HxDbDatabase> drawing) {
    hxdbSetCurDwg(drawing.get());
    drawings.push_back(std::move(drawing));
    hxviewResetForTests();
    hxviewInstall();
    repaint();
  }

  std::unique_ptr<HxDbDatabase> read(const std::string& dxf, std::vector<std::string>* warnings = nullptr) {
    std::string error;
    HxDrawingReadReport report;
    auto imported = hxfileReadDrawingBytes(dxf.data(), dxf.size(), "inline", {}, &report, &error);
    EXPECT_TRUE(imported) << error;
    if (warnings != nullptr) *warnings = report.warnings;
    return imported;
  }

  // Along y, which x of the list show the colour.
  std::string along(double y, const std::vector<double>& xs, COLORREF colour) {
    std::string seen;
    for (double x : xs) seen += shows({x, y, 0}, colour) ? '#' : '.';
    return seen;
  }

  std::vector<std::unique_ptr<HxDbDatabase>> drawings;
  const std::vector<double> samples{1.5, 2.25, 3.0, 3.75, 4.5, 5.25};
};

TEST_F(LinetypePicture, DashesOfTheFileScaledByTheDrawingAndTheEntity) {
  const std::string dxf = withLinetypes(
      // Its own DASHED; by layer DASHED at twice the scale; by block from
      // the reference's DASHED; continuous; a polyline that asks for its
      // dashes to run on round its corner, and one that does not.
      "0\nLINE\n8\n0\n6\nDASHED\n62\n1\n10\n1\n20\n1\n30\n0\n11\n11\n21\n1\n31\n0\n"
      "0\nLINE\n8\ndashed\n48\n2\n62\n1\n10\n1\n20\n2\n30\n0\n11\n11\n21\n2\n31\n0\n"
      "0\nINSERT\n8\n0\n2\nB\n6\nDASHED\n10\n0\n20\n3\n30\n0\n"
      "0\nLINE\n8\n0\n6\nCONTINUOUS\n62\n1\n10\n1\n20\n4\n30\n0\n11\n11\n21\n4\n31\n0\n"
      "0\nLWPOLYLINE\n8\n0\n6\nDASHED\n62\n1\n90\n3\n70\n128\n10\n1\n20\n6\n10\n2.25\n20\n6\n"
      "10\n2.25\n20\n8\n"
      "0\nLWPOLYLINE\n8\n0\n6\nDASHED\n62\n1\n90\n3\n70\n0\n10\n5\n20\n6\n10\n6.25\n20\n6\n"
      "10\n6.25\n20\n8\n");
  std::string error;
  auto imported = read(dxf);
  ASSERT_TRUE(imported);
  const std::string saved = ::testing::TempDir() + "linetypes.hxd";
  ASSERT_TRUE(hxfileSaveDrawing(imported.get(), saved.c_str(), &error)) << error;
  auto reread = hxfileReadDrawing(saved.c_str(), {}, nullptr, &error);
  std::remove(saved.c_str());
  ASSERT_TRUE(reread) << error;

  show(std::move(imported));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "imported" : "read again");
    // Dash 1, gap 0.5 from x = 1: dashes over 1-2, 2.5-3.5, 4-5.
    EXPECT_EQ(along(1, samples, kRed), "#.#.#.");
    // Twice that: 1-3, 4-6.
    EXPECT_EQ(along(2, samples, kRed), "###.##") << "by layer, scale 2";
    EXPECT_EQ(along(3, samples, kRed), "#.#.#.") << "by block";
    EXPECT_EQ(along(4, samples, kRed), "######") << "continuous";
    // The first dash ends 1 along (x = 2), the gap reaches 0.25 round the
    // corner at (2.25, 6), the next dash runs to 1.25 above it.
    EXPECT_TRUE(shows({1.5, 6, 0}, kRed));
    EXPECT_FALSE(shows({2.25, 6.12, 0}, kRed)) << "the gap goes on round the corner";
    EXPECT_TRUE(shows({2.25, 6.8, 0}, kRed));
    // Without, the pattern starts again at the corner (6.25, 6): a dash up
    // to 1 above it, then a gap.
    EXPECT_TRUE(shows({6.25, 6.12, 0}, kRed)) << "a new dash from the corner";
    EXPECT_FALSE(shows({6.25, 7.15, 0}, kRed));
    if (pass == 0) show(std::move(reread));
  }
}

TEST_F(LinetypePicture, PatternsThatCannotBeDashedDrawSolid) {
  // A pattern of no length is continuous, one too fine to see at this zoom
  // is drawn solid rather than as millions of dashes, and a linetype the
  // drawing does not define is reported and draws by layer.
  const std::string dxf = withLinetypes(
      "0\nLINE\n8\n0\n6\nNOLENGTH\n62\n1\n10\n1\n20\n1\n30\n0\n11\n11\n21\n1\n31\n0\n"
      "0\nLINE\n8\n0\n6\nFINE\n62\n1\n10\n1\n20\n2\n30\n0\n11\n11\n21\n2\n31\n0\n"
      "0\nLINE\n8\n0\n6\nUNDEFINED\n62\n1\n10\n1\n20\n3\n30\n0\n11\n11\n21\n3\n31\n0\n"
      "0\nLINE\n8\n0\n6\nDOTS\n62\n1\n10\n1\n20\n4\n30\n0\n11\n11\n21\n4\n31\n0\n",
      "0\nLTYPE\n2\nNOLENGTH\n70\n0\n3\n\n72\n65\n73\n2\n40\n0\n49\n0\n49\n0\n"
      "0\nLTYPE\n2\nFINE\n70\n0\n3\n\n72\n65\n73\n2\n40\n2e-9\n49\n1e-9\n49\n-1e-9\n");
  std::vector<std::string> warnings;
  auto imported = read(dxf, &warnings);
  ASSERT_TRUE(imported);
  show(std::move(imported));
  EXPECT_EQ(along(1, samples, kRed), "######") << "no length";
  EXPECT_EQ(along(2, samples, kRed), "######") << "too fine";
  EXPECT_EQ(along(3, samples, kRed), "######") << "not defined: by layer";
  // Dots every 0.5 from x = 1: a pixel at 1.5, 2, 2.5, ...; none between.
  EXPECT_TRUE(shows({3.0, 4, 0}, kRed));
  EXPECT_FALSE(shows({3.25, 4, 0}, kRed));
  bool reported = false;
  for (const std::string& w : warnings) reported = reported || w.find("linetype the drawing does not define") != std::string::npos;
  EXPECT_TRUE(reported);
}

TEST_F(LinetypePicture, NewEntitiesTakeTheCurrentLinetypeScale) {
  resbuf scale{};
  scale.type = RTREAL;
  scale.value.real = 2.5;
  ASSERT_EQ(hds_setvar("CELTSCALE", &scale), RTNORM);
  const double from[3] = {1, 1, 0}, to[3] = {5, 1, 0};
  ASSERT_EQ(hds_command(RTSTR, "_line", RT3DPOINT, from, RT3DPOINT, to, RTSTR, "", 0), RTNORM);
  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, db.modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Hoxa::eOk);
  int lines = 0;
  for (; !it->done(); it->step()) {
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
    EXPECT_DOUBLE_EQ(entity->linetypeScale(), 2.5);
    entity->close();
    ++lines;
  }
  delete it;
  model->close();
  EXPECT_EQ(lines, 1);
}

}  // namespace
