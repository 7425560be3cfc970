// A drawing read from a file, its entities chosen with zxSelect and shown by
// zxRender: the module's shaded picture lies where the host draws the
// entities, the background everywhere else; zxWireframe gives the host its
// own picture back, and in paper space zxRender is refused.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

// Text 29 as the module finds it: from the language library beside the
// program when there is one.
std::string paperSpaceRefusal() {
  std::string text = "\n** Command not allowed in Paper space **\n";
  if (const HMODULE language = LoadLibrary("zxlang.dll")) {
    char loaded[256] = {};
    if (LoadString(language, 29, loaded, sizeof loaded) > 0) text = loaded;
    FreeLibrary(language);
  }
  return text;
}

TEST_F(ShadedPicture, TheModulesPictureLiesWhereTheHostDrawsTheEntities) {
  // The host's own picture, before the module lays its overlay over it.
  openWithoutModule(sharedDrawing("gdal__ocs2wcs2.dxf"));
  run("zoom", {"e"});
  const Picture host = picture();
  const COLORREF background = backgroundOf(host);
  ASSERT_GT(host.differingFrom(background), 500) << "the host draws the drawing";

  startModule();
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  const COLORREF cleared = backgroundOf(shaded);

  // Where the host draws an entity, the module draws too (within a pixel or
  // two of rounding); circles and arcs are filled discs and bands there, so
  // the module also covers pixels the host leaves empty, but never far from
  // what the host draws.
  int hostPixels = 0;
  int covered = 0;
  int stray = 0;
  for (int y = 0; y < host.height; ++y) {
    for (int x = 0; x < host.width; ++x) {
      if (host.at(x, y) != background) {
        ++hostPixels;
        covered += shaded.near(x, y, 2, cleared);
      }
    }
  }
  for (int y = 0; y < shaded.height; ++y) {
    for (int x = 0; x < shaded.width; ++x) {
      if (shaded.at(x, y) == cleared) continue;
      // A flat circle is a disc: its middle may lie a radius away from the outline.
      stray += !host.near(x, y, 60, background);
    }
  }
  // The drawing holds kinds the module does not show yet (splines, ellipses,
  // polylines, faces, hatches, texts): only its lines, points, circles and
  // arcs are covered.
  EXPECT_GT(covered, hostPixels / 2) << covered << " of " << hostPixels;
  EXPECT_LT(stray, 50) << "pixels of the module's picture far from any entity";
  if (HasFailure()) savePicture("ocs2wcs2_render");
}

TEST_F(ShadedPicture, CurvedFacesAreLitInShadesOfTheirLayerColour) {
  openWithModule(sampleDrawing());
  run("vpoint", {"1,-1.6,0.9"});
  run("zoom", {"e"});
  const COLORREF background = backgroundOf(picture());
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  // The columns are round: their walls face the light at many angles, and
  // each angle gives a shade of its own.
  const std::set<COLORREF> shades(shaded.pixels.begin(), shaded.pixels.end());
  EXPECT_GE(shades.size(), 12U);
  EXPECT_GT(shaded.differingFrom(background), shaded.width * shaded.height / 20);
  if (HasFailure()) savePicture("sample_render");
}

// The overlay stays over the host's window in wireframe mode, but being
// transparent it lets the host's own picture through.
TEST_F(ShadedPicture, WireframeModeShowsTheHostsOwnPictureAgain) {
  openWithModule(sharedDrawing("gdal__ocs2wcs2.dxf"));
  run("zoom", {"e"});
  run("zxWireframe");
  const Picture host = picture();
  run("zxSelect", {"all", ""});
  run("zxRender");
  ASSERT_NE(picture().pixels, host.pixels) << "the shaded picture differs from the host's";
  run("zxWireframe");
  EXPECT_EQ(picture().pixels, host.pixels);
  if (HasFailure()) savePicture("ocs2wcs2_wireframe");
}

TEST_F(ShadedPicture, RenderingInPaperSpaceIsRefusedAndLeavesThePicture) {
  openWithModule(sharedDrawing("gdal__ocs2wcs2.dxf"));
  run("zxSelect", {"all", ""});
  run("tilemode", {"0"});
  const Picture paper = picture();
  hxcmdClearTextScreen();
  run("zxRender");
  EXPECT_NE(hxcmdTextScreen().find(paperSpaceRefusal()), std::string::npos)
      << hxcmdTextScreen();
  EXPECT_EQ(picture().pixels, paper.pixels);
}

}  // namespace
