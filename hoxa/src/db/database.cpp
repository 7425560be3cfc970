/*
 * Runs a drawing from construction to deletion and resolves ids to objects. The constructor
 * registers the drawing under a new serial and can fill it with default tables; objects then enter
 * through addHxDbObjectWithHandle, which takes ownership and leaves them open for write. An id
 * pairs a serial with a handle, so peek finds the database first and then the object in its index.
 * Header variables live in a map under upper-case names, with typed getters and setters on top.
 * The recent database and the current drawing are shared by the whole process, so the destructor
 * has to clear them.
 */
#include "hoxa/db_database.h"

#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>

#include "core/text_util.h"
#include "db/db_internal.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_linetype_table.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/db_undo.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_MEMBERS(HxDbDatabase, HxRxObject, "");

namespace {

// Built at the first call, so a database made during static initialisation elsewhere finds the map
// ready.
std::unordered_map<uint32_t, HxDbDatabase*>& liveDatabases() {
  static std::unordered_map<uint32_t, HxDbDatabase*> databases;
  return databases;
}

// Every object lookup starts from its id's database; nearly all of them ask
// for the same one in a row.
struct RecentDatabase {
  // Zero marks an empty cache, as serials start at 1.
  uint32_t serial = 0;
  HxDbDatabase* database = nullptr;
};
RecentDatabase recentDatabase;

// The map entry and the cache go together: a cache entry left behind would make fromSerial return
// a deleted database.
void forgetDatabase(uint32_t serial) {
  liveDatabases().erase(serial);
  if (recentDatabase.serial == serial) recentDatabase = RecentDatabase{};
}

// The first serial is 1. Numbers of deleted drawings are not handed back, so their old ids do not
// resolve in a drawing made later.
uint32_t nextSerial() {
  static uint32_t serial = 0;
  return ++serial;
}

// Not owned: whoever sets it keeps the drawing alive, and the drawing's destructor resets it to
// null.
HxDbDatabase* currentDrawing = nullptr;

// The type tag has to match the field that is filled, because headerInt16 and headerReal check the
// tag before they read.
HxDbHeaderValue int16Value(int16_t value) {
  HxDbHeaderValue v;
  v.type = RTSHORT;
  v.int16 = value;
  return v;
}
HxDbHeaderValue realValue(double value) {
  HxDbHeaderValue v;
  v.type = RTREAL;
  v.real = value;
  return v;
}
HxDbHeaderValue pointValue(double x, double y, double z) {
  HxDbHeaderValue v;
  v.type = RT3DPOINT;
  v.point[0] = x;
  v.point[1] = y;
  v.point[2] = z;
  return v;
}

}  // namespace

