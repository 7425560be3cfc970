/*
 * Copies the contents of one drawing database into another as a single block definition. A plan is
 * made first: it lists the records and objects to copy and maps each source identifier to one in
 * the target, either an existing record of the same name or a handle about to be given out. Only
 * then are the copies made, by writing each source object to a memory filer, translating its
 * identifiers through the plan and reading the result into a new object. The copying relies on
 * handles being taken in exactly the planned order, so nothing else may add to the target in
 * between. The entry point at the end reads the drawing file into a temporary database and runs
 * this on it.
 */
#include "files/drawing_block.h"

#include <map>
#include <set>

#include "core/text_util.h"
#include "files/filer_copy.h"
#include "files/layout_tag.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/editor.h"
#include "hoxa/memory.h"

namespace hoxa::files {

namespace {

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// A record to copy into one of target's tables, under its (new) name.
struct RecordCopy {
  HxDbObjectId source;
  HxDbObjectId table;  // target's table
  std::string name;
  // Marks the source's model space, which becomes the new block itself; failing to copy it ends
  // the whole import, while other records are only left out.
  bool modelSpace = false;
};

// Filled in two steps: planning maps tables and records that the target already has, and the
// identifiers of the copies are added once all of them are listed.
struct Plan {
  std::vector<RecordCopy> records;
  std::vector<HxDbObjectId> objects;        // source objects copied as they are
  std::map<HxDbObjectId, HxDbObjectId> ids;  // source → target
};

// Collects identifiers and names into a list so that the table is closed again before the caller
// works on them. Records that cannot be opened are skipped, and a table that cannot be opened
// gives an empty list.
std::vector<std::pair<HxDbObjectId, std::string>> recordsOf(HxDbObjectId tableId) {
  std::vector<std::pair<HxDbObjectId, std::string>> records;
  HxDbSymbolTable* table = nullptr;
  if (hxdbOpenObject(table, tableId, HxDb::kForRead) != Hoxa::eOk) return records;
  HxDbSymbolTableIterator* it = nullptr;
  if (table->newIterator(it) == Hoxa::eOk) {
    for (; !it->done(); it->step()) {
      HxDbSymbolTableRecord* record = nullptr;
      if (it->getRecord(record, HxDb::kForRead) != Hoxa::eOk) continue;
      const char* name = nullptr;
      record->getName(name);
      records.emplace_back(record->objectId(), name != nullptr ? name : "");
      record->close();
    }
    delete it;
  }
  table->close();
  return records;
}

// A null identifier means either that the name is absent or that the table could not be opened.
HxDbObjectId targetRecord(HxDbObjectId tableId, const std::string& name) {
  HxDbSymbolTable* table = nullptr;
  HxDbObjectId id;
  if (hxdbOpenObject(table, tableId, HxDb::kForRead) != Hoxa::eOk) return id;
  table->getAt(name.c_str(), id);
  table->close();
  return id;
}

// "*D" blocks and the like get the next free number of their letter.
std::string freeAnonymousName(const std::string& name, HxDbObjectId tableId, std::set<std::string>& taken) {
  const std::string prefix = name.size() >= 2 ? name.substr(0, 2) : "*U";
  for (unsigned n = 1;; ++n) {
    std::string candidate = prefix + std::to_string(n);
    const std::string key = hoxa::core::toUpperAscii(candidate);
    // Planned names are not in the target yet, so they are remembered in upper case in the set.
    // With *D1 in the target, source blocks *D7 and *D9 become *D2 and *D3.
    if (taken.count(key) == 0 && targetRecord(tableId, candidate).isNull()) {
      taken.insert(key);
      return candidate;
    }
  }
}

// A block record counts as a paper layout when it carries a readable layout tag.
bool isPaperLayout(HxDbObjectId recordId) {
  HxDbObject* record = nullptr;
  if (hxdbOpenHxDbObject(record, recordId, HxDb::kForRead) != Hoxa::eOk) return false;
  std::string name;
  int order = 0;
  const bool tagged = readLayoutTag(*record, name, order);
  record->close();
  return tagged;
}

void planTable(HxDbObjectId sourceTable, HxDbObjectId targetTable, Plan& plan) {
  // The table itself is mapped too, so that a copied record naming its table as owner refers to
  // the target's table.
  plan.ids[sourceTable] = targetTable;
  for (const auto& [id, name] : recordsOf(sourceTable)) {
    const HxDbObjectId existing = targetRecord(targetTable, name);
    if (!existing.isNull()) {
      // On a name clash the target's definition wins: entities on a source layer WALLS go onto the
      // target's WALLS.
      plan.ids[id] = existing;
    } else {
      plan.records.push_back({id, targetTable, name, false});
    }
  }
}

bool planBlocks(HxDbDatabase& source, HxDbDatabase& target, const std::string& blockName, Plan& plan,
                std::set<HxDbObjectId>& copiedOwners) {
  plan.ids[source.blockTableId()] = target.blockTableId();
  std::set<std::string> taken;
  for (const auto& [id, name] : recordsOf(source.blockTableId())) {
    // Paper spaces are neither copied nor mapped, so references to them turn null during
    // translation.
    if (id == source.paperSpaceId() || isPaperLayout(id)) continue;
    RecordCopy copy{id, target.blockTableId(), name, id == source.modelSpaceId()};
    if (copy.modelSpace) {
      copy.name = blockName;
    } else if (!name.empty() && name[0] == '*') {
      copy.name = freeAnonymousName(name, target.blockTableId(), taken);
    } else {
      const HxDbObjectId existing = targetRecord(target.blockTableId(), name);
      if (!existing.isNull()) {
        // The target's block of that name is used as it stands. Skipping the owner set below keeps
        // the source block's entities from being copied as well.
        plan.ids[id] = existing;
        continue;
      }
    }
    plan.records.push_back(copy);
    copiedOwners.insert(id);
  }
  return true;
}

// Everything owned, directly or through other copied objects, by the copied
// block records: their entities and the entities' sub-entities.
void planOwnedObjects(HxDbDatabase& source, std::set<HxDbObjectId> owners, Plan& plan) {
  std::map<HxDbObjectId, HxDbObjectId> ownerOf;
  for (HxDbObjectId id : source.objectIds()) {
    HxDbObject* object = nullptr;
    if (hxdbOpenHxDbObject(object, id, HxDb::kForRead) != Hoxa::eOk) continue;
    ownerOf[id] = object->ownerId();
    object->close();
  }
  std::set<HxDbObjectId> taken;
  // Repeats until a pass adds nothing, because the map is walked by identifier and not by depth.
  // If a block owns A and A owns B, but B sorts before A, the first pass takes A and the second
  // takes B.
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [id, owner] : ownerOf) {
      if (taken.count(id) != 0 || owners.count(owner) == 0) continue;
      taken.insert(id);
      owners.insert(id);
      grew = true;
    }
  }
  // In handle order, as the source has them.
  for (const auto& [id, owner] : ownerOf) {
    if (taken.count(id) != 0) plan.objects.push_back(id);
  }
}

