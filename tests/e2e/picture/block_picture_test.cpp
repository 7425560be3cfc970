// Block references and dimensions of real drawings, shown shaded: the
// module draws each block once per reference where the host draws it.
#include <gtest/gtest.h>

#include <string>

#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

// Of the pixels the host draws, how many have a pixel of the module's
// picture within two pixels.
struct Coverage {
  int hostPixels = 0;
  int covered = 0;
};

Coverage coverageOf(const Picture& host, const Picture& shaded) {
  const COLORREF background = backgroundOf(host);
  const COLORREF cleared = backgroundOf(shaded);
  Coverage coverage;
  for (int y = 0; y < host.height; ++y) {
    for (int x = 0; x < host.width; ++x) {
      if (host.at(x, y) == background) continue;
      ++coverage.hostPixels;
      coverage.covered += shaded.near(x, y, 2, cleared);
    }
  }
  return coverage;
}

class BlockPicture : public ShadedPicture {
 protected:
  Coverage shownAgainstHost(const std::string& path) {
    openWithoutModule(path);
    run("zoom", {"e"});
    const Picture host = picture();
    startModule();
    run("zxSelect", {"all", ""});
    run("zxRender");
    return coverageOf(host, picture());
  }
};

TEST_F(BlockPicture, EveryReferenceOfABlockShowsWhereTheHostDrawsItInItsColour) {
  // One block referenced scaled, rotated and mirrored, nested in another
  // block referenced twice, and a dimension; every line inside is by block.
  openWithoutModule(std::string(ZX_TEST_DATA_DIR) + "/fixtures/dxf/blocks.dxf");
  run("zoom", {"e"});
  const Picture host = picture();
  startModule();
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  const Coverage coverage = coverageOf(host, shaded);
  EXPECT_GT(coverage.hostPixels, 1000);
  EXPECT_GT(coverage.covered, coverage.hostPixels * 95 / 100) << coverage.covered << " of " << coverage.hostPixels;
  // The references' own colours reach the lines inside: red and magenta for
  // the two rows, blue for one of the single posts.
  int red = 0;
  int magenta = 0;
  int blue = 0;
  for (const COLORREF c : shaded.pixels) {
    red += c == RGB(255, 0, 0);
    magenta += c == RGB(255, 0, 255);
    blue += c == RGB(0, 0, 255);
  }
  EXPECT_GT(red, 100);
  EXPECT_GT(magenta, 100);
  EXPECT_GT(blue, 20);
  if (HasFailure()) savePicture("blocks_render");
}

TEST_F(BlockPicture, DimensionsShowTheirPictureBlocks) {
  const Coverage coverage = shownAgainstHost(sharedDrawing("npm-dxf__issue42.dxf"));
  EXPECT_GT(coverage.covered, coverage.hostPixels / 2) << coverage.covered << " of " << coverage.hostPixels;
  if (HasFailure()) savePicture("issue42_dimensions");
}

// Arrays of references, one straight and one turned and scaled: every copy
// shows where the host draws it, the circles of each filled in its colour.
TEST_F(BlockPicture, EveryCopyOfAnArrayShowsWhereTheHostDrawsIt) {
  const Coverage coverage = shownAgainstHost(std::string(ZX_TEST_DATA_DIR) + "/fixtures/dxf/arrays.dxf");
  EXPECT_GT(coverage.hostPixels, 1000);
  EXPECT_GT(coverage.covered, coverage.hostPixels * 95 / 100) << coverage.covered << " of " << coverage.hostPixels;
  if (HasFailure()) savePicture("arrays_render");
}

}  // namespace