namespace {

// Tells whether this database's index holds this very object. It is asked after an add that failed
// or threw, since the exception may have come before or after the object was entered. The object
// must still be alive, as its state is read.
bool ownedBy(const HxDbDatabaseState& s, const HxDbObject* object) {
  if (object == nullptr) return false;
  const HxDbObjectState& o = HxDbObjectAccess::state(*object);
  return o.database != nullptr && s.objects.find(o.handle) == object;
}

// The tables, dictionary and records every new drawing starts with. Each is
// made before any is added, so that a refused one leaves nothing half built;
// until the database owns an object, pending holds it.
void buildDefaultDrawing(HxDbDatabase& database, HxDbDatabaseState& s) {
  // The four containers come first, in the order of the ids array below, because one loop index
  // from kBlocks to kNamed serves both arrays. kCount is the number of slots.
  enum { kBlocks, kLayers, kStyles, kNamed, kModel, kPaper, kLayerZero, kStandard, kCount };
  // Starts out as nulls, since the cleanup walks all eight slots even when an early allocation
  // failed.
  HxDbObject* pending[kCount] = {};
  try {
    pending[kBlocks] = new HxDbBlockTable();
    pending[kLayers] = new HxDbLayerTable();
    pending[kStyles] = new HxDbTextStyleTable();
    pending[kNamed] = new HxDbDictionary();
    pending[kModel] = new HxDbBlockTableRecord();
    pending[kPaper] = new HxDbBlockTableRecord();
    pending[kLayerZero] = new HxDbLayerTableRecord();
    pending[kStandard] = new HxDbTextStyleTableRecord();
    for (HxDbObject* object : pending) {
      if (object == nullptr) throw std::bad_alloc();
    }
    auto* blocks = static_cast<HxDbBlockTable*>(pending[kBlocks]);
    auto* layers = static_cast<HxDbLayerTable*>(pending[kLayers]);
    auto* styles = static_cast<HxDbTextStyleTable*>(pending[kStyles]);
    auto* named = static_cast<HxDbDictionary*>(pending[kNamed]);
    HxDbObjectId* ids[] = {&s.blockTable, &s.layerTable, &s.textStyleTable, &s.namedObjects};
    // The ids are written straight into the database state. As handles start at 1, the block table
    // gets handle 1.
    for (int i = kBlocks; i <= kNamed; ++i) {
      if (database.addHxDbObject(*ids[i], pending[i]) != Hoxa::eOk) {
        throw std::bad_alloc();
      }
      pending[i] = nullptr;
    }
    static_cast<HxDbLayerTableRecord*>(pending[kLayerZero])->setColor(HxCmColor(7));
    static_cast<HxDbTextStyleTableRecord*>(pending[kStandard])->setFileName("txt");
    struct Record {
      int which;
      HxDbSymbolTable* table;
      const char* name;
    };
    // The two space names matter beyond this point: modelSpaceId and paperSpaceId look the records
    // up by them, and the block record's isLayout uses them to refuse erasing.
    const Record records[] = {{kModel, blocks, HXDB_MODEL_SPACE},
                              {kPaper, blocks, HXDB_PAPER_SPACE},
                              {kLayerZero, layers, "0"},
                              {kStandard, styles, "STANDARD"}};
    for (const Record& r : records) {
      auto* record = static_cast<HxDbSymbolTableRecord*>(pending[r.which]);
      record->setName(r.name);
      HxDbObjectId id;
      if (r.table->add(id, record) != Hoxa::eOk) throw std::bad_alloc();
      pending[r.which] = nullptr;
      record->close();
    }
    // The add left these open for write. They are closed last because the records above had to go
    // into three of them first.
    blocks->close();
    layers->close();
    styles->close();
    named->close();
  } catch (...) {
    // What the database took is deleted with it.
    for (HxDbObject* object : pending) {
      // An add can throw after it has entered the object and before its slot is cleared, so a
      // filled slot alone does not show who must delete it.
      if (!ownedBy(s, object)) delete object;
    }
    throw;
  }
}

}  // namespace

HxDbDatabase::HxDbDatabase(bool buildDefaultDrawing) : state_(new HxDbDatabaseState) {
  // Refused storage ends the constructor with std::bad_alloc and leaves
  // nothing behind: no one has heard of the drawing yet, so its objects go
  // without notifications.
  try {
    // Registered before anything is built, so that ids made during the building already resolve
    // through fromSerial.
    state_->serial = nextSerial();
    liveDatabases()[state_->serial] = this;
    HxDbDatabaseState& s = *state_;
    // Keys are spelled in upper case because getHeaderVar and setHeaderVar fold names to it.
    // Writing to the map directly raises no change count and calls no reactor.
    s.header["DISPSILH"] = int16Value(0);
    s.header["FACETRES"] = realValue(0.5);
    s.header["ISOLINES"] = int16Value(4);
    s.header["FILLMODE"] = int16Value(1);
    s.header["LTSCALE"] = realValue(1.0);
    s.header["CELTSCALE"] = realValue(1.0);
    s.header["PSLTSCALE"] = int16Value(1);
    s.header["TILEMODE"] = int16Value(1);
    s.header["UCSFOLLOW"] = int16Value(0);
    // Empty drawings report inverted extents, as drawing files do.
    s.header["EXTMIN"] = pointValue(1e20, 1e20, 1e20);
    s.header["EXTMAX"] = pointValue(-1e20, -1e20, -1e20);
    // Without the default drawing the root ids stay null until setRootIds and
    // findOrMakeLinetypeTable fill them in.
    if (buildDefaultDrawing) {
      ::buildDefaultDrawing(*this, s);
      makeLinetypeTable();
    }
  } catch (...) {
    HxDbDatabaseState& s = *state_;
    s.destroying = true;
    forgetDatabase(s.serial);
    s.objects.forEach([](HxDbHandle, HxDbObject* object) { delete object; });
    // A constructor that throws gets no destructor call, so the state has to be deleted here.
    delete state_;
    throw;
  }
}

