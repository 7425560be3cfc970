// Texts and the kinds derived from them are shown as strokes of the font.
#include <gmock/gmock.h>

#include <typeinfo>

#include "hoxa/db_attributes.h"
#include "model_fixture.h"
#include "zentrix/model/text_display.h"

namespace zentrix::testing {
namespace {

using TextDisplayBuild = ModelTest;

TEST_F(TextDisplayBuild, TextsAndAttributeDefinitionsAreStrokedIntoTheirList) {
  auto* definition = new HxDbAttributeDefinition();
  definition->setPosition({0, 10, 0});
  definition->setHeight(6.0);
  definition->setTextString("AI");
  definition->setTag("NAME");
  // Both pointers are cast to the common base because the braced list needs a single element type.
  // The text and the attribute definition differ in position but share string and height, so one
  // stroke count fits both.
  for (HxDbEntity* entity : {static_cast<HxDbEntity*>(new HxDbText({1, 2, 0}, "AI", 6.0)),
                             static_cast<HxDbEntity*>(definition)}) {
    SCOPED_TRACE(entity->isA()->name());
    // Forgets what the previous round recorded; otherwise the check that nothing was drawn at once
    // would see the strokes of the first entity.
    recordinggl::reset();
    DisplayEntity* display = displayScene().addEntityById(add(entity), true);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(typeid(*display), typeid(TextDisplay));
    ASSERT_NE(display->listName(kWireframe), 0u);
    EXPECT_THAT(recordinggl::primitives(), ::testing::IsEmpty()) << "nothing went to OpenGL at once";
    std::size_t strokes = 0;
    for (const auto& primitive : primitivesOf(*display, kWireframe)) {
      EXPECT_EQ(primitive.mode, static_cast<GLenum>(GL_LINES));
      // Each primitive counts as one stroke, so 5 + 3 gives 8 only while every stroke is a
      // primitive of its own. Batching strokes into fewer primitives would change this count.
      ++strokes;
    }
    // "A" has five strokes and "I" three.
    EXPECT_EQ(strokes, 8u);
    EXPECT_TRUE(display->isVisible());
    EXPECT_FALSE(display->isDirty(kWireframe));
    EXPECT_THAT(recordinggl::misuse(), ::testing::IsEmpty());
  }
}

TEST_F(TextDisplayBuild, AnInvisibleTextGetsAnEmptyList) {
  auto* text = new HxDbText({0, 0, 0}, "A", 6.0);
  text->setVisibility(HxDb::kInvisible);
  // Visibility does not decide admission: the display exists and can be asked about, it just
  // reports itself as not visible.
  DisplayEntity* display = displayScene().addEntityById(add(text), true);
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->isVisible());
  EXPECT_THAT(recordinggl::primitives(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace zentrix::testing
