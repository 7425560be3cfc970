// The layer state cache: what refresh records per layer, the layer-0
// fallback of lookup, records kept current one by one, and the layers frozen
// in the current floating viewport.
#include "zentrix/model/layer_state_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "hoxa/memory.h"
#include "tests/zentrix/layers/layer_drawing.h"
#include "zentrix/model/viewport_freeze_list.h"

namespace zentrix {
namespace {

// Edits layers in the current drawing, brings the cache up to date by hand and reads the records
// back. A refresh rereads the whole layer table, while addLayer and updateLayer take one open
// layer record. The cache is built on the freeze list, so whether a layer counts as shown depends
// on its own frozen and off flags and on what the current floating viewport freezes. The fixture
// creates no watcher, and a new drawing already has layer 0, so after a refresh the size is one
// more than the number of layers added.
class LayerStateCacheTest : public testing::LayerDrawing {
 protected:
  // Declared before the cache, which is constructed from it and is therefore destroyed first.
  ViewportFreezeList freezeList;
  LayerStateCache cache{freezeList};
};

TEST_F(LayerStateCacheTest, RefreshRecordsEveryLayerInTableOrder) {
  struct Expected {
    testing::LayerSpec layer;
    int shown;
  };
  const Expected expected[] = {
      {{"Walls", 3}, 1},
      {{"Frozen", 4, true}, 0},
      {{"Off", 5, false, true}, 0},
      {{"FrozenAndOff", 6, true, true}, 0},
  };
  for (const Expected& e : expected) addLayer(e.layer);

  cache.refresh();

  ASSERT_EQ(cache.size(), 5);
  const LayerState* zero = cache.at(0);
  EXPECT_EQ(zero->layerId, layerId("0"));
  EXPECT_EQ(zero->isLayerZero, 1);
  EXPECT_EQ(zero->shown, 1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i].layer.name);
    // Layer 0 holds index 0, so the added layers follow one place later: Walls at 1, FrozenAndOff
    // at 4.
    const LayerState* state = cache.at(i + 1);
    EXPECT_EQ(state->layerId, layerId(expected[i].layer.name));
    EXPECT_EQ(state->colorIndex, expected[i].layer.colorIndex);
    EXPECT_EQ(state->isLayerZero, 0);
    EXPECT_EQ(state->shown, expected[i].shown);
  }
}

TEST_F(LayerStateCacheTest, OnlyTheExactName0IsLayerZero) {
  // Near misses only: a blank after or before the zero, letters that look like it, and a doubled
  // zero.
  for (const char* name : {"0 ", " 0", "o", "00", "O"}) {
    SCOPED_TRACE(std::string("layer \"") + name + "\"");
    // The previous pass renamed its layer, so the name Other is free again.
    const HxDbObjectId id = addLayer({"Other"});
    renameAsReadFromFile(id, name);
    cache.refresh();
    // Checked first because lookup answers layer 0's record for an unknown layer, and the next
    // line would then judge the wrong record.
    ASSERT_TRUE(cache.contains(id));
    EXPECT_EQ(cache.lookup(id)->isLayerZero, 0);
  }
}

TEST_F(LayerStateCacheTest, AnUnknownLayerIsTakenAsLayerZero) {
  const HxDbObjectId walls = addLayer({"Walls", 3});
  changeLayer(layerId("0"), [](HxDbLayerTableRecord& layer) {
    layer.setColor(HxCmColor(2));
    layer.setIsOff(true);
  });
  cache.refresh();
  // A valid object id, but one that belongs to a block table record, so no layer record can match
  // it.
  const HxDbObjectId notALayer = drawing().modelSpaceId();

  const LayerState* found = cache.lookup(notALayer);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->layerId, layerId("0"));
  EXPECT_EQ(found->colorIndex, 2);
  EXPECT_EQ(found->shown, 0);
  EXPECT_FALSE(cache.contains(notALayer));
  EXPECT_EQ(cache.lookup(walls)->layerId, walls);

  // Without a record of layer 0 there is nothing to fall back on.
  ViewportFreezeList otherList;
  LayerStateCache withoutZero(otherList);
  HxDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(hxdbOpenObject(layer, walls, HxDb::kForRead), Hoxa::eOk);
  withoutZero.addLayer(layer);
  layer->close();
  EXPECT_EQ(withoutZero.lookup(notALayer), nullptr);
  EXPECT_NE(withoutZero.lookup(walls), nullptr);
}

