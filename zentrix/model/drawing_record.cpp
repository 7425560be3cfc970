#include "zentrix/model/drawing_record.h"

#include <optional>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/hds.h"
#include "hoxa/selection_set.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/model/kv_dictionary.h"
#include "zentrix/model/scene_selection.h"

namespace zentrix {
namespace {

constexpr const char* kSavePercentVariable = "ISAVEPERCENT";

// The value ISAVEPERCENT had before a save switched it off; 0 while none.
std::int16_t savedSavePercent = 0;

bool sceneSetHasEntities() {
  const SceneSelection& sets = sceneSelection();
  long length = 0;
  return hds_sslength(sets.current, &length) == RTNORM && length > 0;
}

bool setSavePercent(std::int16_t value) {
  resbuf setting{};
  setting.type = RTSHORT;
  setting.value.int16 = value;
  return hds_setvar(kSavePercentVariable, &setting) == RTNORM;
}

}  // namespace

void ensureDrawingRecord() {
  HxDbDatabase* drawing = hxdbCurDwg();
  HxDbDictionary* namedObjects = nullptr;
  if (drawing == nullptr || drawing->getNamedObjectsDictionary(namedObjects, HxDb::kForWrite) != Hoxa::eOk) {
    hds_printf("\nhxdbCurDwg()->namedObjects() failed");
    return;
  }
  HxDbObject* record = nullptr;
  if (namedObjects->getAt(kRecordKey, record, HxDb::kForWrite) == Hoxa::eKeyNotFound) {
    record = new KvDictionary();
    HxDbObjectId recordId;
    if (record == nullptr || namedObjects->setAt(kRecordKey, record, recordId) != Hoxa::eOk) {
      hds_printf("setAt failed!!\n");
      delete record;
      namedObjects->close();
      return;
    }
  }
  if (namedObjects->close() != Hoxa::eOk) {
    hds_printf("pNamedobj->close() failed!!\n");
    return;
  }
  if (record != nullptr && record->close() != Hoxa::eOk) hds_printf("pZentrixDict->close() failed!!\n");
}

void prepareDrawingRecordForSave(HxDbDatabase*, const char*) {
  if (!sceneSetHasEntities()) return;
  ensureDrawingRecord();
  const std::optional<int> savePercent = readHostInteger(kSavePercentVariable);
  if (!savePercent || *savePercent <= 0) return;
  savedSavePercent = static_cast<std::int16_t>(*savePercent);
  setSavePercent(0);
}

void restoreSavePercent() {
  if (savedSavePercent == 0) return;
  if (!setSavePercent(savedSavePercent)) hds_printf("Set ISavePercent failed\n");
  savedSavePercent = 0;
}

std::int16_t heldSavePercent() { return savedSavePercent; }

}  // namespace zentrix
