/*
 * Implements a filer that keeps written values in memory, in one queue per value type, each with
 * its own read position. Writes append to a queue and reads take the next item from it, so values
 * of one type must be read in the order they were written, while the interleaving of different
 * types is not recorded. A read past the end leaves an error in the shared filer status, which
 * later successful reads do not clear. All state sits in one Sequences object that the filer owns,
 * so copying a filer copies its items, positions and status.
 */
#include <cstring>
#include <string>

#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/memory.h"
#include "db/memory_filer_sequences.h"

using Hoxa::ErrorStatus;
using hoxa::db::IdItem;
using hoxa::db::Sequence;

HX_RX_DEFINE_MEMBERS(HxDbDwgFiler, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxDbMemoryFiler, HxDbDwgFiler, "");

HxDbDwgFiler::~HxDbDwgFiler() = default;
int HxDbDwgFiler::formatVersion() const { return kFormatCurrent; }

namespace {

// Shared by nearly all the readers. With two items stored, the third call finds next == 2, hands
// back a zero value and sets the filer status to end of file. A null out skips the item but still
// advances.
template <typename T>
ErrorStatus take(Sequence<T>& sequence, T* out, ErrorStatus& status) {
  if (sequence.next >= sequence.items.size()) {
    if (out != nullptr) *out = T{};
    status = Hoxa::eEndOfFile;
    return status;
  }
  // For bool the vector returns a proxy, so this reference binds to a temporary bool that lives
  // until the function ends.
  const T& item = sequence.items[sequence.next++];
  if (out != nullptr) *out = item;
  return Hoxa::eOk;
}

}  // namespace

// The database pointer is only stored, never deleted here; it is used to rebuild object ids when a
// byte form is read back.
HxDbMemoryFiler::HxDbMemoryFiler(HxDbDatabase* database, FilerType type) : sequences_(new Sequences) {
  sequences_->database = database;
  sequences_->type = type;
}
HxDbMemoryFiler::~HxDbMemoryFiler() { delete sequences_; }
HxDbMemoryFiler::HxDbMemoryFiler(const HxDbMemoryFiler& other)
    : HxDbDwgFiler(), sequences_(new Sequences(*other.sequences_)) {}
// Assigning in place keeps this filer's own Sequences object, so the two filers never share or
// double-delete one.
HxDbMemoryFiler& HxDbMemoryFiler::operator=(const HxDbMemoryFiler& other) {
  if (this != &other) *sequences_ = *other.sequences_;
  return *this;
}

HxDbDwgFiler::FilerType HxDbMemoryFiler::filerType() const { return sequences_->type; }
HxDbDatabase* HxDbMemoryFiler::database() const { return sequences_->database; }
void HxDbMemoryFiler::setDatabase(HxDbDatabase* database) { sequences_->database = database; }
void HxDbMemoryFiler::setFilerType(FilerType type) { sequences_->type = type; }
int HxDbMemoryFiler::formatVersion() const { return sequences_->formatVersion; }
void HxDbMemoryFiler::setFormatVersion(int version) { sequences_->formatVersion = version; }
ErrorStatus HxDbMemoryFiler::filerStatus() const { return sequences_->status; }
void HxDbMemoryFiler::setFilerStatus(ErrorStatus status) { sequences_->status = status; }
void HxDbMemoryFiler::resetFilerStatus() { sequences_->status = Hoxa::eOk; }

ErrorStatus HxDbMemoryFiler::writeObjectId(HxDbObjectId id, HxDb::ReferenceKind kind) {
  sequences_->ids.items.push_back({id, kind});
  return Hoxa::eOk;
}
// Reads into a local first because the id and its kind form one item, and the caller may pass null
// for either.
ErrorStatus HxDbMemoryFiler::readObjectId(HxDbObjectId* id, HxDb::ReferenceKind* kind) {
  IdItem item{};
  ErrorStatus status = take(sequences_->ids, &item, sequences_->status);
  if (id != nullptr) *id = item.id;
  if (kind != nullptr) *kind = item.kind;
  return status;
}

// Defines one write and read pair per plain type. The writes do not look at the filer status, so
// they go on appending after a read has run out.
#define HX_SIMPLE_ITEM(Name, Type, member)                                  \
  ErrorStatus HxDbMemoryFiler::write##Name(Type value) {                   \
    sequences_->member.items.push_back(value);                             \
    return Hoxa::eOk;                                                      \
  }                                                                        \
  ErrorStatus HxDbMemoryFiler::read##Name(Type* value) {                   \
    return take(sequences_->member, value, sequences_->status);            \
  }

