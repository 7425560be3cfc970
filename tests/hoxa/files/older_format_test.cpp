// Drawings saved by earlier hosts still read: block references of the first
// format, whose records had no attribute list, come back whole, get their
// sequence ends without taking a handle of the file, and are saved in the
// current format; multiline texts of every earlier version read, with their
// layout where the file has it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "files_test_support.h"
#include "hoxa/db_attributes.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_texts.h"
#include "hoxa/host/drawing_files.h"
#include "support/test_paths.h"

namespace {

// Stored fixtures are needed because a save gives the current format, so these tests cannot
// produce the old record layouts themselves.
const std::string kFirstFormatReferences = zxtest::dataDir() + "/fixtures/hxd/references_v1.hxd";
const std::string kFirstFormatKinds = zxtest::dataDir() + "/fixtures/hxd/many_kinds_v1.hxd";
const std::string kSecondFormatKinds = zxtest::dataDir() + "/fixtures/hxd/many_kinds_v2.hxd";
const std::string kSecondFormatTexts = zxtest::dataDir() + "/fixtures/hxd/texts_v2.hxd";

// Returns the ids in the order of the block's iterator, which the tests use to pick entities by
// position. The space is closed again before returning, so callers are free to open its entities
// for writing.
std::vector<HxDbObjectId> modelSpaceIds(HxDbDatabase& database) {
  std::vector<HxDbObjectId> ids;
  HxDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(hxdbOpenObject(space, database.modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  // EXPECT_EQ reports a failure but carries on, so the null pointer has to be stopped here.
  if (space == nullptr) return ids;
  HxDbBlockTableRecordIterator* iterator = nullptr;
  space->newIterator(iterator);
  for (; !iterator->done(); iterator->step()) {
    HxDbObjectId id;
    iterator->getEntityId(id);
    ids.push_back(id);
  }
  // The caller owns the iterator, and it is deleted while the space it walks is still open.
  delete iterator;
  space->close();
  return ids;
}

// The bytes with another format version, the header's checksum made anew.
std::vector<uint8_t> withVersion(std::vector<uint8_t> bytes, uint8_t version) {
  // The version takes bytes 8 and 9, low byte first. Only this label changes: the records keep the
  // layout they were saved with, which is how a version 2 file with newer records is made. The
  // input must hold at least the 32-byte header.
  bytes[8] = version;
  bytes[9] = 0;
  // CRC-32 over bytes 0 to 27, stored low byte first in bytes 28 to 31. Without it the reader
  // would refuse the file for a damaged header before looking at its records.
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < 28; ++i) {
    c ^= bytes[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  for (int i = 0; i < 4; ++i) bytes[28 + i] = static_cast<uint8_t>(c >> (8 * i));
  return bytes;
}

// The attachments of the model space's multiline texts.
std::vector<int> mtextAttachments(HxDbDatabase& database) {
  std::vector<int> attachments;
  for (HxDbObjectId id : modelSpaceIds(database)) {
    HxDbMText* text = nullptr;
    // Opening through a typed pointer fails for an entity of another class, so the loop filters
    // the multiline texts this way and passes over the rest.
    if (hxdbOpenObject(text, id, HxDb::kForRead) != Hoxa::eOk) continue;
    attachments.push_back(text->attachment());
    text->close();
  }
  return attachments;
}

// Values copied out of a reference so that it can be closed before the checks. A plain reference
// keeps the defaults of one column, one row and no spacing.
struct ReferenceSeen {
  HxGePoint3d position;
  HxGeVector3d scale;
  double rotation = 0.0;
  int color = 0;
  int columns = 1;
  int rows = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;
};

TEST(OlderNativeFormatTest, ReferencesOfTheFirstFormatReadWholeAndSaveInTheCurrentOne) {
  std::string error;
  HxDrawingReadReport report;
  auto drawing = hxfileReadDrawing(kFirstFormatReferences.c_str(), {}, &report, &error);
  ASSERT_TRUE(drawing) << error;
  EXPECT_TRUE(report.warnings.empty());
  const std::vector<uint8_t> original = fileBytes(kFirstFormatReferences);
  ASSERT_GT(original.size(), 8u);
  // Makes sure the fixture itself is still in format 1. If someone saved it again in a newer
  // format, the rest of the test would prove nothing about old files.
  EXPECT_EQ(original[8], 1);

  std::vector<ReferenceSeen> seen;
  std::set<HxDbHandle> sequenceEnds;
  for (HxDbObjectId id : modelSpaceIds(*drawing)) {
    HxDbBlockReference* reference = nullptr;
    if (hxdbOpenObject(reference, id, HxDb::kForRead) != Hoxa::eOk) continue;
    ReferenceSeen item{reference->position(), reference->scaleFactors(), reference->rotation(),
                       static_cast<int>(reference->colorIndex())};
    // Gives null for a plain reference, so only an array replaces the defaults.
    if (auto* array = HxDbMInsertBlock::cast(reference)) {
      item.columns = array->columns();
      item.rows = array->rows();
      item.columnSpacing = array->columnSpacing();
      item.rowSpacing = array->rowSpacing();
    }
    seen.push_back(item);
    // The first format had no attributes, so none may appear, yet the sequence end opened next
    // must exist and name this reference as its owner.
    EXPECT_EQ(reference->numSubEntities(), 0u);
    HxDbSequenceEnd* end = nullptr;
    ASSERT_EQ(reference->openSequenceEnd(end, HxDb::kForRead), Hoxa::eOk);
    EXPECT_EQ(end->ownerId(), id);
    sequenceEnds.insert(end->objectId().handle());
    end->close();
    reference->close();
  }
  ASSERT_EQ(seen.size(), 3u);
  // A set drops duplicates, so three handles for three references means that no two sequence ends
  // share one.
  EXPECT_EQ(sequenceEnds.size(), 3u);
  // A file from before linetypes gets the standard ones.
  EXPECT_FALSE(drawing->byLayerLinetype().isNull());
  EXPECT_FALSE(drawing->continuousLinetype().isNull());

  // 30 degrees in radians, about 0.5236. The rotation is compared with a tolerance because this
  // product is rounded.
  const double turned = 30.0 * std::numbers::pi / 180.0;
  EXPECT_EQ(seen[0].color, 1);
  EXPECT_DOUBLE_EQ(seen[0].position.x, 1.0);
  EXPECT_DOUBLE_EQ(seen[0].scale.x, 1.0);
  EXPECT_EQ(seen[1].color, 3);
  EXPECT_DOUBLE_EQ(seen[1].position.x, 4.0);
  EXPECT_DOUBLE_EQ(seen[1].scale.y, 2.0);
  EXPECT_NEAR(seen[1].rotation, turned, 1e-12);
  EXPECT_EQ(seen[2].color, 5);
  EXPECT_DOUBLE_EQ(seen[2].position.y, 5.0);
  EXPECT_EQ(seen[2].columns, 3);
  EXPECT_EQ(seen[2].rows, 2);
  EXPECT_DOUBLE_EQ(seen[2].columnSpacing, 2.5);
  EXPECT_DOUBLE_EQ(seen[2].rowSpacing, 1.5);

  // An attribute added now is kept by the next save.
  {
    // The second reference is used, the turned one of color 3. Its attribute gives the next save a
    // list to write that the old format had no place for.
    HxDbBlockReference* reference = nullptr;
    ASSERT_EQ(hxdbOpenObject(reference, modelSpaceIds(*drawing)[1], HxDb::kForWrite), Hoxa::eOk);
    auto* attribute = new HxDbAttribute();
    attribute->setTag("NAME");
    attribute->setTextString("north");
    EXPECT_EQ(reference->appendAttribute(attribute), Hoxa::eOk);
    reference->close();
  }

  TempFolder folder;
  const std::string path = folder.path("again.hxd");
  ASSERT_TRUE(hxfileSaveDrawing(drawing.get(), path.c_str(), &error)) << error;
  // The save takes the current format whatever format the drawing was read from.
  EXPECT_EQ(fileBytes(path)[8], HxDbDwgFiler::kFormatCurrent);
  auto reopened = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(reopened) << error;
  // Taken after the attribute was added, so the map must also match for the attribute and for the
  // references that were completed on reading.
  EXPECT_EQ(objectRecords(*reopened), objectRecords(*drawing));
  HxDbBlockReference* named = nullptr;
  ASSERT_EQ(hxdbOpenObject(named, modelSpaceIds(*reopened)[1], HxDb::kForRead), Hoxa::eOk);
  EXPECT_EQ(named->numSubEntities(), 1u);
  named->close();
}

// Multiline texts gained their layout in the records of version 3; files of
// version 2 were written with and without it.
TEST(OlderNativeFormatTest, MultilineTextsOfEveryEarlierVersionRead) {
  const std::vector<uint8_t> first = fileBytes(kFirstFormatKinds);
  const std::vector<uint8_t> second = fileBytes(kSecondFormatKinds);
  ASSERT_GT(first.size(), 32u);
  ASSERT_EQ(first[8], 1);
  ASSERT_GT(second.size(), 32u);
  ASSERT_EQ(second[8], 2);

  auto drawing = std::make_unique<HxDbDatabase>();
  auto* text = new HxDbMText();
  text->setContents("north gate");
  // Differs on purpose from 1, which is what a text without a stored layout reads as. The
  // attachment alone then tells whether the layout was read.
  text->setAttachment(5);
  HxDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(hxdbOpenObject(space, drawing->modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
  HxDbObjectId id;
  ASSERT_EQ(space->appendHxDbEntity(id, text), Hoxa::eOk);
  text->close();
  space->close();
  TempFolder folder;
  const std::string path = folder.path("layout.hxd");
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(drawing.get(), path.c_str(), &error)) << error;
  const std::vector<uint8_t> current = fileBytes(path);
  // Confirms the starting point for the relabelled case below.
  EXPECT_EQ(current[8], HxDbDwgFiler::kFormatCurrent);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::vector<int> attachments;
  };
  // Both version 2 cases have the same number in the header but different record layouts, and must
  // give 1 and 5. The version alone therefore cannot tell the reader whether a layout follows. The
  // last case is the saved file unchanged.
  const Case cases[] = {
      {"version 1", first, {1}},
      {"version 2 without the layout", second, {1}},
      {"version 2 with the layout", withVersion(current, 2), {5}},
      {"version 3", current, {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = hxfileReadDrawingBytes(c.bytes.data(), c.bytes.size(), "older.hxd", {}, nullptr, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(mtextAttachments(*read), c.attachments);
  }
}

// What the texts of the drawing hold: the text's generation flags, then per
// attribute of the reference its tag, whether it is invisible, and its
// generation flags.
std::string textFields(HxDbDatabase& database) {
  std::string seen;
  for (HxDbObjectId id : modelSpaceIds(database)) {
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) != Hoxa::eOk) continue;
    if (const auto* text = HxDbText::cast(entity)) seen += "text " + std::to_string(text->generationFlags()) + ";";
    if (const auto* reference = HxDbBlockReference::cast(entity)) {
      // The iterator belongs to the caller and is deleted before the reference is closed.
      HxDbObjectIterator* it = reference->attributeIterator();
      for (; !it->done(); it->step()) {
        HxDbAttribute* attribute = nullptr;
        if (hxdbOpenObject(attribute, it->objectId(), HxDb::kForRead) != Hoxa::eOk) continue;
        seen += std::string(attribute->tag()) + (attribute->isInvisible() ? " invisible " : " shown ") +
                std::to_string(attribute->generationFlags()) + ";";
        attribute->close();
      }
      delete it;
    }
    entity->close();
  }
  return seen;
}

// Texts and attributes gained their generation flags in the records of
// version 3, before an attribute's own flags; files of version 2 were
// written with and without them.
TEST(OlderNativeFormatTest, TextsAndAttributesOfVersionTwoReadWithOrWithoutTheirGenerationFlags) {
  std::string error;
  auto older = hxfileReadDrawing(kSecondFormatTexts.c_str(), {}, nullptr, &error);
  ASSERT_TRUE(older) << error;
  // Missing generation flags read as 0. The visibility is checked with them because an attribute's
  // own flags come after them in the record: a reader that wrongly expected generation flags here
  // would take the wrong value for the visibility.
  EXPECT_EQ(textFields(*older), "NAME shown 0;CODE invisible 0;text 0;");

  // Mirrored now, then saved and called version 2: the flags are read back.
  for (HxDbObjectId id : modelSpaceIds(*older)) {
    HxDbEntity* entity = nullptr;
    ASSERT_EQ(hxdbOpenHxDbEntity(entity, id, HxDb::kForWrite), Hoxa::eOk);
    // Texts get one flag and attributes another, seen below as 2 and 4, so a mix-up between the
    // two kinds would show.
    if (auto* text = HxDbText::cast(entity)) text->setGenerationFlags(HxDbText::kBackward);
    if (auto* reference = HxDbBlockReference::cast(entity)) {
      HxDbObjectIterator* it = reference->attributeIterator();
      for (; !it->done(); it->step()) {
        HxDbAttribute* attribute = nullptr;
        ASSERT_EQ(hxdbOpenObject(attribute, it->objectId(), HxDb::kForWrite), Hoxa::eOk);
        // Set through the attribute's own id while its reference is open for writing. The
        // attributes are not entities of model space, so the outer loop does not reach them.
        attribute->setGenerationFlags(HxDbText::kUpsideDown);
        attribute->close();
      }
      delete it;
    }
    entity->close();
  }
  TempFolder folder;
  const std::string path = folder.path("mirrored.hxd");
  ASSERT_TRUE(hxfileSaveDrawing(older.get(), path.c_str(), &error)) << error;
  // Newer records under the old version number, the second kind of version 2 file.
  const std::vector<uint8_t> asSecond = withVersion(fileBytes(path), 2);
  auto mirrored = hxfileReadDrawingBytes(asSecond.data(), asSecond.size(), "mirrored.hxd", {}, nullptr, &error);
  ASSERT_TRUE(mirrored) << error;
  // The visibility must be the same as before the flags were added, which shows that both fields
  // were read from their own places.
  EXPECT_EQ(textFields(*mirrored), "NAME shown 4;CODE invisible 4;text 2;");
}

TEST(OlderNativeFormatTest, JustifiedTextsOfVersionFourStartWhereTheirAnchorSays) {
  // Saved with the DXF file's group 10 as their position (the alignment
  // point, or the origin for the sixth); "AB" at height 2.1 is 3.9 long.
  std::string error;
  auto older = hxfileReadDrawing((zxtest::dataDir() + "/fixtures/hxd/justified_texts_v4.hxd").c_str(), {}, nullptr,
                                 &error);
  ASSERT_TRUE(older) << error;
  // The anchors are at x = 10 and the text is 3.9 long. A right-justified text starts at 10 - 3.9
  // = 6.1, a centered one at 10 - 1.95 = 8.05, and 10 means that it starts at the anchor.
  const HxGePoint3d starts[] = {
      {8.05, 0, 0}, {6.1, 10, 0}, {8.05, 18.95, 0}, {10, 27.9, 0}, {6.1, 40.7, 0}, {8.05, 50, 0}, {10, 60, 0},
  };
  const std::vector<HxDbObjectId> ids = modelSpaceIds(*older);
  // Stops the test on a different count, since the loop uses one index for both lists. The table
  // must be in model-space order.
  ASSERT_EQ(ids.size(), std::size(starts));
  for (std::size_t k = 0; k < ids.size(); ++k) {
    SCOPED_TRACE(k);
    HxDbText* text = nullptr;
    ASSERT_EQ(hxdbOpenObject(text, ids[k], HxDb::kForRead), Hoxa::eOk);
    EXPECT_NEAR(text->position().x, starts[k].x, 1e-9);
    EXPECT_NEAR(text->position().y, starts[k].y, 1e-9);
    // The alignment point must stay as stored: only the start position is worked out again.
    EXPECT_NEAR(text->alignmentPoint().x, 10, 1e-12);
    text->close();
  }
}

}  // namespace
