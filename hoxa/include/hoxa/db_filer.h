#pragma once
// Filers carry an object's fields out of it and back in (dwgOutFields,
// dwgInFields): to a drawing file, to a copy, or to the undo log. A filer keeps
// one sequence per item kind: object identifiers, 32-bit integers, reals,
// texts, points and so on each form their own sequence, and a reader takes
// the items of each kind in the order they were written. Items of different
// kinds may therefore be written and read in different relative orders.
//
// A failed read (past the end of its sequence) sets the filer status, leaves a
// zero value and answers the status; later reads of other kinds still work.
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "hoxa/db_object_id.h"
#include "hoxa/db_types.h"
#include "hoxa/error_status.h"
#include "hoxa/geometry.h"
#include "hoxa/rx_object.h"

class HxDbDwgFiler : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxDbDwgFiler);

 public:
  enum FilerType : int {
    kFileFiler = 0,  // a drawing file
    kCopyFiler = 1,  // a copy in memory (clone)
    kUndoFiler = 2,  // the state before a change (cancel, undo)
  };

  // Versions of the host's object records. A record that grew reads the
  // fields of the version it was written in; copies and undo are always of
  // the current version.
  enum FormatVersion : int {
    kFormatFirst = 1,
    // Block references carry their attributes and sequence end.
    kFormatReferenceAttributes = 2,
    // Multiline texts carry their attachment and line spacing, texts their
    // generation flags (some files of version 2 already do).
    kFormatTextLayout = 3,
    // Entities and layers may carry a true colour and a linetype (flagged
    // in their colour index); drawings have a linetype table.
    kFormatColoursAndLinetypes = 4,
    // Proxy entities: entities kept as the proxy graphics of their file.
    kFormatProxyEntities = 5,
    // Multiline texts carry their flow direction, background fill and columns.
    kFormatTextFlowAndColumns = 6,
    // 2-D and light-weight polylines carry their linetype generation.
    kFormatPolylineLinetypeGeneration = 7,
    kFormatCurrent = kFormatPolylineLinetypeGeneration,
  };

  ~HxDbDwgFiler() override;

  virtual FilerType filerType() const = 0;
  // The database the identifiers belong to.
  virtual HxDbDatabase* database() const = 0;
  virtual Hoxa::ErrorStatus filerStatus() const = 0;
  virtual void setFilerStatus(Hoxa::ErrorStatus status) = 0;
  virtual void resetFilerStatus() = 0;
  // The record version of what is being read: that of the drawing file, else
  // kFormatCurrent.
  virtual int formatVersion() const;

  virtual Hoxa::ErrorStatus writeObjectId(HxDbObjectId id, HxDb::ReferenceKind kind) = 0;
  virtual Hoxa::ErrorStatus readObjectId(HxDbObjectId* id, HxDb::ReferenceKind* kind = nullptr) = 0;
  virtual Hoxa::ErrorStatus writeBool(bool value) = 0;
  virtual Hoxa::ErrorStatus readBool(bool* value) = 0;
  virtual Hoxa::ErrorStatus writeInt8(int8_t value) = 0;
  virtual Hoxa::ErrorStatus readInt8(int8_t* value) = 0;
  virtual Hoxa::ErrorStatus writeInt16(int16_t value) = 0;
  virtual Hoxa::ErrorStatus readInt16(int16_t* value) = 0;
  virtual Hoxa::ErrorStatus writeInt32(int32_t value) = 0;
  virtual Hoxa::ErrorStatus readInt32(int32_t* value) = 0;
  virtual Hoxa::ErrorStatus writeInt64(int64_t value) = 0;
  virtual Hoxa::ErrorStatus readInt64(int64_t* value) = 0;
  virtual Hoxa::ErrorStatus writeReal(double value) = 0;
  virtual Hoxa::ErrorStatus readReal(double* value) = 0;
  // Texts: a null text is written as empty. The text read is a new block of
  // host memory (release with hoxa_free); on failure *text is nullptr.
  virtual Hoxa::ErrorStatus writeString(const char* text) = 0;
  virtual Hoxa::ErrorStatus readString(char** text) = 0;
  virtual Hoxa::ErrorStatus writeBytes(const void* data, size_t size) = 0;
  // Reads one byte item into a buffer of capacity bytes; *size gets its
  // length. eBufferTooSmall-like failures answer eInvalidInput.
  virtual Hoxa::ErrorStatus readBytes(void* buffer, size_t capacity, size_t* size) = 0;
  virtual Hoxa::ErrorStatus writePoint2d(const HxGePoint2d& point) = 0;
  virtual Hoxa::ErrorStatus readPoint2d(HxGePoint2d* point) = 0;
  virtual Hoxa::ErrorStatus writePoint3d(const HxGePoint3d& point) = 0;
  virtual Hoxa::ErrorStatus readPoint3d(HxGePoint3d* point) = 0;
  virtual Hoxa::ErrorStatus writeVector3d(const HxGeVector3d& vector) = 0;
  virtual Hoxa::ErrorStatus readVector3d(HxGeVector3d* vector) = 0;

 protected:
  HxDbDwgFiler() = default;
};

