// The module's database watcher keeps the module's layer cache current as
// host commands add and change layers.
#include <gtest/gtest.h>

#include "tests/zentrix/layers/layer_drawing.h"
#include "zentrix/model/database_watcher.h"
#include "zentrix/model/layer_state_cache.h"
#include "zentrix/model/module_layer_cache.h"

namespace zentrix {
namespace {

// Edits layers in the drawing and checks that the module's cache follows without a refresh. The
// fixture creates the cache and fills it once, so layer 0 is already recorded, and only then
// creates the watcher. Each test changes the drawing through the base fixture's helpers and reads
// the result from the cache.
class LayerNotifications : public testing::LayerDrawing {
 protected:
  void SetUp() override {
    LayerDrawing::SetUp();
    createModuleLayerCache();
    ASSERT_NE(moduleLayerCache(), nullptr);
    moduleLayerCache()->refresh();
    createDatabaseWatcher();
  }
  void TearDown() override {
    // Undone in reverse order: the watcher goes while the cache and the drawing still exist.
    removeDatabaseWatcher();
    releaseModuleLayerCache();
    LayerDrawing::TearDown();
  }
};

TEST_F(LayerNotifications, NewAndChangedLayersReachTheCache) {
  const HxDbObjectId walls = addLayer({"Walls", 3});
  ASSERT_TRUE(moduleLayerCache()->contains(walls));
  EXPECT_EQ(moduleLayerCache()->lookup(walls)->colorIndex, 3);

  changeLayer(walls, [](HxDbLayerTableRecord& layer) {
    layer.setColor(HxCmColor(1));
    layer.setIsFrozen(true);
  });
  const LayerState* state = moduleLayerCache()->lookup(walls);
  EXPECT_EQ(state->colorIndex, 1);
  EXPECT_EQ(state->shown, 0);
  // Layer 0 and Walls: the change refilled the record of Walls and added no second one.
  EXPECT_EQ(moduleLayerCache()->size(), 2);
}

TEST_F(LayerNotifications, NothingReachesTheCacheOnceTheWatcherIsGone) {
  removeDatabaseWatcher();
  EXPECT_EQ(drawing().numReactors(), 0u);
  const HxDbObjectId walls = addLayer({"Walls"});
  EXPECT_FALSE(moduleLayerCache()->contains(walls));
}

}  // namespace
}  // namespace zentrix
