#pragma once
// Database objects. An object lives in one database, which owns it; callers
// reach it by identifier, open it (read, write or notify), use it and close it
// again. Closing after a change tells the object's reactors and the
// database's reactors; the object keeps a copy of its fields from before the
// first change, so that cancel() and the undo log can restore them.
//
// Subclasses call assertReadEnabled() in their getters and
// assertWriteEnabled() in their setters (which refuse with eNotOpenForWrite
// when it answers false), and write and read their fields in dwgOutFields and
// dwgInFields after the parent class's own.
#include <stddef.h>

#include "hoxa/db_object_id.h"
#include "hoxa/db_types.h"
#include "hoxa/error_status.h"
#include "hoxa/hds.h"
#include "hoxa/rx_object.h"

class HxDbDwgFiler;
class HxDbObject;
struct HxDbObjectState;

// A transient reactor: it stays with the object in memory only and is not
// written with it. Notifications arrive while the object is open; objectClosed
// arrives after the last close, with the identifier only.
class HxDbObjectReactor : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxDbObjectReactor);

 public:
  ~HxDbObjectReactor() override;

  // The changes since opening for write were thrown away.
  virtual void cancelled(const HxDbObject* object);
  // A copy of the object was made (not yet in a database).
  virtual void copied(const HxDbObject* object, const HxDbObject* newObject);
  // erasing is true when erased, false when un-erased.
  virtual void erased(const HxDbObject* object, bool erasing);
  // The object is about to be deleted from memory.
  virtual void goodbye(const HxDbObject* object);
  // The first change since the object was opened for write is about to be made.
  virtual void openedForModify(const HxDbObject* object);
  // The object was closed after a change.
  virtual void modified(const HxDbObject* object);
  // The undo log restored the object's fields.
  virtual void modifyUndone(const HxDbObject* object);
  // The object was closed after a change of its extended data.
  virtual void modifiedXData(const HxDbObject* object);
  // The object's appending was undone, or redone.
  virtual void unappended(const HxDbObject* object);
  virtual void reappended(const HxDbObject* object);
  virtual void objectClosed(HxDbObjectId objectId);

 protected:
  HxDbObjectReactor() = default;
};

class HxDbObject : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxDbObject);

 public:
  // Database objects come from the host allocator. On refusal the new
  // expression yields nullptr (no object is constructed).
  static void* operator new(size_t size) noexcept;
  static void operator delete(void* block) noexcept;

  HxDbObject();
  ~HxDbObject() override;
  HxDbObject(const HxDbObject&) = delete;
  HxDbObject& operator=(const HxDbObject&) = delete;

  HxDbObjectId objectId() const;
  HxDbHandle getHandle() const;
  HxDbDatabase* database() const;
  HxDbObjectId ownerId() const;
  // Needs the object open for write once it is in a database.
  Hoxa::ErrorStatus setOwnerId(HxDbObjectId ownerId);

  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isErased() const;
  // Appended and not yet closed for the first time.
  bool isNewObject() const;
  // Changed since it was opened for write.
  bool isModified() const;
  bool isModifiedXData() const;

  // Read to write: refused (eWasOpenForRead) while other readers hold it.
  Hoxa::ErrorStatus upgradeOpen();
  // Write to read: ends the write as close() would, without closing.
  Hoxa::ErrorStatus downgradeOpen();
  // Ends the most recent open. Closing an object that is not in a database
  // deletes it.
  Hoxa::ErrorStatus close();
  // Ends a write open, restoring the fields from before it.
  Hoxa::ErrorStatus cancel();
  // Needs the object open for write; erasing an erased object (or un-erasing a
  // live one) answers eWasErased (eWasNotErased).
  Hoxa::ErrorStatus erase(bool erasing = true);

  bool assertReadEnabled() const;
  bool assertWriteEnabled(bool recordModified = true);
  bool assertNotifyEnabled() const;

  // Transient reactors. The object must be open (any mode) once it is in a
  // database. Adding the same reactor twice keeps one entry.
  Hoxa::ErrorStatus addReactor(HxDbObjectReactor* reactor);
  Hoxa::ErrorStatus removeReactor(HxDbObjectReactor* reactor);
  size_t numReactors() const;

  // Extended data: per application a chain that starts with a 1001 record
  // naming it, followed by records of type 1000-1071. xData answers a new
  // chain (release with hds_relrb) for one application, or for all of them
  // when appName is null; nullptr when there is none. setXData replaces the
  // data of every application named in the chain; an application given with
  // no records loses its data. Needs open for write; eInvalidInput for a
  // malformed chain; eXdataSizeExceeded past 16 KB per object.
  resbuf* xData(const char* appName = nullptr) const;
  Hoxa::ErrorStatus setXData(const resbuf* chain);

  // The object's fields through a filer. The base writes the owner and the
  // extended data.
  virtual Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer);
  virtual Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const;

  // A copy of the fields (through a copy filer) as a new object outside any
  // database; the object's reactors hear copied(). nullptr when the class has
  // no create function or storage was refused.
  HxRxObject* clone() const override;

 protected:
  // May refuse an erase or un-erase (the symbol tables refuse erasing layer 0).
  virtual Hoxa::ErrorStatus subErase(bool erasing);
  // Called once, when the object has been added to a database, while open for
  // write; entities take the database's defaults here.
  virtual void subAppended(HxDbDatabase* database);

 private:
  friend struct HxDbObjectAccess;
  HxDbObjectState* state_;
};
