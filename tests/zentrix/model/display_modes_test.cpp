// Switching display modes keeps every mode's lists; the OpenGL switches
// follow the mode, not the lists the scene happens to hold.
#include <gmock/gmock.h>

#include <algorithm>

#include <set>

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

  // The kinds a frame drew since the given count of primitives.
  const auto kindsSince = [](std::size_t before) {
    std::set<GLenum> kinds;
    const auto& recorded = recordinggl::primitives();
    for (std::size_t i = before; i < recorded.size(); ++i) kinds.insert(recorded[i].mode);
    return kinds;
  };

  // The frames of a manipulation in wireframe draw the wireframe list of an
  // entity with faces and still light nothing.
  std::size_t before = recordinggl::primitives().size();
  drawManipulationFrame();
  EXPECT_EQ(kindsSince(before), std::set<GLenum>{GL_LINES});
  EXPECT_FALSE(recordinggl::enabled(GL_DEPTH_TEST));
  EXPECT_FALSE(recordinggl::enabled(GL_LIGHTING));

  // Back in render mode the kept list is drawn again as it was.
  zxRender();
  before = recordinggl::primitives().size();
  drawFrame();
  EXPECT_EQ(shaded->listName(kRender), shadedList);
  EXPECT_EQ(kindsSince(before), std::set<GLenum>{GL_TRIANGLES});
  EXPECT_TRUE(recordinggl::enabled(GL_LIGHTING));
}

}  // namespace
}  // namespace zentrix::testing
