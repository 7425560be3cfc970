/*
 * Gives the file tests sample drawings to save, a record class whose fields are order-sensitive,
 * and a way to compare two drawings. makeSampleDrawing builds a database and reports its
 * model-space ids in append order, which tests index by position. objectRecords turns a database
 * into a map from handle to class name and field bytes, so drawings with different identifiers can
 * still be compared. The record class is registered and removed by hand, and its class pointer and
 * write counter are static state shared by the tests in the process.
 */
#include "files_test_support.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "hoxa/db_block_table.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/hds.h"
#include "hoxa/memory.h"

namespace {
// Null stands for "not registered". While it is null, isA() of a record that is still alive
// returns null too, so objectRecords, which reads isA()->name(), needs the class registered before
// it meets such a record.
HxRxClass* recordClass = nullptr;
HxRxObject* makeRecord() { return new ShownEntitiesRecord(); }
}  // namespace

int ShownEntitiesRecord::writes = 0;

HxRxClass* ShownEntitiesRecord::desc() { return recordClass; }
HxRxClass* ShownEntitiesRecord::isA() const { return recordClass; }

void ShownEntitiesRecord::registerClass() {
  // Repeated calls keep the first class, so addRecord and the tests can each register without
  // asking whether it was done.
  if (recordClass == nullptr) {
    recordClass = newHxRxClass(kClassName, "HxDbDictionary", 1, makeRecord, "SHOWNENTITIES", "\"Test\"");
  }
}

void ShownEntitiesRecord::removeClass() {
  hxrxRemoveClass(kClassName);
  // Without this reset the guard in registerClass would skip the next registration and leave a
  // pointer to the removed class.
  recordClass = nullptr;
}

Hoxa::ErrorStatus ShownEntitiesRecord::dwgOutFields(HxDbDwgFiler* filer) const {
  Hoxa::ErrorStatus status = HxDbDictionary::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  // Counts each write that gets past the base class, including those made by objectRecords, not
  // just those of a save.
  ++writes;
  // Two entities go out as id, id, 2, while dwgInFields asks for 2, id, id. That works only with a
  // filer that keeps identifiers and integers in separate sequences.
  for (HxDbObjectId id : entities) filer->writeObjectId(id, HxDb::kSoftPointerRef);
  filer->writeInt32(static_cast<int32_t>(entities.size()));
  return filer->filerStatus();
}

Hoxa::ErrorStatus ShownEntitiesRecord::dwgInFields(HxDbDwgFiler* filer) {
  Hoxa::ErrorStatus status = HxDbDictionary::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  readWhileCurrent = database() != nullptr && database() == hxdbCurDwg();
  int32_t count = 0;
  filer->readInt32(&count);
  entities.clear();
  opened.clear();
  for (int32_t i = 0; i < count; ++i) {
    HxDbObjectId id;
    if (filer->readObjectId(&id) != Hoxa::eOk) break;
    entities.push_back(id);
    // An id that does not open stays in entities but is missing from opened, so comparing the two
    // lists shows whether the drawing was complete at this moment.
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) == Hoxa::eOk) {
      opened.push_back(id);
      entity->close();
    }
  }
  return filer->filerStatus();
}

TempFolder::TempFolder() {
  // mkdtemp replaces the X's inside this buffer, so the string must be writable. Each instance
  // gets a folder of its own.
  std::string pattern = (std::filesystem::temp_directory_path() / "hoxa-files-XXXXXX").string();
  folder_ = ::mkdtemp(pattern.data());
}

TempFolder::~TempFolder() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> TempFolder::entries() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

namespace {

// Closes both the entity and the block record, so the caller must reopen the entity through the
// returned id, as makeSampleDrawing does for the line's extended data.
HxDbObjectId append(HxDbObjectId recordId, HxDbEntity* entity) {
  HxDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(hxdbOpenObject(record, recordId, HxDb::kForWrite), Hoxa::eOk);
  HxDbObjectId id;
  EXPECT_EQ(record->appendHxDbEntity(id, entity), Hoxa::eOk);
  entity->close();
  record->close();
  return id;
}

}  // namespace

