/*
 * Describes layers: a record with colour, linetype and three switches, and the table that holds
 * such records. Setters check the value, then call assertWriteEnabled, then store, so a refused
 * value begins no modification. Filing follows the entity's scheme of flag bits in the colour
 * index, placed after the fields of the symbol table record.
 */
#include "hoxa/db_layer_table.h"

#include <cstring>

#include "db/db_internal.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_linetype_table.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_CREATABLE(HxDbLayerTableRecord, HxDbSymbolTableRecord, "LAYER");
HX_RX_DEFINE_CREATABLE(HxDbLayerTable, HxDbSymbolTable, "LAYER_TABLE");

HxDbLayerTableRecord::HxDbLayerTableRecord() : color_(7), frozen_(false), off_(false), locked_(false) {}
HxDbLayerTableRecord::~HxDbLayerTableRecord() = default;

HxCmColor HxDbLayerTableRecord::color() const { return color_; }

ErrorStatus HxDbLayerTableRecord::setColor(const HxCmColor& color) {
  // Narrower than an entity's range of 0 to 256: both end values are refused here.
  if (color.colorIndex() < 1 || color.colorIndex() > 255) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  color_ = color;
  return Hoxa::eOk;
}

HxDbObjectId HxDbLayerTableRecord::linetypeObjectId() const { return linetypeId_; }

ErrorStatus HxDbLayerTableRecord::setLinetypeObjectId(HxDbObjectId linetypeId) {
  // Null clears the linetype; any other id must lead to a linetype record.
  if (!linetypeId.isNull() && !HxDbLinetypeTableRecord::cast(hoxa::db::peek(linetypeId))) {
    return Hoxa::eNotThatKindOfClass;
  }
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  linetypeId_ = linetypeId;
  return Hoxa::eOk;
}

bool HxDbLayerTableRecord::isFrozen() const { return frozen_; }
bool HxDbLayerTableRecord::isOff() const { return off_; }
bool HxDbLayerTableRecord::isLocked() const { return locked_; }

ErrorStatus HxDbLayerTableRecord::setIsFrozen(bool frozen) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  frozen_ = frozen;
  return Hoxa::eOk;
}
ErrorStatus HxDbLayerTableRecord::setIsOff(bool off) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  off_ = off;
  return Hoxa::eOk;
}
ErrorStatus HxDbLayerTableRecord::setIsLocked(bool locked) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  locked_ = locked;
  return Hoxa::eOk;
}

// Layer "0" can never be erased, which entities rely on, as they fall back to it when they join a
// database without a layer of their own there. Bringing a record back is left to checkUnerase to
// allow or refuse.
ErrorStatus HxDbLayerTableRecord::subErase(bool erasing) {
  if (erasing && std::strcmp(hoxa::db::recordName(this), "0") == 0) return Hoxa::eCannotEraseRecord;
  return erasing ? Hoxa::eOk : hoxa::db::checkUnerase(*this);
}

namespace {

// As an entity's: the index carries these bits when red, green and blue
// follow, and when the linetype does.
constexpr int16_t kTrueColourFollows = 0x4000;
constexpr int16_t kLinetypeFollows = 0x2000;

}  // namespace

ErrorStatus HxDbLayerTableRecord::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  const bool trueColour = color_.hasTrueColor();
  const bool linetype = !linetypeId_.isNull();
  // Index 7 with a linetype and no true colour is written as 0x2007. Unlike an entity's, the
  // linetype comes without a scale.
  filer->writeInt16(static_cast<int16_t>(color_.colorIndex() | (trueColour ? kTrueColourFollows : 0) |
                                         (linetype ? kLinetypeFollows : 0)));
  if (trueColour) filer->writeInt32(static_cast<int32_t>(color_.trueColor()));
  if (linetype) filer->writeObjectId(linetypeId_, HxDb::kHardPointerRef);
  filer->writeBool(frozen_);
  filer->writeBool(off_);
  filer->writeBool(locked_);
  return filer->filerStatus();
}

ErrorStatus HxDbLayerTableRecord::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbSymbolTableRecord::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int16_t index = 7;
  filer->readInt16(&index);
  const bool trueColour = (index & kTrueColourFollows) != 0;
  const bool linetype = (index & kLinetypeFollows) != 0;
  index = static_cast<int16_t>(index & ~(kTrueColourFollows | kLinetypeFollows));
  // Applies the range of setColor to filed data, with the constructor's 7 in place of anything
  // outside it. The flag bits are masked off first, as they would push the index out of range.
  if (index < 1 || index > 255) index = 7;
  color_ = HxCmColor(index);
  if (trueColour) {
    int32_t rgb = 0;
    filer->readInt32(&rgb);
    color_.setTrueColor(static_cast<uint32_t>(rgb));
  }
  // Cleared when the bit is absent, so reading back a snapshot also undoes a linetype set since.
  linetypeId_ = HxDbObjectId::kNull;
  if (linetype) filer->readObjectId(&linetypeId_);
  filer->readBool(&frozen_);
  filer->readBool(&off_);
  filer->readBool(&locked_);
  return filer->filerStatus();
}

// Ties the table to its record class, for the base table's use.
HxRxClass* HxDbLayerTable::recordClass() const { return HxDbLayerTableRecord::desc(); }

ErrorStatus HxDbLayerTable::getAt(const char* name, HxDbLayerTableRecord*& record, HxDb::OpenMode mode,
                                  bool openErasedRecord) const {
  record = nullptr;
  HxDbObjectId id;
  // The same openErasedRecord goes to the lookup and to the open; otherwise an erased record found
  // by name would be refused with eWasErased.
  ErrorStatus status = getAt(name, id, openErasedRecord);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenObject(record, id, mode, openErasedRecord);
}
