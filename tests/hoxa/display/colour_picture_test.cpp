// True colours in the host's picture: an entity's own, its layer's and the
// one a by-block entity takes from its reference, from a DXF file and after
// a save to the native file and a read of it.
#include <cstdio>
#include <memory>
#include <string>

#include "hoxa/host/drawing_files.h"
#include "picture_fixture.h"

namespace {

// Layer "tc" is green by index, 0x123456 by true colour; block B holds a
// by-block line. Colour names (430) are not kept and change nothing.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
    "0\nLAYER\n2\ntc\n70\n0\n62\n3\n6\nCONTINUOUS\n420\n1193046\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
    "0\nLINE\n8\n0\n62\n0\n10\n1\n20\n0\n30\n0\n11\n5\n21\n0\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n62\n1\n420\n16744448\n430\nRAL$orange\n10\n1\n20\n1\n30\n0\n11\n5\n21\n1\n31\n0\n"
    "0\nLINE\n8\ntc\n10\n1\n20\n3\n30\n0\n11\n5\n21\n3\n31\n0\n"
    "0\nINSERT\n8\n0\n2\nB\n62\n5\n420\n41215\n10\n0\n20\n5\n30\n0\n"
    "0\nLINE\n8\n0\n62\n4\n10\n7\n20\n1\n30\n0\n11\n11\n21\n1\n31\n0\n"
    "0\nENDSEC\n0\nEOF\n";

class ColourPicture : public Picture {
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

  std::vector<std::unique_ptr<HxDbDatabase>> drawings;
};

TEST_F(ColourPicture, TrueColoursShowAsTheirOwnColourBeforeAndAfterASave) {
  std::string error;
  auto imported = hxfileReadDrawingBytes(kDrawing, sizeof kDrawing - 1, "inline", {}, nullptr, &error);
  ASSERT_TRUE(imported) << error;
  const std::string saved = ::testing::TempDir() + "true_colours.hxd";
  ASSERT_TRUE(hxfileSaveDrawing(imported.get(), saved.c_str(), &error)) << error;
  auto reread = hxfileReadDrawing(saved.c_str(), {}, nullptr, &error);
  std::remove(saved.c_str());
  ASSERT_TRUE(reread) << error;

  show(std::move(imported));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass == 0 ? "imported" : "read again");
    EXPECT_TRUE(shows({3, 1, 0}, RGB(0xFF, 0x80, 0x00))) << "the entity's own";
    EXPECT_TRUE(shows({3, 3, 0}, RGB(0x12, 0x34, 0x56))) << "its layer's";
    EXPECT_TRUE(shows({3, 5, 0}, RGB(0x00, 0xA0, 0xFF))) << "by block, from the reference";
    EXPECT_TRUE(shows({9, 1, 0}, RGB(0, 255, 255))) << "an index stays an index";
    if (pass == 0) show(std::move(reread));
  }
}

}  // namespace
