// Kinds the module does not tessellate itself, captured from the host's own
// drawing of them.
#include <gmock/gmock.h>

#include <typeinfo>

#include "model_fixture.h"
#include "zentrix/model/captured_displays.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix::testing {
namespace {

using ::testing::IsEmpty;

// The tests compare the exact class that the scene picks for an entity, then check what was
// recorded or what lighting state was left behind.
class CapturedDisplays : public ModelTest {
 protected:
  // The ellipse is centred on the origin with its major axis along X, so the largest x on the
  // curve equals `major`.
  static HxDbEllipse* ellipse(double major) {
    auto* made = new HxDbEllipse();
    made->set({0, 0, 0}, {0, 0, 1}, {major, 0, 0}, 0.5);
    return made;
  }
};

TEST_F(CapturedDisplays, AKindWithoutADisplayClassOfItsOwnDrawsItselfIntoItsList) {
  DisplayEntity* shown = displayScene().addEntityById(add(ellipse(4)), true);
  ASSERT_NE(shown, nullptr);
  // Dereferencing the pointer makes typeid report the dynamic class, so a class derived from this
  // one would fail too.
  EXPECT_EQ(typeid(*shown), typeid(CapturedEntityDisplay));
  EXPECT_TRUE(shown->isVisible());
  EXPECT_FALSE(shown->isDirty(kWireframe));
  const auto recorded = primitivesOf(*shown, kWireframe);
  ASSERT_FALSE(recorded.empty());
  double farthest = 0;
  for (const auto& primitive : recorded) {
    for (const auto& vertex : primitive.vertices) farthest = std::max(farthest, vertex.position.x);
  }
  EXPECT_NEAR(farthest, 4, 0.05) << "the ellipse reaches its major axis";
  EXPECT_GT(deviationBase(), 0.0);
  EXPECT_THAT(recordinggl::misuse(), IsEmpty());
}

TEST_F(CapturedDisplays, AMultilineTextIsCapturedWithLightingOff) {
  viewState().mode = kRender;
  // Lighting is on beforehand, so the final check can tell a restored state from one that was
  // never set.
  glEnable(GL_LIGHTING);
  auto* text = new HxDbMText();
  text->setContents("AB");
  text->setTextHeight(2);
  DisplayEntity* shown = displayScene().addEntityById(add(text), true);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(typeid(*shown), typeid(MTextDisplay));
  EXPECT_FALSE(shown->hasFaces());
  EXPECT_TRUE(recordinggl::enabled(GL_LIGHTING)) << "switched back on after the list";
  glDisable(GL_LIGHTING);
}

}  // namespace
}  // namespace zentrix::testing
