// The record's own fields: what it writes of the scene, what it admits when
// read, and how it copes with lists that do not fit their count.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hoxa/db_filer.h"
#include "hoxa/entity_lists.h"
#include "tests/zentrix/record/record_fixture.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/model/drawing_record.h"

namespace zentrix {
namespace {

class RecordFields : public testing::RecordTest {
 protected:
  // The record of the drawing, made as a save would make it.
  KvDictionary* openRecord(HxDb::OpenMode mode) {
    // Makes sure there is a record to open, so tests need not save first. The record comes back
    // open, and the caller has to close it before it is opened again in a conflicting mode.
    ensureDrawingRecord();
    HxDbObject* object = nullptr;
    EXPECT_EQ(hxdbOpenHxDbObject(object, recordId(), mode), Hoxa::eOk);
    return KvDictionary::cast(object);
  }

  HxDbMemoryFiler written() {
    HxDbMemoryFiler filer(drawing(), HxDbDwgFiler::kFileFiler);
    KvDictionary* record = openRecord(HxDb::kForRead);
    EXPECT_EQ(record->dwgOutFields(&filer), Hoxa::eOk);
    record->close();
    filer.rewind();
    return filer;
  }

  void readBack(HxDbMemoryFiler& filer) {
    // Rewinds even though written() already did, because a test may have read the integers in
    // between to get at the count.
    filer.rewind();
    KvDictionary* record = openRecord(HxDb::kForWrite);
    record->dwgInFields(&filer);
    record->close();
  }
};

TEST_F(RecordFields, WritesTheShownEntitiesInSceneOrderWithTheCountLastAndReadsThemBack) {
  const HxDbObjectId first = addLine(0), gone = addLine(1), last = addLine(2);
  // Shown in the order last, gone, first, which differs from the order of creation, so a record
  // written in drawing order would fail the comparison below.
  for (HxDbObjectId id : {last, gone, first}) show(id);
  // An entity the scene still lists after its host entity went.
  DisplayEntityList& list = displayScene().entities();
  list.rewind();
  // Steps over the first entry, so the next call returns the middle one, which is then marked
  // gone. That leaves two of the three entities to be written.
  list.next();
  list.next()->setGone(true);

  HxDbMemoryFiler filer = written();
  // The count is the last integer, after the dictionary's own.
  std::int32_t listed = -1;
  // Each read overwrites the same variable, so after the loop it holds the last integer written,
  // whatever the dictionary wrote before it.
  for (size_t i = 0; i < filer.numInt32s(); ++i) filer.readInt32(&listed);
  EXPECT_EQ(listed, 2);

  clearScene();
  readBack(filer);
  EXPECT_EQ(sceneIds(), (std::vector<HxDbObjectId>{last, first}));
  // Admitted unbuilt: the next rebuild tessellates them.
  for (RenderMode mode : {kWireframe, kRender, kHiddenLine}) {
    EXPECT_TRUE(displayScene().entities().head()->isDirty(mode));
  }
}

TEST_F(RecordFields, ListsThatDoNotFitTheirCountAdmitWhatIsThere) {
  const HxDbObjectId line = addLine(0);
  struct Case {
    const char* name;
    std::vector<HxDbObjectId> ids;
    std::int32_t count;
    std::vector<HxDbObjectId> admitted;
  };
  // The count is only an upper limit and the identifiers are checked one by one. INT32_MAX with
  // one identifier ends when the list does, -5 admits nothing, and 1 with two identifiers takes
  // the first. A null or foreign identifier is skipped without stopping the one after it.
  const Case cases[] = {
      {"count far beyond the list", {line}, INT32_MAX, {line}},
      {"negative count", {line}, -5, {}},
      {"count below the list", {line, line}, 1, {line}},
      {"null identifier", {HxDbObjectId::kNull, line}, 2, {line}},
      {"not in model space", {drawing()->modelSpaceId(), line}, 2, {line}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clearScene();
    HxDbMemoryFiler filer(drawing(), HxDbDwgFiler::kFileFiler);
    KvDictionary* record = openRecord(HxDb::kForRead);
    // The qualified call bypasses the record's own override and writes just the dictionary part.
    // The identifiers and count that follow are then the test's own, in the layout the record
    // reads.
    record->HxDbDictionary::dwgOutFields(&filer);
    record->close();
    for (HxDbObjectId id : c.ids) filer.writeObjectId(id, HxDb::kSoftPointerRef);
    filer.writeInt32(c.count);
    readBack(filer);
    EXPECT_EQ(sceneIds(), c.admitted);
  }
}

TEST_F(RecordFields, ARecordReadWhileADrawingIsInsertedAdmitsNothing) {
  show(addLine(0));
  HxDbMemoryFiler filer = written();
  clearScene();
  // The flag is raised only around the read; the record was written normally and does list the
  // line, so the empty scene is due to the flag alone.
  commandActivity().insertRunning = 1;
  readBack(filer);
  commandActivity().insertRunning = 0;
  EXPECT_TRUE(sceneIds().empty());
}

TEST_F(RecordFields, ADrawingReadBeforeTheModuleAttachedFindsItsModelSpace) {
  const HxDbObjectId line = addLine(0);
  show(line);
  HxDbMemoryFiler filer = written();
  clearScene();
  // Takes away the model space binding before the read. Without finding it again from the drawing,
  // the read could not tell that the line belongs to model space.
  setModelSpaceBlockId(HxDbObjectId::kNull);
  readBack(filer);
  EXPECT_EQ(modelSpaceBlockId(), drawing()->modelSpaceId());
  EXPECT_EQ(sceneIds(), (std::vector<HxDbObjectId>{line}));
}

TEST_F(RecordFields, AnErasedEntityIsLeftOutAndBackOnceBroughtBack) {
  const HxDbObjectId kept = addLine(0), erased = addLine(1);
  show(kept);
  show(erased);
  hds_name name;
  hxdbGetHdsName(name, erased);
  const auto listed = [this] {
    HxDbMemoryFiler filer = written();
    std::int32_t count = -1;
    for (size_t i = 0; i < filer.numInt32s(); ++i) filer.readInt32(&count);
    return count;
  };
  // hds_entdel toggles: the first call erases the line and the second, with the same name,
  // restores it. The scene is not touched in between, so the count follows the state of the
  // entity.
  ASSERT_EQ(hds_entdel(name), RTNORM);
  EXPECT_EQ(listed(), 1);
  ASSERT_EQ(hds_entdel(name), RTNORM);
  EXPECT_EQ(listed(), 2);
}

TEST_F(RecordFields, RefusedDictionaryDataIsReported) {
  KvDictionary* record = openRecord(HxDb::kForRead);
  HxDbMemoryFiler empty(drawing(), HxDbDwgFiler::kFileFiler);
  hxcmdClearTextScreen();
  // Writing needs the record open; reading needs it open for write.
  record->close();
  record->dwgOutFields(&empty);
  EXPECT_NE(hxcmdTextScreen().find("dwgOutFields is failed!!\n"), std::string::npos) << hxcmdTextScreen();

  record = openRecord(HxDb::kForRead);
  record->dwgInFields(&empty);
  record->close();
  EXPECT_NE(hxcmdTextScreen().find("dwgInFields is failed!!\n"), std::string::npos) << hxcmdTextScreen();
}

}  // namespace
}  // namespace zentrix
