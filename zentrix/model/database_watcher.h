#pragma once
// The module's database reactor on the current drawing. Its presence means
// that the module is attached to a drawing. It keeps the layer state cache
// current as layers are added and changed, admits entities drawn in model
// space while automatic adding is on (also those brought back from erasure),
// and marks the shared definition of a changed block for rebuilding. Like the
// entity reactors it only marks; the rebuild waits for the end of the host
// command.
#include <cstdint>

#include "hoxa/db_database.h"
#include "zentrix/host/host_memory.h"

namespace zentrix {

class DatabaseWatcher : public HxDbDatabaseReactor, public HostAllocated {
 public:
  DatabaseWatcher() = default;

  void objectAppended(const HxDbDatabase* database, const HxDbObject* object) override;
  void objectModified(const HxDbDatabase* database, const HxDbObject* object) override;
  void objectErased(const HxDbDatabase* database, const HxDbObject* object, bool erasing) override;
};

// Creates the watcher and adds it to the current drawing; nothing when one
// exists already or storage is refused.
void createDatabaseWatcher();
// Forgets the watcher without touching the drawing it was added to: for when
// that drawing has gone away.
void deleteDatabaseWatcher();
// Takes the watcher off the drawing it watches, if that still exists, then
// deletes it: for unloading while a drawing is open.
void removeDatabaseWatcher();
DatabaseWatcher* databaseWatcher();

}  // namespace zentrix
