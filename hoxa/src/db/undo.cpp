/*
 * Records database changes in groups and takes the newest group back on request. objectAppended
 * and objectChanging add entries, beginGroup and endGroup decide which group they join, and
 * undoLastGroup replays a group backwards through hxdbUnappendObject and hxdbRestoreObject. These
 * two and hxdbReappendObject work on closed objects: they refuse one that is open, mark it open
 * themselves, change it, notify its reactors and close it again.
 */
#include "hoxa/db_undo.h"

#include <string>
#include <vector>

#include "db/db_internal.h"
#include "hoxa/db_database.h"

using Hoxa::ErrorStatus;

HxDbUndoRecorder::~HxDbUndoRecorder() = default;

namespace {

// For an appended object only id matters, since undoing un-appends it; otherwise fields and erased
// hold the state before the change.
struct Change {
  bool appended = false;
  HxDbObjectId id;
  HxDbMemoryFiler fields;
  bool erased = false;
};

struct Group {
  std::string name;
  std::vector<Change> changes;
};

ErrorStatus refuseIfOpen(const HxDbObjectState& s) {
  // Tested first because an object open for write can also have an entry in opens, which would
  // report it as open for read.
  if (s.writer) return Hoxa::eWasOpenForWrite;
  if (!s.opens.empty()) return Hoxa::eWasOpenForRead;
  return Hoxa::eOk;
}

// Notifications reach reactors while the object is open, so that they may
// add or remove reactors; the close that follows tells them it is over.
void openForNotifications(HxDbObjectState& s) {
  ++s.notifiers;
  s.opens.push_back(HxDb::kForNotify);
}

}  // namespace

struct HxDbUndoLog::Groups {
  std::vector<Group> list;
  int depth = 0;

  Group& current() {
    // Outside beginGroup and endGroup each change gets an unnamed group of its own, so it is
    // undone alone.
    if (depth == 0 || list.empty()) list.push_back({"", {}});
    return list.back();
  }
};

HxDbUndoLog::HxDbUndoLog() : groups_(new Groups) {}
HxDbUndoLog::~HxDbUndoLog() { delete groups_; }

void HxDbUndoLog::beginGroup(const char* name) {
  // Only the outermost call opens a group: begin A, begin B, end, end takes depth through 1, 2, 1,
  // 0 and leaves one group named A.
  if (groups_->depth++ == 0) groups_->list.push_back({name != nullptr ? name : "", {}});
}

void HxDbUndoLog::endGroup() {
  if (groups_->depth > 0) --groups_->depth;
}

size_t HxDbUndoLog::numGroups() const { return groups_->list.size(); }

// The pointer refers to the log's own string, so it is good only until the groups change.
const char* HxDbUndoLog::lastGroupName() const {
  return groups_->list.empty() ? nullptr : groups_->list.back().name.c_str();
}

void HxDbUndoLog::objectAppended(HxDbDatabase*, HxDbObjectId id) {
  Change change;
  change.appended = true;
  change.id = id;
  groups_->current().changes.push_back(std::move(change));
}

void HxDbUndoLog::objectChanging(HxDbDatabase*, HxDbObjectId id, const HxDbMemoryFiler& fieldsBefore,
                                 bool wasErased) {
  Change change;
  change.id = id;
  change.fields = fieldsBefore;
  change.erased = wasErased;
  groups_->current().changes.push_back(std::move(change));
}

ErrorStatus HxDbUndoLog::undoLastGroup() {
  if (groups_->list.empty()) return Hoxa::eInvalidInput;
  // The group leaves the list before the replay, so notifications sent on the way cannot disturb
  // the entries being walked. Going newest first, an object changed twice ends with its oldest
  // fields, and an appended object has its later changes undone before it is un-appended.
  Group group = std::move(groups_->list.back());
  groups_->list.pop_back();
  for (auto it = group.changes.rbegin(); it != group.changes.rend(); ++it) {
    if (it->appended) {
      hxdbUnappendObject(it->id);
    } else {
      hxdbRestoreObject(it->id, it->fields, it->erased);
    }
  }
  return Hoxa::eOk;
}

void HxDbUndoLog::clear() {
  groups_->list.clear();
  groups_->depth = 0;
}

ErrorStatus hxdbRestoreObject(HxDbObjectId id, const HxDbMemoryFiler& fields, bool erased) {
  HxDbObject* object = hoxa::db::peek(id);
  if (object == nullptr) return Hoxa::eUnknownHandle;
  HxDbObjectState& s = HxDbObjectAccess::state(*object);
  ErrorStatus status = refuseIfOpen(s);
  if (status != Hoxa::eOk) return status;
  // Opened for write as restoring: no new snapshot and no openedForModify.
  s.writer = true;
  s.opens.push_back(HxDb::kForWrite);
  s.modificationBegun = true;
  // Reading moves the filer's position and the recorded fields are const, so a rewound copy is
  // read instead.
  HxDbMemoryFiler copy(fields);
  copy.rewind();
  object->dwgInFields(&copy);
  s.modified = true;
  s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->modifyUndone(object); });
  if (s.erased != erased) {
    s.erased = erased;
    hoxa::db::announceErased(*object, erased);
  }
  return object->close();
}

ErrorStatus hxdbUnappendObject(HxDbObjectId id) {
  HxDbObject* object = hoxa::db::peek(id);
  if (object == nullptr) return Hoxa::eUnknownHandle;
  HxDbObjectState& s = HxDbObjectAccess::state(*object);
  ErrorStatus status = refuseIfOpen(s);
  if (status != Hoxa::eOk) return status;
  if (s.unappended) return Hoxa::eWasNotAppended;
  // Set before the notifications, so that reactors see the new state and a second call is refused.
  s.unappended = true;
  HxDbDatabase* database = s.database;
  openForNotifications(s);
  s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->unappended(object); });
  HxDbObjectAccess::state(*database).reactors.notify(
      [&](HxDbDatabaseReactor* reactor) { reactor->objectUnAppended(database, object); });
  // An un-appended object is erased: whoever shows it hears so.
  if (!s.erased) {
    s.erased = true;
    hoxa::db::announceErased(*object, true);
  }
  return object->close();
}

ErrorStatus hxdbReappendObject(HxDbObjectId id) {
  HxDbObject* object = hoxa::db::peek(id);
  if (object == nullptr) return Hoxa::eUnknownHandle;
  HxDbObjectState& s = HxDbObjectAccess::state(*object);
  ErrorStatus status = refuseIfOpen(s);
  if (status != Hoxa::eOk) return status;
  // Works only on an object that is un-appended at present, as the counterpart of
  // hxdbUnappendObject.
  if (!s.unappended) return Hoxa::eWasNotAppended;
  s.unappended = false;
  HxDbDatabase* database = s.database;
  openForNotifications(s);
  s.reactors.notify([&](HxDbObjectReactor* reactor) { reactor->reappended(object); });
  HxDbObjectAccess::state(*database).reactors.notify(
      [&](HxDbDatabaseReactor* reactor) { reactor->objectReAppended(database, object); });
  if (s.erased) {
    s.erased = false;
    hoxa::db::announceErased(*object, false);
  }
  return object->close();
}
