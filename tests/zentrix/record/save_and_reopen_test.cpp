// The record around saving and reopening: made before the first save that
// has something to list, incremental saving held off until it is written,
// and the shown entities back in the scene when the drawing is opened again,
// through the host's own file commands and the module's command watcher.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "hoxa/db_filer.h"
#include "support/test_paths.h"
#include "tests/zentrix/record/record_fixture.h"
#include "zentrix/host/command_watcher.h"
#include "zentrix/host/drawing_binding.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/model/database_watcher.h"
#include "zentrix/model/drawing_record.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

void setSavePercent(std::int16_t value) {
  resbuf setting{};
  setting.type = RTSHORT;
  setting.value.int16 = value;
  ASSERT_EQ(hds_setvar("ISAVEPERCENT", &setting), RTNORM);
}

std::optional<int> savePercent() { return readIntegerVariable("ISAVEPERCENT"); }

class SavePreparation : public testing::RecordTest {};

TEST_F(SavePreparation, WithNothingShownNoRecordIsMadeAndIncrementalSavingStays) {
  prepareDrawingRecordForSave(drawing(), "a.hxd");
  EXPECT_TRUE(recordId().isNull());
  EXPECT_EQ(savePercent(), kSavePercentStart);
  EXPECT_EQ(heldSavePercent(), 0);
}

TEST_F(SavePreparation, WithEntitiesShownTheRecordIsMadeOnceAndIncrementalSavingWaitsForIt) {
  show(addLine(0));
  prepareDrawingRecordForSave(drawing(), "a.hxd");
  const HxDbObjectId record = recordId();
  ASSERT_FALSE(record.isNull());
  HxDbObject* object = nullptr;
  ASSERT_EQ(hxdbOpenHxDbObject(object, record, HxDb::kForRead), Hoxa::eOk);
  EXPECT_NE(KvDictionary::cast(object), nullptr);
  EXPECT_EQ(savePercent(), 0);
  EXPECT_EQ(heldSavePercent(), kSavePercentStart);

  HxDbMemoryFiler filer(drawing(), HxDbDwgFiler::kFileFiler);
  object->dwgOutFields(&filer);
  object->close();
  EXPECT_EQ(savePercent(), kSavePercentStart);
  EXPECT_EQ(heldSavePercent(), 0);

  // The next save finds the same record instead of replacing it.
  setSavePercent(0);
  prepareDrawingRecordForSave(drawing(), "a.hxd");
  EXPECT_EQ(recordId(), record);
  EXPECT_FALSE(record.isErased());
  EXPECT_EQ(heldSavePercent(), 0);
  EXPECT_EQ(savePercent(), 0);
}

TEST_F(SavePreparation, WithoutANamedObjectsDictionaryItSaysSo) {
  show(addLine(0));
  HxDbDatabase* current = drawing();
  hxdbSetCurDwg(nullptr);
  hxcmdClearTextScreen();
  ensureDrawingRecord();
  hxdbSetCurDwg(current);
  EXPECT_EQ(hxcmdTextScreen(), "\nhxdbCurDwg()->namedObjects() failed");
}

// The module as loaded: watchers on the host, bound to the drawing.
class SaveAndReopen : public testing::RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    // The lines these tests draw are shown only when chosen.
    viewState().autoAppend = 0;
    installWatchers();
    setSavePreparation(&prepareDrawingRecordForSave);
    attachToDrawing();
    std::string pattern = (std::filesystem::temp_directory_path() / "zentrix-record-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // As at unload: the drawing is still there, so the watcher comes off it.
    clearScene();
    removeDatabaseWatcher();
    setSavePreparation(nullptr);
    removeWatchers();
    viewState().autoAppend = 1;
    RecordTest::TearDown();
    std::filesystem::remove_all(folder_);
  }

  static std::vector<HxDbHandle> handles(const std::vector<HxDbObjectId>& ids) {
    std::vector<HxDbHandle> result;
    for (HxDbObjectId id : ids) result.push_back(id.handle());
    return result;
  }

  std::string file() const { return (folder_ / "shown.hxd").string(); }

  // Three lines, two of them shown (in the order the user chose), saved.
  std::vector<HxDbHandle> saveWithTwoShown() {
    const HxDbObjectId first = addLine(0);
    addLine(1);
    const HxDbObjectId third = addLine(2);
    show(third);
    show(first);
    EXPECT_EQ(hds_command(RTSTR, "SAVEAS", RTSTR, file().c_str(), 0), RTNORM) << hxcmdTextScreen();
    return handles({third, first});
  }

  std::filesystem::path folder_;
};

TEST_F(SaveAndReopen, AReopenedDrawingShowsTheSameEntitiesInTheSavedOrder) {
  const std::vector<HxDbHandle> shown = saveWithTwoShown();
  // Held off during the save, given back once the record was written.
  EXPECT_EQ(savePercent(), kSavePercentStart);
  ASSERT_TRUE(std::filesystem::exists(file()));

  HxDbDatabase* before = drawing();
  ASSERT_EQ(hds_command(RTSTR, "OPEN", RTSTR, file().c_str(), 0), RTNORM) << hxcmdTextScreen();
  ASSERT_NE(drawing(), before);
  const std::vector<HxDbObjectId> ids = sceneIds();
  EXPECT_EQ(handles(ids), shown);
  for (HxDbObjectId id : ids) EXPECT_EQ(id.database(), drawing());
  EXPECT_EQ(modelSpaceBlockId(), drawing()->modelSpaceId());
  EXPECT_GE(sceneSetLength(), 2);
}

