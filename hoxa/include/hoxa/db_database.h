#pragma once
// The drawing database. It owns its objects (of any class derived from
// HxDbObject) and hands them out by identifier. A new database holds the
// block table with "*MODEL_SPACE" and "*PAPER_SPACE", the layer table with
// layer "0", the text-style table with "STANDARD" and the named-objects
// dictionary. Database reactors hear of objects appended, changed and erased.
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "hoxa/db_object.h"
#include "hoxa/db_object_id.h"
#include "hoxa/error_status.h"
#include "hoxa/geometry.h"
#include "hoxa/hds.h"
#include "hoxa/rx_object.h"

class HxDbBlockTable;
class HxDbDatabase;
class HxDbDictionary;
class HxDbEntity;
class HxDbLayerTable;
class HxDbTextStyleTable;
class HxDbLinetypeTable;
class HxDbUndoRecorder;
struct HxDbDatabaseState;

class HxDbDatabaseReactor : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxDbDatabaseReactor);

 public:
  ~HxDbDatabaseReactor() override;

  // The object was added; it is still open for write.
  virtual void objectAppended(const HxDbDatabase* database, const HxDbObject* object);
  virtual void objectUnAppended(const HxDbDatabase* database, const HxDbObject* object);
  virtual void objectReAppended(const HxDbDatabase* database, const HxDbObject* object);
  // The first change of an object opened for write is about to be made.
  virtual void objectOpenedForModify(const HxDbDatabase* database, const HxDbObject* object);
  // An object was closed after a change (after its own reactors heard it).
  virtual void objectModified(const HxDbDatabase* database, const HxDbObject* object);
  // erasing is true when erased, false when un-erased.
  virtual void objectErased(const HxDbDatabase* database, const HxDbObject* object, bool erasing);
  // A system variable kept in the database changed (name in upper case).
  virtual void headerSysVarChanged(const HxDbDatabase* database, const char* name);
  // The database is being destroyed; its objects have said goodbye.
  virtual void goodbye(const HxDbDatabase* database);

 protected:
  HxDbDatabaseReactor() = default;
};

