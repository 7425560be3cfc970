#pragma once
// The database's private bookkeeping: the open state, reactors and extended
// data of each object, and the object table of each database.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/reactor_list.h"
#include "db/handle_index.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_object.h"
#include "hoxa/db_symbol_table.h"

struct HxDbXDataItem {
  int16_t code = 0;
  double real = 0.0;
  double point[3] = {0.0, 0.0, 0.0};
  int32_t integer = 0;
  std::string text;
};

struct HxDbXDataApp {
  std::string name;
  std::vector<HxDbXDataItem> items;
};

struct HxDbObjectState {
  HxDbDatabase* database = nullptr;
  HxDbHandle handle = 0;
  HxDbObjectId ownerId;
  std::vector<HxDb::OpenMode> opens;
  int readers = 0;
  int notifiers = 0;
  bool writer = false;
  bool erased = false;
  bool isNew = false;
  bool unappended = false;
  bool modified = false;
  bool xdataModified = false;
  bool modificationBegun = false;
  std::unique_ptr<HxDbMemoryFiler> snapshot;
  bool snapshotErased = false;
  hoxa::core::ReactorList<HxDbObjectReactor> reactors;
  std::vector<HxDbXDataApp> xdata;
};

struct HxDbHeaderValue {
  int16_t type = 0;  // RTSHORT, RTREAL, RTPOINT, RT3DPOINT or RTSTR
  int16_t int16 = 0;
  double real = 0.0;
  double point[3] = {0.0, 0.0, 0.0};
  std::string text;
};

struct HxDbDatabaseState {
  uint32_t serial = 0;
  HxDbHandle nextHandle = 1;
  hoxa::db::HandleIndex objects;
  HxDbObjectId blockTable;
  HxDbObjectId layerTable;
  HxDbObjectId textStyleTable;
  HxDbObjectId namedObjects;
  HxDbObjectId linetypeTable;
  hoxa::core::ReactorList<HxDbDatabaseReactor> reactors;
  std::map<std::string, HxDbHeaderValue> header;
  std::string fileName;
  HxDbUndoRecorder* undoRecorder = nullptr;
  bool destroying = false;
  uint64_t changes = 0;  // see hoxa::db::changeCount
};

struct HxDbObjectAccess {
  static HxDbObjectState& state(const HxDbObject& object) { return *object.state_; }
  static HxDbDatabaseState& state(const HxDbDatabase& database) { return *database.state_; }
  static Hoxa::ErrorStatus subErase(HxDbObject& object, bool erasing) { return object.subErase(erasing); }
  static void subAppended(HxDbObject& object, HxDbDatabase* database) { object.subAppended(database); }
  static const std::vector<HxDbObjectId>& recordIds(const HxDbSymbolTable& table);
};

namespace hoxa::db {

// Counts what may change what the drawing shows: objects added, opened for
// write, closed after a write, erased or brought back, header variables
// set. Two equal counts mean no entity changed in between, so a result
// computed from the entities may be kept.
uint64_t changeCount(const HxDbDatabase& database);
void noteChange(HxDbDatabase* database);

// Makes room for one more element as push_back would (growing geometrically),
// so that the push_back after it cannot be refused storage. Used before the
// database takes an object over, which must then not fail half way.
template <typename T>
void reserveOneMore(std::vector<T>& list) {
  if (list.size() < list.capacity()) return;
  list.reserve(list.size() < 4 ? 4 : list.size() * 2);
}

// The object behind an identifier without opening it; nullptr when it does not exist.
HxDbObject* peek(HxDbObjectId id);
// Marks an open-for-write object changed; a snapshot of its fields is taken
// first (unless takeSnapshot is false) and openedForModify is announced once.
void beginModification(HxDbObject& object, bool takeSnapshot);
// Sends the notifications of closing a write open.
void finishWrite(HxDbObject& object);
// Tells the object's reactors, then the database's.
void announceErased(HxDbObject& object, bool erasing);
// Owner of an object, set without an open (the owner links of tables and dictionaries).
void setOwnerDirect(HxDbObject& object, HxDbObjectId owner);
// Writes the extended data of an object, reads it back.
void writeXData(const HxDbObjectState& state, HxDbDwgFiler* filer);
Hoxa::ErrorStatus readXData(HxDbObjectState& state, HxDbDwgFiler* filer);
// A record of a table by name without opening anything; erased records only
// when includeErased (the newest then wins over older ones).
HxDbObjectId findRecordId(const HxDbSymbolTable& table, const char* name, bool includeErased);
// Whether an erased record may come back: no live record of its table has its name.
Hoxa::ErrorStatus checkUnerase(const HxDbObject& record);
// The name of a symbol-table record without opening it ("" when not a record).
const char* recordName(const HxDbObject* object);

}  // namespace hoxa::db
