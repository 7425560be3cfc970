/*
 * Checks the conversions between colour indices and RGB, and two choices made from a window
 * background: the index that contrasts with it and the colour to clear with. Most tests walk a
 * table of literal cases; two loop over the indices instead, one checking the range of the
 * components, the other feeding one conversion into the reverse one. Components run from 0 to 1 in
 * the conversions but from 0 to 255 in the background cases, although both use the same struct.
 */
#include "zentrix/window/color_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zentrix {
namespace {

struct Rgb {
  float red;
  float green;
  float blue;
};

Rgb colorOf(int index) {
  Rgb c{};
  colorIndexToRgb(index, c.red, c.green, c.blue);
  return c;
}

bool sameColor(const Rgb& a, const Rgb& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// The result is the function's return value: 0 for an index in the table, -1 for one outside it,
// which still fills in a colour.
struct IndexCase {
  int index;
  Rgb expected;
  int result;
};

// From 10 to 249 the tens choose the hue, 15 degrees apart with red at 10, and the last digit the
// shade. Even digits are saturated, odd ones washed half way to the brightest component, and the
// pairs darken through 1, 0.65, 0.5, 0.3 and 0.15. So 249 takes the hue of 240, (1, 0, 0.25),
// washes it to (1, 0.5, 0.625) and scales it by 0.15. The greys rise from 0.33 in steps of 0.134.
TEST(ColorIndexToRgb, MatchesTheHostTable) {
  const IndexCase cases[] = {
      {0, {0, 0, 0}, 0},
      {1, {1, 0, 0}, 0},
      {2, {1, 1, 0}, 0},
      {3, {0, 1, 0}, 0},
      {4, {0, 1, 1}, 0},
      {5, {0, 0, 1}, 0},
      {6, {1, 0, 1}, 0},
      {7, {1, 1, 1}, 0},
      {8, {0.598f, 0.598f, 0.598f}, 0},
      {9, {0.866f, 0.866f, 0.866f}, 0},
      // Shades within one hue step: saturated, half-washed, and darker pairs.
      {10, {1, 0, 0}, 0},
      {11, {1, 0.5f, 0.5f}, 0},
      {12, {0.65f, 0, 0}, 0},
      {13, {0.65f, 0.325f, 0.325f}, 0},
      {14, {0.5f, 0, 0}, 0},
      {16, {0.3f, 0, 0}, 0},
      {18, {0.15f, 0, 0}, 0},
      {19, {0.15f, 0.075f, 0.075f}, 0},
      // Each sector of the wheel at its start and a quarter or more into it.
      {30, {1, 0.5f, 0}, 0},
      {40, {1, 0.75f, 0}, 0},
      {50, {1, 1, 0}, 0},
      {60, {0.75f, 1, 0}, 0},
      {61, {0.875f, 1, 0.5f}, 0},
      {90, {0, 1, 0}, 0},
      {100, {0, 1, 0.25f}, 0},
      {130, {0, 1, 1}, 0},
      {140, {0, 0.75f, 1}, 0},
      {170, {0, 0, 1}, 0},
      {180, {0.25f, 0, 1}, 0},
      {210, {1, 0, 1}, 0},
      {220, {1, 0, 0.75f}, 0},
      {240, {1, 0, 0.25f}, 0},
      {249, {0.15f, 0.075f, 0.09375f}, 0},
      // The grey ramp, which runs past white at 256.
      {250, {0.33f, 0.33f, 0.33f}, 0},
      {251, {0.464f, 0.464f, 0.464f}, 0},
      {253, {0.732f, 0.732f, 0.732f}, 0},
      {255, {1, 1, 1}, 0},
      {256, {1.134f, 1.134f, 1.134f}, 0},
      // Outside the table: drawn as 7.
      {-1, {1, 1, 1}, -1},
      {257, {1, 1, 1}, -1},
      {std::numeric_limits<int>::min(), {1, 1, 1}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    // No case expects -1 as a component, so one that the function leaves unwritten fails the
    // comparison.
    Rgb got{-1, -1, -1};
    EXPECT_EQ(colorIndexToRgb(c.index, got.red, got.green, got.blue), c.result);
    EXPECT_FLOAT_EQ(got.red, c.expected.red);
    EXPECT_FLOAT_EQ(got.green, c.expected.green);
    EXPECT_FLOAT_EQ(got.blue, c.expected.blue);
  }
}

TEST(ColorIndexToRgb, StaysInsideTheUnitCubeBelowTheTopOfTheRamp) {
  // Stops at 255 because 256 is still accepted but gives 1.134.
  for (int index = 0; index <= 255; ++index) {
    SCOPED_TRACE(index);
    const Rgb c = colorOf(index);
    for (const float component : {c.red, c.green, c.blue}) {
      EXPECT_GE(component, 0.0f);
      EXPECT_LE(component, 1.0f);
    }
  }
}

struct NearestCase {
  Rgb color;
  int expected;
};

// Grey 0.5 lies 0.036 from entry 251 and 0.098 from 252. The almost black blue is only 0.001 from
// index 0, yet 178 with its blue of 0.15 is expected, so 0 is no candidate there either.
TEST(RgbToColorIndex, FindsTheNearestEntry) {
  const NearestCase cases[] = {
      {{1, 0, 0}, 1},
      {{1, 1, 0}, 2},
      {{0, 1, 0}, 3},
      {{0, 1, 1}, 4},
      {{0, 0, 1}, 5},
      {{1, 0, 1}, 6},
      {{0.9f, 0.05f, 0.0f}, 1},
      {{0.62f, 0.33f, 0.31f}, 13},
      // White is the top of the grey ramp, reported as 7.
      {{1, 1, 1}, 7},
      {{0.99f, 0.99f, 0.99f}, 7},
      // Greys are matched on the ramp only, never with 0, 8 or 9.
      {{0, 0, 0}, 250},
      {{0.5f, 0.5f, 0.5f}, 251},
      {{0.598f, 0.598f, 0.598f}, 252},
      {{0.866f, 0.866f, 0.866f}, 254},
      // Not quite black is not grey: the darkest blue of the wheel is nearer
      // than any grey of the ramp.
      {{0, 0, 0.001f}, 178},
      // Nothing near: the fallback.
      {{std::nanf(""), 0, 0}, 7},
      {{40, 40, 41}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.color.red << ", " << c.color.green << ", " << c.color.blue);
    EXPECT_EQ(rgbToColorIndex(c.color.red, c.color.green, c.color.blue), c.expected);
  }
}

// Every colour of the table is found again; where several indices share a
// colour the lowest of them wins, and greys come back from the ramp.
TEST(RgbToColorIndex, RoundTripsTheWholeTable) {
  // Index 0 is left out because black comes back as 250, a grey of 0.33.
  for (int index = 1; index <= 249; ++index) {
    SCOPED_TRACE(index);
    const Rgb c = colorOf(index);
    const int found = rgbToColorIndex(c.red, c.green, c.blue);
    if (c.red == c.green && c.green == c.blue) {
      // White comes back as 7, which is why 255 is not accepted; 8 and 9 come back as 252 and 254,
      // which hold the same greys.
      EXPECT_TRUE(found == 7 || (found >= 250 && found <= 254)) << found;
      const Rgb back = colorOf(found);
      EXPECT_FLOAT_EQ(back.red, c.red);
      continue;
    }
    int lowestSharing = index;
    // Searching upwards meets the lowest twin first: 10 is the same red as 1, so 1 is expected for
    // it.
    for (int other = 1; other < index; ++other) {
      if (sameColor(colorOf(other), c)) {
        lowestSharing = other;
        break;
      }
    }
    EXPECT_EQ(found, lowestSharing);
  }
}

struct ContrastCase {
  int bitsPerPixel;
  Rgb background;
  std::int16_t expected;
};

// One channel above its limit is enough for 0, while 7 needs all three at or below. The limits are
// 132 at 15 bits, 132, 130 and 132 at 16 bits, and 128 at the other depths.
TEST(ContrastColorIndex, DependsOnTheDisplayDepth) {
  const ContrastCase cases[] = {
      {15, {132, 132, 132}, 7},
      {15, {133, 0, 0}, 0},
      {15, {0, 133, 0}, 0},
      {15, {0, 0, 133}, 0},
      {16, {132, 130, 132}, 7},
      {16, {133, 0, 0}, 0},
      {16, {0, 131, 0}, 0},
      {16, {0, 0, 133}, 0},
      {24, {128, 128, 128}, 7},
      {24, {129, 0, 0}, 0},
      {32, {0, 0, 129}, 0},
      {8, {0, 129, 0}, 0},
      {32, {255, 255, 255}, 0},
      {32, {0, 0, 0}, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bitsPerPixel << " bits: " << c.background.red << ", "
                                    << c.background.green << ", " << c.background.blue);
    EXPECT_EQ(contrastColorIndexFor(c.bitsPerPixel, c.background.red, c.background.green, c.background.blue),
              c.expected);
  }
}

struct ClearCase {
  bool usesPalette;
  Rgb background;
  ClearColor expected;
};

// With a palette the background plays no part. Without one each component is divided by 255, so 51
// gives 0.2, except that (192, 192, 192) gives 0.7588235, a little above 192 / 255 = 0.7529.
// Changing one channel to 191 brings back the plain division.
TEST(ClearColor, FollowsTheBackground) {
  const ClearCase cases[] = {
      {true, {10, 20, 30}, {219.0f / 255.0f, 1, 1, 1}},
      {true, {192, 192, 192}, {219.0f / 255.0f, 1, 1, 1}},
      {false, {192, 192, 192}, {0.7588235f, 0.7588235f, 0.7588235f, 1}},
      {false, {192, 192, 191}, {192.0f / 255.0f, 192.0f / 255.0f, 191.0f / 255.0f, 1}},
      {false, {0, 0, 0}, {0, 0, 0, 1}},
      {false, {255, 128, 51}, {1, 128.0f / 255.0f, 0.2f, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.usesPalette ? "palette " : "") << c.background.red << ", "
                                    << c.background.green << ", " << c.background.blue);
    const ClearColor got = clearColorFor(c.usesPalette, c.background.red, c.background.green, c.background.blue);
    EXPECT_FLOAT_EQ(got.red, c.expected.red);
    EXPECT_FLOAT_EQ(got.green, c.expected.green);
    EXPECT_FLOAT_EQ(got.blue, c.expected.blue);
    EXPECT_FLOAT_EQ(got.alpha, c.expected.alpha);
  }
}

}  // namespace
}  // namespace zentrix
