/*
 * Decodes a native drawing held in memory into an empty database. Header and checksums are tested
 * first, then the payload is split into header variables, classes and object records that still
 * point into the caller's bytes. Matching the classes with the registered ones decides what each
 * record becomes and when it is read: the host's objects go in first, then the root tables and
 * header variables, and modules' objects last, at once or later through a function left in the
 * report. Records without a usable class are kept as stored objects with their bytes.
 */
#include "files/native_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

#include "db/db_internal.h"
#include "files/byte_codec.h"
#include "files/checksum.h"
#include "files/native_format.h"
#include "files/stored_object.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_object.h"
#include "hoxa/db_texts.h"
#include "hoxa/rx_object.h"

namespace hoxa::files {

namespace {

// Compared both with the application of a registered class and with the one the file names for a
// class; a different name counts as a module's.
constexpr const char* kHostApplication = "Hoxa";

struct ClassEntry {
  std::string name;
  std::string dxfName;
  std::string application;
  HxRxClass* cls = nullptr;  // nullptr: kept as stored records
  bool moduleClass = false;
  // Read with the objects of modules' classes, after the host's own.
  bool readLast = false;
};

struct ObjectEntry {
  HxDbHandle handle = 0;
  size_t classIndex = 0;
  // Points into the bytes being parsed, so an entry is good only as long as they are.
  const uint8_t* record = nullptr;
  size_t recordSize = 0;
};

struct HeaderEntry {
  std::string name;
  resbuf value{};
  // Owns the characters of a text value; value is pointed at them only when the variable is set in
  // the database.
  std::string text;
};

struct Payload {
  unsigned version = kNativeFormatVersion;
  std::vector<HeaderEntry> header;
  HxDbHandle roots[4] = {0, 0, 0, 0};
  HxDbHandle handseed = 0;  // informative: handles go on above the highest one read
  std::vector<ClassEntry> classes;
  std::vector<ObjectEntry> objects;
};

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Takes the 32 header bytes apart: magic 8, version 2, flags 2, 4 that are skipped, payload length
// 8, payload checksum 4, header checksum 4. Some outputs are already written when a later test
// fails, so they count only when the result is true.
bool checkHeader(const uint8_t* data, size_t size, unsigned& version, size_t& payloadSize, uint32_t& payloadCrc,
                 std::string* error) {
  if (!hasNativeMagic(data, size)) return fail(error, "not a native drawing file");
  if (size < kNativeHeaderSize) return fail(error, "the file is cut short inside its header");
  ByteReader head(data + sizeof kNativeMagic, kNativeHeaderSize - sizeof kNativeMagic);
  version = static_cast<unsigned>(head.fixed(2));
  const uint64_t flags = head.fixed(2);
  head.fixed(4);
  const uint64_t length = head.fixed(8);
  payloadCrc = static_cast<uint32_t>(head.fixed(4));
  const uint32_t headerCrc = static_cast<uint32_t>(head.fixed(4));
  // The checksum covers the 28 bytes before it and is tested ahead of the fields, so a damaged
  // version number is reported as damage and not as an unknown version.
  if (crc32(data, kNativeHeaderSize - 4) != headerCrc) return fail(error, "the file header is damaged (checksum mismatch)");
  if (version < kOldestNativeFormatVersion || version > kNativeFormatVersion) {
    return fail(error, "the drawing has format version " + std::to_string(version) + "; this host reads up to version " +
                           std::to_string(kNativeFormatVersion));
  }
  if (flags != 0) return fail(error, "the drawing uses features this host does not know (flags " + std::to_string(flags) + ")");
  // size is at least 32 here, so the subtraction cannot wrap. A file of 532 bytes whose header
  // gives a payload of 1000 is reported as 532 bytes of 1032.
  if (length != size - kNativeHeaderSize) {
    return fail(error, length > size - kNativeHeaderSize ? "the file is cut short (" + std::to_string(size) +
                                                              " bytes of " + std::to_string(length + kNativeHeaderSize) + ")"
                                                        : "the file has bytes past the end of the drawing");
  }
  payloadSize = static_cast<size_t>(length);
  return true;
}

bool readHeaderVariable(ByteReader& in, HeaderEntry& entry) {
  entry.name = in.text(kMaxNameBytes);
  const auto kind = static_cast<HeaderValueKind>(in.byte());
  switch (kind) {
    case HeaderValueKind::kInt16:
      entry.value.type = RTSHORT;
      entry.value.value.int16 = static_cast<int16_t>(in.fixed(2));
      break;
    case HeaderValueKind::kReal:
      entry.value.type = RTREAL;
      entry.value.value.real = in.real();
      break;
    case HeaderValueKind::kPoint2d:
      entry.value.type = RTPOINT;
      entry.value.value.point[0] = in.real();
      entry.value.value.point[1] = in.real();
      break;
    case HeaderValueKind::kPoint3d:
      entry.value.type = RT3DPOINT;
      for (double& coordinate : entry.value.value.point) coordinate = in.real();
      break;
    case HeaderValueKind::kText:
      entry.value.type = RTSTR;
      entry.text = in.text(kMaxHeaderTextBytes);
      break;
    default:
      // An unknown kind ends the whole read: the value carries no length, so nothing tells where
      // the next variable begins.
      return false;
  }
  return in.ok() && !entry.name.empty();
}

// Splits the payload in file order without copying the records. The loops merely stop once the
// reader has failed; the test after the end mark turns that into an error. error may be null, as
// it is in the deferred read.
bool parsePayload(const uint8_t* data, size_t size, Payload& payload, std::string* error) {
  ByteReader in(data, size);
  const size_t headerCount = in.count(3);
  for (size_t i = 0; i < headerCount && in.ok(); ++i) {
    HeaderEntry entry;
    if (!readHeaderVariable(in, entry)) return fail(error, "the drawing's header variables are damaged");
    payload.header.push_back(std::move(entry));
  }
  for (HxDbHandle& root : payload.roots) root = in.varint();
  payload.handseed = in.varint();
  const size_t classCount = in.count(3);
  for (size_t i = 0; i < classCount && in.ok(); ++i) {
    ClassEntry entry;
    entry.name = in.text(kMaxNameBytes);
    entry.dxfName = in.text(kMaxNameBytes);
    entry.application = in.text(kMaxNameBytes);
    if (entry.name.empty()) in.fail();
    payload.classes.push_back(std::move(entry));
  }
  const size_t objectCount = in.count(3);
  std::set<HxDbHandle> handles;
  for (size_t i = 0; i < objectCount && in.ok(); ++i) {
    ObjectEntry entry;
    entry.handle = in.varint();
    entry.classIndex = static_cast<size_t>(in.varint());
    if (!in.span(entry.record, entry.recordSize)) break;
    // UINT64_MAX is refused because one is added to the highest handle later, which would wrap to
    // 0. A handle that appears twice shows as a failed insert. The message counts records from 1.
    if (entry.handle == 0 || entry.handle == UINT64_MAX || entry.classIndex >= payload.classes.size() ||
        !handles.insert(entry.handle).second) {
      return fail(error, "object record " + std::to_string(i + 1) + " is damaged (handle or class)");
    }
    payload.objects.push_back(entry);
  }
  for (uint8_t b : kPayloadEnd) {
    if (in.byte() != b) in.fail();
  }
  if (!in.ok() || !in.atEnd()) return fail(error, "the drawing's contents are damaged (bad structure)");
  // Handle 0 never gets into handles, so a root left at 0 is refused here too.
  for (HxDbHandle root : payload.roots) {
    if (handles.count(root) == 0) return fail(error, "the drawing lacks one of its tables");
  }
  return true;
}

// A class no one has registered yet but a module may register: when the
// reading of modules' objects waits, so do they, so that a drawing read
// before its module started gets that module's objects once it has.
void resolveClasses(std::vector<ClassEntry>& classes, bool deferModuleObjects) {
  for (ClassEntry& entry : classes) {
    HxRxClass* cls = hxrxFindClass(entry.name.c_str());
    // A registered class that is no database object or has no create function is treated like an
    // unregistered one: cls stays null and its records are stored.
    const bool usable = cls != nullptr && cls->isDerivedFrom(HxDbObject::desc()) && cls->createFunction() != nullptr &&
                        cls != HxDbStoredObject::desc();  // a stored record read back keeps its original class
    if (usable) {
      entry.cls = cls;
      entry.moduleClass = cls->appName() == nullptr || std::strcmp(cls->appName(), kHostApplication) != 0;
    }
    // When reading is deferred, an unregistered class of application "Hoxa" is still stored at
    // once, while one of another application waits. Without deferral only registered module
    // classes are read last.
    entry.readLast = entry.moduleClass || (deferModuleObjects && !usable && entry.application != kHostApplication);
  }
}

std::string storedRecordsWarning(size_t objects, const std::string& className) {
  return std::to_string(objects) + " object(s) of class " + className + " kept as stored records (class not registered)";
}

// The caller owns the object until the database has taken it, and deletes it if adding fails. What
// create returns is deleted here if it is not an HxDbObject, and the result is nullptr.
HxDbObject* makeObject(const ClassEntry& entry) {
  if (entry.cls == nullptr) return new HxDbStoredObject();
  HxRxObject* made = entry.cls->create();
  HxDbObject* object = HxDbObject::cast(made);
  if (object == nullptr) delete made;
  return object;
}

std::string describe(const ObjectEntry& object, const ClassEntry& cls) {
  return "object " + std::to_string(object.handle) + " of class " + cls.name;
}

// Objects made while the file's objects enter the drawing (the sequence end
// of a reference from an older file) take handles above every handle of the
// file, so that none takes the handle of an object still to come.
void reserveFileHandles(const Payload& payload, HxDbDatabase& into) {
  HxDbHandle highest = 0;
  // Modules' objects count too, although they enter later. With 80 as the highest handle the next
  // one is at least 81; a counter already at 100 stays there.
  for (const ObjectEntry& entry : payload.objects) highest = std::max(highest, entry.handle);
  HxDbHandle& next = HxDbObjectAccess::state(into).nextHandle;
  next = std::max(next, highest + 1);  // handles below UINT64_MAX were checked
}

// Reads the host's own objects: fields first, outside the database, so that
// nothing an object does when it enters the database (taking defaults,
// making sub-entities) disturbs what the file holds.
bool readHostObjects(const Payload& payload, HxDbDatabase& into, std::string* error) {
  reserveFileHandles(payload, into);
  for (const ObjectEntry& entry : payload.objects) {
    const ClassEntry& cls = payload.classes[entry.classIndex];
    if (cls.readLast) continue;
    HxDbObject* object = makeObject(cls);
    if (object == nullptr) return fail(error, "out of memory reading " + describe(entry, cls));
    if (cls.cls == nullptr) {
      static_cast<HxDbStoredObject*>(object)->setRecord(cls.name, cls.dxfName, cls.application,
                                                        std::vector<uint8_t>(entry.record, entry.record + entry.recordSize));
    } else {
      HxDbMemoryFiler filer(&into, HxDbDwgFiler::kFileFiler);
      filer.setFormatVersion(static_cast<int>(payload.version));
      Hoxa::ErrorStatus status = filer.deserialize(entry.record, entry.recordSize);
      if (status == Hoxa::eOk) status = object->dwgInFields(&filer);
      // A host object that cannot be read ends the whole read, whereas a module's object only
      // gives a warning. Objects added before it stay in the database, so the caller has to drop
      // the database, as hxfileReadDrawingBytes does.
      if (status != Hoxa::eOk) {
        delete object;
        return fail(error, describe(entry, cls) + " is damaged (" + Hoxa::errorStatusName(status) + ")");
      }
    }
    HxDbObjectId id;
    const Hoxa::ErrorStatus added = into.addHxDbObjectWithHandle(id, object, entry.handle);
    if (added != Hoxa::eOk) {
      delete object;
      return fail(error, describe(entry, cls) + " cannot be added (" + Hoxa::errorStatusName(added) + ")");
    }
    object->close();
  }
  return true;
}

// Files written before a justified text kept the start of its baseline as
// its position hold the start its DXF file gave, often its alignment point
// or the origin: such texts are laid out again now that their styles are
// in the drawing (for the others it changes nothing).
void layOutOlderTexts(const Payload& payload, HxDbDatabase& into) {
  for (const ObjectEntry& entry : payload.objects) {
    const ClassEntry& cls = payload.classes[entry.classIndex];
    // Classes read last are passed over because their objects are not in the database yet.
    if (cls.cls == nullptr || cls.readLast || !cls.cls->isDerivedFrom(HxDbText::desc())) continue;
    HxDbText* text = nullptr;
    if (hxdbOpenObject(text, into.objectIdFromHandle(entry.handle), HxDb::kForWrite) != Hoxa::eOk) continue;
    // Setting the point to its own value is not idle: it is what makes the text lay itself out
    // again.
    text->setAlignmentPoint(text->alignmentPoint());
    text->close();
  }
}

// Reads the objects whose class is marked readLast, in file order. Nothing here fails the read as
// a whole; each problem becomes a warning and the loop goes on.
void readModuleObjects(const Payload& payload, HxDbDatabase& into, const NativeReadOptions& options,
                       std::vector<std::string>& warnings) {
  bool announced = false;
  std::vector<size_t> stored(payload.classes.size(), 0);
  for (const ObjectEntry& entry : payload.objects) {
    const ClassEntry& cls = payload.classes[entry.classIndex];
    if (!cls.readLast) continue;
    // Called once, just before the first such object, and not at all when the drawing has none.
    if (!announced && options.beforeModuleObjects) options.beforeModuleObjects(into);
    announced = true;
    HxDbObject* object = makeObject(cls);
    HxDbObjectId id;
    if (object == nullptr || into.addHxDbObjectWithHandle(id, object, entry.handle) != Hoxa::eOk) {
      delete object;
      warnings.push_back(describe(entry, cls) + " could not be made; left out");
      continue;
    }
    if (cls.cls == nullptr) {
      static_cast<HxDbStoredObject*>(object)->setRecord(cls.name, cls.dxfName, cls.application,
                                                        std::vector<uint8_t>(entry.record, entry.record + entry.recordSize));
      object->close();
      ++stored[entry.classIndex];
      continue;
    }
    // The module reads its object while it sits in the drawing, open for write.
    HxDbMemoryFiler filer(&into, HxDbDwgFiler::kFileFiler);
    filer.setFormatVersion(static_cast<int>(payload.version));
    Hoxa::ErrorStatus status = filer.deserialize(entry.record, entry.recordSize);
    if (status == Hoxa::eOk) status = object->dwgInFields(&filer);
    // The object stays in the drawing even so, with whatever fields it took.
    if (status != Hoxa::eOk) warnings.push_back(describe(entry, cls) + " reported " + Hoxa::errorStatusName(status));
    object->close();
  }
  for (size_t i = 0; i < stored.size(); ++i) {
    if (stored[i] != 0) warnings.push_back(storedRecordsWarning(stored[i], payload.classes[i].name));
  }
}

}  // namespace

// Returns false with a message in error if the file is refused. From readHostObjects on, a failure
// can leave into partly filled, so it must not be used after false. report may be null, but a
// caller that defers modules' objects needs it, as the function that reads them is handed over
// only there.
bool decodeNativeDrawing(const uint8_t* data, size_t size, HxDbDatabase& into, const NativeReadOptions& options,
                         NativeReadReport* report, std::string* error) {
  if (data == nullptr) return fail(error, "not a native drawing file");
  if (size > kMaxNativeFileBytes) return fail(error, "the file is larger than this host reads");
  unsigned version = 0;
  size_t payloadSize = 0;
  uint32_t payloadCrc = 0;
  if (!checkHeader(data, size, version, payloadSize, payloadCrc, error)) return false;
  const uint8_t* payloadData = data + kNativeHeaderSize;
  if (crc32(payloadData, payloadSize) != payloadCrc) return fail(error, "the drawing is damaged (checksum mismatch)");

  Payload payload;
  payload.version = version;
  if (!parsePayload(payloadData, payloadSize, payload, error)) return false;
  resolveClasses(payload.classes, options.deferModuleObjects);
  // Each record is unpacked once before the first object is added, so a malformed one refuses the
  // file early. That includes modules' records, for which readModuleObjects would only warn.
  for (const ObjectEntry& entry : payload.objects) {
    HxDbMemoryFiler check(&into, HxDbDwgFiler::kFileFiler);
    if (check.deserialize(entry.record, entry.recordSize) != Hoxa::eOk) {
      return fail(error, describe(entry, payload.classes[entry.classIndex]) + " is damaged (bad record)");
    }
  }
  // The file's handles are taken over as they are, and objects already present could hold the same
  // ones.
  if (into.numObjects() != 0) return fail(error, "the database to read into is not empty");

  if (!readHostObjects(payload, into, error)) return false;
  auto root = [&](int i) { return into.objectIdFromHandle(payload.roots[i]); };
  // The roots are looked up by handle, so this can only follow readHostObjects.
  if (into.setRootIds(root(0), root(1), root(2), root(3)) != Hoxa::eOk) {
    return fail(error, "the drawing's tables are not of the right kinds");
  }
  if (payload.version < HxDbDwgFiler::kFormatTextFlowAndColumns) layOutOlderTexts(payload, into);
  // Files written before drawings had linetypes get the standard ones.
  HxDbHandle firstFree = payload.handseed;
  // The seed alone is not enough when a higher handle was read: seed 50 and highest handle 80 give
  // 81, while seed 100 stays 100. Handles of modules' objects still to come are counted as well.
  for (const ObjectEntry& entry : payload.objects) firstFree = std::max(firstFree, entry.handle + 1);
  if (into.findOrMakeLinetypeTable(firstFree) != Hoxa::eOk) return fail(error, "out of memory");
  for (HeaderEntry& entry : payload.header) {
    // Set only now because the entries were moved into the vector, and the characters of a short
    // string may move with it.
    if (entry.value.type == RTSTR) entry.value.value.text = entry.text.data();
    into.setHeaderVar(entry.name.c_str(), &entry.value);
  }

  NativeReadReport local;
  NativeReadReport& out = report != nullptr ? *report : local;
  out.formatVersion = version;
  for (const ClassEntry& cls : payload.classes) {
    NativeClassCount count;
    count.className = cls.name;
    count.application = cls.application;
    count.registered = cls.cls != nullptr;
    // Comparing addresses finds the records whose class index is this very entry, even if two
    // entries share a name; each comparison adds 0 or 1.
    for (const ObjectEntry& entry : payload.objects) count.objects += &payload.classes[entry.classIndex] == &cls;
    // Those read last tell whether they were kept when they are read.
    if (!count.registered && !cls.readLast) out.warnings.push_back(storedRecordsWarning(count.objects, cls.name));
    out.classes.push_back(std::move(count));
  }
  if (!options.deferModuleObjects) {
    readModuleObjects(payload, into, options, out.warnings);
    return true;
  }
  // The records point into data, which the caller may drop meanwhile.
  auto kept = std::make_shared<std::vector<uint8_t>>(data, data + size);
  // Only a pointer is kept, so the database must outlive the function. Passing on the unique_ptr
  // that owns it does not change the address.
  HxDbDatabase* target = &into;
  // Shared because a std::function can be copied: once one copy has run, the others do nothing.
  auto done = std::make_shared<bool>(false);
  out.readModuleObjects = [kept, target, options, done, version](std::vector<std::string>& warnings) {
    if (*done) return;
    *done = true;
    Payload again;
    again.version = version;
    const uint8_t* body = kept->data() + kNativeHeaderSize;
    // Parsed afresh from the kept bytes, since the first payload and its record pointers do not
    // outlive the call that made them.
    if (!parsePayload(body, kept->size() - kNativeHeaderSize, again, nullptr)) return;
    // Matched anew, since modules may have registered classes after the first pass. Records whose
    // class is still unknown are stored now.
    resolveClasses(again.classes, true);
    readModuleObjects(again, *target, options, warnings);
  };
  return true;
}

}  // namespace hoxa::files
