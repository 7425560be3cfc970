// The break key stops the module's regeneration of every list and a frame's
// recording of stale ones: what is left stays dirty for the next pass.
#include "model_fixture.h"
#include "platform/platform.h"
#include "zentrix/window/display_list_rebuild.h"
#include "zentrix/window/frame_drawing.h"

namespace zentrix::testing {
namespace {

class BreakKey : public ModelTest {
 protected:
  // The host's windows, where the key arrives.
  void SetUp() override {
    pfResetForTests();
    ASSERT_TRUE(pfScreenInit(320, 240));
    ModelTest::SetUp();
    ASSERT_NE(hxcmdCreateHostWindows(nullptr), nullptr);
    for (int i = 0; i < kLines; ++i) {
      ASSERT_NE(displayScene().addEntityById(add(new HxDbLine({0, i * 1.0, 0}, {1, i * 1.0, 0})), false), nullptr);
    }
  }
  void TearDown() override {
    displayScene().clear();
    hxcmdDestroyHostWindows();
    ModelTest::TearDown();
    pfResetForTests();
  }

  static int dirtyLists() {
    int dirty = 0;
    DisplayEntityList& list = displayScene().entities();
    list.rewind();
    while (DisplayEntity* entity = list.next()) dirty += entity->isDirty(kWireframe) ? 1 : 0;
    return dirty;
  }

  // Many times the questions between two looks for the key.
  static constexpr int kLines = 20000;
};

TEST_F(BreakKey, RegenerationAndFramesStopAndLeaveTheRestDirty) {
  const struct {
    const char* name;
    void (*run)();
  } passes[] = {{"rebuild", rebuildDisplayLists}, {"frame", drawFrame}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.name);
    ASSERT_EQ(dirtyLists(), kLines);
    pfInjectKeystroke('\x1b');
    pass.run();
    const int left = dirtyLists();
    EXPECT_GT(left, kLines / 2) << "stopped early";
    EXPECT_LT(left, kLines) << "recorded until the key was seen";

    // Once the command line has had the key, the next pass is whole.
    pfPumpMessages();
    EXPECT_TRUE(hxcmdTextScreen().ends_with("*Cancel*\nCommand: ")) << hxcmdTextScreen();
    pass.run();
    EXPECT_EQ(dirtyLists(), 0);
    DisplayEntityList& list = displayScene().entities();
    list.rewind();
    while (DisplayEntity* entity = list.next()) entity->setDirty(kWireframe);
  }
}

}  // namespace
}  // namespace zentrix::testing
