/*
 * Gives the current drawing a dictionary entry under kRecordKey, sets ISAVEPERCENT to 0 for a
 * save, and collects the identifiers of the scene's and the selection's entities.
 * prepareDrawingRecordForSave comes before the save and keeps the old percentage in
 * savedSavePercent; restoreSavePercent must follow to write it back.
 */
#include "zentrix/model/drawing_record.h"

#include <memory>
#include <optional>
#include <set>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/hds.h"
#include "hoxa/selection_set.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_entity_list.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/kv_dictionary.h"
#include "zentrix/model/scene_selection.h"

namespace zentrix {
namespace {

constexpr const char* kSavePercentVariable = "ISAVEPERCENT";

// The value ISAVEPERCENT had before a save switched it off; 0 while none.
std::int16_t savedSavePercent = 0;

// A set whose length cannot be read counts as empty.
bool sceneSetHasEntities() {
  const SceneSelection& sets = sceneSelection();
  long length = 0;
  return hds_sslength(sets.current, &length) == RTNORM && length > 0;
}

bool setSavePercent(std::int16_t value) { return writeIntegerVariable(kSavePercentVariable, value); }

}  // namespace

void ensureDrawingRecord() {
  HxDbDatabase* drawing = hxdbCurDwg();
  HxDbDictionary* namedObjects = nullptr;
  if (drawing == nullptr || drawing->getNamedObjectsDictionary(namedObjects, HxDb::kForWrite) != Hoxa::eOk) {
    hds_printf("\nhxdbCurDwg()->namedObjects() failed");
    return;
  }
  HxDbObject* record = nullptr;
  // Only a missing key makes a new entry; after another failure nothing is added and the
  // dictionary is just closed.
  if (namedObjects->getAt(kRecordKey, record, HxDb::kForWrite) == Hoxa::eKeyNotFound) {
    // Ours until the drawing takes it (an entry refused half way may leave
    // it the drawing's all the same); the dictionary is closed however the
    // entry ends.
    std::unique_ptr<KvDictionary> made(new KvDictionary());
    HxDbObjectId recordId;
    // Stays so when made is null, which then takes the same failure path as a refused entry.
    Hoxa::ErrorStatus entered = Hoxa::eOutOfMemory;
    try {
      if (made != nullptr) entered = namedObjects->setAt(kRecordKey, made.get(), recordId);
    } catch (...) {
      if (made->database() != nullptr) static_cast<void>(made.release());
      namedObjects->close();
      throw;
    }
    if (entered != Hoxa::eOk) {
      hds_printf("setAt failed!!\n");
      namedObjects->close();
      return;
    }
    // The drawing owns the entry from here on; it is still open and gets closed below, like one
    // that getAt found.
    record = made.release();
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
  const std::optional<int> savePercent = readIntegerVariable(kSavePercentVariable);
  // Once the variable is 0, a second call returns here and leaves the held value alone: a 50 stays
  // 50 until the restore.
  if (!savePercent || *savePercent <= 0) return;
  savedSavePercent = static_cast<std::int16_t>(*savePercent);
  setSavePercent(0);
}

void restoreSavePercent() {
  if (savedSavePercent == 0) return;
  if (!setSavePercent(savedSavePercent)) hds_printf("Set ISavePercent failed\n");
  // Dropped even when the write failed, so a later call does not try again.
  savedSavePercent = 0;
}

std::vector<HxDbObjectId> recordedEntityIds() {
  std::vector<HxDbObjectId> ids;
  std::set<HxDbObjectId> displayed;
  // Nothing else walks the scene while the host saves.
  DisplayEntityList& scene = displayScene().entities();
  const ListWalk walk(scene);
  while (DisplayEntity* entity = scene.next()) {
    const HxDbObjectId id = entity->objectId();
    if (id.isNull()) continue;
    // Gone entities go in too, so that the selection pass below cannot bring them back: a scene of
    // A and a gone B, with B and C selected, gives A, C.
    displayed.insert(id);
    if (!entity->isGone()) ids.push_back(id);
  }
  const hds_name& shown = sceneSelection().current;
  long length = 0;
  if (hds_sslength(shown, &length) != RTNORM) return ids;
  for (long i = 0; i < length; ++i) {
    hds_name name;
    HxDbObjectId id;
    if (hds_ssname(shown, i, name) != RTNORM || hxdbGetObjectId(id, name) != Hoxa::eOk) continue;
    if (id.isNull() || id.isErased() || displayed.count(id) != 0) continue;
    displayed.insert(id);
    ids.push_back(id);
  }
  return ids;
}

std::int16_t heldSavePercent() { return savedSavePercent; }

}  // namespace zentrix
