// Which colour a display entity is drawn in.
#include <gmock/gmock.h>

#include "model_fixture.h"
#include "zentrix/window/background_color.h"

namespace zentrix::testing {
namespace {

// Each case sets a known colour, resolves an index against a layer and reads back the colour that
// GL was left with.
class ColorResolution : public ModelTest {
 protected:
  // The stack belongs to the scene, and insideBlockOf() pushes without popping. Whatever is left
  // is popped here, or a later test would start inside a block.
  void TearDown() override {
    while (displayScene().colorStack().inside()) displayScene().colorStack().pop();
    ModelTest::TearDown();
  }

  // Starts from mid-grey, which no case expects, so a colour left over from an earlier call cannot
  // pass as the answer.
  static std::array<float, 3> resolved(std::int16_t index, const LayerState& layer, bool faces) {
    setColorIfChanged(0.5F, 0.5F, 0.5F);
    resolveColor(index, layer, faces);
    const recordinggl::Color color = recordinggl::currentColor();
    return {color[0], color[1], color[2]};
  }

  // A block reference drawn in this colour is being drawn.
  static void insideBlockOf(float red, float green, float blue) {
    // push() saves the current GL colour, so the colour must be set first.
    glColor3f(red, green, blue);
    displayScene().colorStack().push();
  }
};

using Rgb = std::array<float, 3>;
constexpr Rgb kRed{1, 0, 0};
constexpr Rgb kGreen{0, 1, 0};
constexpr Rgb kWhite{1, 1, 1};
constexpr Rgb kBlack{0, 0, 0};

TEST_F(ColorResolution, TopLevelEntities) {
  const LayerState redLayer{HxDbObjectId(), 1, 0, 1};
  // The contrast colour depends on the background, so the expected value is worked out at run
  // time: white for index 7, otherwise black.
  const std::int16_t contrast = contrastColorIndex();
  const Rgb contrastColor = contrast == 7 ? kWhite : kBlack;
  struct Case {
    const char* what;
    std::int16_t index;
    bool faces;
    Rgb expected;
  } cases[] = {
      {"by layer", 256, false, kRed},
      {"own colour", 3, false, kGreen},
      {"by block at top level is colour 7", 0, false, contrastColor},
      {"colour 7 stands for the contrast colour", 7, false, contrastColor},
  };
  for (const Case& c : cases) EXPECT_EQ(resolved(c.index, redLayer, c.faces), c.expected) << c.what;
}

TEST_F(ColorResolution, InsideABlockByBlockAndLayerZeroInherit) {
  const LayerState layerZero{HxDbObjectId(), 1, 1, 1};
  // Differs from layerZero only in the third field, so that field alone decides whether by-layer
  // inherits.
  const LayerState otherLayer{HxDbObjectId(), 1, 0, 1};
  // Blue differs from the red of both layers, so the result shows where the colour came from.
  insideBlockOf(0, 0, 1);
  EXPECT_EQ(resolved(0, otherLayer, false), (Rgb{0, 0, 1})) << "by block";
  EXPECT_EQ(resolved(256, layerZero, false), (Rgb{0, 0, 1})) << "by layer on layer 0";
  EXPECT_EQ(resolved(256, otherLayer, false), kRed) << "by layer on another layer";
}

TEST_F(ColorResolution, ShadedFacesAreNeverBlack) {
  const LayerState layerZero{HxDbObjectId(), 7, 1, 1};
  insideBlockOf(0, 0, 0);
  viewState().mode = kRender;
  EXPECT_EQ(resolved(0, layerZero, true), kWhite) << "inherited black on a face";
  EXPECT_EQ(resolved(0, layerZero, false), kBlack) << "inherited black on a line";
  viewState().mode = kWireframe;
  EXPECT_EQ(resolved(0, layerZero, true), kBlack) << "faces are only shaded in render mode";
}

TEST_F(ColorResolution, TheColourIsIssuedOnlyWhenItChanges) {
  // Without this, a remembered red could swallow the first call and the count would depend on
  // earlier tests.
  forgetLastColor();
  setColorIfChanged(1, 0, 0);
  setColorIfChanged(1, 0, 0);
  setColorIfChanged(1, 1, 1);
  int issued = 0;
  for (const std::string& call : recordinggl::calls()) issued += call == "glColor3f";
  // Red is issued, its repeat is skipped and white is issued: two calls out of three.
  EXPECT_EQ(issued, 2);
}

TEST_F(ColorResolution, TheStackKeepsTwentyLevelsAndDeeperOnesInheritTheLast) {
  ColorStack stack;
  EXPECT_FALSE(stack.inside());
  for (int level = 0; level < 25; ++level) {
    glColor3f(static_cast<float>(level) / 100.0F, 0, 0);
    stack.push();
  }
  // Levels 0 to 19 are stored. Levels 20 to 24 leave the top at level 19, whose red is 19 / 100 =
  // 0.19.
  EXPECT_FLOAT_EQ(stack.top()[0], 0.19F);
  // Every push gets its pop, including the five beyond the twentieth level.
  for (int level = 0; level < 25; ++level) stack.pop();
  EXPECT_FALSE(stack.inside());
  stack.pop();
  EXPECT_FALSE(stack.inside()) << "popping an empty stack keeps it empty";
}

}  // namespace
}  // namespace zentrix::testing
