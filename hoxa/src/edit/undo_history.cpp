// The undo history of each drawing, grouped by command.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/db_internal.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_undo.h"
#include "hoxa/host/edit_history.h"
#include "hoxa/editor.h"

namespace {

// One recorded step. In the undo stack the fields are those from before the change; in the redo
// stack they are those from before the undo, so either way they are what the object goes back to.
struct Change {
  enum Kind { kAppended, kChanged } kind = kChanged;
  HxDbObjectId id;
  HxDbMemoryFiler fields;  // kChanged: the fields to restore
  bool erased = false;
};

// The changes stand in the order they happened: undo() walks them backwards and redo() forwards.
struct Group {
  std::string name;
  std::vector<Change> changes;
};

// Groups beyond this many are forgotten, oldest first.
constexpr size_t kMaxGroups = 1000;

class DrawingHistory : public HxEdUndoHistory, public HxDbUndoRecorder {
 public:
  void beginGroup(const char* name) override {
    // Groups nest by counting, and the outermost one gives the name. For two begins and two ends
    // depth_ runs 1, 2, 1, 0, so only the last end commits.
    if (depth_++ == 0) {
      open_ = Group{};
      open_.name = name != nullptr ? name : "";
    }
  }
  void endGroup() override {
    // An end without a begin is ignored, which also covers a group that was open when clear() set
    // depth_ to 0.
    if (depth_ == 0 || --depth_ > 0) return;
    commit(std::move(open_));
  }
  size_t numUndoGroups() const override { return undo_.size(); }
  size_t numRedoGroups() const override { return redo_.size(); }
  const char* lastGroupName() const override { return undo_.empty() ? nullptr : undo_.back().name.c_str(); }

  Hoxa::ErrorStatus undo() override {
    if (undo_.empty()) return Hoxa::eInvalidInput;
    Group group = std::move(undo_.back());
    undo_.pop_back();
    Group again;
    again.name = group.name;
    // Restoring objects can call back into objectAppended() and objectChanging(). Without this
    // flag those calls would be recorded as new changes, and record() would empty the redo stack.
    replaying_ = true;
    // Last change first: an object appended and then changed gets its fields back before it is
    // taken out again.
    for (auto it = group.changes.rbegin(); it != group.changes.rend(); ++it) {
      Change redoChange;
      redoChange.kind = it->kind;
      redoChange.id = it->id;
      if (it->kind == Change::kAppended) {
        // A step that fails is left out of the redo group and the others still run, so eOk does
        // not mean that each step was undone.
        if (hxdbUnappendObject(it->id) != Hoxa::eOk) continue;
      } else {
        // The snapshot has to come before the restore, which overwrites the very state that redo
        // needs.
        if (!snapshot(it->id, redoChange)) continue;
        if (hxdbRestoreObject(it->id, it->fields, it->erased) != Hoxa::eOk) continue;
      }
      // Inserting at the front turns the order round again: A, B, C are undone as C, B, A, and the
      // redo group still reads A, B, C.
      again.changes.insert(again.changes.begin(), std::move(redoChange));
    }
    replaying_ = false;
    redo_.push_back(std::move(again));
    return Hoxa::eOk;
  }

  Hoxa::ErrorStatus redo() override {
    if (redo_.empty()) return Hoxa::eInvalidInput;
    Group group = std::move(redo_.back());
    redo_.pop_back();
    Group back;
    back.name = group.name;
    replaying_ = true;
    for (Change& change : group.changes) {
      Change undoChange;
      undoChange.kind = change.kind;
      undoChange.id = change.id;
      if (change.kind == Change::kAppended) {
        if (hxdbReappendObject(change.id) != Hoxa::eOk) continue;
      } else {
        // As in undo(), the present state is saved before it is overwritten, here to make the step
        // undoable again.
        if (!snapshot(change.id, undoChange)) continue;
        if (hxdbRestoreObject(change.id, change.fields, change.erased) != Hoxa::eOk) continue;
      }
      back.changes.push_back(std::move(undoChange));
    }
    replaying_ = false;
    undo_.push_back(std::move(back));
    return Hoxa::eOk;
  }

  void clear() override {
    undo_.clear();
    redo_.clear();
    open_ = Group{};
    depth_ = 0;
  }

  void objectAppended(HxDbDatabase*, HxDbObjectId id) override {
    if (replaying_) return;
    Change change;
    change.kind = Change::kAppended;
    change.id = id;
    record(std::move(change));
  }

  // The recorder is handed the state from before the change, which is just what undo() writes
  // back. The kind stays at its default, kChanged.
  void objectChanging(HxDbDatabase*, HxDbObjectId id, const HxDbMemoryFiler& fieldsBefore, bool wasErased) override {
    if (replaying_) return;
    Change change;
    change.id = id;
    change.fields = fieldsBefore;
    change.erased = wasErased;
    record(std::move(change));
  }

