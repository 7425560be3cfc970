/*
 * Repaints the drawing window whenever objects of the watched database change, by invalidating it
 * and leaving the drawing to a later WM_PAINT. An editor reactor follows databases being made,
 * opened and destroyed and passes one on to watch(), which moves a single database reactor from
 * the old database to the new. The watched pointer is the state both reactors share, and it is
 * cleared when its database goes.
 */
#include "display/drawing_watcher.h"

#include <cstring>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/editor.h"
#include "platform/platform.h"
#include "view/view_session.h"

namespace hoxa::display {

namespace {

// FALSE leaves the old picture unerased until the repaint. Windows merges repeated invalidations,
// so a burst of changes costs few paints.
void pictureOutOfDate() {
  if (HWND drawing = hdsw_hoxaDocWnd()) InvalidateRect(drawing, nullptr, FALSE);
}

class DatabaseWatcher : public HxDbDatabaseReactor {
 public:
  void objectAppended(const HxDbDatabase*, const HxDbObject*) override { pictureOutOfDate(); }
  void objectUnAppended(const HxDbDatabase*, const HxDbObject*) override { pictureOutOfDate(); }
  void objectReAppended(const HxDbDatabase*, const HxDbObject*) override { pictureOutOfDate(); }
  void objectModified(const HxDbDatabase*, const HxDbObject*) override { pictureOutOfDate(); }
  void objectErased(const HxDbDatabase*, const HxDbObject*, bool) override { pictureOutOfDate(); }
  // Forgets the pointer, or the next watch() would call removeReactor on a database that is gone.
  void goodbye(const HxDbDatabase* database) override {
    if (database == watched) watched = nullptr;
  }
  HxDbDatabase* watched = nullptr;
};

DatabaseWatcher& databaseWatcher() {
  static DatabaseWatcher* watcher = new DatabaseWatcher();
  return *watcher;
}

void watch(HxDbDatabase* database) {
  DatabaseWatcher& watcher = databaseWatcher();
  // A null leaves the present watch in place, and the same database again must not get the reactor
  // twice.
  if (database == nullptr || database == watcher.watched) return;
  if (watcher.watched != nullptr) watcher.watched->removeReactor(&watcher);
  database->addReactor(&watcher);
  watcher.watched = database;
  pictureOutOfDate();
}

class EditorWatcher : public HxEditorReactor {
 public:
  // REGEN belongs to the command line's basic commands; it still ends HIDE's picture.
  void commandWillStart(const char* name) override {
    if (name != nullptr && std::strcmp(name, "REGEN") == 0) view::dropHiddenLines();
  }
  void databaseConstructed(HxDbDatabase* database) override { watch(database); }
  void initialDwgFileOpenComplete(HxDbDatabase*) override { watch(hxdbCurDwg()); }
  void dwgFileOpened(HxDbDatabase*, const char*) override { watch(hxdbCurDwg()); }
  void databaseToBeDestroyed(HxDbDatabase* database) override {
    DatabaseWatcher& watcher = databaseWatcher();
    // The end of another database leaves the watch as it is.
    if (database == watcher.watched) {
      database->removeReactor(&watcher);
      watcher.watched = nullptr;
    }
  }
};

}  // namespace

void watchDrawing() {
  static EditorWatcher* editorWatcher = nullptr;
  if (HxEditor* editor = hxedEditor()) {
    if (editorWatcher == nullptr) editorWatcher = new EditorWatcher();
    editor->addReactor(editorWatcher);
  }
  watch(hxdbCurDwg());
}

}  // namespace hoxa::display
