/*
 * Keeps a linetype's description and signed dash lengths, and files them after the name, which the
 * base record handles. Setters check their input before asking for write access, so rejected input
 * leaves the record unchanged. Reading must follow the write order: base fields, description, dash
 * count, dashes. The table class adds its record class and a typed lookup to the generic symbol
 * table.
 */
#include "hoxa/db_linetype_table.h"

#include <cmath>
#include <memory>

#include "core/text_util.h"
#include "db/db_internal.h"
#include "hoxa/db_filer.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_CREATABLE(HxDbLinetypeTableRecord, HxDbSymbolTableRecord, "LTYPE");
HX_RX_DEFINE_CREATABLE(HxDbLinetypeTable, HxDbSymbolTable, "LTYPE_TABLE");

HxDbLinetypeTableRecord::HxDbLinetypeTableRecord() : comments_(nullptr) {}
HxDbLinetypeTableRecord::~HxDbLinetypeTableRecord() { hoxa_free(comments_); }

// The caller owns the copy and releases it with hoxa_free(). A record with no description gives an
// allocated empty string, so null means only that storage ran out.
ErrorStatus HxDbLinetypeTableRecord::comments(char*& text) const {
  text = hoxa__strdup(comments_ != nullptr ? comments_ : "");
  return text != nullptr ? Hoxa::eOk : Hoxa::eOutOfMemory;
}

ErrorStatus HxDbLinetypeTableRecord::setComments(const char* text) {
  if (text == nullptr) return Hoxa::eInvalidInput;
  // Held until it replaces the old text: opening for the change may be
  // refused storage too.
  std::unique_ptr<char, void (*)(void*)> copy(hoxa__strdup(text), &hoxa_free);
  if (copy == nullptr) return Hoxa::eOutOfMemory;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  hoxa_free(comments_);
  comments_ = copy.release();
  return Hoxa::eOk;
}

size_t HxDbLinetypeTableRecord::numDashes() const { return dashes_.size(); }
// An index past the end gives 0.0, which a stored dash may also be; numDashes() tells the two
// apart.
double HxDbLinetypeTableRecord::dashLengthAt(size_t index) const {
  return index < dashes_.size() ? dashes_[index] : 0.0;
}

// A count of 0 may come with null lengths and empties the pattern.
ErrorStatus HxDbLinetypeTableRecord::setDashes(size_t count, const double* lengths) {
  if (count > kMaxDashes || (count != 0 && lengths == nullptr)) return Hoxa::eInvalidInput;
  for (size_t i = 0; i < count; ++i) {
    if (!std::isfinite(lengths[i])) return Hoxa::eInvalidInput;
  }
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  dashes_.assign(lengths, lengths + count);
  return Hoxa::eOk;
}

// Magnitudes are summed so that negative entries add length instead of cancelling: 0.5, -0.25 and
// 0 give 0.75.
double HxDbLinetypeTableRecord::patternLength() const {
  double total = 0.0;
  for (double dash : dashes_) total += std::fabs(dash);
  return total;
}

// The three reserved names are matched without regard to case. Unerasing can fail too, when a live
// record has taken the name meanwhile.
ErrorStatus HxDbLinetypeTableRecord::subErase(bool erasing) {
  const char* name = hoxa::db::recordName(this);
  if (erasing && (hoxa::core::equalsNoCase(name, "ByBlock") || hoxa::core::equalsNoCase(name, "ByLayer") ||
                  hoxa::core::equalsNoCase(name, "Continuous"))) {
    return Hoxa::eCannotEraseRecord;
  }
  return erasing ? Hoxa::eOk : hoxa::db::checkUnerase(*this);
}

ErrorStatus HxDbLinetypeTableRecord::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbSymbolTableRecord::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeString(comments_);
  filer->writeInt32(static_cast<int32_t>(dashes_.size()));
  for (double dash : dashes_) filer->writeReal(dash);
  return filer->filerStatus();
}

ErrorStatus HxDbLinetypeTableRecord::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbSymbolTableRecord::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  char* text = nullptr;
  if (filer->readString(&text) == Hoxa::eOk) {
    hoxa_free(comments_);
    comments_ = text;
  }
  int32_t count = 0;
  filer->readInt32(&count);
  // The count is checked before the old dashes are dropped, and the error is also left on the
  // filer for whoever checks its status later.
  if (count < 0 || static_cast<size_t>(count) > kMaxDashes) {
    filer->setFilerStatus(Hoxa::eInvalidInput);
    return Hoxa::eInvalidInput;
  }
  dashes_.clear();
  for (int32_t i = 0; i < count; ++i) {
    double dash = 0.0;
    filer->readReal(&dash);
    // A non-finite value becomes 0.0 rather than being skipped, so the number of dashes still
    // equals the filed count.
    dashes_.push_back(std::isfinite(dash) ? dash : 0.0);
  }
  return filer->filerStatus();
}

// The inherited add() tests new records against this class and refuses other kinds.
HxRxClass* HxDbLinetypeTable::recordClass() const { return HxDbLinetypeTableRecord::desc(); }

ErrorStatus HxDbLinetypeTable::getAt(const char* name, HxDbLinetypeTableRecord*& record, HxDb::OpenMode mode,
                                     bool openErasedRecord) const {
  record = nullptr;
  HxDbObjectId id;
  ErrorStatus status = getAt(name, id, openErasedRecord);
  if (status != Hoxa::eOk) return status;
  return hxdbOpenObject(record, id, mode, openErasedRecord);
}