class HxDbDatabase : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxDbDatabase);

 public:
  // With buildDefaultDrawing false the database is empty (for file readers,
  // which bring their own tables).
  explicit HxDbDatabase(bool buildDefaultDrawing = true);
  ~HxDbDatabase() override;
  HxDbDatabase(const HxDbDatabase&) = delete;
  HxDbDatabase& operator=(const HxDbDatabase&) = delete;

  uint32_t serial() const;
  // The database of that serial while it exists, else nullptr.
  static HxDbDatabase* fromSerial(uint32_t serial);

  // Takes ownership of a new object and gives it the next handle; the object
  // stays open for write (close it). Reactors hear objectAppended. eAlreadyInDb
  // when it is in a database already.
  Hoxa::ErrorStatus addHxDbObject(HxDbObjectId& id, HxDbObject* object);
  // The same with a given handle, for file readers: eInvalidInput for handle 0,
  // eDuplicateKey when the handle is taken. Later handles continue above it.
  Hoxa::ErrorStatus addHxDbObjectWithHandle(HxDbObjectId& id, HxDbObject* object,
                                            HxDbHandle handle);

  Hoxa::ErrorStatus openObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode,
                               bool openErased = false);
  HxDbObjectId objectIdFromHandle(HxDbHandle handle) const;
  // Objects in memory, erased ones included.
  size_t numObjects() const;
  // Every object's identifier (erased ones included), in handle order.
  std::vector<HxDbObjectId> objectIds() const;
  // The next handle to be given out.
  HxDbHandle handseed() const;

  HxDbObjectId blockTableId() const;
  HxDbObjectId layerTableId() const;
  HxDbObjectId textStyleTableId() const;
  HxDbObjectId namedObjectsDictionaryId() const;
  HxDbObjectId linetypeTableId() const;
  // The records "ByLayer", "ByBlock" and "Continuous" (null when missing).
  HxDbObjectId byLayerLinetype() const;
  HxDbObjectId byBlockLinetype() const;
  HxDbObjectId continuousLinetype() const;
  HxDbObjectId modelSpaceId() const;
  HxDbObjectId paperSpaceId() const;
  // For file readers that build the tables themselves.
  Hoxa::ErrorStatus setRootIds(HxDbObjectId blockTable, HxDbObjectId layerTable,
                               HxDbObjectId textStyleTable, HxDbObjectId namedObjects);
  // For file readers: takes the linetype table read with the other objects,
  // or, for a file that has none, makes one with the three standard records,
  // handing out handles from firstFreeHandle on.
  Hoxa::ErrorStatus findOrMakeLinetypeTable(HxDbHandle firstFreeHandle);

  Hoxa::ErrorStatus getBlockTable(HxDbBlockTable*& table, HxDb::OpenMode mode);
  Hoxa::ErrorStatus getLayerTable(HxDbLayerTable*& table, HxDb::OpenMode mode);
  Hoxa::ErrorStatus getTextStyleTable(HxDbTextStyleTable*& table, HxDb::OpenMode mode);
  Hoxa::ErrorStatus getNamedObjectsDictionary(HxDbDictionary*& dictionary, HxDb::OpenMode mode);
  Hoxa::ErrorStatus getLinetypeTable(HxDbLinetypeTable*& table, HxDb::OpenMode mode);

  // Reactors; adding twice keeps one entry.
  void addReactor(HxDbDatabaseReactor* reactor);
  void removeReactor(HxDbDatabaseReactor* reactor);
  size_t numReactors() const;

  // Variables kept in the drawing (also reached through hds_getvar by name).
  int16_t dispSilh() const;
  Hoxa::ErrorStatus setDispSilh(int16_t value);
  double facetres() const;
  Hoxa::ErrorStatus setFacetres(double value);
  int16_t isolines() const;
  Hoxa::ErrorStatus setIsolines(int16_t value);
  int16_t tilemode() const;
  Hoxa::ErrorStatus setTilemode(int16_t value);
  HxGePoint3d extmin() const;
  HxGePoint3d extmax() const;
  Hoxa::ErrorStatus setExtents(const HxGePoint3d& minimum, const HxGePoint3d& maximum);
  // Any variable of the drawing by upper-case name, as a result-record value
  // (type RTSHORT, RTREAL, RT3DPOINT, RTPOINT or RTSTR; texts in host memory).
  // RTNORM or RTERROR, as hds_getvar.
  int getHeaderVar(const char* name, resbuf* value) const;
  // Stores a value without range checks (the system-variable registry checks);
  // reactors hear headerSysVarChanged.
  int setHeaderVar(const char* name, const resbuf* value);

  // The file the drawing was read from or last saved to ("" for a new one).
  const char* fileName() const;
  void setFileName(const char* fileName);

  // The undo hook: while a recorder is set, it hears every append and gets a
  // copy of each object's fields before its first change (see db_undo.h).
  void setUndoRecorder(HxDbUndoRecorder* recorder);
  HxDbUndoRecorder* undoRecorder() const;

 private:
  friend struct HxDbObjectAccess;
  void makeLinetypeTable();
  HxDbDatabaseState* state_;
};

// The drawing the user works on, or nullptr. The host sets it when a drawing
// is made current; it does not own the database.
HxDbDatabase* hxdbCurDwg();
void hxdbSetCurDwg(HxDbDatabase* database);

Hoxa::ErrorStatus hxdbOpenHxDbObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode,
                                     bool openErased = false);
// Opens only entities: eNotThatKindOfClass (nothing stays open) otherwise.
Hoxa::ErrorStatus hxdbOpenHxDbEntity(HxDbEntity*& entity, HxDbObjectId id, HxDb::OpenMode mode,
                                     bool openErased = false);

// Opens an object of class T (or derived); eNotThatKindOfClass otherwise.
template <typename T>
Hoxa::ErrorStatus hxdbOpenObject(T*& object, HxDbObjectId id, HxDb::OpenMode mode,
                                 bool openErased = false) {
  object = nullptr;
  HxDbObject* opened = nullptr;
  Hoxa::ErrorStatus status = hxdbOpenHxDbObject(opened, id, mode, openErased);
  if (status != Hoxa::eOk) return status;
  object = T::cast(opened);
  if (object == nullptr) {
    opened->close();
    return Hoxa::eNotThatKindOfClass;
  }
  return Hoxa::eOk;
}

// The command-line name of an object (two words) and back.
Hoxa::ErrorStatus hxdbGetHdsName(hds_name name, HxDbObjectId id);
Hoxa::ErrorStatus hxdbGetObjectId(HxDbObjectId& id, const hds_name name);
