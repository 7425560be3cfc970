#pragma once
// The undo hook of the database. A recorder set on a database hears every
// append and receives each object's fields as they were before its first
// change in an open; HxDbUndoLog keeps them in groups (one per command) and
// can take the last group back. The UNDO and U commands are built on it.
#include <stddef.h>

#include "hoxa/db_filer.h"
#include "hoxa/db_object_id.h"

class HxDbDatabase;

class HxDbUndoRecorder {
 public:
  virtual ~HxDbUndoRecorder();
  virtual void objectAppended(HxDbDatabase* database, HxDbObjectId id) = 0;
  // fieldsBefore holds dwgOutFields of the object from before the change.
  virtual void objectChanging(HxDbDatabase* database, HxDbObjectId id,
                              const HxDbMemoryFiler& fieldsBefore, bool wasErased) = 0;
};

class HxDbUndoLog : public HxDbUndoRecorder {
 public:
  HxDbUndoLog();
  ~HxDbUndoLog() override;
  HxDbUndoLog(const HxDbUndoLog&) = delete;
  HxDbUndoLog& operator=(const HxDbUndoLog&) = delete;

  // Changes between begin and end form one group; nested begins join the
  // outer group. Changes outside any group form a group each.
  void beginGroup(const char* name);
  void endGroup();
  size_t numGroups() const;
  // The name of the newest group, or nullptr.
  const char* lastGroupName() const;

  void objectAppended(HxDbDatabase* database, HxDbObjectId id) override;
  void objectChanging(HxDbDatabase* database, HxDbObjectId id, const HxDbMemoryFiler& fieldsBefore,
                      bool wasErased) override;

  // Restores the newest group, newest change first: changed objects get their
  // old fields and erase state back (their reactors hear modifyUndone),
  // appended objects are un-appended. Objects open at that moment are
  // skipped. eNotApplicable-like failures answer eInvalidInput when there is
  // nothing to undo.
  Hoxa::ErrorStatus undoLastGroup();
  void clear();

 private:
  struct Groups;
  Groups* groups_;
};

// Restoration calls for undo, usable on closed objects only (eWasOpenForRead,
// eWasOpenForWrite otherwise).
Hoxa::ErrorStatus hxdbRestoreObject(HxDbObjectId id, const HxDbMemoryFiler& fields, bool erased);
Hoxa::ErrorStatus hxdbUnappendObject(HxDbObjectId id);
Hoxa::ErrorStatus hxdbReappendObject(HxDbObjectId id);