TEST_F(LayerStateCacheTest, UpdateRefillsTheRecordInPlaceOrAddsOne) {
  const HxDbObjectId walls = addLayer({"Walls", 3});
  cache.refresh();
  const LayerState* before = cache.lookup(walls);
  changeLayer(walls, [](HxDbLayerTableRecord& layer) { layer.setColor(HxCmColor(1)); });

  HxDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(hxdbOpenObject(layer, walls, HxDb::kForRead), Hoxa::eOk);
  cache.updateLayer(layer);
  layer->close();
  EXPECT_EQ(cache.size(), 2);
  // The same address as before the update, so a pointer already held sees the new colour.
  EXPECT_EQ(cache.lookup(walls), before);
  EXPECT_EQ(before->colorIndex, 1);

  const HxDbObjectId doors = addLayer({"Doors", 5});
  ASSERT_EQ(hxdbOpenObject(layer, doors, HxDb::kForRead), Hoxa::eOk);
  cache.updateLayer(layer);
  layer->close();
  ASSERT_EQ(cache.size(), 3);
  // Appended behind layer 0 and Walls, hence index 2.
  EXPECT_EQ(cache.at(2)->layerId, doors);
}

TEST_F(LayerStateCacheTest, AnErasedLayerKeepsItsRecordUntilTheNextRefresh) {
  const HxDbObjectId walls = addLayer({"Walls", 3});
  cache.refresh();
  changeLayer(walls, [](HxDbLayerTableRecord& layer) { EXPECT_EQ(layer.erase(), Hoxa::eOk); });
  EXPECT_TRUE(cache.contains(walls));

  // The name is sought in the drawing's layer table, where the erased layer is no longer found,
  // although its record still stands in the cache.
  HxDbObjectId found;
  EXPECT_FALSE(cache.layerIdByName("Walls", found));
  cache.refresh();
  EXPECT_FALSE(cache.contains(walls));
  EXPECT_EQ(cache.size(), 1);
}

TEST_F(LayerStateCacheTest, LayerIdByNameAsksTheLayerTable) {
  const HxDbObjectId walls = addLayer({"Walls"});
  HxDbObjectId found;
  EXPECT_TRUE(cache.layerIdByName("Walls", found));
  EXPECT_EQ(found, walls);

  // Emptied first, so that the null check below shows the failed search wrote no id.
  found = HxDbObjectId::kNull;
  EXPECT_FALSE(cache.layerIdByName("Windows", found));
  EXPECT_TRUE(found.isNull());
  EXPECT_FALSE(cache.layerIdByName(nullptr, found));
}

TEST_F(LayerStateCacheTest, ClearEmptiesAndTheCacheStaysUsable) {
  addLayer({"Walls"});
  cache.refresh();
  // Found once, so that a remembered record would be found again.
  ASSERT_NE(cache.lookup(layerId("0")), nullptr);
  cache.clear();
  EXPECT_EQ(cache.size(), 0);
  EXPECT_EQ(cache.lookup(layerId("0")), nullptr);
  cache.refresh();
  EXPECT_EQ(cache.size(), 2);
}

TEST_F(LayerStateCacheTest, WithoutADrawingRefreshKeepsTheRecords) {
  cache.refresh();
  hxdbSetCurDwg(nullptr);
  cache.refresh();
  // Still the record of layer 0 from the first refresh; the second had no layer table to read.
  EXPECT_EQ(cache.size(), 1);
  HxDbObjectId found;
  EXPECT_FALSE(cache.layerIdByName("0", found));
}

TEST_F(LayerStateCacheTest, RefusedStorageLeavesAnEmptyOrShorterCache) {
  {
    // The record array itself is refused: the cache is never valid.
    HxMemoryFaultScope refuse(HxMemoryFaultScope::Mode::nth, 1);
    // The first allocation in this scope is the one refused, so the list must not allocate when
    // constructed, or the refusal would miss the cache's record array.
    ViewportFreezeList list;
    LayerStateCache starved(list);
    EXPECT_FALSE(starved.valid());
    starved.refresh();
    EXPECT_EQ(starved.size(), 0);
    HxDbObjectId found;
    EXPECT_FALSE(starved.layerIdByName("0", found));
  }
  const HxDbObjectId walls = addLayer({"Walls"});
  cache.refresh();
  HxDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(hxdbOpenObject(layer, walls, HxDb::kForRead), Hoxa::eOk);
  // Taken before the refused add, to show that the failure leaves no allocated block behind.
  const HxMemoryStats before = hoxa_memoryStats();
  {
    HxMemoryFaultScope refuse(HxMemoryFaultScope::Mode::from, 1);
    cache.addLayer(layer);
  }
  layer->close();
  EXPECT_EQ(cache.size(), 2);
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before.liveBlocks);
}

