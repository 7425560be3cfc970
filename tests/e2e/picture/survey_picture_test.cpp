// A drawing in survey coordinates, millions of units from the world origin:
// the module's circles come out as round as the host draws them, there and
// through a shared block definition.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "picture_fixture.h"

namespace {

using namespace zentrix::e2e;

using Hue = std::function<bool(COLORREF)>;

const Hue kRed = [](COLORREF c) { return GetRValue(c) > 128 && GetGValue(c) < 100 && GetBValue(c) < 100; };
const Hue kGreen = [](COLORREF c) { return GetGValue(c) > 128 && GetRValue(c) < 100 && GetBValue(c) < 100; };

struct Circle {
  double x = 0;
  double y = 0;
  double radius = 0;
};

// The host's outline of a circle (a diameter across it may be drawn too):
// the middle of its pixels' box and half the box's width.
Circle outlineOf(const Picture& shot, const Hue& hue) {
  int left = shot.width;
  int right = -1;
  int top = shot.height;
  int bottom = -1;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      if (!hue(shot.at(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {(left + right) / 2.0, (top + bottom) / 2.0, (right - left) / 2.0};
}

// Pixels of the module's disc that stray from the host's circle: of its
// colour outside it, or not of its colour well inside it.
int strayFromDisc(const Picture& shot, const Hue& hue, const Circle& circle) {
  int stray = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const double distance = std::hypot(x - circle.x, y - circle.y);
      const bool coloured = hue(shot.at(x, y));
      stray += (coloured && distance > circle.radius + 1.5) || (!coloured && distance < circle.radius - 1.5);
    }
  }
  return stray;
}

TEST_F(ShadedPicture, CirclesFarFromTheOriginStayRound) {
  openWithoutModule(std::string(ZX_TEST_DATA_DIR) + "/fixtures/dxf/survey.dxf");
  run("zoom", {"e"});
  const Picture host = picture();
  const Circle plain = outlineOf(host, kRed);
  const Circle inBlock = outlineOf(host, kGreen);
  ASSERT_GT(plain.radius, 20) << "the host draws the circle";
  ASSERT_GT(inBlock.radius, 10) << "the host draws the block's circle";

  startModule();
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  // Stepped by the half-unit grid of single precision, the discs would
  // miss the host's circles by many pixels.
  EXPECT_EQ(strayFromDisc(shaded, kRed, plain), 0);
  EXPECT_EQ(strayFromDisc(shaded, kGreen, inBlock), 0);
  if (HasFailure()) savePicture("survey_render");
}

}  // namespace
