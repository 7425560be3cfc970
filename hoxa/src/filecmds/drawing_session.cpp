/*
 * Holds the drawing the process works on, and replaces it while telling listeners and editor
 * reactors in a fixed order. All state sits in one Session: the owned database, the listeners, the
 * modified flag and the actions waiting for a command to end. A command that replaces the drawing
 * closes the old one and queues bringInDrawing through afterCommand, so the new one arrives when
 * the command is over. A host starts with hxfileStartSession, calls hxfileReadSessionModuleObjects
 * for the objects put off until then, and finishes with hxfileEndSession.
 */
#include "filecmds/drawing_session.h"

#include <algorithm>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/editor.h"

namespace hoxa::filecmds {

namespace {

// Hears every change of the session's drawing.
class ChangeWatcher : public HxDbDatabaseReactor {
 public:
  // The flag only ever goes up in these callbacks, so undoing an append or bringing back an erased
  // object counts as a change too. Lowering it is left to watch(), markSaved() and the test reset.
  void objectAppended(const HxDbDatabase*, const HxDbObject*) override { modified = true; }
  void objectUnAppended(const HxDbDatabase*, const HxDbObject*) override { modified = true; }
  void objectReAppended(const HxDbDatabase*, const HxDbObject*) override { modified = true; }
  void objectModified(const HxDbDatabase*, const HxDbObject*) override { modified = true; }
  void objectErased(const HxDbDatabase*, const HxDbObject*, bool) override { modified = true; }
  void headerSysVarChanged(const HxDbDatabase*, const char*) override { modified = true; }
  bool modified = false;
};

// Runs what waits for the end of a command. It puts itself last among the
// editor's reactors whenever something is queued, so that everyone else has
// heard the end first.
class CommandEndWaiter : public HxEditorReactor {
 public:
  // Removing before adding also keeps the waiter registered once when several actions are queued.
  // The editor must exist here; afterCommand checks that.
  void queue(std::function<void()> action) {
    pending_.push_back(std::move(action));
    HxEditor* editor = hxedEditor();
    editor->removeReactor(this);
    editor->addReactor(this);
  }
  void commandEnded(const char*) override { runPending(); }
  void commandCancelled(const char*) override { runPending(); }
  void commandFailed(const char*) override { runPending(); }

 private:
  // The list is swapped out and the reactor removed before the first action runs. An action may
  // therefore queue another: it lands in the emptied list, registers the waiter again and waits
  // for the next command to end. Cancelled and failed commands come here too, since the old
  // drawing may already be closed and its successor still has to arrive.
  void runPending() {
    std::vector<std::function<void()>> actions;
    actions.swap(pending_);
    if (HxEditor* editor = hxedEditor()) editor->removeReactor(this);
    for (auto& action : actions) action();
  }
  std::vector<std::function<void()>> pending_;
};

struct Session {
  std::unique_ptr<HxDbDatabase> owned;
  // The listeners are not owned; they must be removed before they are destroyed.
  std::vector<HxDrawingListener*> listeners;
  ChangeWatcher changes;
  CommandEndWaiter waiter;
  // The first drawing's objects of modules' classes, until they are read.
  ModuleObjectsReader moduleObjects;
  bool quit = false;
};

// Built at the first call, so code running during static initialization can already register a
// listener.
Session& session() {
  static Session* instance = new Session;  // lives as long as the process
  return *instance;
}

// Works on a copy so that a listener can add or remove listeners while being told. One removed
// during the round is still called if its turn has not come.
void tellLoaded(HxDbDatabase* database) {
  std::vector<HxDrawingListener*> listeners = session().listeners;
  for (HxDrawingListener* listener : listeners) listener->drawingLoaded(database);
}

void tellUnloading(HxDbDatabase* database) {
  std::vector<HxDrawingListener*> listeners = session().listeners;
  for (HxDrawingListener* listener : listeners) listener->drawingUnloading(database);
}

// With null only the flag is lowered.
void watch(HxDbDatabase* database) {
  session().changes.modified = false;
  if (database != nullptr) database->addReactor(&session().changes);
}

}  // namespace

// Listeners and reactors are told while the database still exists and is current. The watcher is
// then taken off and the current pointer cleared before the deletion, so neither is left tied to a
// dead database. A current drawing that the session does not own is announced but not deleted.
void closeCurrentDrawing() {
  Session& s = session();
  HxDbDatabase* current = hxdbCurDwg();
  if (current == nullptr) current = s.owned.get();
  if (current == nullptr) return;
  tellUnloading(current);
  if (HxEditor* editor = hxedEditor()) editor->fireDatabaseToBeDestroyed(current);
  current->removeReactor(&s.changes);
  if (s.owned.get() == current) s.moduleObjects = nullptr;
  hxdbSetCurDwg(nullptr);
  if (s.owned.get() == current) s.owned.reset();
}

void bringInDrawing(std::unique_ptr<HxDbDatabase> drawing, const std::string& fileName,
                    const ModuleObjectsReader& readModuleObjects) {
  Session& s = session();
  if (!drawing) return;
  HxEditor* editor = hxedEditor();
  // Taken before the move below, which leaves the parameter empty.
  HxDbDatabase* database = drawing.get();
  if (s.owned) closeCurrentDrawing();
  s.owned = std::move(drawing);
  if (editor != nullptr) editor->fireDatabaseConstructed(database);
  if (!fileName.empty() && editor != nullptr) editor->fireBeginDwgOpen(fileName.c_str());
  hxdbSetCurDwg(database);
  if (readModuleObjects) {
    std::vector<std::string> warnings;
    readModuleObjects(warnings);
    for (const std::string& warning : warnings) hds_printf("\n%s", warning.c_str());
  }
  if (!fileName.empty()) {
    database->setFileName(fileName.c_str());
    if (editor != nullptr) editor->fireEndDwgOpen(fileName.c_str());
  }
  // Comes after the modules' objects are read, so that appending them does not mark the drawing as
  // modified, and before the listeners are told, so that what they change does count.
  watch(database);
  tellLoaded(database);
  if (!fileName.empty() && editor != nullptr) editor->fireDwgFileOpened(database, fileName.c_str());
}

void afterCommand(std::function<void()> action) {
  if (hxedEditor() == nullptr) {
    action();
    return;
  }
  session().waiter.queue(std::move(action));
}

// Nothing is closed here. The request is only a flag, read through hxfileQuitRequested.
void setQuitRequested() {
  if (HxEditor* editor = hxedEditor()) editor->fireBeginQuit();
  session().quit = true;
}

void markSaved() { session().changes.modified = false; }

}  // namespace hoxa::filecmds