class ViewportFreezing : public LayerStateCacheTest {};

TEST_F(ViewportFreezing, ALayerFrozenInTheCurrentViewportIsShownOnlyElsewhere) {
  const HxDbObjectId walls = addLayer({"Walls"});
  const HxDbObjectId doors = addLayer({"Doors"});
  // The first viewport freezes Walls and is made current; the second freezes nothing.
  const std::vector<int> viewports = layoutWithViewports({{walls}, {}});
  ASSERT_EQ(viewports.size(), 2u);

  cache.refresh();
  EXPECT_EQ(cache.lookup(walls)->shown, 0);
  EXPECT_EQ(cache.lookup(doors)->shown, 1);
  EXPECT_FALSE(freezeList.isThawedInViewport(walls));

  setVariable("CVPORT", viewports[1]);
  cache.refresh();
  EXPECT_EQ(cache.lookup(walls)->shown, 1);
  EXPECT_TRUE(freezeList.isThawedInViewport(walls));
}

TEST_F(ViewportFreezing, IsIgnoredInModelSpaceAndOnThePaper) {
  const HxDbObjectId walls = addLayer({"Walls"});
  const std::vector<int> viewports = layoutWithViewports({{walls}});

  // Number 1 is the paper itself, so the viewport that freezes Walls is not the current one.
  setVariable("CVPORT", 1);
  cache.refresh();
  EXPECT_EQ(cache.lookup(walls)->shown, 1);

  // The list read in the floating viewport stays, but model space ignores it.
  setVariable("CVPORT", viewports.front());
  cache.refresh();
  setVariable("TILEMODE", 1);
  cache.refresh();
  EXPECT_FALSE(freezeList.isThawedInViewport(walls));
  EXPECT_EQ(cache.lookup(walls)->shown, 1);
}

TEST_F(ViewportFreezing, LaterRecordsUseTheListOfTheLastRefresh) {
  const HxDbObjectId walls = addLayer({"Walls"});
  layoutWithViewports({{walls}});
  cache.refresh();
  changeLayer(walls, [](HxDbLayerTableRecord& layer) { layer.setColor(HxCmColor(1)); });

  HxDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(hxdbOpenObject(layer, walls, HxDb::kForRead), Hoxa::eOk);
  cache.updateLayer(layer);
  layer->close();
  EXPECT_EQ(cache.lookup(walls)->colorIndex, 1);
  // The layer's own frozen and off flags were never set, so 0 can only come from the freeze list
  // read by the refresh.
  EXPECT_EQ(cache.lookup(walls)->shown, 0);
}

TEST_F(ViewportFreezing, NamesThatAreNoLongerLayersAreLeftOut) {
  const HxDbObjectId walls = addLayer({"Walls"});
  const HxDbObjectId gone = addLayer({"Gone"});
  layoutWithViewports({{walls, gone}});
  // Erased after the viewport froze it, so the viewport was given a layer that is gone by the time
  // the list is read.
  changeLayer(gone, [](HxDbLayerTableRecord& layer) { EXPECT_EQ(layer.erase(), Hoxa::eOk); });

  freezeList.refreshViewportFreeze();
  const HxDbObjectIdArray* frozen = freezeList.frozenLayers();
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(frozen->logicalLength(), 1);
  EXPECT_TRUE(frozen->contains(walls));
}

TEST_F(ViewportFreezing, AViewportThatFreezesNothingLeavesNoList) {
  const HxDbObjectId walls = addLayer({"Walls"});
  const std::vector<int> viewports = layoutWithViewports({{walls}, {}});
  freezeList.refreshViewportFreeze();
  // A list has to exist at this point, or the null below would not show that it was dropped.
  ASSERT_NE(freezeList.frozenLayers(), nullptr);

  setVariable("CVPORT", viewports[1]);
  freezeList.refreshViewportFreeze();
  EXPECT_EQ(freezeList.frozenLayers(), nullptr);
  // Without a list nothing is frozen, so each layer counts as thawed.
  EXPECT_TRUE(freezeList.isThawedInViewport(walls));
}

}  // namespace
}  // namespace zentrix