// A filer that keeps its sequences in memory; also the record format of the
// host's files: serialize() turns the sequences into bytes, deserialize()
// reads them back (identifiers travel as handles and are bound to the
// filer's database on reading).
class HxDbMemoryFiler : public HxDbDwgFiler {
  HX_RX_DECLARE_MEMBERS(HxDbMemoryFiler);

 public:
  explicit HxDbMemoryFiler(HxDbDatabase* database = nullptr, FilerType type = kCopyFiler);
  ~HxDbMemoryFiler() override;
  HxDbMemoryFiler(const HxDbMemoryFiler& other);
  HxDbMemoryFiler& operator=(const HxDbMemoryFiler& other);

  FilerType filerType() const override;
  HxDbDatabase* database() const override;
  void setDatabase(HxDbDatabase* database);
  void setFilerType(FilerType type);
  int formatVersion() const override;
  // Set by the file reader to the version of the file the records come from.
  void setFormatVersion(int version);
  Hoxa::ErrorStatus filerStatus() const override;
  void setFilerStatus(Hoxa::ErrorStatus status) override;
  void resetFilerStatus() override;

  Hoxa::ErrorStatus writeObjectId(HxDbObjectId id, HxDb::ReferenceKind kind) override;
  Hoxa::ErrorStatus readObjectId(HxDbObjectId* id, HxDb::ReferenceKind* kind = nullptr) override;
  Hoxa::ErrorStatus writeBool(bool value) override;
  Hoxa::ErrorStatus readBool(bool* value) override;
  Hoxa::ErrorStatus writeInt8(int8_t value) override;
  Hoxa::ErrorStatus readInt8(int8_t* value) override;
  Hoxa::ErrorStatus writeInt16(int16_t value) override;
  Hoxa::ErrorStatus readInt16(int16_t* value) override;
  Hoxa::ErrorStatus writeInt32(int32_t value) override;
  Hoxa::ErrorStatus readInt32(int32_t* value) override;
  Hoxa::ErrorStatus writeInt64(int64_t value) override;
  Hoxa::ErrorStatus readInt64(int64_t* value) override;
  Hoxa::ErrorStatus writeReal(double value) override;
  Hoxa::ErrorStatus readReal(double* value) override;
  Hoxa::ErrorStatus writeString(const char* text) override;
  Hoxa::ErrorStatus readString(char** text) override;
  Hoxa::ErrorStatus writeBytes(const void* data, size_t size) override;
  Hoxa::ErrorStatus readBytes(void* buffer, size_t capacity, size_t* size) override;
  Hoxa::ErrorStatus writePoint2d(const HxGePoint2d& point) override;
  Hoxa::ErrorStatus readPoint2d(HxGePoint2d* point) override;
  Hoxa::ErrorStatus writePoint3d(const HxGePoint3d& point) override;
  Hoxa::ErrorStatus readPoint3d(HxGePoint3d* point) override;
  Hoxa::ErrorStatus writeVector3d(const HxGeVector3d& vector) override;
  Hoxa::ErrorStatus readVector3d(HxGeVector3d* vector) override;

  // Reading starts again at the first item of every sequence.
  void rewind();
  // Forgets every item and the status.
  void clear();
  // Items written of one kind (for checks and the file writer).
  size_t numObjectIds() const;
  size_t numInt32s() const;
  size_t numStrings() const;
  bool isEmpty() const;

  // Appends the sequences to out as bytes.
  void serialize(std::vector<uint8_t>& out) const;
  // Replaces the sequences with those read from data; identifiers are bound to
  // this filer's database. eInvalidFileFormat when the bytes are malformed
  // (the filer is then empty); *used, when given, gets the bytes consumed.
  Hoxa::ErrorStatus deserialize(const uint8_t* data, size_t size, size_t* used = nullptr);

 private:
  struct Sequences;
  Sequences* sequences_;
};
