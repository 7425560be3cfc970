// A rebuild asked for while the scene's lists are already being recorded,
// by another rebuild or by a frame rebuilding a stale list, must leave the
// scene alone: the two walks share one cursor.
#include <functional>

#include "model_fixture.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/list_recording.h"
#include "zentrix/window/display_list_rebuild.h"
#include "zentrix/window/frame_drawing.h"

namespace zentrix::testing {
namespace {

// A display entity of its own kind whose build runs the given step once its
// list is recorded.
class BuildHook : public DisplayEntity {
 public:
  void build(HxDbEntity* /*entity*/) override {
    { ListRecording recording(*this, viewState().mode); }
    if (duringBuild) duringBuild();
  }
  std::function<void()> duringBuild;
};

class RebuildReentry : public ModelTest {};

TEST_F(RebuildReentry, ARebuildStartedInsideARebuildOrAFrameDoesNothing) {
  const struct {
    const char* name;
    void (*start)();
  } starters[] = {{"inside a rebuild", rebuildDisplayLists}, {"inside a frame", drawFrame}};
  for (const auto& starter : starters) {
    SCOPED_TRACE(starter.name);
    auto* hook = new BuildHook;
    hook->setObjectId(add(new HxDbLine({0, 0, 0}, {0, 1, 0})));
    hook->setRebuildAllowed(true);
    displayScene().entities().append(hook);
    DisplayEntity* stale = displayScene().addEntityById(add(new HxDbLine({0, 0, 0}, {1, 0, 0})), false);
    ASSERT_NE(stale, nullptr);
    ASSERT_TRUE(stale->isDirty(kWireframe));

    int nestedCalls = 0;
    hook->duringBuild = [&] {
      ++nestedCalls;
      EXPECT_EQ(viewState().suspendCount, 1);
      rebuildDisplayLists();
      EXPECT_TRUE(stale->isDirty(kWireframe)) << "the nested rebuild built the next entity";
      EXPECT_EQ(viewState().suspendCount, 1);
    };
    starter.start();

    EXPECT_EQ(nestedCalls, 1);
    EXPECT_FALSE(stale->isDirty(kWireframe)) << "the outer walk still reaches it";
    EXPECT_EQ(viewState().suspendCount, 0);
    displayScene().clear();
  }
}

}  // namespace
}  // namespace zentrix::testing