// The table and its three records are made before any is added, as the
// other tables are; a refusal throws std::bad_alloc. Each object stays ours
// until the database holds it, and what it holds goes with the drawing.
void HxDbDatabase::makeLinetypeTable() {
  // Objects come from the host allocator, which answers a refusal with null.
  auto made = [](auto* object) {
    if (object == nullptr) throw std::bad_alloc();
    return object;
  };
  std::unique_ptr<HxDbLinetypeTable> table(made(new HxDbLinetypeTable()));
  std::unique_ptr<HxDbLinetypeTableRecord> records[3];
  for (auto& record : records) record.reset(made(new HxDbLinetypeTableRecord()));
  // Hands an object over once the database has it, however the adding ended.
  auto keepIfOwned = [this](auto& object) {
    if (ownedBy(*state_, object.get())) static_cast<void>(object.release());
  };

  // Still points to the table after the unique_ptr has let go of it; the records are added through
  // it.
  HxDbLinetypeTable* const opened = table.get();
  HxDbObjectId tableId;
  ErrorStatus added = Hoxa::eOutOfMemory;
  try {
    added = addHxDbObject(tableId, table.get());
  } catch (...) {
    // The add may have entered the table before it threw. Without this the unique_ptr and the
    // database would both delete it.
    keepIfOwned(table);
    throw;
  }
  // Done before the status is looked at. A table that was refused is not in the index, so it stays
  // with the unique_ptr and is freed by the throw below.
  keepIfOwned(table);
  if (added != Hoxa::eOk) throw std::bad_alloc();
  state_->linetypeTable = tableId;
  const char* names[3] = {"ByBlock", "ByLayer", "Continuous"};
  try {
    for (int i = 0; i < 3; ++i) {
      HxDbObjectId id;
      HxDbLinetypeTableRecord* const record = records[i].get();
      record->setName(names[i]);
      ErrorStatus entered = Hoxa::eOutOfMemory;
      try {
        entered = opened->add(id, record);
      } catch (...) {
        keepIfOwned(records[i]);
        throw;
      }
      keepIfOwned(records[i]);
      if (entered == Hoxa::eOk) record->close();
    }
  } catch (...) {
    // The table is open for write here. findOrMakeLinetypeTable turns std::bad_alloc into a status
    // and the drawing lives on, so the table must not be left open.
    opened->close();
    throw;
  }
  opened->close();
}

// Searches the whole index for a linetype table and takes the first one met; only when there is
// none is a new one made, with its three records. Exceptions other than std::bad_alloc pass
// through to the caller.
ErrorStatus HxDbDatabase::findOrMakeLinetypeTable(HxDbHandle firstFreeHandle) {
  HxDbHandle found = 0;
  state_->objects.forEach([&found](HxDbHandle handle, HxDbObject* object) {
    if (found == 0 && HxDbLinetypeTable::cast(object) != nullptr) found = handle;
  });
  if (found != 0) {
    state_->linetypeTable = HxDbObjectId(state_->serial, found);
    return Hoxa::eOk;
  }
  // The next handle is only ever raised. If it is 50 and the caller gives 80, the new table gets
  // 80; if the caller gives 30, it gets 50, so handles already used are not met again.
  if (firstFreeHandle > state_->nextHandle) state_->nextHandle = firstFreeHandle;
  try {
    makeLinetypeTable();
  } catch (const std::bad_alloc&) {
    return Hoxa::eOutOfMemory;
  }
  return Hoxa::eOk;
}

