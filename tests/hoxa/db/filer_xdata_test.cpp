/*
 * Checks what the memory filer and extended data keep when an object is written out and read back.
 * The filer tests write values, turn them into bytes, load those into a second filer and compare,
 * then feed it cut or oversized input. The extended data tests build result buffer chains with
 * xdataChain, give them to an entity and compare the group codes that codesOf reads from the
 * answer. Chains and strings handed out by the library are released by the test that asked for
 * them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "db_test_fixtures.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_filer.h"
#include "hoxa/memory.h"

using dbtest::appendTestEntity;

namespace {

// A dictionary that stores a list of identifiers after the dictionary's own
// data and its count after the list, reading the count first: it loads only
// because identifiers and integers travel in separate sequences.
class IdListDictionary : public HxDbDictionary {
 public:
  std::vector<HxDbObjectId> ids;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override {
    // The base fields go first in both directions, so any integers the base class wrote are taken
    // before the count is read.
    Hoxa::ErrorStatus status = HxDbDictionary::dwgOutFields(filer);
    if (status != Hoxa::eOk) return status;
    for (HxDbObjectId id : ids) filer->writeObjectId(id, HxDb::kSoftPointerRef);
    filer->writeInt32(static_cast<int32_t>(ids.size()));
    return filer->filerStatus();
  }
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override {
    Hoxa::ErrorStatus status = HxDbDictionary::dwgInFields(filer);
    if (status != Hoxa::eOk) return status;
    int32_t count = 0;
    filer->readInt32(&count);
    // Clearing first makes a second read replace the list instead of adding to it.
    ids.clear();
    for (int32_t i = 0; i < count; ++i) {
      HxDbObjectId id;
      // Only identifiers that were really read are kept, so ids can end up shorter than count.
      if (filer->readObjectId(&id) == Hoxa::eOk) ids.push_back(id);
    }
    return filer->filerStatus();
  }
};

TEST(Filer, IdentifiersAndIntegersAreSeparateSequencesThatSurviveBytes) {
  HxDbDatabase source;
  HxDbObjectId a = appendTestEntity(source, 1);
  HxDbObjectId b = appendTestEntity(source, 2);
  IdListDictionary written;
  // The dictionary's own part of the record: one entry, copied from the
  // drawing's named-objects dictionary.
  HxDbDictionary* named = nullptr;
  auto* entry = new HxDbDictionary();
  HxDbObjectId entryId;
  ASSERT_EQ(source.getNamedObjectsDictionary(named, HxDb::kForWrite), Hoxa::eOk);
  ASSERT_EQ(named->setAt("entry", entry, entryId), Hoxa::eOk);
  entry->close();
  HxDbMemoryFiler namedFields(&source);
  named->dwgOutFields(&namedFields);
  named->close();
  // The qualified call reads only the dictionary part. The override would go on to look for a
  // count that named did not write.
  ASSERT_EQ(written.HxDbDictionary::dwgInFields(&namedFields), Hoxa::eOk);
  written.ids = {a, b};

  HxDbMemoryFiler out(&source, HxDbDwgFiler::kFileFiler);
  ASSERT_EQ(written.dwgOutFields(&out), Hoxa::eOk);
  std::vector<uint8_t> bytes;
  out.serialize(bytes);

  HxDbDatabase target(false);
  HxDbMemoryFiler in(&target, HxDbDwgFiler::kFileFiler);
  size_t used = 0;
  ASSERT_EQ(in.deserialize(bytes.data(), bytes.size(), &used), Hoxa::eOk);
  // The filer reports how many bytes it consumed, and here that has to be all of them.
  EXPECT_EQ(used, bytes.size());
  IdListDictionary read;
  ASSERT_EQ(read.dwgInFields(&in), Hoxa::eOk);
  ASSERT_EQ(read.ids.size(), 2u);
  EXPECT_EQ(read.ids[0].handle(), a.handle());
  EXPECT_EQ(read.ids[1].handle(), b.handle());
  EXPECT_EQ(read.ids[0].databaseSerial(), target.serial()) << "identifiers are bound to the reading database";
  EXPECT_EQ(read.numEntries(), 1u);

  // Nothing may be left over: one more integer runs off the end, and the error stays in the filer
  // status afterwards.
  int32_t extra = 0;
  EXPECT_EQ(in.readInt32(&extra), Hoxa::eEndOfFile);
  EXPECT_EQ(in.filerStatus(), Hoxa::eEndOfFile);
}

TEST(Filer, EverySequenceRoundTripsAndMalformedBytesAreRefused) {
  HxDbMemoryFiler out;
  out.writeBool(true);
  out.writeInt8(-3);
  out.writeInt16(-300);
  out.writeInt64(-5000000000LL);
  out.writeReal(2.5);
  out.writeString("text");
  out.writeBytes("\x01\x02", 2);
  out.writePoint2d(HxGePoint2d(1, 2));
  out.writePoint3d(HxGePoint3d(3, 4, 5));
  out.writeVector3d(HxGeVector3d(0, 0, 1));
  std::vector<uint8_t> bytes;
  out.serialize(bytes);

  HxDbMemoryFiler in;
  ASSERT_EQ(in.deserialize(bytes.data(), bytes.size()), Hoxa::eOk);
  bool flag = false;
  int8_t i8 = 0;
  int16_t i16 = 0;
  int64_t i64 = 0;
  double real = 0;
  char* text = nullptr;
  // The buffer is larger than the two bytes written, so rawSize has to report the stored length, 2
  // and not 4.
  uint8_t raw[4] = {};
  size_t rawSize = 0;
  HxGePoint2d p2;
  HxGePoint3d p3;
  HxGeVector3d v;
  // Read in another order than written: each kind keeps its own order.
  in.readVector3d(&v);
  in.readString(&text);
  in.readInt64(&i64);
  in.readBool(&flag);
  in.readInt8(&i8);
  in.readInt16(&i16);
  in.readReal(&real);
  in.readBytes(raw, sizeof raw, &rawSize);
  in.readPoint2d(&p2);
  in.readPoint3d(&p3);
  EXPECT_EQ(in.filerStatus(), Hoxa::eOk);
  EXPECT_TRUE(flag);
  EXPECT_EQ(i8, -3);
  EXPECT_EQ(i16, -300);
  EXPECT_EQ(i64, -5000000000LL);
  EXPECT_EQ(real, 2.5);
  EXPECT_STREQ(text, "text");
  // The string was allocated by readString and belongs to the caller.
  hoxa_free(text);
  EXPECT_EQ(rawSize, 2u);
  EXPECT_EQ(raw[1], 2);
  EXPECT_EQ(p2.y, 2);
  EXPECT_EQ(p3.z, 5);
  EXPECT_EQ(v.z, 1);

  // The cuts are no bytes at all, three bytes, half of them, and all but the last one. Each has to
  // fail and leave the filer empty.
  for (size_t cut : {size_t{0}, size_t{3}, bytes.size() / 2, bytes.size() - 1}) {
    HxDbMemoryFiler broken;
    EXPECT_EQ(broken.deserialize(bytes.data(), cut), Hoxa::eInvalidFileFormat) << cut;
    EXPECT_TRUE(broken.isEmpty());
  }
  // A count far beyond what the bytes hold is refused without allocating for it.
  const uint8_t huge[] = {'H', 'X', 'R', '1', 0xff, 0xff, 0xff, 0xff, 0x0f};
  HxDbMemoryFiler broken;
  EXPECT_EQ(broken.deserialize(huge, sizeof huge), Hoxa::eInvalidFileFormat);
}

// Builds a chain that starts with the application name under 1001 and goes on with one node per
// code, filled with a fixed value for its kind. The codes {1010, 1071} give 1001 with the name,
// 1010 with x = 1.5 and 1071 with 32. The caller releases the chain with hds_relrb.
resbuf* xdataChain(const char* app, std::initializer_list<int> codes) {
  resbuf* head = hds_newrb(1001);
  head->value.text = hoxa__strdup(app);
  resbuf* tail = head;
  for (int code : codes) {
    tail->next = hds_newrb(code);
    tail = tail->next;
    switch (hds_valueKind(code)) {
      case HDS_VALUE_TEXT:
        // A 1002 gets an opening brace wherever it stands in the chain; other text codes get a
        // layer name.
        tail->value.text = hoxa__strdup(code == 1002 ? "{" : "Layer1");
        break;
      case HDS_VALUE_POINT3D:
        tail->value.point[0] = 1.5;
        break;
      case HDS_VALUE_REAL:
        tail->value.real = 2.5;
        break;
      case HDS_VALUE_INT16:
        tail->value.int16 = 16;
        break;
      case HDS_VALUE_INT32:
        tail->value.int32 = 32;
        break;
      default:
        break;
    }
  }
  return head;
}

// A null chain gives an empty list, so a missing answer shows up as a failed comparison and not as
// a crash.
std::vector<int> codesOf(const resbuf* chain) {
  std::vector<int> codes;
  for (; chain != nullptr; chain = chain->next) codes.push_back(chain->type);
  return codes;
}

TEST(ExtendedData, IsKeptPerApplicationAndSurvivesTheFiler) {
  HxDbDatabase db;
  HxDbObjectId id = appendTestEntity(db);
  HxDbEntity* entity = nullptr;
  ASSERT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForWrite), Hoxa::eOk);
  resbuf* hoxa = xdataChain("HOXA", {1002, 1003, 1003, 1002, 1070});
  resbuf* other = xdataChain("OTHER", {1010, 1040, 1071, 1000});
  EXPECT_EQ(entity->setXData(hoxa), Hoxa::eOk);
  EXPECT_EQ(entity->setXData(other), Hoxa::eOk);
  // The chains are released right after they are set, so the later reads work only if the entity
  // keeps its own copies.
  hds_relrb(hoxa);
  hds_relrb(other);
  entity->close();

  ASSERT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForRead), Hoxa::eOk);
  // The application was stored as HOXA, so this also shows that its name is matched without regard
  // to case.
  resbuf* got = entity->xData("hoxa");
  EXPECT_EQ(codesOf(got), (std::vector<int>{1001, 1002, 1003, 1003, 1002, 1070}));
  EXPECT_STREQ(got->next->next->value.text, "Layer1");
  hds_relrb(got);
  got = entity->xData();
  // Without a name the data of both applications comes back in one chain: 6 nodes for HOXA and 5
  // for OTHER.
  EXPECT_EQ(codesOf(got).size(), 11u);
  hds_relrb(got);
  EXPECT_EQ(entity->xData("NONE"), nullptr);

  HxDbMemoryFiler filer(&db);
  entity->dwgOutFields(&filer);
  entity->close();
  // This entity was not added to a database, so the extended data found in it below can only have
  // come through the filer.
  dbtest::TestEntity copy;
  filer.rewind();
  ASSERT_EQ(copy.dwgInFields(&filer), Hoxa::eOk);
  got = copy.xData("OTHER");
  ASSERT_EQ(codesOf(got), (std::vector<int>{1001, 1010, 1040, 1071, 1000}));
  EXPECT_EQ(got->next->value.point[0], 1.5);
  // Three steps on from 1001, past 1010 and 1040, is 1071, the node with the 32-bit integer.
  EXPECT_EQ(got->next->next->next->value.int32, 32);
  hds_relrb(got);
}

TEST(ExtendedData, MalformedChainsAreRefused) {
  dbtest::TestEntity entity;
  // A chain has to open with the application name under 1001; this one starts with 1000.
  resbuf* noApp = hds_newrb(1000);
  noApp->value.text = hoxa__strdup("x");
  EXPECT_EQ(entity.setXData(noApp), Hoxa::eInvalidInput);
  hds_relrb(noApp);
  resbuf* badCode = xdataChain("APP", {5});
  EXPECT_EQ(entity.setXData(badCode), Hoxa::eInvalidDxfCode);
  hds_relrb(badCode);
  EXPECT_EQ(entity.setXData(nullptr), Hoxa::eInvalidInput);

  resbuf* big = xdataChain("APP", {});
  resbuf* tail = big;
  // 200 strings of 200 characters make 40,000 characters, more than an entity accepts. Each buffer
  // has 201 zeroed bytes, so filling 200 of them leaves the terminator.
  for (int i = 0; i < 200; ++i) {
    tail->next = hds_newrb(1000);
    tail = tail->next;
    tail->value.text = static_cast<char*>(hoxa_calloc(201, 1));
    std::memset(tail->value.text, 'x', 200);
  }
  EXPECT_EQ(entity.setXData(big), Hoxa::eXdataSizeExceeded);
  hds_relrb(big);
  // None of the refused chains may leave anything behind in the entity.
  EXPECT_EQ(entity.xData(), nullptr);
}

}  // namespace
