/*
 * Encodes a database in two stages. First the objects that are not erased become records in
 * memory, and the classes they belong to are gathered in a table. Then the header variables, root
 * handles, handle seed, classes and records are laid out in one payload. The class table stands
 * before the records in the payload but is complete only after the last object has been encoded,
 * so the records are held back until then. The file header is made last, because it holds the
 * payload's length and checksum.
 */
#include "files/native_writer.h"

#include <cstring>
#include <map>

#include "files/byte_codec.h"
#include "files/checksum.h"
#include "files/header_variables.h"
#include "files/native_format.h"
#include "files/stored_object.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_object.h"
#include "hoxa/error_status.h"
#include "hoxa/memory.h"

namespace hoxa::files {

namespace {

struct ClassEntry {
  std::string name;
  std::string dxfName;
  std::string application;
};

// Numbers classes from 0 in the order they are first met. Records name their class by that number,
// so entries are neither removed nor reordered.
class ClassTable {
 public:
  // The class name alone is the key: a later entry with a known name gets the first one's number,
  // and its DXF and application names are dropped.
  size_t indexOf(const ClassEntry& entry) {
    auto found = index_.find(entry.name);
    if (found != index_.end()) return found->second;
    // The size before the push is the new entry's position: with two entries present, the third
    // gets index 2.
    index_[entry.name] = entries_.size();
    entries_.push_back(entry);
    return entries_.size() - 1;
  }
  const std::vector<ClassEntry>& entries() const { return entries_; }