TEST_F(SaveAndReopen, InsertingASavedDrawingAddsNothingToTheScene) {
  const std::vector<HxDbHandle> shown = saveWithTwoShown();
  ASSERT_EQ(hds_command(RTSTR, "INSERT", RTSTR, file().c_str(), RTSTR, "10,20", RTSTR, "1", RTSTR, "", RTSTR, "0", 0),
            RTNORM)
      << hxcmdTextScreen();
  EXPECT_EQ(handles(sceneIds()), shown);
}

// The scene set names entities of one drawing: once that drawing is replaced,
// nothing of it may be pre-selected or recorded in the next one.
TEST_F(SaveAndReopen, ReplacingTheDrawingForgetsItsShownEntities) {
  const std::string other = (folder_ / "other.hxd").string();
  ASSERT_EQ(hds_command(RTSTR, "SAVEAS", RTSTR, other.c_str(), 0), RTNORM) << hxcmdTextScreen();
  struct Replacement {
    const char* command;
    std::string file;
  };
  for (const Replacement& replacement : {Replacement{"NEW", ""}, Replacement{"OPEN", other}}) {
    show(addLine(0));
    show(addLine(1));
    ASSERT_EQ(sceneSetLength(), 2);
    const int status = replacement.file.empty()
                           ? hds_command(RTSTR, replacement.command, 0)
                           : hds_command(RTSTR, replacement.command, RTSTR, replacement.file.c_str(), 0);
    ASSERT_EQ(status, RTNORM) << hxcmdTextScreen();
    EXPECT_LT(sceneSetLength(), 1) << replacement.command;
    EXPECT_TRUE(sceneIds().empty()) << replacement.command;

    const std::string saved = (folder_ / "replaced.hxd").string();
    std::filesystem::remove(saved);
    ASSERT_EQ(hds_command(RTSTR, "SAVEAS", RTSTR, saved.c_str(), 0), RTNORM) << hxcmdTextScreen();
    EXPECT_TRUE(recordId().isNull()) << replacement.command << ": nothing shown, nothing recorded";
  }
}

// Every entity of a real drawing shown, saved and read back: kinds that no
// display class draws are part of the user's choice as much as the others.
class SharedDrawingReopen : public SaveAndReopen, public ::testing::WithParamInterface<const char*> {
 protected:
  // Handles of the scene set, sorted.
  static std::vector<HxDbHandle> shownHandles() {
    std::vector<HxDbHandle> result;
    const long length = sceneSetLength();
    for (long i = 0; i < length; ++i) {
      hds_name name;
      HxDbObjectId id;
      EXPECT_EQ(hds_ssname(sceneSelection().current, i, name), RTNORM);
      EXPECT_EQ(hxdbGetObjectId(id, name), Hoxa::eOk);
      EXPECT_EQ(id.database(), drawing());
      result.push_back(id.handle());
    }
    std::sort(result.begin(), result.end());
    return result;
  }
};

TEST_P(SharedDrawingReopen, EveryShownEntityComesBackAfterEachSaveAndReopen) {
  const std::string source = zxtest::sharedDir() + "/dxf/" + GetParam();
  ASSERT_EQ(hds_command(RTSTR, "OPEN", RTSTR, source.c_str(), 0), RTNORM) << hxcmdTextScreen();
  hds_name everything{0, 0};
  ASSERT_EQ(hds_ssget("X", nullptr, nullptr, nullptr, everything), RTNORM);
  long count = 0;
  ASSERT_EQ(hds_sslength(everything, &count), RTNORM);
  for (long i = 0; i < count; ++i) {
    hds_name name;
    HxDbObjectId id;
    ASSERT_EQ(hds_ssname(everything, i, name), RTNORM);
    ASSERT_EQ(hxdbGetObjectId(id, name), Hoxa::eOk);
    show(id);
  }
  hds_ssfree(everything);
  const std::vector<HxDbHandle> shown = shownHandles();
  ASSERT_EQ(static_cast<long>(shown.size()), count);

  for (int round = 1; round <= 2; ++round) {
    ASSERT_EQ(hds_command(RTSTR, "SAVEAS", RTSTR, file().c_str(), 0), RTNORM) << hxcmdTextScreen();
    ASSERT_EQ(hds_command(RTSTR, "OPEN", RTSTR, file().c_str(), 0), RTNORM) << hxcmdTextScreen();
    EXPECT_EQ(shownHandles(), shown) << "after save and reopen " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, SharedDrawingReopen,
                         ::testing::Values("three-dxf__demo.dxf", "npm-dxf__supported_entities.dxf",
                                           "gdal__3d.dxf"));

}  // namespace
}  // namespace zentrix
