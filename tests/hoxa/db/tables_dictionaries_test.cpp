/*
 * Checks the named containers of a drawing: symbol tables, block records and dictionaries. The
 * tests add, look up, erase and replace entries and then walk the container to see what is left.
 * Names are matched without regard to case but keep the spelling they were stored with. An added
 * object stays open until the test closes it, while a refused one still has to be deleted by the
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_test_fixtures.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/memory.h"

using dbtest::appendTestEntity;

namespace {

// Returns the names in the order the iterator gives them. skipDeleted goes to both newIterator and
// step, because the first decides where the walk starts and the second where it goes next.
std::vector<std::string> layerNames(HxDbLayerTable* table, bool skipDeleted) {
  std::vector<std::string> names;
  HxDbSymbolTableIterator* it = nullptr;
  EXPECT_EQ(table->newIterator(it, true, skipDeleted), Hoxa::eOk);
  for (; !it->done(); it->step(true, skipDeleted)) {
    HxDbLayerTableRecord* record = nullptr;
    // The last argument admits erased records; without it a walk that includes them would fail
    // here.
    EXPECT_EQ(it->getRecord(record, HxDb::kForRead, true), Hoxa::eOk);
    const char* name = nullptr;
    record->getName(name);
    // The name is copied into a string while the record is still open.
    names.emplace_back(name);
    record->close();
  }
  delete it;
  return names;
}

TEST(SymbolTables, NewDrawingHasTheStandardRecords) {
  HxDbDatabase db;
  HxDbBlockTable* blocks = nullptr;
  ASSERT_EQ(db.getBlockTable(blocks, HxDb::kForRead), Hoxa::eOk);
  HxDbObjectId model;
  HxDbObjectId paper;
  EXPECT_EQ(blocks->getAt("*MODEL_SPACE", model), Hoxa::eOk);
  EXPECT_EQ(blocks->getAt("*paper_space", paper), Hoxa::eOk) << "names ignore case";
  EXPECT_EQ(model, db.modelSpaceId());
  EXPECT_EQ(paper, db.paperSpaceId());
  blocks->close();

  HxDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, HxDb::kForRead), Hoxa::eOk);
  HxDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(layers->getAt("0", zero, HxDb::kForRead), Hoxa::eOk);
  EXPECT_EQ(zero->color().colorIndex(), 7);
  zero->close();
  layers->close();

  HxDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db.getTextStyleTable(styles, HxDb::kForRead), Hoxa::eOk);
  HxDbTextStyleTableRecord* standard = nullptr;
  ASSERT_EQ(styles->getAt("STANDARD", standard, HxDb::kForRead), Hoxa::eOk);
  EXPECT_FALSE(standard->isVertical());
  standard->close();
  styles->close();
}

TEST(SymbolTables, RecordsAreUniqueByNameAndIteratorsSkipErasedOnes) {
  HxDbDatabase db;
  HxDbLayerTable* layers = nullptr;
  ASSERT_EQ(db.getLayerTable(layers, HxDb::kForWrite), Hoxa::eOk);
  for (const char* name : {"Walls", "Doors"}) {
    auto* record = new HxDbLayerTableRecord();
    ASSERT_EQ(record->setName(name), Hoxa::eOk);
    ASSERT_EQ(layers->add(record), Hoxa::eOk);
    record->close();
  }
  auto* duplicate = new HxDbLayerTableRecord();
  // The clash is found when the record is added, and WALLS counts as the same name as Walls.
  duplicate->setName("WALLS");
  EXPECT_EQ(layers->add(duplicate), Hoxa::eDuplicateRecordName);
  EXPECT_EQ(duplicate->setName("bad<name"), Hoxa::eInvalidSymbolTableName);
  delete duplicate;

  HxDbLayerTableRecord* doors = nullptr;
  ASSERT_EQ(layers->getAt("doors", doors, HxDb::kForWrite), Hoxa::eOk);
  // A record already in the table is checked at once. The refused rename leaves it called Doors,
  // as the second list below shows.
  EXPECT_EQ(doors->setName("Walls"), Hoxa::eDuplicateRecordName);
  ASSERT_EQ(doors->erase(), Hoxa::eOk);
  doors->close();
  HxDbLayerTableRecord* zero = nullptr;
  ASSERT_EQ(layers->getAt("0", zero, HxDb::kForWrite), Hoxa::eOk);
  // Layer 0 can be neither erased nor renamed, even when it is open for write.
  EXPECT_EQ(zero->erase(), Hoxa::eCannotEraseRecord);
  EXPECT_EQ(zero->setName("Zero"), Hoxa::eInvalidInput);
  zero->close();

  // The order is that of creation and not of the alphabet, and the erased Doors keeps its place
  // when it is included.
  EXPECT_EQ(layerNames(layers, true), (std::vector<std::string>{"0", "Walls"}));
  EXPECT_EQ(layerNames(layers, false), (std::vector<std::string>{"0", "Walls", "Doors"}));
  HxDbObjectId id;
  // An erased record is as good as missing unless the third argument asks for erased ones too.
  EXPECT_EQ(layers->getAt("Doors", id), Hoxa::eKeyNotFound);
  EXPECT_EQ(layers->getAt("Doors", id, true), Hoxa::eOk);
  layers->close();
}

TEST(BlockRecords, OwnTheirEntitiesAndIterateThemInOrder) {
  HxDbDatabase db;
  HxDbObjectId first = appendTestEntity(db, 1);
  HxDbObjectId second = appendTestEntity(db, 2);
  HxDbObjectId third = appendTestEntity(db, 3);
  HxDbEntity* entity = nullptr;
  ASSERT_EQ(hxdbOpenHxDbEntity(entity, second, HxDb::kForWrite), Hoxa::eOk);
  entity->erase();
  entity->close();

  HxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(space->newIterator(it), Hoxa::eOk);
  std::vector<HxDbObjectId> seen;
  for (; !it->done(); it->step()) {
    HxDbObjectId id;
    it->getEntityId(id);
    seen.push_back(id);
  }
  delete it;
  EXPECT_EQ(seen, (std::vector<HxDbObjectId>{first, third}));
  // The erased entity is still counted: the iterator gives two ids while numEntities answers
  // three.
  EXPECT_EQ(space->numEntities(), 3u);
  EXPECT_TRUE(space->isLayout());
  space->close();
}

TEST(Dictionaries, MissingKeyAnswers22AndEntriesAreOwned) {
  HxDbDatabase db;
  HxDbDictionary* named = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(named, HxDb::kForWrite), Hoxa::eOk);
  HxDbObject* entry = nullptr;
  EXPECT_EQ(named->getAt("Zentrix", entry, HxDb::kForWrite), Hoxa::eKeyNotFound);
  // Pins the number itself, so renumbering the codes would fail here.
  EXPECT_EQ(Hoxa::eKeyNotFound, 22);

  auto* record = new HxDbDictionary();
  HxDbObjectId recordId;
  ASSERT_EQ(named->setAt("Zentrix", record, recordId), Hoxa::eOk);
  EXPECT_TRUE(record->isWriteEnabled()) << "a new entry stays open for the caller";
  EXPECT_EQ(record->ownerId(), named->objectId());
  record->close();
  auto* unkeyed = new HxDbDictionary();
  EXPECT_EQ(named->setAt("", unkeyed, recordId), Hoxa::eInvalidKey);
  delete unkeyed;  // a refused value stays the caller's
  named->close();

  ASSERT_EQ(db.getNamedObjectsDictionary(named, HxDb::kForRead), Hoxa::eOk);
  ASSERT_EQ(named->getAt("ZENTRIX", entry, HxDb::kForWrite), Hoxa::eOk);
  // The pointer is the one that was added, because closing leaves the object in memory under its
  // database.
  EXPECT_EQ(entry, record);
  entry->close();
  char* key = nullptr;
  // The lookup used capitals, yet the key comes back as it was first stored. The string belongs to
  // the caller, who frees it.
  ASSERT_EQ(named->nameAt(record->objectId(), key), Hoxa::eOk);
  EXPECT_STREQ(key, "Zentrix");
  hoxa_free(key);
  named->close();
}

TEST(Dictionaries, ReplacingAnEntryErasesTheOldObjectAndIteratorsSkipIt) {
  HxDbDatabase db;
  HxDbDictionary* named = nullptr;
  ASSERT_EQ(db.getNamedObjectsDictionary(named, HxDb::kForWrite), Hoxa::eOk);
  HxDbObjectId oldId;
  HxDbObjectId newId;
  HxDbObjectId otherId;
  auto* old = new HxDbDictionary();
  named->setAt("a", old, oldId);
  old->close();
  auto* other = new HxDbDictionary();
  named->setAt("b", other, otherId);
  other->close();
  auto* replacement = new HxDbDictionary();
  // The key A matches the existing a, so this replaces the entry and erases the old object instead
  // of adding a second one.
  ASSERT_EQ(named->setAt("A", replacement, newId), Hoxa::eOk);
  replacement->close();
  EXPECT_TRUE(oldId.isErased());

  HxDbObjectId erasedEntry;
  // The entry is dropped and its id handed back, so the second remove finds no such key.
  ASSERT_EQ(named->remove("b", erasedEntry), Hoxa::eOk);
  EXPECT_EQ(erasedEntry, otherId);
  EXPECT_EQ(named->remove("b"), Hoxa::eKeyNotFound);
  HxDbDictionaryIterator* it = named->newIterator();
  std::vector<std::string> keys;
  for (; !it->done(); it->next()) keys.emplace_back(it->name());
  delete it;
  // One key is left, in its first spelling: a was given a new object and b was removed.
  EXPECT_EQ(keys, (std::vector<std::string>{"a"}));
  named->close();
}

}  // namespace