HX_SIMPLE_ITEM(Bool, bool, bools)
HX_SIMPLE_ITEM(Int8, int8_t, int8s)
HX_SIMPLE_ITEM(Int16, int16_t, int16s)
HX_SIMPLE_ITEM(Int32, int32_t, int32s)
HX_SIMPLE_ITEM(Int64, int64_t, int64s)
HX_SIMPLE_ITEM(Real, double, reals)
#undef HX_SIMPLE_ITEM

ErrorStatus HxDbMemoryFiler::writePoint2d(const HxGePoint2d& point) {
  sequences_->points2d.items.push_back(point);
  return Hoxa::eOk;
}
ErrorStatus HxDbMemoryFiler::readPoint2d(HxGePoint2d* point) {
  return take(sequences_->points2d, point, sequences_->status);
}
ErrorStatus HxDbMemoryFiler::writePoint3d(const HxGePoint3d& point) {
  sequences_->points3d.items.push_back(point);
  return Hoxa::eOk;
}
ErrorStatus HxDbMemoryFiler::readPoint3d(HxGePoint3d* point) {
  return take(sequences_->points3d, point, sequences_->status);
}
ErrorStatus HxDbMemoryFiler::writeVector3d(const HxGeVector3d& vector) {
  sequences_->vectors.items.push_back(vector);
  return Hoxa::eOk;
}
ErrorStatus HxDbMemoryFiler::readVector3d(HxGeVector3d* vector) {
  return take(sequences_->vectors, vector, sequences_->status);
}

// Null is stored as an empty string, so it still takes a place and the reads stay in step with the
// writes.
ErrorStatus HxDbMemoryFiler::writeString(const char* text) {
  sequences_->strings.items.emplace_back(text != nullptr ? text : "");
  return Hoxa::eOk;
}
// On success the caller owns the returned copy and frees it with hoxa_free(); on failure *text is
// null.
ErrorStatus HxDbMemoryFiler::readString(char** text) {
  if (text != nullptr) *text = nullptr;
  std::string item;
  ErrorStatus status = take(sequences_->strings, &item, sequences_->status);
  if (status != Hoxa::eOk || text == nullptr) return status;
  *text = hoxa__strdup(item.c_str());
  if (*text == nullptr) {
    sequences_->status = Hoxa::eOutOfMemory;
    return Hoxa::eOutOfMemory;
  }
  return Hoxa::eOk;
}

ErrorStatus HxDbMemoryFiler::writeBytes(const void* data, size_t size) {
  if (data == nullptr && size != 0) return Hoxa::eNullPtr;
  sequences_->bytes.items.emplace_back(static_cast<const char*>(data), size);
  return Hoxa::eOk;
}
ErrorStatus HxDbMemoryFiler::readBytes(void* buffer, size_t capacity, size_t* size) {
  if (size != nullptr) *size = 0;
  auto& sequence = sequences_->bytes;
  if (sequence.next >= sequence.items.size()) {
    sequences_->status = Hoxa::eEndOfFile;
    return Hoxa::eEndOfFile;
  }
  const std::string& item = sequence.items[sequence.next];
  // Tested before the position moves, so a caller whose buffer was too small can read the same
  // item again with a larger one. The filer status is left alone.
  if (item.size() > capacity || (buffer == nullptr && !item.empty())) return Hoxa::eInvalidInput;
  ++sequence.next;
  if (!item.empty()) std::memcpy(buffer, item.data(), item.size());
  if (size != nullptr) *size = item.size();
  return Hoxa::eOk;
}

// Only the positions go back; an earlier end-of-file status stays until resetFilerStatus() or
// clear().
void HxDbMemoryFiler::rewind() {
  sequences_->forEach([](auto& sequence) { sequence.next = 0; });
}

// Drops items, positions and status but keeps the database, filer type and format version.
void HxDbMemoryFiler::clear() {
  sequences_->forEach([](auto& sequence) {
    sequence.items.clear();
    sequence.next = 0;
  });
  sequences_->status = Hoxa::eOk;
}

// These counts cover all stored items, including those already read.
size_t HxDbMemoryFiler::numObjectIds() const { return sequences_->ids.items.size(); }
size_t HxDbMemoryFiler::numInt32s() const { return sequences_->int32s.items.size(); }
size_t HxDbMemoryFiler::numStrings() const { return sequences_->strings.items.size(); }

// Looks at what is stored, not at what is left to read: a filer that has been read to its end is
// not empty.
bool HxDbMemoryFiler::isEmpty() const {
  bool empty = true;
  sequences_->forEach([&](auto& sequence) { empty = empty && sequence.items.empty(); });
  return empty;
}
