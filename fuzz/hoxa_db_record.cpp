// Object records as the host's files carry them: bytes to filer sequences,
// then into the fields of every kind of host object.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_text_style_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static HxDbDatabase database;
  HxDbMemoryFiler filer(&database, HxDbDwgFiler::kFileFiler);
  if (filer.deserialize(data, size) != Hoxa::eOk) return 0;

  std::unique_ptr<HxDbObject> objects[] = {
      std::unique_ptr<HxDbObject>(new HxDbDictionary()),       std::unique_ptr<HxDbObject>(new HxDbLayerTableRecord()),
      std::unique_ptr<HxDbObject>(new HxDbBlockTableRecord()), std::unique_ptr<HxDbObject>(new HxDbTextStyleTableRecord()),
      std::unique_ptr<HxDbObject>(new HxDbBlockTable()),
  };
  for (auto& object : objects) {
    if (!object) continue;
    filer.rewind();
    filer.resetFilerStatus();
    object->dwgInFields(&filer);
    // What was read must write and read back cleanly.
    HxDbMemoryFiler copy(&database);
    object->dwgOutFields(&copy);
    std::vector<std::uint8_t> bytes;
    copy.serialize(bytes);
    HxDbMemoryFiler again(&database);
    if (again.deserialize(bytes.data(), bytes.size()) != Hoxa::eOk) __builtin_trap();
    resbuf* xdata = object->xData();
    hds_relrb(xdata);
  }
  return 0;
}