HxDbDatabase::~HxDbDatabase() {
  HxDbDatabaseState& s = *state_;
  // From here on adding an object is refused with eNoDatabase, so a reactor told goodbye cannot
  // grow the index while it is being walked.
  s.destroying = true;
  if (currentDrawing == this) currentDrawing = nullptr;
  // The goodbyes are a pass of their own, finished before the first delete, so a reactor can still
  // reach the drawing's other objects.
  s.objects.forEach([](HxDbHandle, HxDbObject* object) {
    HxDbObjectAccess::state(*object).reactors.notify([&](HxDbObjectReactor* reactor) { reactor->goodbye(object); });
  });
  s.reactors.notify([&](HxDbDatabaseReactor* reactor) { reactor->goodbye(this); });
  // Identifiers of this database stop resolving before the objects go.
  forgetDatabase(s.serial);
  s.objects.forEach([](HxDbHandle, HxDbObject* object) { delete object; });
  delete state_;
}

uint32_t HxDbDatabase::serial() const { return state_->serial; }

// Gives null for a serial with no live database. A find in the map replaces the cached entry,
// while a miss leaves it as it was. The pointer holds only until that database is deleted.
HxDbDatabase* HxDbDatabase::fromSerial(uint32_t serial) {
  if (serial != 0 && recentDatabase.serial == serial) return recentDatabase.database;
  auto found = liveDatabases().find(serial);
  if (found == liveDatabases().end()) return nullptr;
  recentDatabase = RecentDatabase{serial, found->second};
  return found->second;
}

ErrorStatus HxDbDatabase::addHxDbObject(HxDbObjectId& id, HxDbObject* object) {
  return addHxDbObjectWithHandle(id, object, 0);
}

// Handle 0 asks for the next free handle; another value must not be in use yet. On an error status
// the object still belongs to the caller; on success the database owns it and it is open for write
// until the caller closes it.
ErrorStatus HxDbDatabase::addHxDbObjectWithHandle(HxDbObjectId& id, HxDbObject* object, HxDbHandle handle) {
  id = HxDbObjectId::kNull;
  HxDbDatabaseState& s = *state_;
  if (object == nullptr) return Hoxa::eNullObjectPointer;
  HxDbObjectState& o = HxDbObjectAccess::state(*object);
  if (o.database != nullptr) return Hoxa::eAlreadyInDb;
  if (s.destroying) return Hoxa::eNoDatabase;
  if (handle == 0) {
    handle = s.nextHandle;
  } else if (s.objects.contains(handle)) {
    return Hoxa::eDuplicateKey;
  }
  // One past this handle would wrap round to 0, which stands for a handle not chosen yet.
  if (handle == UINT64_MAX) return Hoxa::eInvalidInput;
  // Room for the open is made before the object is entered: refused storage
  // leaves it out of the database and the caller's.
  hoxa::db::reserveOneMore(o.opens);
  // The object's own state is still unmarked at this point, so an insert that throws leaves it
  // belonging to no database.
  s.objects.insert(handle, object);
  // Keeps the next handle above those in use. With 9 as the next, adding under 40 moves it to 41,
  // while adding under 5 leaves it at 9.
  if (handle >= s.nextHandle) s.nextHandle = handle + 1;
  o.database = this;
  o.handle = handle;
  o.isNew = true;
  o.writer = true;
  o.opens.push_back(HxDb::kForWrite);
  ++s.changes;
  id = HxDbObjectId(s.serial, handle);
  // The callbacks come last, when the index, the object's state and the id are complete, so they
  // can look the object up. If one throws, the object stays in the database, which is why callers
  // holding a pointer check with ownedBy.
  HxDbObjectAccess::subAppended(*object, this);
  if (s.undoRecorder != nullptr) s.undoRecorder->objectAppended(this, id);
  s.reactors.notify([&](HxDbDatabaseReactor* reactor) { reactor->objectAppended(this, object); });
  return Hoxa::eOk;
}

