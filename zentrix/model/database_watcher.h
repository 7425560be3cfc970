#pragma once
// The module's database reactor on the current drawing. Its presence means
// that the module is attached to a drawing. It keeps the layer state cache
// current as layers are added and changed; what it does for entities comes
// with the change tracking of the display model.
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
