// Extended data: per application a list of typed items, kept with the object
// and handed out as result-record chains.
#include <cstring>

#include "core/text_util.h"
#include "db/db_internal.h"
#include "hoxa/hds.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;
using hoxa::core::equalsNoCase;

namespace {

// The host keeps at most this much extended data per object, as drawing files do.
constexpr size_t kMaxXDataBytes = 16383;
// Longest application name or text item in bytes, the terminating zero not counted; setXData
// refuses longer ones.
constexpr size_t kMaxXDataText = 255;

// Tells which member of an item holds its value. int16 and int32 share the integer member and
// differ in range and in stored size.
enum class ItemKind { text, point, real, int16, int32, invalid };

// 1001 is not listed because it starts an application rather than being an item: setXData deals
// with it before asking here. Codes not listed give invalid, which both setXData and readXData
// refuse.
ItemKind kindOf(int code) {
  if (code == 1000 || code == 1002 || code == 1003 || code == 1005) return ItemKind::text;
  if (code >= 1010 && code <= 1013) return ItemKind::point;
  if (code >= 1040 && code <= 1042) return ItemKind::real;
  if (code == 1070) return ItemKind::int16;
  if (code == 1071) return ItemKind::int32;
  return ItemKind::invalid;
}

// Size of one item as counted against kMaxXDataBytes: two bytes for the code plus the value, and
// one more for text. The text "ABC" counts 3 + 3 = 6, a point 26 and a 1070 integer 4. The default
// case serves int32, since invalid codes are refused before an item is measured.
size_t itemBytes(const HxDbXDataItem& item) {
  switch (kindOf(item.code)) {
    case ItemKind::text:
      return 3 + item.text.size();
    case ItemKind::point:
      return 2 + 24;
    case ItemKind::real:
      return 2 + 8;
    case ItemKind::int16:
      return 2 + 2;
    default:
      return 2 + 4;
  }
}

// An application holding the text "ABC" and one 1070 integer counts 2 + 6 + 4 = 12.
size_t appBytes(const HxDbXDataApp& app) {
  size_t bytes = 2;
  for (const auto& item : app.items) bytes += itemBytes(item);
  return bytes;
}

// tail is the address of the link to fill next: the chain's head at first, then the next member of
// the last record. An empty chain therefore needs no special case, and on failure the chain is
// left as it was.
resbuf* newRecord(int type, resbuf**& tail) {
  resbuf* record = hds_newrb(type);
  if (record == nullptr) return nullptr;
  *tail = record;
  tail = &record->next;
  return record;
}

// Each record is linked before its value is filled in, so after a false return the partial chain
// can still be released from its head, as xData does.
bool appendApp(const HxDbXDataApp& app, resbuf**& tail) {
  resbuf* head = newRecord(1001, tail);
  if (head == nullptr || (head->value.text = hoxa::core::hostCopy(app.name.c_str())) == nullptr) return false;
  for (const auto& item : app.items) {
    resbuf* record = newRecord(item.code, tail);
    if (record == nullptr) return false;
    switch (kindOf(item.code)) {
      case ItemKind::text:
        record->value.text = hoxa::core::hostCopy(item.text.c_str());
        if (record->value.text == nullptr) return false;
        break;
      case ItemKind::point:
        std::memcpy(record->value.point, item.point, sizeof item.point);
        break;
      case ItemKind::real:
        record->value.real = item.real;
        break;
      case ItemKind::int16:
        record->value.int16 = static_cast<int16_t>(item.integer);
        break;
      default:
        record->value.int32 = item.integer;
        break;
    }
  }
  return true;
}

}  // namespace

// A null appName asks for every application. The caller gets a new chain and releases it with
// hds_relrb. Null is returned when the object is not open for read, nothing matches or memory runs
// out.
resbuf* HxDbObject::xData(const char* appName) const {
  if (!assertReadEnabled()) return nullptr;
  resbuf* chain = nullptr;
  resbuf** tail = &chain;
  for (const auto& app : state_->xdata) {
    if (appName != nullptr && !equalsNoCase(app.name, appName)) continue;
    if (!appendApp(app, tail)) {
      hds_relrb(chain);
      return nullptr;
    }
  }
  return chain;
}

