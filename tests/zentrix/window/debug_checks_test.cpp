// Programmer errors that debug builds stop at with a message, and the
// correct uses beside them that must not stop.
#include <gtest/gtest.h>

#include "zentrix/view/view_state.h"
#include "zentrix/window/scene_walk.h"

namespace zentrix {
namespace {

// Checks that a walk rewinds its list once and may nest only with walks of other lists, and that a
// view's suspends and resumes match. The empty list counts its rewinds, and the misuse cases
// expect a stop in debug builds only.
class EmptyList : public SceneEntityList {
 public:
  void rewind() override { ++rewinds; }
  SceneEntity* next() override { return nullptr; }
  void remove(SceneEntity*) override {}
  int rewinds = 0;
};

// The first walk ends with its block, which frees the list for the second: two rewinds of scene,
// one of definitions.
TEST(ListWalkTest, WalksOneAfterAnotherAndOfOtherListsNestFreely) {
  EmptyList scene;
  EmptyList definitions;
  { const ListWalk first(scene); }
  {
    const ListWalk second(scene);
    const ListWalk inner(definitions);
  }
  EXPECT_EQ(scene.rewinds, 2);
  EXPECT_EQ(definitions.rewinds, 1);
}

TEST(ViewSuspendTest, ResumesMatchSuspends) {
  ViewState state;
  state.suspend();
  state.suspend();
  state.resume();
  EXPECT_TRUE(state.suspended());
  state.resume();
  EXPECT_FALSE(state.suspended());
}

#ifndef NDEBUG
// A death test runs its statement in a child process, so the stop does not end the test program.
TEST(DebugCheckDeathTest, NestedWalkOfOneListStops) {
  EmptyList scene;
  EXPECT_DEATH(
      {
        const ListWalk outer(scene);
        const ListWalk inner(scene);
      },
      "a list was walked inside a walk of the same list");
}

TEST(DebugCheckDeathTest, ResumeWithoutSuspendStops) {
  ViewState state;
  EXPECT_DEATH(state.resume(), "the view was resumed without a suspend");
}
#else
TEST(ViewSuspendTest, AnUnmatchedResumeLeavesTheCountAtZeroInReleaseBuilds) {
  ViewState state;
  state.resume();
  EXPECT_EQ(state.suspendCount, 0);
}
#endif

}  // namespace
}  // namespace zentrix
