#include "zentrix/model/kv_dictionary.h"

#include <cstdint>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/rx_object.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/drawing_record.h"
#include "zentrix/model/scene_selection.h"

namespace {

// Looked up once and kept until the class is removed.
HxRxClass* recordClass = nullptr;

HxRxObject* createRecord() { return new KvDictionary(); }

// The shown entities are referenced, not owned: model space keeps them.
constexpr HxDb::ReferenceKind kEntityReference = HxDb::kSoftPointerRef;

// A drawing read before the module attached to it has no model-space record
// looked up yet, and admission needs it to tell model-space entities.
void lookUpModelSpaceIfUnknown() {
  if (!zentrix::modelSpaceBlockId().isNull()) return;
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return;
  HxDbBlockTable* blocks = nullptr;
  if (drawing->getBlockTable(blocks, HxDb::kForRead) != Hoxa::eOk) return;
  HxDbObjectId modelSpace;
  if (blocks->getAt(HXDB_MODEL_SPACE, modelSpace, false) == Hoxa::eOk) zentrix::setModelSpaceBlockId(modelSpace);
  blocks->close();
}

}  // namespace

KvDictionary::KvDictionary() = default;
KvDictionary::~KvDictionary() = default;

HxRxClass* KvDictionary::desc() {
  if (recordClass == nullptr) recordClass = hxrxFindClass(zentrix::kRecordClassName);
  return recordClass;
}

HxRxClass* KvDictionary::isA() const { return KvDictionary::desc(); }

Hoxa::ErrorStatus KvDictionary::dwgOutFields(HxDbDwgFiler* filer) const {
  assertReadEnabled();
  if (HxDbDictionary::dwgOutFields(filer) != Hoxa::eOk) {
    hds_printf("dwgOutFields is failed!!\n");
    return filer != nullptr ? filer->filerStatus() : Hoxa::eNullPtr;
  }
  std::int32_t written = 0;
  for (const HxDbObjectId id : zentrix::recordedEntityIds()) {
    if (filer->writeObjectId(id, kEntityReference) != Hoxa::eOk) {
      filer->writeInt32(written);
      hds_printf("writeItem id failed!!\n");
      return filer->filerStatus();
    }
    ++written;
  }
  filer->writeInt32(written);
  zentrix::restoreSavePercent();
  return filer->filerStatus();
}

Hoxa::ErrorStatus KvDictionary::dwgInFields(HxDbDwgFiler* filer) {
  assertWriteEnabled(false);
  if (HxDbDictionary::dwgInFields(filer) != Hoxa::eOk) {
    hds_printf("dwgInFields is failed!!\n");
    return filer != nullptr ? filer->filerStatus() : Hoxa::eNullPtr;
  }
  // The list of a drawing inserted into another is not the other's scene.
  if (zentrix::commandActivity().insertRunning != 0) return filer->filerStatus();
  lookUpModelSpaceIfUnknown();
  std::int32_t count = 0;
  filer->readInt32(&count);
  for (std::int32_t i = 0; i < count; ++i) {
    HxDbObjectId id;
    // Past the end of the identifiers every further read fails too; a count
    // larger than the list must not keep the reader going.
    if (filer->readObjectId(&id) != Hoxa::eOk) break;
    if (id.isNull()) continue;
    zentrix::displayScene().addEntityById(id, false);
    zentrix::addToSceneSet(id);
  }
  return filer->filerStatus();
}

namespace zentrix {

void registerRecordClass() {
  if (hxrxFindClass(kRecordClassName) != nullptr) return;
  recordClass = newHxRxClass(kRecordClassName, kRecordParentClassName, kRecordClassFlags, createRecord,
                             kRecordDxfName, kRecordApplicationName);
}

void removeRecordClass() {
  recordClass = nullptr;
  hxrxRemoveClass(kRecordClassName);
}

}  // namespace zentrix