 private:
  void record(Change change) {
    // A new change makes the undone groups unreachable, since their stored fields belong to a
    // state the drawing has now left. This happens at the first change, not when the group is
    // committed.
    redo_.clear();
    if (depth_ > 0) {
      open_.changes.push_back(std::move(change));
      return;
    }
    // A change made outside a group becomes a group of its own with an empty name, so
    // lastGroupName() then gives an empty string, not null.
    Group single;
    single.changes.push_back(std::move(change));
    commit(std::move(single));
  }

  void commit(Group group) {
    // A command that changed nothing leaves no step to undo.
    if (group.changes.empty()) return;
    undo_.push_back(std::move(group));
    if (undo_.size() > kMaxGroups) undo_.erase(undo_.begin());
  }

  // The object's fields as they are now, for going back the other way. The
  // object is read without an open so that its reactors hear only the
  // restoring itself, as they would from a host's undo.
  static bool snapshot(HxDbObjectId id, Change& change) {
    HxDbObject* object = hoxa::db::peek(id);
    if (object == nullptr) return false;
    HxDbObjectState& state = HxDbObjectAccess::state(*object);
    // An object that is open in any mode is refused, and the caller then skips that step.
    // Otherwise the object is marked as open for read just while its fields are written out, and
    // both marks are taken off again in reverse.
    if (!state.opens.empty()) return false;
    ++state.readers;
    state.opens.push_back(HxDb::kForRead);
    change.fields = HxDbMemoryFiler(object->database(), HxDbDwgFiler::kUndoFiler);
    object->dwgOutFields(&change.fields);
    state.opens.pop_back();
    --state.readers;
    change.erased = object->isErased();
    return true;
  }

  std::vector<Group> undo_;
  std::vector<Group> redo_;
  Group open_;
  int depth_ = 0;
  bool replaying_ = false;
};

// Keyed by the serial of the database, so a history can be found without touching the drawing. The
// map is made on first use and deliberately never destroyed.
std::map<uint32_t, std::unique_ptr<DrawingHistory>>& histories() {
  static auto* all = new std::map<uint32_t, std::unique_ptr<DrawingHistory>>();
  return *all;
}

// These three move whole groups between the stacks, so no group is opened around them. The
// comparison is exact, in upper case.
bool groupsCommand(const char* name) {
  const std::string n = name != nullptr ? name : "";
  return n != "U" && n != "UNDO" && n != "REDO";
}

// Opens a group at the start of each outermost command and closes it at its end.
class CommandGrouping : public HxEditorReactor {
 public:
  void commandWillStart(const char* name) override {
    // A command run inside another only raises the count; the outermost one decides about grouping
    // and fixes the serial that finish() looks up later.
    if (depth_++ == 0) {
      grouping_ = groupsCommand(name);
      HxDbDatabase* database = hxdbCurDwg();
      serial_ = database != nullptr ? database->serial() : 0;
      if (grouping_) {
        if (HxEdUndoHistory* history = HxEdUndoHistory::of(database)) history->beginGroup(name);
      }
    }
  }
  void commandEnded(const char*) override { finish(); }
  void commandCancelled(const char*) override { finish(); }
  void commandFailed(const char*) override { finish(); }

 private:
  void finish() {
    // Only the end of the outermost command gets past this line, and only if its start asked for a
    // group.
    if (depth_ == 0 || --depth_ > 0 || !grouping_) return;
    // The drawing may have gone with the command (NEW, OPEN): its history
    // is found by serial, not through the drawing.
    auto found = histories().find(serial_);
    if (found != histories().end()) found->second->endGroup();
  }

  int depth_ = 0;
  bool grouping_ = false;
  uint32_t serial_ = 0;
};

// Made once with the library and never destroyed: the editor may outlive
// any static of this file.
const bool kGroupingInstalled = [] {
  if (HxEditor* editor = hxedEditor()) editor->addReactor(new CommandGrouping());
  return true;
}();

}  // namespace

// Makes the history on first request and sets it as the recorder of the database, so the first
// grouped command in a drawing also starts the recording. The map keeps ownership of the pointer
// returned.
HxEdUndoHistory* HxEdUndoHistory::of(HxDbDatabase* database) {
  if (database == nullptr) return nullptr;
  auto& all = histories();
  auto found = all.find(database->serial());
  if (found == all.end()) {
    found = all.emplace(database->serial(), std::make_unique<DrawingHistory>()).first;
  }
  if (database->undoRecorder() != found->second.get()) database->setUndoRecorder(found->second.get());
  return found->second.get();
}