// A null id skips the serial test, so it gets the answer of the general open function and not
// eWrongDatabase.
ErrorStatus HxDbDatabase::openObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode, bool openErased) {
  object = nullptr;
  if (!id.isNull() && id.databaseSerial() != state_->serial) return Hoxa::eWrongDatabase;
  return hxdbOpenHxDbObject(object, id, mode, openErased);
}

// Only the index is asked, not the erased flag.
HxDbObjectId HxDbDatabase::objectIdFromHandle(HxDbHandle handle) const {
  return state_->objects.contains(handle) ? HxDbObjectId(state_->serial, handle) : HxDbObjectId::kNull;
}

size_t HxDbDatabase::numObjects() const { return state_->objects.size(); }

std::vector<HxDbObjectId> HxDbDatabase::objectIds() const {
  std::vector<HxDbObjectId> ids;
  ids.reserve(state_->objects.size());
  state_->objects.forEach([&](HxDbHandle handle, HxDbObject*) { ids.emplace_back(state_->serial, handle); });
  return ids;
}

// This is the handle the next add will use, not the last one given out.
HxDbHandle HxDbDatabase::handseed() const { return state_->nextHandle; }

HxDbObjectId HxDbDatabase::blockTableId() const { return state_->blockTable; }
HxDbObjectId HxDbDatabase::layerTableId() const { return state_->layerTable; }
HxDbObjectId HxDbDatabase::textStyleTableId() const { return state_->textStyleTable; }
HxDbObjectId HxDbDatabase::linetypeTableId() const { return state_->linetypeTable; }

namespace {

// Looks at the table through peek, so it works whatever opens the table has. The result is null
// when the id leads to no linetype table; erased records are left out.
HxDbObjectId linetypeNamed(HxDbObjectId tableId, const char* name) {
  auto* table = HxDbLinetypeTable::cast(hoxa::db::peek(tableId));
  return table == nullptr ? HxDbObjectId::kNull : hoxa::db::findRecordId(*table, name, false);
}

}  // namespace

HxDbObjectId HxDbDatabase::byLayerLinetype() const { return linetypeNamed(state_->linetypeTable, "ByLayer"); }
HxDbObjectId HxDbDatabase::byBlockLinetype() const { return linetypeNamed(state_->linetypeTable, "ByBlock"); }
HxDbObjectId HxDbDatabase::continuousLinetype() const { return linetypeNamed(state_->linetypeTable, "Continuous"); }
HxDbObjectId HxDbDatabase::namedObjectsDictionaryId() const { return state_->namedObjects; }

// Looked up by name on each call, since no id of the space is stored; the same holds for
// paperSpaceId.
HxDbObjectId HxDbDatabase::modelSpaceId() const {
  auto* table = HxDbBlockTable::cast(hoxa::db::peek(state_->blockTable));
  return table == nullptr ? HxDbObjectId::kNull : hoxa::db::findRecordId(*table, HXDB_MODEL_SPACE, false);
}

HxDbObjectId HxDbDatabase::paperSpaceId() const {
  auto* table = HxDbBlockTable::cast(hoxa::db::peek(state_->blockTable));
  return table == nullptr ? HxDbObjectId::kNull : hoxa::db::findRecordId(*table, HXDB_PAPER_SPACE, false);
}

