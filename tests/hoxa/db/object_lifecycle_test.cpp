/*
 * Follows database objects through opening, changing, erasing, cancelling, cloning, undo and the
 * end of their database. Several tests start from watchedEntity, act on the object and compare the
 * shared log with the callbacks expected, in order. Others look at return codes and at what an
 * identifier still answers once its object or database is gone. Change callbacks come in two
 * parts, the opening ones at the first change and the modified ones at close, so a test has to
 * close the object before it compares the full list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "db_test_fixtures.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_undo.h"
#include "hoxa/memory.h"

using dbtest::appendTestEntity;
using dbtest::Log;
using dbtest::RecordingDatabaseReactor;
using dbtest::RecordingObjectReactor;
using dbtest::TestEntity;

namespace {

class ObjectLifecycle : public ::testing::Test {
 protected:
  // Reactors outlive the database, which tells them goodbye.
  Log log;
  // Members are destroyed in reverse order, so db goes first, then the reactors, and last the log
  // they write to.
  RecordingObjectReactor objectReactor{log};
  RecordingDatabaseReactor databaseReactor{log};
  HxDbDatabase db;

  // A failed open is recorded as a test failure and the pointer is returned as it is, so callers
  // pass only ids and modes they expect to succeed.
  TestEntity* open(HxDbObjectId id, HxDb::OpenMode mode, bool openErased = false) {
    TestEntity* entity = nullptr;
    EXPECT_EQ(hxdbOpenObject(entity, id, mode, openErased), Hoxa::eOk);
    return entity;
  }
  // Returns an entity with value 1 that both reactors watch. An open for notify is enough to
  // attach a reactor. The log is cleared last, so a test sees only the events it causes itself.
  HxDbObjectId watchedEntity() {
    HxDbObjectId id = appendTestEntity(db, 1);
    TestEntity* entity = open(id, HxDb::kForNotify);
    EXPECT_EQ(entity->addReactor(&objectReactor), Hoxa::eOk);
    entity->close();
    db.addReactor(&databaseReactor);
    log.events.clear();
    return id;
  }
};

TEST_F(ObjectLifecycle, ChangeAndCloseTellsObjectThenDatabaseReactorsInOrder) {
  HxDbObjectId id = watchedEntity();
  TestEntity* entity = open(id, HxDb::kForWrite);
  // Two changes during one open give a single openedForModify pair. The modified events wait for
  // the close and come once as well.
  ASSERT_EQ(entity->setValue(2), Hoxa::eOk);
  ASSERT_EQ(entity->setValue(3), Hoxa::eOk);
  entity->close();
  EXPECT_EQ(log.events, (std::vector<std::string>{"openedForModify", "db openedForModify", "modified",
                                                  "modifiedGraphics", "db modified", "objectClosed"}));
}

TEST_F(ObjectLifecycle, WriteOpenWithoutChangeOnlyCloses) {
  HxDbObjectId id = watchedEntity();
  // A close is reported for either mode, but without a change there are no modified events and the
  // database reactor hears nothing.
  open(id, HxDb::kForWrite)->close();
  open(id, HxDb::kForRead)->close();
  EXPECT_EQ(log.events, (std::vector<std::string>{"objectClosed", "objectClosed"}));
}

TEST_F(ObjectLifecycle, EraseAndUneraseReachObjectAndDatabaseReactors) {
  HxDbObjectId id = watchedEntity();
  TestEntity* entity = open(id, HxDb::kForWrite);
  ASSERT_EQ(entity->erase(), Hoxa::eOk);
  // The second erase is refused and adds nothing to the log compared below.
  EXPECT_EQ(entity->erase(), Hoxa::eWasErased);
  entity->close();
  EXPECT_TRUE(id.isErased());

  TestEntity* erased = nullptr;
  // A plain open refuses the erased object and leaves the pointer null. Passing openErased, as the
  // next open does, is the way back to it.
  EXPECT_EQ(hxdbOpenObject(erased, id, HxDb::kForRead), Hoxa::eWasErased);
  EXPECT_EQ(erased, nullptr);
  entity = open(id, HxDb::kForWrite, true);
  ASSERT_EQ(entity->erase(false), Hoxa::eOk);
  entity->close();
  EXPECT_FALSE(id.isErased());
  // The erased callbacks come from the erase call itself, so they stand between the opening pair
  // and the modified events sent at close. The two passes give eight events each and differ only
  // in 1 for erasing and 0 for unerasing.
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"openedForModify", "db openedForModify", "erased 1", "db erased 1",
                                      "modified", "modifiedGraphics", "db modified", "objectClosed",
                                      "openedForModify", "db openedForModify", "erased 0", "db erased 0",
                                      "modified", "modifiedGraphics", "db modified", "objectClosed"}));
}

TEST_F(ObjectLifecycle, AppendIsAnnouncedWhileTheObjectIsOpenAndItsFirstCloseIsQuiet) {
  // The reactor is attached before the append here, while watchedEntity attaches it afterwards and
  // so misses these events.
  db.addReactor(&databaseReactor);
  HxDbObjectId id = appendTestEntity(db);
  ASSERT_FALSE(id.isNull());
  // Model space itself counts as changed by the append.
  EXPECT_EQ(log.events, (std::vector<std::string>{"db openedForModify", "db appended open", "db modified"}));
  TestEntity* entity = open(id, HxDb::kForRead);
  EXPECT_EQ(entity->ownerId(), db.modelSpaceId());
  EXPECT_FALSE(entity->layerId().isNull()) << "an appended entity lands on layer 0";
  entity->close();
}

TEST_F(ObjectLifecycle, OpenModesExcludeEachOtherAsTheHostDefines) {
  HxDbObjectId id = appendTestEntity(db);
  struct Case {
    HxDb::OpenMode held;
    HxDb::OpenMode asked;
    Hoxa::ErrorStatus expected;
  };
  // Reading can be shared, and a writer shuts out both readers and other writers. Notify is
  // granted beside an open reader or writer and does not hold up a writer that comes later.
  const Case cases[] = {
      {HxDb::kForRead, HxDb::kForRead, Hoxa::eOk},
      {HxDb::kForRead, HxDb::kForWrite, Hoxa::eWasOpenForRead},
      {HxDb::kForRead, HxDb::kForNotify, Hoxa::eOk},
      {HxDb::kForWrite, HxDb::kForRead, Hoxa::eWasOpenForWrite},
      {HxDb::kForWrite, HxDb::kForWrite, Hoxa::eWasOpenForWrite},
      {HxDb::kForWrite, HxDb::kForNotify, Hoxa::eOk},
      {HxDb::kForNotify, HxDb::kForWrite, Hoxa::eOk},
  };
  for (const Case& c : cases) {
    HxDbObject* first = nullptr;
    HxDbObject* second = nullptr;
    ASSERT_EQ(hxdbOpenHxDbObject(first, id, c.held), Hoxa::eOk);
    EXPECT_EQ(hxdbOpenHxDbObject(second, id, c.asked), c.expected) << c.held << " then " << c.asked;
    // A refused open leaves second null, so only a granted one needs its own close before first is
    // closed.
    if (second != nullptr) {
      EXPECT_EQ(second->close(), Hoxa::eOk);
    }
    EXPECT_EQ(first->close(), Hoxa::eOk);
    EXPECT_EQ(first->close(), Hoxa::eNotOpenForRead) << "closing a closed object is refused";
  }
  HxDbObject* object = nullptr;
  EXPECT_EQ(hxdbOpenHxDbObject(object, HxDbObjectId::kNull, HxDb::kForRead), Hoxa::eNullObjectId);
  // The database exists but has no such handle, which gets a different answer from a null id.
  EXPECT_EQ(hxdbOpenHxDbObject(object, HxDbObjectId(db.serial(), 999999), HxDb::kForRead), Hoxa::eUnknownHandle);
  HxDbDictionary* notADictionary = nullptr;
  // The typed open finds the object and then rejects its class, so it must not leave it open for
  // read. Otherwise the open for write that follows would be refused.
  EXPECT_EQ(hxdbOpenObject(notADictionary, id, HxDb::kForRead), Hoxa::eNotThatKindOfClass);
  EXPECT_EQ(hxdbOpenHxDbObject(object, id, HxDb::kForWrite), Hoxa::eOk) << "the failed class test closed it";
  object->close();
}

TEST_F(ObjectLifecycle, SettersRefuseObjectsNotOpenForWrite) {
  HxDbObjectId id = appendTestEntity(db, 4);
  TestEntity* entity = open(id, HxDb::kForRead);
  EXPECT_EQ(entity->setValue(5), Hoxa::eNotOpenForWrite);
  EXPECT_EQ(entity->erase(), Hoxa::eNotOpenForWrite);
  // The read open becomes a write open in place, so a single close still ends it.
  EXPECT_EQ(entity->upgradeOpen(), Hoxa::eOk);
  EXPECT_EQ(entity->setValue(5), Hoxa::eOk);
  entity->close();
  entity = open(id, HxDb::kForRead);
  EXPECT_EQ(entity->value(), 5);
  entity->close();
}

TEST_F(ObjectLifecycle, CancelRestoresTheFieldsAndTellsReactors) {
  HxDbObjectId id = watchedEntity();
  TestEntity* entity = open(id, HxDb::kForWrite);
  entity->setValue(9);
  entity->erase();
  // Here cancel stands in for close: it ends the open and puts back the value 1 and the unerased
  // state. The database still owns the entity, so its fields can be read afterwards.
  ASSERT_EQ(entity->cancel(), Hoxa::eOk);
  EXPECT_EQ(entity->value(), 1);
  EXPECT_FALSE(entity->isErased());
  EXPECT_EQ(log.events.back(), "objectClosed");
  EXPECT_EQ(log.events[log.events.size() - 2], "cancelled");
}

TEST_F(ObjectLifecycle, DestroyingTheDatabaseSaysGoodbyeAndInvalidatesIds) {
  HxDbObjectId id;
  {
    HxDbDatabase doomed;
    id = appendTestEntity(doomed);
    // The id carries its database, so the fixture's helper opens objects of doomed just as it does
    // those of db.
    TestEntity* entity = open(id, HxDb::kForNotify);
    entity->addReactor(&objectReactor);
    entity->close();
    doomed.addReactor(&databaseReactor);
    // Cleared at the end of the scope so that only what the destructor sends is left to compare.
    log.events.clear();
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"goodbye", "db goodbye"}));
  EXPECT_FALSE(id.isValid());
  // With its database gone the id counts as invalid and erased, yet an open reports the missing
  // database and not an erased object.
  EXPECT_TRUE(id.isErased());
  HxDbObject* object = nullptr;
  EXPECT_EQ(hxdbOpenHxDbObject(object, id, HxDb::kForRead), Hoxa::eNoDatabase);
}

TEST_F(ObjectLifecycle, ObjectStorageComesFromTheHostAllocator) {
  TestEntity::desc();
  HxDbDictionary* refused = nullptr;
  {
    // The first allocation in this scope fails, and new then gives null instead of throwing.
    // Leaving the scope ends the fault, so the next new works.
    HxMemoryFaultScope fail(HxMemoryFaultScope::Mode::nth, 1);
    refused = new HxDbDictionary();
  }
  EXPECT_EQ(refused, nullptr);
  const size_t before = hoxa_memoryStats().liveBlocks;
  auto* dictionary = new HxDbDictionary();
  EXPECT_GT(hoxa_memoryStats().liveBlocks, before);
  delete dictionary;
  // The count has to return to exactly where it was, which also covers blocks the dictionary
  // allocated for itself.
  EXPECT_EQ(hoxa_memoryStats().liveBlocks, before);
}

TEST_F(ObjectLifecycle, CloneCopiesFieldsAndTellsReactors) {
  HxDbObjectId id = watchedEntity();
  TestEntity* entity = open(id, HxDb::kForRead);
  // A read open is enough for cloning. The copy belongs to no database, so the test deletes it.
  HxRxObject* copy = entity->clone();
  entity->close();
  ASSERT_NE(TestEntity::cast(copy), nullptr);
  EXPECT_EQ(TestEntity::cast(copy)->value(), 1);
  EXPECT_EQ(TestEntity::cast(copy)->database(), nullptr);
  EXPECT_EQ(log.events.front(), "copied");
  delete copy;
}

TEST(ObjectIds, CompareByDatabaseThenHandleAndConvertToNames) {
  HxDbDatabase db;
  HxDbObjectId a = db.blockTableId();
  HxDbObjectId b = db.layerTableId();
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a < b || b < a);
  EXPECT_EQ(HxDbObjectId(a.databaseSerial(), a.handle()), a);
  EXPECT_TRUE(HxDbObjectId::kNull.isNull());
  // A null id does not count as erased, unlike the id of a destroyed database.
  EXPECT_FALSE(HxDbObjectId::kNull.isErased());
  hds_name name;
  ASSERT_EQ(hxdbGetHdsName(name, b), Hoxa::eOk);
  HxDbObjectId back;
  ASSERT_EQ(hxdbGetObjectId(back, name), Hoxa::eOk);
  EXPECT_EQ(back, b);
  // The changed first element makes the name refer to a handle that does not exist. Since back
  // still held b, the null check shows that a failed lookup resets it.
  name[0] = 987654;
  EXPECT_EQ(hxdbGetObjectId(back, name), Hoxa::eUnknownHandle);
  EXPECT_TRUE(back.isNull());
}

// Files bring their own handles: with gaps, out of order, below and above
// the ones the database gave out. Each must resolve to its own object, the
// id list must stay in handle order and a taken handle must be refused.
TEST(ObjectIds, HandlesGivenInAnyOrderResolveAndListInHandleOrder) {
  HxDbDatabase db;
  const HxDbHandle given[] = {0x500, 0x1000, 0x700, 0x2, 0x1001, 0x400, 0x100000, 0x800};
  std::vector<std::pair<HxDbHandle, HxDbObject*>> added;
  for (HxDbHandle handle : given) {
    if (!db.objectIdFromHandle(handle).isNull()) continue;  // one of the database's own
    auto* object = new TestEntity();
    HxDbObjectId id;
    ASSERT_EQ(db.addHxDbObjectWithHandle(id, object, handle), Hoxa::eOk) << handle;
    object->close();
    EXPECT_EQ(id.handle(), handle);
    added.emplace_back(handle, object);
  }
  HxDbObjectId next;
  auto* newest = new TestEntity();
  ASSERT_EQ(db.addHxDbObject(next, newest), Hoxa::eOk);
  newest->close();
  // New handles follow the highest one in use: 0x100000 was given above, so this is 0x100001, and
  // the gaps lower down are not filled.
  EXPECT_EQ(next.handle(), 0x100001u);
  added.emplace_back(next.handle(), newest);

  for (const auto& [handle, object] : added) {
    HxDbObject* opened = nullptr;
    ASSERT_EQ(hxdbOpenHxDbObject(opened, db.objectIdFromHandle(handle), HxDb::kForRead), Hoxa::eOk) << handle;
    EXPECT_EQ(opened, object) << handle;
    opened->close();
  }
  // These lie right beside handles in use: after 0x500, before 0x700, before 0x100000 and after
  // the newest, 0x100001.
  for (HxDbHandle missing : {HxDbHandle{0x501}, HxDbHandle{0x6FF}, HxDbHandle{0xFFFFF}, HxDbHandle{0x100002}}) {
    EXPECT_TRUE(db.objectIdFromHandle(missing).isNull()) << missing;
  }
  auto* again = new TestEntity();
  HxDbObjectId refused;
  EXPECT_EQ(db.addHxDbObjectWithHandle(refused, again, 0x700), Hoxa::eDuplicateKey);
  // The refused object was not taken over by the database, so the test deletes it.
  delete again;

  const std::vector<HxDbObjectId> ids = db.objectIds();
  EXPECT_EQ(ids.size(), db.numObjects());
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end(),
                             [](HxDbObjectId a, HxDbObjectId b) { return a.handle() < b.handle(); }));
  for (const auto& [handle, object] : added) {
    EXPECT_NE(std::find(ids.begin(), ids.end(), db.objectIdFromHandle(handle)), ids.end()) << handle;
  }
}

}  // namespace

namespace {

TEST(UndoLog, TakesBackAGroupOfChangesAndAppends) {
  HxDbDatabase db;
  HxDbUndoLog undo;
  // Appended before the recorder is set, so this append is not part of the group and the undo has
  // to leave the object in place.
  HxDbObjectId kept = appendTestEntity(db, 1);
  db.setUndoRecorder(&undo);
  undo.beginGroup("MOVE");
  TestEntity* entity = nullptr;
  ASSERT_EQ(hxdbOpenObject(entity, kept, HxDb::kForWrite), Hoxa::eOk);
  entity->setValue(2);
  entity->close();
  // The entity is opened twice within one group, so the undo has to go back past both changes,
  // from 3 to 1 and not to 2.
  ASSERT_EQ(hxdbOpenObject(entity, kept, HxDb::kForWrite), Hoxa::eOk);
  entity->setValue(3);
  entity->erase();
  entity->close();
  HxDbObjectId added = appendTestEntity(db, 9);
  undo.endGroup();
  ASSERT_EQ(undo.numGroups(), 1u);
  EXPECT_STREQ(undo.lastGroupName(), "MOVE");

  Log log;
  RecordingDatabaseReactor watcher(log);
  // Attached after the changes, so the log holds only what the undo itself sends.
  db.addReactor(&watcher);
  ASSERT_EQ(undo.undoLastGroup(), Hoxa::eOk);
  db.setUndoRecorder(nullptr);
  // Taking back an append erases the object, and its id can still be asked about it.
  EXPECT_TRUE(added.isErased());
  ASSERT_EQ(hxdbOpenObject(entity, kept, HxDb::kForRead), Hoxa::eOk);
  EXPECT_EQ(entity->value(), 1);
  entity->close();
  EXPECT_NE(std::find(log.events.begin(), log.events.end(), "db erased 0"), log.events.end());
  EXPECT_NE(std::find(log.events.begin(), log.events.end(), "db modified"), log.events.end());
  // The only group has been used up, so another undo is refused.
  EXPECT_EQ(undo.undoLastGroup(), Hoxa::eInvalidInput);
  // The watcher is destroyed before db, so it has to be detached or the database would say goodbye
  // to a reactor that is gone.
  db.removeReactor(&watcher);
}

}  // namespace