// Works in three stages: the chain is checked and copied to given, given is merged into a copy of
// the present data, and the copy replaces that data once its size is accepted. An error at any
// stage leaves the object's data unchanged.
ErrorStatus HxDbObject::setXData(const resbuf* chain) {
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (chain == nullptr) return Hoxa::eInvalidInput;
  std::vector<HxDbXDataApp> given;
  for (const resbuf* record = chain; record != nullptr; record = record->next) {
    if (record->type == 1001) {
      if (record->value.text == nullptr || record->value.text[0] == '\0' ||
          std::strlen(record->value.text) > kMaxXDataText)
        return Hoxa::eInvalidInput;
      // A name given twice in one chain makes two entries; they are merged in order, so the later
      // one decides.
      given.push_back({record->value.text, {}});
      continue;
    }
    // An item needs a 1001 record before it to say which application it belongs to.
    if (given.empty()) return Hoxa::eInvalidInput;
    HxDbXDataItem item;
    item.code = record->type;
    switch (kindOf(record->type)) {
      case ItemKind::text:
        if (record->value.text == nullptr || std::strlen(record->value.text) > kMaxXDataText)
          return Hoxa::eInvalidInput;
        // 1002 items are control strings, and nothing but a single opening or closing brace is
        // accepted.
        if (record->type == 1002 && std::strcmp(record->value.text, "{") != 0 &&
            std::strcmp(record->value.text, "}") != 0)
          return Hoxa::eInvalidInput;
        item.text = record->value.text;
        break;
      case ItemKind::point:
        std::memcpy(item.point, record->value.point, sizeof item.point);
        break;
      case ItemKind::real:
        item.real = record->value.real;
        break;
      case ItemKind::int16:
        item.integer = record->value.int16;
        break;
      case ItemKind::int32:
        item.integer = record->value.int32;
        break;
      case ItemKind::invalid:
        return Hoxa::eInvalidDxfCode;
    }
    given.back().items.push_back(std::move(item));
  }

  // Applications the chain does not name are kept, and a name without items removes its
  // application. With A and B present, a chain of 1001 A, 1001 C, 1070 5 leaves B and C.
  std::vector<HxDbXDataApp> merged = state_->xdata;
  for (auto& app : given) {
    auto found = merged.begin();
    while (found != merged.end() && !equalsNoCase(found->name, app.name)) ++found;
    if (app.items.empty()) {
      if (found != merged.end()) merged.erase(found);
    } else if (found != merged.end()) {
      found->items = std::move(app.items);
    } else {
      merged.push_back(std::move(app));
    }
  }
  size_t bytes = 0;
  // The limit applies to the merged result, so data of applications the chain does not mention
  // counts as well. Exactly kMaxXDataBytes still fits.
  for (const auto& app : merged) bytes += appBytes(app);
  if (bytes > kMaxXDataBytes) return Hoxa::eXdataSizeExceeded;

  // Called only after the input has passed and just before the data is replaced, so a refused
  // chain never gets this far.
  assertWriteEnabled();
  state_->xdata = std::move(merged);
  // Set only for an object that is in a database and no longer new.
  state_->xdataModified = state_->database != nullptr && !state_->isNew;
  return Hoxa::eOk;
}

namespace hoxa::db {

// Writes the application count, then per application its name, item count and items, each item as
// its code followed by its value. readXData relies on this order and on the same choice of type
// per code.
void writeXData(const HxDbObjectState& state, HxDbDwgFiler* filer) {
  filer->writeInt32(static_cast<int32_t>(state.xdata.size()));
  for (const auto& app : state.xdata) {
    filer->writeString(app.name.c_str());
    filer->writeInt32(static_cast<int32_t>(app.items.size()));
    for (const auto& item : app.items) {
      filer->writeInt16(item.code);
      switch (kindOf(item.code)) {
        case ItemKind::text:
          filer->writeString(item.text.c_str());
          break;
        case ItemKind::point:
          filer->writePoint3d(HxGePoint3d(item.point[0], item.point[1], item.point[2]));
          break;
        case ItemKind::real:
          filer->writeReal(item.real);
          break;
        case ItemKind::int16:
          filer->writeInt16(static_cast<int16_t>(item.integer));
          break;
        default:
          filer->writeInt32(item.integer);
          break;
      }
    }
  }
}

// Reads into a local list and replaces the state's data only at the end, so a failed read leaves
// the earlier data in place.
ErrorStatus readXData(HxDbObjectState& state, HxDbDwgFiler* filer) {
  int32_t appCount = 0;
  if (filer->readInt32(&appCount) != Hoxa::eOk || appCount < 0) return filer->filerStatus();
  std::vector<HxDbXDataApp> apps;
  size_t bytes = 0;
  for (int32_t a = 0; a < appCount; ++a) {
    char* name = nullptr;
    int32_t itemCount = 0;
    if (filer->readString(&name) != Hoxa::eOk || filer->readInt32(&itemCount) != Hoxa::eOk || itemCount < 0) {
      // The name may already have been read when the item count fails, so it is released here as
      // well.
      hoxa_free(name);
      return Hoxa::eInvalidFileFormat;
    }
    // The application keeps its own copy of the name, which is why the filer's string can be
    // released right after.
    HxDbXDataApp app{name, {}};
    hoxa_free(name);
    for (int32_t i = 0; i < itemCount; ++i) {
      HxDbXDataItem item;
      if (filer->readInt16(&item.code) != Hoxa::eOk) return Hoxa::eInvalidFileFormat;
      ErrorStatus status = Hoxa::eOk;
      switch (kindOf(item.code)) {
        case ItemKind::text: {
          char* text = nullptr;
          status = filer->readString(&text);
          if (text != nullptr) item.text = text;
          // Released before status is looked at below, so a failed read does not leak the string.
          hoxa_free(text);
          break;
        }
        case ItemKind::point: {
          HxGePoint3d p;
          status = filer->readPoint3d(&p);
          item.point[0] = p.x;
          item.point[1] = p.y;
          item.point[2] = p.z;
          break;
        }
        case ItemKind::real:
          status = filer->readReal(&item.real);
          break;
        case ItemKind::int16: {
          // Read through a 16-bit local because integer is wider; the assignment keeps the sign,
          // so -5 stays -5.
          int16_t value = 0;
          status = filer->readInt16(&value);
          item.integer = value;
          break;
        }
        case ItemKind::int32:
          status = filer->readInt32(&item.integer);
          break;
        case ItemKind::invalid:
          return Hoxa::eInvalidFileFormat;
      }
      if (status != Hoxa::eOk) return Hoxa::eInvalidFileFormat;
      // Checked after each item, so a huge item count stops at the limit instead of filling memory
      // first.
      bytes += itemBytes(item);
      if (bytes > kMaxXDataBytes) return Hoxa::eXdataSizeExceeded;
      app.items.push_back(std::move(item));
    }
    apps.push_back(std::move(app));
  }
  state.xdata = std::move(apps);
  return Hoxa::eOk;
}

}  // namespace hoxa::db