// The four ids are checked for the right class before the first one is stored, so a refusal leaves
// the old set whole. The linetype table is not among them; findOrMakeLinetypeTable sets that one.
ErrorStatus HxDbDatabase::setRootIds(HxDbObjectId blockTable, HxDbObjectId layerTable,
                                     HxDbObjectId textStyleTable, HxDbObjectId namedObjects) {
  if (!HxDbBlockTable::cast(hoxa::db::peek(blockTable)) || !HxDbLayerTable::cast(hoxa::db::peek(layerTable)) ||
      !HxDbTextStyleTable::cast(hoxa::db::peek(textStyleTable)) ||
      !HxDbDictionary::cast(hoxa::db::peek(namedObjects)))
    return Hoxa::eInvalidInput;
  state_->blockTable = blockTable;
  state_->layerTable = layerTable;
  state_->textStyleTable = textStyleTable;
  state_->namedObjects = namedObjects;
  ++state_->changes;
  return Hoxa::eOk;
}

// Like the four getters after it, opens the object behind a stored root id. After success the
// caller holds an open and must close it.
ErrorStatus HxDbDatabase::getBlockTable(HxDbBlockTable*& table, HxDb::OpenMode mode) {
  return hxdbOpenObject(table, state_->blockTable, mode);
}
ErrorStatus HxDbDatabase::getLayerTable(HxDbLayerTable*& table, HxDb::OpenMode mode) {
  return hxdbOpenObject(table, state_->layerTable, mode);
}
ErrorStatus HxDbDatabase::getTextStyleTable(HxDbTextStyleTable*& table, HxDb::OpenMode mode) {
  return hxdbOpenObject(table, state_->textStyleTable, mode);
}
ErrorStatus HxDbDatabase::getLinetypeTable(HxDbLinetypeTable*& table, HxDb::OpenMode mode) {
  return hxdbOpenObject(table, state_->linetypeTable, mode);
}
ErrorStatus HxDbDatabase::getNamedObjectsDictionary(HxDbDictionary*& dictionary, HxDb::OpenMode mode) {
  return hxdbOpenObject(dictionary, state_->namedObjects, mode);
}

void HxDbDatabase::addReactor(HxDbDatabaseReactor* reactor) { state_->reactors.add(reactor); }
void HxDbDatabase::removeReactor(HxDbDatabaseReactor* reactor) { state_->reactors.remove(reactor); }
size_t HxDbDatabase::numReactors() const { return state_->reactors.size(); }

namespace {
// The fallback answers for a missing name and also for a wrong type. setHeaderVar stores the type
// it is given, so ISOLINES set as the real 8.0 makes isolines return its fallback 4. The name must
// be in upper case.
int16_t headerInt16(const HxDbDatabaseState& s, const char* name, int16_t fallback) {
  auto found = s.header.find(name);
  return (found != s.header.end() && found->second.type == RTSHORT) ? found->second.int16 : fallback;
}
double headerReal(const HxDbDatabaseState& s, const char* name, double fallback) {
  auto found = s.header.find(name);
  return (found != s.header.end() && found->second.type == RTREAL) ? found->second.real : fallback;
}
// Does without a type test: a value stored under another type has zeros in its point field, so the
// result is then the zero point.
HxGePoint3d headerPoint(const HxDbDatabaseState& s, const char* name) {
  auto found = s.header.find(name);
  if (found == s.header.end()) return HxGePoint3d();
  return HxGePoint3d(found->second.point[0], found->second.point[1], found->second.point[2]);
}
}  // namespace

// The fallbacks here and below repeat the constructor's defaults, so a changed default has to be
// changed in both places.
int16_t HxDbDatabase::dispSilh() const { return headerInt16(*state_, "DISPSILH", 0); }
double HxDbDatabase::facetres() const { return headerReal(*state_, "FACETRES", 0.5); }
int16_t HxDbDatabase::isolines() const { return headerInt16(*state_, "ISOLINES", 4); }
int16_t HxDbDatabase::tilemode() const { return headerInt16(*state_, "TILEMODE", 1); }
HxGePoint3d HxDbDatabase::extmin() const { return headerPoint(*state_, "EXTMIN"); }
HxGePoint3d HxDbDatabase::extmax() const { return headerPoint(*state_, "EXTMAX"); }

