/*
 * Copies the file's linetypes into the database's linetype table and finds them there by name for
 * entities and layers. Lookups read only that table, so the import has to run before them. A
 * linetype already in the table is overwritten in place, and one with unusable dashes is kept as
 * continuous.
 */
#include "import/linetypes.h"

#include <cmath>
#include <memory>
#include <new>

#include "hoxa/db_database.h"
#include "hoxa/db_linetype_table.h"

namespace hoxa::import {

void importLinetypes(const std::vector<hoxa::dxf::Linetype>& linetypes, HxDbDatabase& database,
                     ImportContext& context) {
  HxDbLinetypeTable* table = nullptr;
  if (database.getLinetypeTable(table, HxDb::kForWrite) != Hoxa::eOk) return;
  for (const hoxa::dxf::Linetype& linetype : linetypes) {
    std::vector<double> dashes = linetype.elements;
    if (dashes.size() > HxDbLinetypeTableRecord::kMaxDashes) {
      context.warn("linetype '" + linetype.name + "' has more dash elements than kept; drawn continuous");
      dashes.clear();
    }
    HxDbLinetypeTableRecord* record = nullptr;
    if (table->getAt(linetype.name.c_str(), record, HxDb::kForWrite) != Hoxa::eOk) {
      // Objects come from the host allocator, which answers a refusal with
      // null; the record is ours until the drawing holds it.
      std::unique_ptr<HxDbLinetypeTableRecord> made(new HxDbLinetypeTableRecord());
      if (made == nullptr) throw std::bad_alloc();
      HxDbLinetypeTableRecord* const entry = made.get();
      HxDbObjectId id;
      Hoxa::ErrorStatus entered = made->setName(linetype.name.c_str());
      try {
        // The table may have taken the record even if add throws or fails, so database() decides
        // who owns it: once set, the pointer is released to avoid a second delete.
        if (entered == Hoxa::eOk) entered = table->add(id, made.get());
      } catch (...) {
        if (made->database() != nullptr) static_cast<void>(made.release());
        throw;
      }
      if (made->database() != nullptr) static_cast<void>(made.release());
      if (entered != Hoxa::eOk) {
        context.warn("linetype '" + linetype.name + "' cannot be made (bad or repeated name)");
        // A record the table did not take is deleted here as made goes out of scope.
        continue;
      }
      // made is empty after the release, so the pointer saved earlier is used.
      record = entry;
    }
    record->setComments(linetype.description.c_str());
    if (record->setDashes(dashes.size(), dashes.data()) != Hoxa::eOk) {
      context.warn("linetype '" + linetype.name + "' has dash elements that are not numbers; drawn continuous");
      record->setDashes(0, nullptr);
    }
    record->close();
  }
  table->close();
}

HxDbObjectId linetypeNamed(ImportContext& context, const std::string& name) {
  if (name.empty()) return HxDbObjectId::kNull;
  HxDbLinetypeTable* table = nullptr;
  HxDbObjectId id;
  if (context.database().getLinetypeTable(table, HxDb::kForRead) == Hoxa::eOk) {
    if (table->getAt(name.c_str(), id) != Hoxa::eOk) id = HxDbObjectId::kNull;
    table->close();
  }
  // A table that cannot be opened is counted here as well, since id is then still null.
  if (id.isNull()) context.count("entities or layers whose linetype the drawing does not define (drawn by layer)");
  return id;
}

}  // namespace hoxa::import
