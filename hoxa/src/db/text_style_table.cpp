/*
 * Holds a text style record's values and lets callers change them through setters that check the
 * input before write access, so a refused call leaves the record as it was. The file name is a
 * heap string owned by the record. dwgOutFields and dwgInFields carry the same five values in the
 * same order after the base class's fields, and a change to one needs the same change in the
 * other. The table finds a record's id by name and then opens that record.
 */
#include "hoxa/db_text_style_table.h"

#include <cmath>
#include <cstring>

#include "core/text_util.h"
#include "db/db_internal.h"
#include "hoxa/db_filer.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_CREATABLE(HxDbTextStyleTableRecord, HxDbSymbolTableRecord, "STYLE");
HX_RX_DEFINE_CREATABLE(HxDbTextStyleTable, HxDbSymbolTable, "STYLE_TABLE");

// A null fileName_ means that no name has been set; fileName() hands it out as an empty string.
HxDbTextStyleTableRecord::HxDbTextStyleTableRecord()
    : textSize_(0.0), xScale_(1.0), obliquingAngle_(0.0), vertical_(false), fileName_(nullptr) {}
HxDbTextStyleTableRecord::~HxDbTextStyleTableRecord() { hoxa_free(fileName_); }

double HxDbTextStyleTableRecord::textSize() const { return textSize_; }
double HxDbTextStyleTableRecord::xScale() const { return xScale_; }
double HxDbTextStyleTableRecord::obliquingAngle() const { return obliquingAngle_; }
bool HxDbTextStyleTableRecord::isVertical() const { return vertical_; }

ErrorStatus HxDbTextStyleTableRecord::setTextSize(double size) {
  // Zero is accepted here, unlike in setXScale, where the factor must be greater than zero.
  if (!std::isfinite(size) || size < 0.0) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  textSize_ = size;
  return Hoxa::eOk;
}
ErrorStatus HxDbTextStyleTableRecord::setXScale(double widthFactor) {
  if (!std::isfinite(widthFactor) || widthFactor <= 0.0) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  xScale_ = widthFactor;
  return Hoxa::eOk;
}
ErrorStatus HxDbTextStyleTableRecord::setObliquingAngle(double radians) {
  if (!std::isfinite(radians)) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  obliquingAngle_ = radians;
  return Hoxa::eOk;
}
ErrorStatus HxDbTextStyleTableRecord::setIsVertical(bool vertical) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  vertical_ = vertical;
  return Hoxa::eOk;
}

// The caller owns the returned copy. On failure name is null.
ErrorStatus HxDbTextStyleTableRecord::fileName(char*& name) const {
  name = nullptr;
  if (!assertReadEnabled()) return Hoxa::eNotOpenForRead;
  name = hoxa__strdup(fileName_ != nullptr ? fileName_ : "");
  return name != nullptr ? Hoxa::eOk : Hoxa::eOutOfMemory;
}

ErrorStatus HxDbTextStyleTableRecord::setFileName(const char* name) {
  if (name == nullptr) return Hoxa::eInvalidInput;
  // Copying before anything is freed means that running out of memory, or lacking write access,
  // leaves the old name in place.
  char* copy = hoxa__strdup(name);
  if (copy == nullptr) return Hoxa::eOutOfMemory;
  if (!assertWriteEnabled()) {
    hoxa_free(copy);
    return Hoxa::eNotOpenForWrite;
  }
  hoxa_free(fileName_);
  fileName_ = copy;
  return Hoxa::eOk;
}

ErrorStatus HxDbTextStyleTableRecord::subErase(bool erasing) {
  // The comparison ignores case, so a record named Standard is refused too. Bringing a record back
  // is left to checkUnerase, whatever its name.
  if (erasing && hoxa::core::equalsNoCase(hoxa::db::recordName(this), "STANDARD")) return Hoxa::eCannotEraseRecord;
  return erasing ? Hoxa::eOk : hoxa::db::checkUnerase(*this);
}

ErrorStatus HxDbTextStyleTableRecord::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeReal(textSize_);
  filer->writeReal(xScale_);
  filer->writeReal(obliquingAngle_);
  filer->writeBool(vertical_);
  filer->writeString(fileName_);
  return filer->filerStatus();
}

ErrorStatus HxDbTextStyleTableRecord::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbSymbolTableRecord::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readReal(&textSize_);
  filer->readReal(&xScale_);
  filer->readReal(&obliquingAngle_);
  filer->readBool(&vertical_);
  char* name = nullptr;
  // The string read becomes the record's own, released later with hoxa_free. When the read fails,
  // the previous name stays.
  if (filer->readString(&name) == Hoxa::eOk) {
    hoxa_free(fileName_);
    fileName_ = name;
  }
  return filer->filerStatus();
}

HxRxClass* HxDbTextStyleTable::recordClass() const { return HxDbTextStyleTableRecord::desc(); }

ErrorStatus HxDbTextStyleTable::getAt(const char* name, HxDbTextStyleTableRecord*& record,
                                      HxDb::OpenMode mode, bool openErasedRecord) const {
  // Cleared first, so a failed lookup leaves the caller with null rather than a stale pointer.
  record = nullptr;
  HxDbObjectId id;
  ErrorStatus status = getAt(name, id, openErasedRecord);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenObject(record, id, mode, openErasedRecord);
}