// The range is checked only in this setter and its neighbours; setHeaderVar takes values outside
// it. Going through setHeaderVar brings the change count and the reactor call.
ErrorStatus HxDbDatabase::setDispSilh(int16_t value) {
  if (value < 0 || value > 1) return Hoxa::eInvalidInput;
  resbuf v{};
  v.type = RTSHORT;
  v.value.int16 = value;
  return setHeaderVar("DISPSILH", &v) == RTNORM ? Hoxa::eOk : Hoxa::eInvalidInput;
}
ErrorStatus HxDbDatabase::setFacetres(double value) {
  // Written as a negated range so that NaN, which fails both comparisons, is refused too.
  if (!(value >= 0.01 && value <= 10.0)) return Hoxa::eInvalidInput;
  resbuf v{};
  v.type = RTREAL;
  v.value.real = value;
  return setHeaderVar("FACETRES", &v) == RTNORM ? Hoxa::eOk : Hoxa::eInvalidInput;
}
ErrorStatus HxDbDatabase::setIsolines(int16_t value) {
  if (value < 0 || value > 2047) return Hoxa::eInvalidInput;
  resbuf v{};
  v.type = RTSHORT;
  v.value.int16 = value;
  return setHeaderVar("ISOLINES", &v) == RTNORM ? Hoxa::eOk : Hoxa::eInvalidInput;
}
ErrorStatus HxDbDatabase::setTilemode(int16_t value) {
  if (value < 0 || value > 1) return Hoxa::eInvalidInput;
  resbuf v{};
  v.type = RTSHORT;
  v.value.int16 = value;
  return setHeaderVar("TILEMODE", &v) == RTNORM ? Hoxa::eOk : Hoxa::eInvalidInput;
}
// The corners are not compared, so the inverted extents of an empty drawing can be set as well.
// Reactors are called twice, and at the first call EXTMAX still has its old value.
ErrorStatus HxDbDatabase::setExtents(const HxGePoint3d& minimum, const HxGePoint3d& maximum) {
  resbuf v{};
  v.type = RT3DPOINT;
  v.value.point[0] = minimum.x;
  v.value.point[1] = minimum.y;
  v.value.point[2] = minimum.z;
  setHeaderVar("EXTMIN", &v);
  v.value.point[0] = maximum.x;
  v.value.point[1] = maximum.y;
  v.value.point[2] = maximum.z;
  setHeaderVar("EXTMAX", &v);
  return Hoxa::eOk;
}

int HxDbDatabase::getHeaderVar(const char* name, resbuf* value) const {
  if (name == nullptr || value == nullptr) return RTERROR;
  // Case does not matter to callers: "isolines" finds ISOLINES.
  auto found = state_->header.find(hoxa::core::toUpperAscii(name));
  if (found == state_->header.end()) return RTERROR;
  const HxDbHeaderValue& v = found->second;
  value->type = v.type;
  switch (v.type) {
    case RTSHORT:
      value->value.int16 = v.int16;
      break;
    case RTREAL:
      value->value.real = v.real;
      break;
    // Both point types carry all three coordinates.
    case RTPOINT:
    case RT3DPOINT:
      std::memcpy(value->value.point, v.point, sizeof v.point);
      break;
    case RTSTR:
      // The caller gets a copy of its own, which stays valid when the variable is set again.
      value->value.text = hoxa::core::hostCopy(v.text.c_str());
      if (value->value.text == nullptr) return RTERROR;
      break;
    default:
      return RTERROR;
  }
  return RTNORM;
}

