// The module's record in a drawing, as the host hands it over on reading:
// bytes to filer sequences, then KvDictionary::dwgInFields admitting what the
// list names into the scene of a small drawing.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "zentrix/host/module_state.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/kv_dictionary.h"
#include "zentrix/model/scene_selection.h"

namespace {

// A drawing with a few model-space lines, made current once.
HxDbDatabase& drawing() {
  static HxDbDatabase* const database = [] {
    auto* made = new HxDbDatabase();
    hxdbSetCurDwg(made);
    HxDbBlockTable* blocks = nullptr;
    HxDbBlockTableRecord* model = nullptr;
    if (made->getBlockTable(blocks, HxDb::kForRead) == Hoxa::eOk) {
      if (blocks->getAt(HXDB_MODEL_SPACE, model, HxDb::kForWrite) == Hoxa::eOk) {
        zentrix::setModelSpaceBlockId(model->objectId());
        for (int i = 0; i < 4; ++i) {
          auto* line = new HxDbLine(HxGePoint3d{0, 0, 0}, HxGePoint3d{double(i + 1), 0, 0});
          HxDbObjectId id;
          if (line != nullptr && model->appendHxDbEntity(id, line) == Hoxa::eOk) line->close();
        }
        model->close();
      }
      blocks->close();
    }
    return made;
  }();
  return *database;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HxDbDatabase& database = drawing();
  HxDbMemoryFiler filer(&database, HxDbDwgFiler::kFileFiler);
  if (filer.deserialize(data, size) != Hoxa::eOk) return 0;
  std::unique_ptr<KvDictionary> record(new KvDictionary());
  if (record) record->dwgInFields(&filer);
  zentrix::displayScene().clear();
  zentrix::freeSelectionSets();
  return 0;
}