// The source object's fields, with identifiers of target.
bool translatedFields(HxDbObjectId sourceId, HxDbDatabase& target, const Plan& plan, HxDbMemoryFiler& out,
                      HxRxClass*& cls) {
  HxDbObject* object = nullptr;
  if (hxdbOpenHxDbObject(object, sourceId, HxDb::kForRead) != Hoxa::eOk) return false;
  cls = object->isA();
  HxDbMemoryFiler fields(object->database(), HxDbDwgFiler::kFileFiler);
  const Hoxa::ErrorStatus status = object->dwgOutFields(&fields);
  object->close();
  if (status != Hoxa::eOk) return false;
  out.setDatabase(&target);
  copyFilerItems(fields, out, [&plan](HxDbObjectId id) {
    auto found = plan.ids.find(id);
    // A reference to something outside the plan becomes null, as a source identifier would mean
    // nothing in the target.
    return found == plan.ids.end() ? HxDbObjectId::kNull : found->second;
  });
  // The copy leaves the filer at its end; reading the object back has to start from the first
  // item.
  out.rewind();
  return true;
}

// Builds an object of the given class from translated fields, or returns null after deleting
// whatever was made. The caller owns the result until a table or database accepts it.
HxDbObject* makeFrom(HxRxClass* cls, HxDbMemoryFiler& fields) {
  HxRxObject* made = cls != nullptr ? cls->create() : nullptr;
  HxDbObject* object = HxDbObject::cast(made);
  if (object == nullptr) {
    delete made;
    return nullptr;
  }
  if (object->dwgInFields(&fields) != Hoxa::eOk) {
    delete object;
    return nullptr;
  }
  return object;
}

// The source's INSBASE point, or a default point when the variable is missing or is not a 3D
// point.
HxGePoint3d baseOf(HxDbDatabase& source) {
  resbuf value{};
  if (source.getHeaderVar("INSBASE", &value) == RTNORM && value.type == RT3DPOINT) {
    return {value.value.point[0], value.value.point[1], value.value.point[2]};
  }
  return {};
}

}  // namespace

