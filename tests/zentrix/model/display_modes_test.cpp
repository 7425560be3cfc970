// Switching display modes keeps every mode's lists; the OpenGL switches
// follow the mode, not the lists the scene happens to hold.
#include <gmock/gmock.h>

#include <algorithm>

#include "model_fixture.h"
#include "zentrix/host/display_mode_commands.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/window/frame_drawing.h"

namespace zentrix::testing {
namespace {

class DisplayModes : public ModelTest {};

TEST_F(DisplayModes, WireframeTurnsDepthTestAndLightingOffAndKeepsTheShadedLists) {
  viewState().mode = kRender;
  viewState().lightingOn = 0;  // as the fresh recording GL has it
  auto* wall = new HxDbLine({0, 0, 0}, {1, 0, 0});
  wall->setThickness(1);
  DisplayEntity* shaded = displayScene().addEntityById(add(wall), true);
  ASSERT_NE(shaded, nullptr);
  ASSERT_TRUE(shaded->hasFaces());

  zxRender();
  drawFrame();
  ASSERT_TRUE(recordinggl::enabled(GL_DEPTH_TEST));
  ASSERT_TRUE(recordinggl::enabled(GL_LIGHTING));
  const GLuint shadedList = shaded->listName(kRender);
  ASSERT_NE(shadedList, 0U);

  zxWireframe();
  EXPECT_EQ(viewState().mode, kWireframe);
  EXPECT_FALSE(recordinggl::enabled(GL_DEPTH_TEST));
  EXPECT_FALSE(recordinggl::enabled(GL_LIGHTING));
  EXPECT_EQ(shaded->listName(kRender), shadedList);
  EXPECT_FALSE(shaded->isDirty(kRender));
  EXPECT_THAT(recordinggl::deletedLists(), ::testing::IsEmpty());

  // The frames of a manipulation in wireframe call the wireframe list of an
  // entity with faces and still light nothing.
  drawManipulationFrame();
  EXPECT_EQ(recordinggl::calledLists().back(), shaded->listName(kWireframe));
  EXPECT_FALSE(recordinggl::enabled(GL_DEPTH_TEST));
  EXPECT_FALSE(recordinggl::enabled(GL_LIGHTING));

  // Back in render mode the kept list is called again as it was.
  zxRender();
  drawFrame();
  EXPECT_EQ(recordinggl::calledLists().back(), shadedList);
  EXPECT_TRUE(recordinggl::enabled(GL_LIGHTING));
}

}  // namespace
}  // namespace zentrix::testing