// The new value is built completely before the map is touched, so a null text or an unknown type
// leaves the old value in place. A name not seen before is added as a new variable.
int HxDbDatabase::setHeaderVar(const char* name, const resbuf* value) {
  if (name == nullptr || *name == '\0' || value == nullptr) return RTERROR;
  HxDbHeaderValue v;
  v.type = value->type;
  switch (value->type) {
    case RTSHORT:
      v.int16 = value->value.int16;
      break;
    case RTREAL:
      v.real = value->value.real;
      break;
    case RTPOINT:
    case RT3DPOINT:
      std::memcpy(v.point, value->value.point, sizeof v.point);
      break;
    case RTSTR:
      if (value->value.text == nullptr) return RTERROR;
      v.text = value->value.text;
      break;
    default:
      return RTERROR;
  }
  // Kept in a local because the reactors are handed its characters; they see the upper-case name
  // whatever the caller wrote.
  const std::string key = hoxa::core::toUpperAscii(name);
  // Stored and counted before the notification, so a reactor that reads the variable back gets the
  // new value.
  state_->header[key] = std::move(v);
  ++state_->changes;
  state_->reactors.notify([&](HxDbDatabaseReactor* reactor) { reactor->headerSysVarChanged(this, key.c_str()); });
  return RTNORM;
}

const char* HxDbDatabase::fileName() const { return state_->fileName.c_str(); }
// Null is taken as an empty name. Neither the change count nor the reactors hear of a new file
// name.
void HxDbDatabase::setFileName(const char* fileName) { state_->fileName = fileName != nullptr ? fileName : ""; }

// The recorder is not owned and must outlive its use here. Null turns the recording of appended
// objects off.
void HxDbDatabase::setUndoRecorder(HxDbUndoRecorder* recorder) { state_->undoRecorder = recorder; }
HxDbUndoRecorder* HxDbDatabase::undoRecorder() const { return state_->undoRecorder; }

HxDbDatabase* hxdbCurDwg() { return currentDrawing; }
void hxdbSetCurDwg(HxDbDatabase* database) { currentDrawing = database; }

namespace hoxa::db {

uint64_t changeCount(const HxDbDatabase& database) { return HxDbObjectAccess::state(database).changes; }

// Null is allowed, so callers can pass the database of an object that has none.
void noteChange(HxDbDatabase* database) {
  if (database != nullptr) ++HxDbObjectAccess::state(*database).changes;
}

// Null comes back for a null id, a database that is gone or an unknown handle. The erased flag is
// not looked at, so callers that care must test it.
HxDbObject* peek(HxDbObjectId id) {
  if (id.isNull()) return nullptr;
  HxDbDatabase* database = HxDbDatabase::fromSerial(id.databaseSerial());
  if (database == nullptr) return nullptr;
  return HxDbObjectAccess::state(*database).objects.find(id.handle());
}

}  // namespace hoxa::db

// The handle goes in the first element and the serial in the second: handle 5 in database 2
// becomes 5, 2. If the id is refused, both elements are 0.
ErrorStatus hxdbGetHdsName(hds_name name, HxDbObjectId id) {
  if (name == nullptr) return Hoxa::eNullPtr;
  name[0] = name[1] = 0;
  if (id.isNull()) return Hoxa::eNullObjectId;
  if (!id.isValid()) return Hoxa::eUnknownHandle;
  name[0] = static_cast<long>(id.handle());
  name[1] = static_cast<long>(id.databaseSerial());
  return Hoxa::eOk;
}

ErrorStatus hxdbGetObjectId(HxDbObjectId& id, const hds_name name) {
  id = HxDbObjectId::kNull;
  if (name == nullptr) return Hoxa::eNullPtr;
  // The serial is tested before it is narrowed to 32 bits, as a larger number could otherwise be
  // cut down to the serial of another drawing. The zeros hxdbGetHdsName leaves after a refusal are
  // turned away here too.
  if (name[0] <= 0 || name[1] <= 0 || static_cast<unsigned long>(name[1]) > UINT32_MAX) return Hoxa::eInvalidInput;
  HxDbObjectId candidate(static_cast<uint32_t>(name[1]), static_cast<HxDbHandle>(name[0]));
  if (!candidate.isValid()) return Hoxa::eUnknownHandle;
  // Stored only once the candidate has proved valid, so on errors the caller's id stays null.
  id = candidate;
  return Hoxa::eOk;
}