 private:
  std::map<std::string, size_t> index_;
  std::vector<ClassEntry> entries_;
};

struct ObjectRecord {
  HxDbHandle handle = 0;
  size_t classIndex = 0;
  std::vector<uint8_t> bytes;
};

// The values are collected before anything is written, because variables the database does not
// return are skipped and the count in front has to match the values that follow.
void writeHeaderVariables(HxDbDatabase& database, ByteWriter& out) {
  // Text values are host memory of their own, released however this ends.
  struct HeldValues {
    std::vector<std::pair<std::string, resbuf>> list;
    // A type not listed here counts as text and has its pointer freed. The default branch of the
    // switch below makes the same assumption, so a new numeric type has to be added in both
    // places.
    static bool isText(const resbuf& value) {
      return value.type != RTSHORT && value.type != RTREAL && value.type != RTPOINT && value.type != RT3DPOINT;
    }
    ~HeldValues() {
      for (auto& entry : list) {
        if (isText(entry.second)) hoxa_free(entry.second.value.text);
      }
    }
  } held;
  auto& values = held.list;
  for (const std::string& name : drawingHeaderVariableNames()) {
    resbuf value{};
    if (database.getHeaderVar(name.c_str(), &value) != RTNORM) continue;
    try {
      // Until the list has taken the value, its destructor knows nothing of the text, so a throw
      // from here has to free it by hand.
      values.emplace_back(name, value);
    } catch (...) {
      if (HeldValues::isText(value)) hoxa_free(value.value.text);
      throw;
    }
  }
  out.varint(values.size());
  for (auto& [name, value] : values) {
    out.text(name);
    switch (value.type) {
      case RTSHORT:
        out.byte(static_cast<uint8_t>(HeaderValueKind::kInt16));
        // The cast keeps the bit pattern of negative numbers: -1 goes out as 65535 in two bytes.
        out.fixed(static_cast<uint16_t>(value.value.int16), 2);
        break;
      case RTREAL:
        out.byte(static_cast<uint8_t>(HeaderValueKind::kReal));
        out.real(value.value.real);
        break;
      case RTPOINT:
        out.byte(static_cast<uint8_t>(HeaderValueKind::kPoint2d));
        out.real(value.value.point[0]);
        out.real(value.value.point[1]);
        break;
      case RT3DPOINT:
        out.byte(static_cast<uint8_t>(HeaderValueKind::kPoint3d));
        for (double coordinate : value.value.point) out.real(coordinate);
        break;
      default:  // RTSTR
        out.byte(static_cast<uint8_t>(HeaderValueKind::kText));
        out.text(value.value.text != nullptr ? value.value.text : "");
        break;
    }
  }
}

// Adds at most one record. An erased object returns true without one, so there can be fewer
// records than object ids.
bool encodeObject(HxDbDatabase& database, HxDbObjectId id, ClassTable& classes, std::vector<ObjectRecord>& records,
                  std::string* error) {
  HxDbObject* object = nullptr;
  const Hoxa::ErrorStatus opened = hxdbOpenHxDbObject(object, id, HxDb::kForRead);
  if (opened == Hoxa::eWasErased) return true;  // erased objects stay behind
  if (opened != Hoxa::eOk) {
    if (error) {
      *error = "object " + std::to_string(id.handle()) + " cannot be read for saving (" +
               Hoxa::errorStatusName(opened) + ")";
    }
    return false;
  }
  ObjectRecord record;
  record.handle = id.handle();
  bool written = true;
  if (auto* stored = HxDbStoredObject::cast(object)) {
    // A stored object is listed under the class it came from and its record is copied as it
    // stands. Its own dwgOutFields would put the three names in front of the record.
    record.classIndex = classes.indexOf(
        {stored->originalClassName(), stored->originalDxfName(), stored->originalApplication()});
    record.bytes = stored->record();
  } else {
    HxRxClass* cls = object->isA();
    record.classIndex = classes.indexOf({cls->name(), cls->dxfName() ? cls->dxfName() : "",
                                         cls->appName() ? cls->appName() : ""});
    HxDbMemoryFiler filer(&database, HxDbDwgFiler::kFileFiler);
    const Hoxa::ErrorStatus status = object->dwgOutFields(&filer);
    if (status != Hoxa::eOk) {
      if (error) {
        *error = std::string("object ") + std::to_string(id.handle()) + " of class " + cls->name() +
                 " could not write itself (" + Hoxa::errorStatusName(status) + ")";
      }
      written = false;
    } else {
      filer.serialize(record.bytes);
    }
  }
  // Reached after a failed write as well, so the object does not stay open for reading.
  object->close();
  if (written) records.push_back(std::move(record));
  return written;
}

}  // namespace

// When an object fails, out keeps its old contents, since it is cleared only once the payload is
// complete.
bool encodeNativeDrawing(HxDbDatabase& database, std::vector<uint8_t>& out, std::string* error) {
  ClassTable classes;
  std::vector<ObjectRecord> records;
  for (HxDbObjectId id : database.objectIds()) {
    if (!encodeObject(database, id, classes, records, error)) return false;
  }

  std::vector<uint8_t> payload;
  ByteWriter body(payload);
  writeHeaderVariables(database, body);
  // The root handles carry no labels; their order alone tells a reader which is which.
  for (HxDbObjectId root : {database.blockTableId(), database.layerTableId(), database.textStyleTableId(),
                            database.namedObjectsDictionaryId()}) {
    body.varint(root.handle());
  }
  body.varint(database.handseed());
  body.varint(classes.entries().size());
  for (const ClassEntry& entry : classes.entries()) {
    body.text(entry.name);
    body.text(entry.dxfName);
    body.text(entry.application);
  }
  body.varint(records.size());
  for (const ObjectRecord& record : records) {
    body.varint(record.handle);
    body.varint(record.classIndex);
    body.bytes(record.bytes.data(), record.bytes.size());
  }
  for (uint8_t b : kPayloadEnd) body.byte(b);

  out.clear();
  out.reserve(kNativeHeaderSize + payload.size());
  ByteWriter head(out);
  for (uint8_t b : kNativeMagic) head.byte(b);
  head.fixed(kNativeFormatVersion, 2);
  head.fixed(0, 2);  // flags, none yet
  head.fixed(0, 4);  // reserved
  head.fixed(payload.size(), 8);
  head.fixed(crc32(payload.data(), payload.size()), 4);
  // Covers the header written so far, the payload's checksum included, so it has to come after all
  // the other header fields.
  head.fixed(crc32(out.data(), out.size()), 4);
  out.insert(out.end(), payload.begin(), payload.end());
  return true;
}

// The size is compared before the bytes, so a file shorter than the magic gives false without
// reading past its end.
bool hasNativeMagic(const uint8_t* data, size_t size) {
  return data != nullptr && size >= sizeof kNativeMagic && std::memcmp(data, kNativeMagic, sizeof kNativeMagic) == 0;
}

}  // namespace hoxa::files
