// The native drawing file: what is saved comes back, module records read
// their identifiers and counts from separate sequences, and damaged or
// foreign files are refused whole.
#include <gtest/gtest.h>

#include <cstring>

#include "files_test_support.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_entities.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/editor.h"
#include "support/test_paths.h"

namespace {

// Class registration outlives a single test, so TearDown removes the class even when the test
// never registered it or stopped at a failed assertion. The folder is a member and therefore goes
// after TearDown, with the fixture object.
class NativeFileTest : public ::testing::Test {
 protected:
  void TearDown() override { ShownEntitiesRecord::removeClass(); }
  TempFolder folder;
};

// Puts a record listing the entities into the named-objects dictionary.
HxDbObjectId addRecord(HxDbDatabase& database, const std::vector<HxDbObjectId>& entities) {
  // Must come before the record is used: until then its desc() and isA() return null.
  ShownEntitiesRecord::registerClass();
  HxDbDictionary* named = nullptr;
  EXPECT_EQ(database.getNamedObjectsDictionary(named, HxDb::kForWrite), Hoxa::eOk);
  auto* record = new ShownEntitiesRecord();
  // The order given here is kept through writing and reading, and the tests rely on it.
  record->entities = entities;
  HxDbObjectId id;
  EXPECT_EQ(named->setAt("Shown", record, id), Hoxa::eOk);
  // The record and the dictionary are both closed before returning, so the drawing can be saved or
  // the record reopened straight away.
  record->close();
  named->close();
  return id;
}

TEST_F(NativeFileTest, SavedDrawingReopensWithTheSameObjects) {
  auto original = makeSampleDrawing();
  const std::string path = folder.path("sample.hxd");
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(original.get(), path.c_str(), &error)) << error;
  // Saving also makes the path the drawing's file name.
  EXPECT_STREQ(original->fileName(), path.c_str());

  HxDrawingReadReport report;
  auto reopened = hxfileReadDrawing(path.c_str(), {}, &report, &error);
  ASSERT_TRUE(reopened) << error;
  EXPECT_EQ(report.format, HxDrawingFormat::kNative);
  // The byte-level comparison covers the fields of the objects that open. The summaries below
  // check the same drawings through the counts and names that hxfileSummarize reports.
  EXPECT_EQ(objectRecords(*reopened), objectRecords(*original));
  HxDrawingSummary before = hxfileSummarize(original.get());
  HxDrawingSummary after = hxfileSummarize(reopened.get());
  EXPECT_EQ(after.modelSpace, before.modelSpace);
  EXPECT_EQ(after.blocks, before.blocks);
  EXPECT_EQ(after.layers, before.layers);
  EXPECT_EQ(after.blockNames, before.blockNames);
  // Handles are compared, not identifiers, because each database has identifiers of its own while
  // the handle is what the file carries.
  EXPECT_EQ(reopened->modelSpaceId().handle(), original->modelSpaceId().handle());
}