bool defineBlockFromDatabase(HxDbDatabase& source, HxDbDatabase& target, const std::string& blockName,
                             HxDbObjectId* blockId, std::vector<std::string>& warnings, std::string* error) {
  if (blockId) *blockId = HxDbObjectId::kNull;
  if (blockName.empty()) return fail(error, "no block name");
  if (!targetRecord(target.blockTableId(), blockName).isNull()) {
    return fail(error, "the drawing has a block named " + blockName + " already");
  }
  // All planning is done before the first write, since name clashes and free anonymous names are
  // judged against the target as it was.
  Plan plan;
  planTable(source.layerTableId(), target.layerTableId(), plan);
  planTable(source.textStyleTableId(), target.textStyleTableId(), plan);
  planTable(source.linetypeTableId(), target.linetypeTableId(), plan);
  std::set<HxDbObjectId> owners;
  planBlocks(source, target, blockName, plan, owners);
  planOwnedObjects(source, owners, plan);

  // Records enter their tables one after the other and so take the next
  // handles in turn; the objects they own get the handles after those.
  const uint32_t serial = target.serial();
  // Every copy gets its identifier before any is made, so a record can refer to one that is copied
  // later. With a next handle of 500, three records and two objects, the records are given 500 to
  // 502 and the objects 503 and 504.
  HxDbHandle next = target.handseed();
  for (const RecordCopy& copy : plan.records) plan.ids[copy.source] = HxDbObjectId(serial, next++);
  for (HxDbObjectId id : plan.objects) plan.ids[id] = HxDbObjectId(serial, next++);

  size_t leftOut = 0;
  for (const RecordCopy& copy : plan.records) {
    HxDbMemoryFiler fields;
    HxRxClass* cls = nullptr;
    auto* record = translatedFields(copy.source, target, plan, fields, cls)
                       ? HxDbSymbolTableRecord::cast(makeFrom(cls, fields))
                       : nullptr;
    HxDbSymbolTable* table = nullptr;
    HxDbObjectId added;
    // The name is set before adding because the copied fields may carry the source's name, as with
    // model space or a renumbered anonymous block.
    bool ok = record != nullptr && record->setName(copy.name.c_str()) == Hoxa::eOk &&
              hxdbOpenObject(table, copy.table, HxDb::kForWrite) == Hoxa::eOk;
    if (ok && copy.modelSpace) {
      auto* block = HxDbBlockTableRecord::cast(record);
      // The source's base point becomes the block's origin, so that point of the drawing lands on
      // the insertion point.
      ok = block != nullptr && block->setOrigin(baseOf(source)) == Hoxa::eOk;
    }
    if (ok) ok = table->add(added, record) == Hoxa::eOk;
    if (table != nullptr) table->close();
    if (!ok) {
      // The table has not accepted the record, so it is still owned here.
      delete record;
      if (copy.modelSpace) return fail(error, "the block " + blockName + " cannot be defined");
      warnings.push_back("'" + copy.name + "' cannot be copied; left out");
      continue;
    }
    record->close();
    if (added != plan.ids[copy.source]) {
      // Someone else took a handle meanwhile: the planned identifiers no
      // longer hold, so stop before anything points at the wrong object.
      return fail(error, "the drawing changed while the block was being defined");
    }
    if (copy.modelSpace && blockId) *blockId = added;
  }
  for (HxDbObjectId id : plan.objects) {
    HxDbMemoryFiler fields;
    HxRxClass* cls = nullptr;
    HxDbObject* object = translatedFields(id, target, plan, fields, cls) ? makeFrom(cls, fields) : nullptr;
    HxDbObjectId added;
    // Objects ask for their planned handle explicitly, so one that fails does not shift the rest:
    // if 503 is left out, the next still gets 504.
    if (object == nullptr || target.addHxDbObjectWithHandle(added, object, plan.ids[id].handle()) != Hoxa::eOk) {
      delete object;
      ++leftOut;
      continue;
    }
    object->close();
  }
  if (leftOut > 0) warnings.push_back(std::to_string(leftOut) + " object(s) of the drawing could not be copied");
  return true;
}

}  // namespace hoxa::files

bool hxfileDefineBlockFromDrawing(HxDbDatabase* target, const char* path, const char* blockName,
                                  HxDbObjectId* blockId, HxDrawingReadReport* report, std::string* error) {
  if (blockId) *blockId = HxDbObjectId::kNull;
  if (target == nullptr) {
    if (error) *error = "there is no drawing to insert into";
    return false;
  }
  HxDrawingReadReport local;
  // Warnings need somewhere to go even when the caller wants no report.
  HxDrawingReadReport& out = report != nullptr ? *report : local;
  std::unique_ptr<HxDbDatabase> source = hxfileReadDrawing(path, HxDrawingReadOptions{}, &out, error);
  if (!source) return false;
  HxEditor* editor = hxedEditor();
  if (editor != nullptr) editor->fireDatabaseConstructed(source.get());
  // A null block name is passed as an empty one, which is refused with a message.
  const bool ok = hoxa::files::defineBlockFromDatabase(*source, *target, blockName != nullptr ? blockName : "",
                                                       blockId, out.warnings, error);
  // Sent whether or not the import worked, to pair with the constructed event, and while the
  // source still exists; it is freed on return.
  if (editor != nullptr) editor->fireDatabaseToBeDestroyed(source.get());
  return ok;
}
