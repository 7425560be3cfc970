// What a drawing holds, by kind and by table.
#include <algorithm>
#include <set>

#include "entities/block_expansion.h"
#include "files/layout_tag.h"
#include "files/stored_object.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/host/drawing_files.h"

namespace {

// The key under which an object is counted: the DXF name when the class has one that is not empty,
// otherwise the class name. Classes that share a DXF name are therefore counted together.
std::string kindName(const HxDbObject& object) {
  HxRxClass* cls = object.isA();
  if (cls == nullptr) return "?";
  return cls->dxfName() != nullptr && *cls->dxfName() != '\0' ? cls->dxfName() : cls->name();
}

// Copies of its block a reference places: rows times columns for an array.
size_t copiesOf(const HxDbBlockReference& reference) {
  if (const auto* array = HxDbMInsertBlock::cast(&reference)) {
    // Both factors are widened first, so the product is formed in size_t: 3 rows and 4 columns
    // give 12.
    return static_cast<size_t>(array->rows()) * static_cast<size_t>(array->columns());
  }
  return 1;
}

// The record's entities by kind; their identifiers join counted. A summary
// given also counts the record's block references and their copies.
void countEntities(const HxDbBlockTableRecord& record, std::map<std::string, size_t>& counts,
                   std::set<HxDbObjectId>& counted, HxDrawingSummary* references = nullptr) {
  HxDbBlockTableRecordIterator* it = nullptr;
  if (record.newIterator(it) != Hoxa::eOk) return;
  for (; !it->done(); it->step()) {
    HxDbEntity* entity = nullptr;
    // An entity that cannot be opened is passed over: it adds to no count and stays out of
    // counted.
    if (it->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
    ++counts[kindName(*entity)];
    counted.insert(entity->objectId());
    if (const auto* reference = HxDbBlockReference::cast(entity); reference != nullptr && references != nullptr) {
      // An array of 3 by 4 adds 1 to the references and 12 to the copies. References nested inside
      // the referenced block are not followed.
      ++references->blockReferences;
      references->copiesPlaced += copiesOf(*reference);
    }
    entity->close();
  }
  delete it;
}

// Gives one name for each record that could be opened, in the iterator's order. A record without a
// name gives an empty string, and a table that cannot be opened gives an empty list.
std::vector<std::string> recordNames(HxDbObjectId tableId) {
  std::vector<std::string> names;
  HxDbSymbolTable* table = nullptr;
  if (hxdbOpenObject(table, tableId, HxDb::kForRead) != Hoxa::eOk) return names;
  HxDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Hoxa::eOk) {
    for (; !it->done(); it->step()) {
      HxDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, HxDb::kForRead) != Hoxa::eOk) continue;
      const char* name = nullptr;
      record->getName(name);
      names.emplace_back(name != nullptr ? name : "");
      record->close();
    }
    delete it;
  }
  table->close();
  return names;
}

}  // namespace

// Works in two passes: the block table yields entities, layouts and blocks, then a walk over all
// object identifiers finds what is left, with accounted keeping the second pass from looking again
// at what the first one saw. A null database gives an empty summary, without even the "Model"
// layout.
HxDrawingSummary hxfileSummarize(HxDbDatabase* database) {
  HxDrawingSummary summary;
  if (database == nullptr) return summary;
  summary.layers = recordNames(database->layerTableId());
  std::set<HxDbObjectId> accounted;
  std::vector<std::pair<int, std::string>> layouts;
  HxDbBlockTable* blocks = nullptr;
  if (database->getBlockTable(blocks, HxDb::kForRead) == Hoxa::eOk) {
    HxDbSymbolTableIterator* it = nullptr;
    if (blocks->newIterator(it) == Hoxa::eOk) {
      for (; !it->done(); it->step()) {
        HxDbBlockTableRecord* record = nullptr;
        if (it->getRecord(record, HxDb::kForRead) != Hoxa::eOk) continue;
        accounted.insert(record->objectId());
        std::string layout;
        int order = 0;
        // The tag is what tells a further layout from an ordinary block, since paperSpaceId names
        // just one record.
        const bool tagged = hoxa::files::readLayoutTag(*record, layout, order);
        const HxDbObjectId id = record->objectId();
        if (id == database->modelSpaceId()) {
          countEntities(*record, summary.modelSpace, accounted, &summary);
        } else if (id == database->paperSpaceId() || tagged) {
          countEntities(*record, summary.paperSpace, accounted, &summary);
          // The record that paperSpaceId names may carry no tag; it is then listed as "Layout1"
          // with order 0.
          layouts.emplace_back(order, tagged ? layout : hoxa::files::kDefaultLayoutName);
        } else {
          // No summary is passed here, so references inside block definitions count as entities of
          // blocks but not in blockReferences or copiesPlaced.
          countEntities(*record, summary.blocks, accounted);
          const char* name = nullptr;
          record->getName(name);
          summary.blockNames.emplace_back(name != nullptr ? name : "");
        }
        record->close();
      }
      delete it;
    }
    blocks->close();
  }
  // Stable, so that layouts with equal tab orders keep their block table order: with orders 2, 0,
  // 2 the middle one comes first and the other two follow as found. "Model" takes no part in the
  // sort and is put in front afterwards.
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  summary.layouts.push_back("Model");
  for (auto& [order, name] : layouts) summary.layouts.push_back(std::move(name));

  // Sub-entities belong to entities already counted; tables and their
  // records are listed above.
  for (HxDbObjectId id : database->objectIds()) {
    if (accounted.count(id) != 0) continue;
    HxDbObject* object = nullptr;
    if (hxdbOpenHxDbObject(object, id, HxDb::kForRead) != Hoxa::eOk) continue;
    // The entity test also catches entities that could not be opened in the first pass. The root
    // dictionary is left out by its identifier, as its class does not set it apart from other
    // dictionaries.
    const bool listed = HxDbEntity::cast(object) != nullptr || HxDbSymbolTable::cast(object) != nullptr ||
                        HxDbSymbolTableRecord::cast(object) != nullptr || id == database->namedObjectsDictionaryId();
    if (!listed) {
      HxRxClass* cls = object->isA();
      std::string name = cls != nullptr ? cls->name() : "?";
      // The original name keeps stored records apart by the class they had in the file; by their
      // own class they would all fall under one entry.
      if (auto* stored = HxDbStoredObject::cast(object)) name = stored->originalClassName() + " (class not registered)";
      ++summary.otherObjects[name];
    }
    object->close();
  }
  for (auto& block : hoxa::entities::blocksBeyondLimits(database)) {
    summary.blocksBeyondLimits.emplace_back(std::move(block.name), std::move(block.why));
  }
  return summary;
}