TEST_F(NativeFileTest, ImportedDrawingSurvivesSaveAndReopen) {
  const std::string dxf = zxtest::sharedDir() + "/dxf/ezdxf__dimension_in_nested_blocks.dxf";
  std::string error;
  // The same read function takes DXF and native files, and the report may be null when nobody
  // needs it.
  auto imported = hxfileReadDrawing(dxf.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(imported) << error;
  const std::string path = folder.path("imported.hxd");
  ASSERT_TRUE(hxfileSaveDrawing(imported.get(), path.c_str(), &error)) << error;
  auto reopened = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(reopened) << error;
  // The reopened drawing is held against the imported one, not against the DXF file, so only what
  // the native format loses can fail here.
  EXPECT_EQ(objectRecords(*reopened), objectRecords(*imported));
  HxDrawingSummary summary = hxfileSummarize(reopened.get());
  EXPECT_EQ(summary.layouts, hxfileSummarize(imported.get()).layouts);
  // A fixed number is needed besides the comparisons: two drawings that had both lost their block
  // references would still be equal to each other.
  EXPECT_EQ(summary.modelSpace.at("INSERT"), 4u);
}

TEST_F(NativeFileTest, ModuleRecordReadsIdentifiersAndCountFromSeparateSequences) {
  std::vector<HxDbObjectId> entities;
  auto original = makeSampleDrawing(&entities);
  // The block reference comes before the first line, the reverse of their order in the drawing,
  // and two entities are left out. A reader that rebuilt the list from model space would fail.
  const std::vector<HxDbObjectId> shown = {entities[2], entities[0]};
  addRecord(*original, shown);
  const std::string path = folder.path("record.hxd");
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(original.get(), path.c_str(), &error)) << error;

  HxDrawingReadOptions options;
  // The hook runs before the module records are read. Making the drawing current here is what lets
  // the record set readWhileCurrent, since dwgInFields compares its database with the current one.
  options.beforeModuleObjects = [](HxDbDatabase& database) { hxdbSetCurDwg(&database); };
  auto reopened = hxfileReadDrawing(path.c_str(), options, nullptr, &error);
  ASSERT_TRUE(reopened) << error;
  HxDbDictionary* named = nullptr;
  ASSERT_EQ(reopened->getNamedObjectsDictionary(named, HxDb::kForRead), Hoxa::eOk);
  HxDbObject* object = nullptr;
  ASSERT_EQ(named->getAt("Shown", object, HxDb::kForRead), Hoxa::eOk);
  named->close();
  // The cast gives null for an object of another class, so this also shows that the record was
  // made by its own class and not kept as stored data.
  auto* record = ShownEntitiesRecord::cast(object);
  ASSERT_NE(record, nullptr);
  ASSERT_EQ(record->entities.size(), 2u);
  for (size_t i = 0; i < shown.size(); ++i) {
    // The same entities, now in the reopened drawing.
    EXPECT_EQ(record->entities[i], reopened->objectIdFromHandle(shown[i].handle()));
  }
  // The two lists are equal only if each listed entity could be opened during dwgInFields, so the
  // entities must be read before the module records that name them.
  EXPECT_EQ(record->opened, record->entities) << "the record read before its entities were there";
  EXPECT_TRUE(record->readWhileCurrent);
  object->close();
  // The reopened drawing is destroyed when the test ends, and the current drawing must not go on
  // pointing at it.
  hxdbSetCurDwg(nullptr);
}

TEST_F(NativeFileTest, RecordsOfUnknownClassesAreKeptAndWrittenBack) {
  std::vector<HxDbObjectId> entities;
  auto original = makeSampleDrawing(&entities);
  addRecord(*original, {entities[1]});
  const std::string first = folder.path("first.hxd");
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(original.get(), first.c_str(), &error)) << error;

  ShownEntitiesRecord::removeClass();  // as when the module is not loaded
  HxDrawingReadReport report;
  auto withoutModule = hxfileReadDrawing(first.c_str(), {}, &report, &error);
  ASSERT_TRUE(withoutModule) << error;
  // The class is listed in the report because the file names it, even though no class of that name
  // is registered at this point.
  EXPECT_FALSE(report.classes.at(ShownEntitiesRecord::kClassName).registered);
  // The summary counts the kept record under its class name plus this suffix, so the text must
  // match exactly.
  EXPECT_EQ(hxfileSummarize(withoutModule.get()).otherObjects.at("ShownEntitiesRecord (class not registered)"), 1u);
  const std::string second = folder.path("second.hxd");
  // Saved while the class is still missing, so the record's content can only come from what was
  // kept of the first file.
  ASSERT_TRUE(hxfileSaveDrawing(withoutModule.get(), second.c_str(), &error)) << error;

  // Needed for both sides of the last comparison: the second file's record is then made by its
  // class, and the original's record, still alive, gets a non-null isA() again.
  ShownEntitiesRecord::registerClass();
  auto again = hxfileReadDrawing(second.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(objectRecords(*again), objectRecords(*original));
}