HxDrawingListener::~HxDrawingListener() = default;

// Null and a listener already present are ignored, so nobody is told twice.
void hxfileAddDrawingListener(HxDrawingListener* listener) {
  auto& listeners = hoxa::filecmds::session().listeners;
  if (listener != nullptr && std::find(listeners.begin(), listeners.end(), listener) == listeners.end()) {
    listeners.push_back(listener);
  }
}

void hxfileRemoveDrawingListener(HxDrawingListener* listener) {
  auto& listeners = hoxa::filecmds::session().listeners;
  listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
}

bool hxfileStartSession(const char* path, HxDrawingReadReport* report, std::string* error,
                        bool recoverTruncated) {
  using namespace hoxa::filecmds;
  Session& s = session();
  HxEditor* editor = hxedEditor();
  std::unique_ptr<HxDbDatabase> drawing;
  const bool fromFile = path != nullptr && *path != '\0';
  HxDrawingReadReport local;
  // A report is needed even if the caller wants none, because the reader of the modules' objects
  // is taken from it below.
  HxDrawingReadReport& read = report != nullptr ? *report : local;
  if (fromFile) {
    if (editor != nullptr) editor->fireBeginDwgOpen(path);
    HxDrawingReadOptions options;
    options.beforeModuleObjects = [](HxDbDatabase& database) { hxdbSetCurDwg(&database); };
    options.deferModuleObjects = true;
    options.recoverTruncated = recoverTruncated;
    drawing = hxfileReadDrawing(path, options, &read, error);
    if (!drawing) return false;
    drawing->setFileName(path);
  } else {
    drawing = std::make_unique<HxDbDatabase>(true);
  }
  if (s.owned) closeCurrentDrawing();
  s.owned = std::move(drawing);
  // Must follow closeCurrentDrawing, which clears the reader of the drawing it closes.
  s.moduleObjects = fromFile ? read.readModuleObjects : nullptr;
  s.quit = false;
  HxDbDatabase* database = s.owned.get();
  hxdbSetCurDwg(database);
  if (editor != nullptr) {
    editor->fireDatabaseConstructed(database);
    if (fromFile) {
      editor->fireEndDwgOpen(path);
      editor->fireDwgFileOpened(database, path);
    }
    editor->fireInitialDwgFileOpenComplete(database);
  }
  watch(database);
  return true;
}

void hxfileReadSessionModuleObjects(std::vector<std::string>* warnings) {
  using namespace hoxa::filecmds;
  Session& s = session();
  // Taken out before it runs, so a second call finds nothing to read. The explicit null is needed
  // because a moved-from std::function has an unspecified state.
  ModuleObjectsReader reader = std::move(s.moduleObjects);
  s.moduleObjects = nullptr;
  if (!reader || !s.owned) return;
  hxdbSetCurDwg(s.owned.get());
  std::vector<std::string> local;
  reader(warnings != nullptr ? *warnings : local);
}

HxDbDatabase* hxfileSessionDrawing() { return hoxa::filecmds::session().owned.get(); }

void hxfileEndSession() {
  using namespace hoxa::filecmds;
  Session& s = session();
  if (!s.owned) return;
  // closeCurrentDrawing prefers the current drawing, so the owned one is made current first;
  // otherwise another could be closed in its place.
  if (hxdbCurDwg() != s.owned.get()) hxdbSetCurDwg(s.owned.get());
  closeCurrentDrawing();
}

bool hxfileQuitRequested() { return hoxa::filecmds::session().quit; }

bool hxfileDrawingModified() { return hoxa::filecmds::session().changes.modified; }

// Drops the drawing without telling listeners or editor reactors.
void hxfileResetForTests() {
  using namespace hoxa::filecmds;
  Session& s = session();
  if (s.owned) {
    s.owned->removeReactor(&s.changes);
    if (hxdbCurDwg() == s.owned.get()) hxdbSetCurDwg(nullptr);
    s.owned.reset();
  }
  s.moduleObjects = nullptr;
  if (HxEditor* editor = hxedEditor()) editor->removeReactor(&s.waiter);
  s.listeners.clear();
  s.changes.modified = false;
  s.quit = false;
}