// The layer and the block come first because the line and the block reference need their ids. The
// reported ids are 0 the line with extended data, 1 the circle, 2 the block reference and 3 the
// plain line.
std::unique_ptr<HxDbDatabase> makeSampleDrawing(std::vector<HxDbObjectId>* modelEntities) {
  auto database = std::make_unique<HxDbDatabase>(true);
  HxDbLayerTable* layers = nullptr;
  EXPECT_EQ(database->getLayerTable(layers, HxDb::kForWrite), Hoxa::eOk);
  auto* walls = new HxDbLayerTableRecord();
  walls->setName("WALLS");
  walls->setColor(HxCmColor(3));
  HxDbObjectId wallsId;
  EXPECT_EQ(layers->add(wallsId, walls), Hoxa::eOk);
  walls->close();
  layers->close();

  HxDbBlockTable* blocks = nullptr;
  EXPECT_EQ(database->getBlockTable(blocks, HxDb::kForWrite), Hoxa::eOk);
  auto* door = new HxDbBlockTableRecord();
  door->setName("DOOR");
  door->setOrigin(HxGePoint3d(1, 1, 0));
  HxDbObjectId doorId;
  EXPECT_EQ(blocks->add(doorId, door), Hoxa::eOk);
  door->close();
  blocks->close();

  auto* outline = new HxDb2dPolyline();
  // Gives (0,0), (1,1), (2,4) with second arguments 0, 0.25, 0.5: all different, so a lost or
  // swapped vertex changes the record.
  for (int i = 0; i < 3; ++i) outline->appendVertex(new HxDb2dVertex(HxGePoint3d(i, i * i, 0), 0.25 * i));
  outline->makeClosed();
  append(doorId, outline);

  std::vector<HxDbObjectId> ids;
  auto* line = new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(10, 5, 0));
  line->setLayer(wallsId);
  ids.push_back(append(database->modelSpaceId(), line));
  HxDbLine* opened = nullptr;
  EXPECT_EQ(hxdbOpenObject(opened, ids.back(), HxDb::kForWrite), Hoxa::eOk);
  resbuf* xdata = hds_newrb(1001);
  xdata->value.text = hoxa__strdup("TESTAPP");
  xdata->next = hds_newrb(1070);
  xdata->next->value.int16 = 42;
  EXPECT_EQ(opened->setXData(xdata), Hoxa::eOk);
  // setXData leaves the chain with the caller, who releases it here.
  hds_relrb(xdata);
  opened->close();
  ids.push_back(append(database->modelSpaceId(), new HxDbCircle(HxGePoint3d(2, 3, 0), HxGeVector3d(0, 0, 1), 1.5)));
  ids.push_back(append(database->modelSpaceId(), new HxDbBlockReference(HxGePoint3d(5, 5, 0), doorId)));
  ids.push_back(append(database->modelSpaceId(), new HxDbLine(HxGePoint3d(1, 1, 1), HxGePoint3d(2, 2, 2))));
  if (modelEntities) *modelEntities = ids;
  return database;
}

std::map<HxDbHandle, std::string> objectRecords(HxDbDatabase& database) {
  std::map<HxDbHandle, std::string> records;
  for (HxDbObjectId id : database.objectIds()) {
    HxDbObject* object = nullptr;
    if (hxdbOpenHxDbObject(object, id, HxDb::kForRead) != Hoxa::eOk) continue;
    // A fresh filer per object keeps one object's bytes out of the next one's record.
    HxDbMemoryFiler filer(&database, HxDbDwgFiler::kFileFiler);
    object->dwgOutFields(&filer);
    std::vector<uint8_t> bytes;
    filer.serialize(bytes);
    // The class name goes in front so that objects of different classes with equal bytes still
    // differ.
    records[id.handle()] = std::string(object->isA()->name()) + ":" + std::string(bytes.begin(), bytes.end());
    object->close();
  }
  return records;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