// A drawing read before its module started: the module's records wait and
// are made by the module once it has registered its class; without one they
// are kept as stored records then.
TEST_F(NativeFileTest, DeferredRecordsOfClassesRegisteredMeanwhileAreMadeByTheirClass) {
  std::vector<HxDbObjectId> entities;
  auto original = makeSampleDrawing(&entities);
  addRecord(*original, {entities[1], entities[0]});
  const std::string path = folder.path("record.hxd");
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(original.get(), path.c_str(), &error)) << error;

  // Both passes read the same file. The removal at the top undoes the registration left by
  // addRecord in the first pass and by the end of the first pass in the second.
  for (const bool registeredMeanwhile : {true, false}) {
    ShownEntitiesRecord::removeClass();
    HxDrawingReadOptions options;
    options.deferModuleObjects = true;
    HxDrawingReadReport report;
    auto reopened = hxfileReadDrawing(path.c_str(), options, &report, &error);
    ASSERT_TRUE(reopened) << error;
    EXPECT_TRUE(report.warnings.empty()) << "whether the record is kept is told when it is read";
    // With deferral the report carries a callable that finishes the reading later. It is checked
    // first because calling an empty std::function throws.
    ASSERT_TRUE(report.readModuleObjects);
    if (registeredMeanwhile) ShownEntitiesRecord::registerClass();
    std::vector<std::string> warnings;
    // Fills in the drawing already returned, so "Shown" can be looked up afterwards. Whether the
    // class is registered counts at this call, not at the earlier read.
    report.readModuleObjects(warnings);

    HxDbDictionary* named = nullptr;
    ASSERT_EQ(reopened->getNamedObjectsDictionary(named, HxDb::kForRead), Hoxa::eOk);
    HxDbObject* object = nullptr;
    ASSERT_EQ(named->getAt("Shown", object, HxDb::kForRead), Hoxa::eOk);
    named->close();
    if (registeredMeanwhile) {
      EXPECT_TRUE(warnings.empty());
      auto* record = ShownEntitiesRecord::cast(object);
      ASSERT_NE(record, nullptr);
      // The original's identifiers mean nothing in the reopened drawing, so the expected ones are
      // looked up there by handle.
      EXPECT_EQ(record->entities, (std::vector<HxDbObjectId>{reopened->objectIdFromHandle(entities[1].handle()),
                                                             reopened->objectIdFromHandle(entities[0].handle())}));
    } else {
      // The entry is still found under its key, but what it opens is not of the record class.
      EXPECT_EQ(ShownEntitiesRecord::cast(object), nullptr);
      ASSERT_EQ(warnings.size(), 1u);
      EXPECT_NE(warnings[0].find("kept as stored records"), std::string::npos) << warnings[0];
    }
    object->close();

    // Either way the drawing saves back what it read.
    ShownEntitiesRecord::registerClass();
    // The class is registered in both passes by now, so the third drawing has real records either
    // way. The second pass overwrites the file of the first.
    const std::string again = folder.path("again.hxd");
    ASSERT_TRUE(hxfileSaveDrawing(reopened.get(), again.c_str(), &error)) << error;
    auto third = hxfileReadDrawing(again.c_str(), {}, nullptr, &error);
    ASSERT_TRUE(third) << error;
    EXPECT_EQ(objectRecords(*third), objectRecords(*original));
  }
}

