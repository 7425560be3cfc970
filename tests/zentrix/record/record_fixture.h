/*
 * Gives each record test a fresh host and takes it down again afterwards. Set-up goes from
 * platform to windows to session, and only then binds the scene, since the binding needs the
 * session's drawing; tear-down starts with the module's state while that drawing still exists. The
 * helpers share the current drawing and the one global scene: a line is first added to model
 * space, then shown, and the scene list and the selection set can be read back separately.
 */
#pragma once
// The module's code in a host with windows and a session drawing, the record
// class registered and the scene bound to the drawing's model space.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/hds.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"
#include "platform/platform.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/module_wide_state.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/kv_dictionary.h"
#include "zentrix/model/scene_selection.h"

namespace zentrix::testing {

class RecordTest : public ::testing::Test {
 protected:
  static constexpr std::int16_t kSavePercentStart = 50;

  void SetUp() override {
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(320, 240));
    hxcmdResetForTests();
    ASSERT_NE(hxcmdCreateHostWindows(nullptr), nullptr);
    hxfileResetForTests();
    std::string error;
    ASSERT_TRUE(hxfileStartSession(nullptr, nullptr, &error)) << error;
    // A session variable: what an earlier test left would carry over.
    resbuf savePercent{};
    savePercent.type = RTSHORT;
    savePercent.value.int16 = kSavePercentStart;
    ASSERT_EQ(hds_setvar("ISAVEPERCENT", &savePercent), RTNORM);
    registerRecordClass();
    setModelSpaceBlockId(drawing()->modelSpaceId());
  }
  void TearDown() override {
    resetModuleState();
    removeRecordClass();
    hxfileResetForTests();
    hxcmdDestroyHostWindows();
    hxcmdResetForTests();
    pfResetForTests();
  }

  static HxDbDatabase* drawing() { return hxdbCurDwg(); }

  static HxDbObjectId addLine(double y) {
    HxDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(hxdbOpenObject(model, drawing()->modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    auto* line = new HxDbLine(HxGePoint3d(0, y, 0), HxGePoint3d(4, y, 0));
    HxDbObjectId id;
    EXPECT_EQ(model->appendHxDbEntity(id, line), Hoxa::eOk);
    // Both objects are closed before returning, so that later code can open the line or model
    // space again in whichever mode it needs.
    line->close();
    model->close();
    return id;
  }

  // What a selection does for each entity it admits.
  static void show(HxDbObjectId id) {
    displayScene().addEntityById(id, false);
    addToSceneSet(id);
  }

  static std::vector<HxDbObjectId> sceneIds() {
    std::vector<HxDbObjectId> ids;
    DisplayEntityList& list = displayScene().entities();
    // The list keeps its own read position, so calling this in the middle of another walk over the
    // list disturbs that walk.
    list.rewind();
    while (DisplayEntity* entity = list.next()) ids.push_back(entity->objectId());
    return ids;
  }

  static long sceneSetLength() {
    long length = 0;
    // Gives -1 when the set cannot be measured, which keeps a missing set apart from an empty one
    // with length 0.
    return hds_sslength(sceneSelection().current, &length) == RTNORM ? length : -1;
  }

  // The record under "Zentrix", or null.
  static HxDbObjectId recordId() {
    HxDbDictionary* named = nullptr;
    if (drawing()->getNamedObjectsDictionary(named, HxDb::kForRead) != Hoxa::eOk) return HxDbObjectId::kNull;
    HxDbObjectId id;
    named->getAt(kRecordKey, id);
    named->close();
    return id;
  }
};

}  // namespace zentrix::testing
