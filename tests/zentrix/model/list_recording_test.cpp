// Recording one display list: the list of the mode asked for is opened and
// closed, that mode's list becomes clean whatever the view shows meanwhile,
// and the note of shaded faces belongs to the recording.
#include <gmock/gmock.h>

#include "model_fixture.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/list_recording.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix::testing {
namespace {

// A display entity whose build records nothing itself.
class BareDisplay : public DisplayEntity {
 public:
  void build(HxDbEntity* /*entity*/) override {}
};

using ListRecordingTest = ModelTest;

TEST_F(ListRecordingTest, TheModeOpenedIsTheModeMadeCleanAndTessellatedFor) {
  BareDisplay display;
  viewState().mode = kWireframe;
  noteSurfaceEmitted();
  {
    ListRecording recording(display, kRender);
    ASSERT_TRUE(recording.isOpen());
    EXPECT_EQ(recording.mode(), kRender);
    EXPECT_EQ(tessellationMode(), kRender);
    EXPECT_FALSE(recording.surfacesEmitted()) << "a new recording starts without faces";
    noteSurfaceEmitted();
    EXPECT_TRUE(recording.surfacesEmitted());
    // The view changing its mode while the list is recorded does not move
    // the recording to another list.
    viewState().mode = kHiddenLine;
  }
  EXPECT_FALSE(display.isDirty(kRender));
  EXPECT_TRUE(display.isDirty(kWireframe));
  EXPECT_TRUE(display.isDirty(kHiddenLine));
  EXPECT_NE(display.listName(kRender), 0U);
  EXPECT_EQ(display.listName(kWireframe), 0U);
  EXPECT_THAT(recordinggl::misuse(), ::testing::IsEmpty());
}

#ifndef NDEBUG
TEST_F(ListRecordingTest, RecordingAListInsideAnotherStopsADebugBuild) {
  BareDisplay outer;
  BareDisplay inner;
  EXPECT_DEATH(
      {
        ListRecording first(outer, kWireframe);
        ListRecording second(inner, kWireframe);
      },
      "a geometry record was recorded while another is open");
}
#endif

}  // namespace
}  // namespace zentrix::testing