TEST_F(NativeFileTest, SaveIsAnnouncedBeforeAnyObjectIsWritten) {
  // Notes the record's write counter at each event, which places the event before or after the
  // record was written.
  struct SaveListener : HxEditorReactor {
    void beginSave(HxDbDatabase*, const char* name) override {
      events.push_back(std::string("begin ") + name + " writes=" + std::to_string(ShownEntitiesRecord::writes));
    }
    void saveComplete(HxDbDatabase*, const char* name) override {
      events.push_back(std::string("complete ") + name + " writes=" + std::to_string(ShownEntitiesRecord::writes));
    }
    std::vector<std::string> events;
  } listener;
  std::vector<HxDbObjectId> entities;
  auto drawing = makeSampleDrawing(&entities);
  addRecord(*drawing, entities);
  // The counter is static and may hold writes from earlier tests, so it is set back right before
  // the save being measured.
  ShownEntitiesRecord::writes = 0;
  hxedEditor()->addReactor(&listener);
  const std::string path = folder.path("announced.hxd");
  std::string error;
  const bool saved = hxfileSaveDrawing(drawing.get(), path.c_str(), &error);
  // Comes before the assertion on purpose: a failed ASSERT leaves the function, and the editor
  // would keep a pointer to a listener on a dead stack frame.
  hxedEditor()->removeReactor(&listener);
  ASSERT_TRUE(saved) << error;
  // The drawing holds one record, so 0 then 1 means it was written exactly once, between the two
  // events. Comparing the whole list also rules out a repeated event.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"begin " + path + " writes=0", "complete " + path + " writes=1"}));
}

// Damage of every kind is refused with its own message, and nothing is
// returned: the file is never half loaded.
TEST_F(NativeFileTest, DamagedOrForeignFilesAreRefused) {
  auto drawing = makeSampleDrawing();
  const std::string path = folder.path("good.hxd");
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(drawing.get(), path.c_str(), &error)) << error;
  const std::vector<uint8_t> good = fileBytes(path);
  // Keeps the edits below in range. The header takes 32 bytes, 28 plus a 4-byte checksum, so half
  // of the file lies past it.
  ASSERT_GT(good.size(), 64u);

  // Takes the bytes by value, so the good file stays unchanged for the other cases.
  auto withHeaderChecksum = [](std::vector<uint8_t> bytes) {
    // Recomputes the header's own checksum so that only the change tested shows.
    uint32_t c = 0xFFFFFFFFu;
    // The usual reflected CRC-32 over bytes 0 to 27, stored with its low byte first in bytes 28 to
    // 31: 0x11223344 becomes 44 33 22 11.
    for (size_t i = 0; i < 28; ++i) {
      c ^= bytes[i];
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<uint8_t>(c >> (8 * i));
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}, "not a drawing file"});
  // 20 bytes end inside the 32-byte header. The next case keeps the whole header and loses part of
  // what follows, hence the shorter message.
  cases.push_back({"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 20), "cut short inside its header"});
  cases.push_back({"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2), "cut short"});
  cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), "cut short"});
  std::vector<uint8_t> longer = good;
  longer.push_back(0);
  cases.push_back({"trailing bytes", longer, "bytes past the end"});
  std::vector<uint8_t> flipped = good;
  // For the smallest size allowed, 65 bytes, this is index 32 + 13 = 45, past the header, so the
  // header's own checksum still holds.
  flipped[good.size() / 2 + 13] ^= 0x10;
  cases.push_back({"flipped payload bit", flipped, "checksum mismatch"});
  std::vector<uint8_t> header = good;
  // The checksum is deliberately left as it was. The newer-format case below renews it, since
  // otherwise the reader would report a damaged header and not the version.
  header[17] ^= 0x01;
  cases.push_back({"flipped header bit", header, "header is damaged"});
  std::vector<uint8_t> newer = good;
  // Byte 8 is the low byte of the format version. The number must stay above the versions the
  // reader accepts.
  newer[8] = 9;
  cases.push_back({"newer format", withHeaderChecksum(newer), "format version 9"});
  std::vector<uint8_t> foreign = good;
  // Byte 0 is covered by the header checksum, which is not renewed here. The expected message
  // therefore also shows that the magic is judged before the checksum.
  foreign[0] = 'X';
  cases.push_back({"foreign magic", foreign, "not a drawing file"});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string message;
    // Reads from memory. The name is only passed along, and no such file is written.
    auto read = hxfileReadDrawingBytes(c.bytes.data(), c.bytes.size(), "damaged.hxd", {}, nullptr, &message);
    EXPECT_FALSE(read);
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
  }
}

}  // namespace
