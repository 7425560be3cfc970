// Texts, attribute definitions and the attributes of block references from
// DXF, and the same drawing after a trip through the native file.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/db_attributes.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/memory.h"

namespace {

// One drawing for all the checks in expectTextKinds. The INSERT's flag 66 announces the ATTRIB
// records that follow it up to SEQEND. The block's tag is written "author" in lower case, the
// second attribute states no colour, and the last ATTDEF stands in model space outside any block.
const char kDrawing[] =
    "0\nSECTION\n2\nTABLES\n"
    "0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nTAGS\n70\n0\n62\n3\n6\nCONTINUOUS\n0\nENDTAB\n"
    "0\nTABLE\n2\nSTYLE\n70\n1\n0\nSTYLE\n2\nSTANDARD\n70\n4\n40\n0.0\n41\n1.0\n50\n0.0\n71\n0\n42\n2.5\n3\ntxt\n"
    "0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nTITLE\n70\n2\n10\n0.0\n20\n0.0\n30\n0.0\n3\nTITLE\n"
    "0\nLINE\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n11\n10.0\n21\n0.0\n31\n0.0\n"
    "0\nATTDEF\n8\n0\n10\n1.0\n20\n1.0\n30\n0.0\n40\n2.0\n1\nnone\n3\nDrawn by\n2\nauthor\n70\n8\n"
    "0\nENDBLK\n8\n0\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nTEXT\n8\n0\n10\n5.0\n20\n6.0\n30\n0.0\n40\n3.0\n1\nLabel %%d\n50\n90.0\n41\n0.8\n51\n15.0\n"
    "72\n1\n11\n7.0\n21\n6.0\n31\n0.0\n"
    "0\nINSERT\n8\n0\n66\n1\n2\nTITLE\n10\n20.0\n20\n0.0\n30\n0.0\n"
    "0\nATTRIB\n8\nTAGS\n62\n1\n10\n21.0\n20\n1.0\n30\n0.0\n40\n2.0\n1\nAnna\n2\nAUTHOR\n70\n0\n"
    "0\nATTRIB\n8\nTAGS\n10\n21.0\n20\n4.0\n30\n0.0\n40\n2.0\n1\nsecret\n2\nCODE\n70\n1\n"
    "0\nSEQEND\n8\n0\n"
    "0\nATTDEF\n8\n0\n10\n0.0\n20\n-5.0\n30\n0.0\n40\n1.0\n1\n\n2\nLOOSE\n70\n0\n"
    "0\nENDSEC\n0\nEOF\n";

// Returns ids instead of open entities, so the record can be closed before the caller opens
// anything. A record that cannot be opened gives an empty list, which callers catch by asserting
// the size.
std::vector<HxDbObjectId> entitiesOf(HxDbObjectId recordId) {
  std::vector<HxDbObjectId> ids;
  HxDbBlockTableRecord* record = nullptr;
  if (hxdbOpenObject(record, recordId, HxDb::kForRead) != Hoxa::eOk) return ids;
  HxDbBlockTableRecordIterator* it = nullptr;
  if (record->newIterator(it) == Hoxa::eOk) {
    for (; !it->done(); it->step()) {
      HxDbObjectId id;
      if (it->getEntityId(id) == Hoxa::eOk) ids.push_back(id);
    }
    delete it;
  }
  record->close();
  return ids;
}

// Copies the name so that the buffer handed out by the entity can be freed here; a null name
// becomes an empty string.
std::string layerOf(const HxDbEntity& entity) {
  char* name = entity.layer();
  std::string layer = name != nullptr ? name : "";
  hoxa_free(name);
  return layer;
}

// Checks what the drawing holds; the same before and after the native file.
void expectTextKinds(HxDbDatabase& database) {
  HxDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(database.getTextStyleTable(styles, HxDb::kForRead), Hoxa::eOk);
  HxDbTextStyleTableRecord* standard = nullptr;
  ASSERT_EQ(styles->getAt("STANDARD", standard, HxDb::kForRead), Hoxa::eOk);
  // The record was opened in its own right, so the table can be closed while the record is still
  // being read.
  styles->close();
  EXPECT_TRUE(standard->isVertical());
  standard->close();

  const std::vector<HxDbObjectId> model = entitiesOf(database.modelSpaceId());
  // The TEXT, the INSERT and the loose ATTDEF. The two attributes are not in this list, because
  // they belong to the block reference.
  ASSERT_EQ(model.size(), 3u);

  HxDbText* text = nullptr;
  ASSERT_EQ(hxdbOpenObject(text, model[0], HxDb::kForRead), Hoxa::eOk);
  EXPECT_STREQ(text->textString(), "Label %%d");
  // Centred on its alignment point: the file's own start (5, 6) gives way
  // to the one worked out. The style is vertical and the text turned a
  // quarter round, so its column runs along X: it starts half the column
  // before the point.
  EXPECT_LT(text->position().x, 7.0);
  EXPECT_DOUBLE_EQ(text->position().y, 6.0);
  EXPECT_DOUBLE_EQ(text->alignmentPoint().x, 7.0);
  EXPECT_DOUBLE_EQ(text->height(), 3.0);
  // Angles are in degrees in the file and in radians in the database: 90 becomes pi / 2, and the
  // oblique angle 15 becomes 15 pi / 180.
  EXPECT_NEAR(text->rotation(), M_PI / 2, 1e-12);
  EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
  EXPECT_NEAR(text->oblique(), 15.0 * M_PI / 180, 1e-12);
  EXPECT_EQ(text->horizontalMode(), 1);
  EXPECT_FALSE(text->textStyle().isNull());
  text->close();

  HxDbBlockReference* reference = nullptr;
  ASSERT_EQ(hxdbOpenObject(reference, model[1], HxDb::kForRead), Hoxa::eOk);
  // Only the two attributes count as sub-entities; the SEQEND record is reached through its own
  // id.
  EXPECT_EQ(reference->numSubEntities(), 2u);
  EXPECT_FALSE(reference->sequenceEndId().isNull());
  HxDbObjectIterator* attributes = reference->attributeIterator();
  std::vector<HxDbObjectId> attributeIds;
  // The ids are gathered first, so the reference and its iterator are finished with before the
  // attributes are opened one by one.
  for (; !attributes->done(); attributes->step()) attributeIds.push_back(attributes->objectId());
  delete attributes;
  const HxDbObjectId owner = reference->objectId();
  reference->close();
  ASSERT_EQ(attributeIds.size(), 2u);
  struct Expected {
    const char* tag;
    const char* value;
    bool invisible;
    std::uint16_t color;
  };
  // Colour 256 means "by layer", which is what CODE gets because its record has no group 62;
  // AUTHOR states colour 1. CODE is invisible through bit 1 of its group 70.
  const Expected expected[] = {{"AUTHOR", "Anna", false, 1}, {"CODE", "secret", true, 256}};
  for (std::size_t i = 0; i < 2; ++i) {
    HxDbAttribute* attribute = nullptr;
    ASSERT_EQ(hxdbOpenObject(attribute, attributeIds[i], HxDb::kForRead), Hoxa::eOk);
    EXPECT_STREQ(attribute->tag(), expected[i].tag);
    EXPECT_STREQ(attribute->textString(), expected[i].value);
    EXPECT_EQ(attribute->isInvisible(), expected[i].invisible);
    EXPECT_EQ(attribute->colorIndex(), expected[i].color);
    EXPECT_EQ(layerOf(*attribute), "TAGS");
    // An attribute's owner is the block reference, not model space, and this link has to survive
    // the native file too.
    EXPECT_EQ(attribute->ownerId(), owner);
    EXPECT_DOUBLE_EQ(attribute->position().y, i == 0 ? 1.0 : 4.0);
    attribute->close();
  }

  HxDbAttributeDefinition* loose = nullptr;
  // An attribute definition outside a block is kept as an entity of its own, even with an empty
  // default text.
  ASSERT_EQ(hxdbOpenObject(loose, model[2], HxDb::kForRead), Hoxa::eOk);
  EXPECT_STREQ(loose->tag(), "LOOSE");
  loose->close();

  // The block's definition, with its prompt and the preset flag.
  HxDbBlockTable* blocks = nullptr;
  ASSERT_EQ(database.getBlockTable(blocks, HxDb::kForRead), Hoxa::eOk);
  HxDbObjectId titleId;
  ASSERT_EQ(blocks->getAt("TITLE", titleId), Hoxa::eOk);
  blocks->close();
  const std::vector<HxDbObjectId> inBlock = entitiesOf(titleId);
  ASSERT_EQ(inBlock.size(), 2u);
  HxDbAttributeDefinition* definition = nullptr;
  // The block holds its LINE first and the definition second, so the order within the block is
  // checked as well.
  ASSERT_EQ(hxdbOpenObject(definition, inBlock[1], HxDb::kForRead), Hoxa::eOk);
  EXPECT_STREQ(definition->tag(), "AUTHOR");
  EXPECT_STREQ(definition->prompt(), "Drawn by");
  EXPECT_STREQ(definition->textString(), "none");
  // Group 70 is 8, the preset bit alone, so the constant bit 2 has to read as unset.
  EXPECT_TRUE(definition->isPreset());
  EXPECT_FALSE(definition->isConstant());
  definition->close();
}

TEST(TextKindsImport, TextsAttributesAndTheVerticalStandardStyleArrive) {
  HxDrawingReadReport report;
  std::string error;
  auto database = hxfileReadDrawingBytes(kDrawing, std::strlen(kDrawing), "inline", {}, &report, &error);
  ASSERT_TRUE(database) << error;
  expectTextKinds(*database);
  // The drawing has definitions both in a block and in model space, and neither may be reported as
  // skipped.
  for (const auto& [kind, places] : report.skippedEntities) EXPECT_NE(kind, "ATTDEF");

  const std::filesystem::path file = std::filesystem::temp_directory_path() / "hoxa_text_kinds_test.hxd";
  ASSERT_TRUE(hxfileSaveDrawing(database.get(), file.string().c_str(), &error)) << error;
  auto reopened = hxfileReadDrawing(file.string().c_str(), {}, nullptr, &error);
  // The file is removed before the result is asserted, so a failed read leaves nothing behind in
  // the temporary folder.
  std::filesystem::remove(file);
  ASSERT_TRUE(reopened) << error;
  expectTextKinds(*reopened);
}

TEST(TextKindsImport, TagsAreCheckedAndKeptInUpperCase) {
  // A free-standing attribute, never added to a database: the checks on tags and flags need none.
  HxDbAttribute attribute;
  EXPECT_EQ(attribute.setTag("part no"), Hoxa::eInvalidInput);
  EXPECT_EQ(attribute.setTag(""), Hoxa::eInvalidInput);
  EXPECT_EQ(attribute.setTag(nullptr), Hoxa::eInvalidInput);
  EXPECT_EQ(attribute.setTag("part_no"), Hoxa::eOk);
  EXPECT_STREQ(attribute.tag(), "PART_NO");
  // The flags for invisible, constant, verify and preset take the bits 1, 2, 4 and 8, so 16 lies
  // outside them and the whole value is refused.
  EXPECT_EQ(attribute.setAttributeFlags(16), Hoxa::eInvalidInput);
  EXPECT_EQ(attribute.setConstant(true), Hoxa::eOk);
  EXPECT_EQ(attribute.setInvisible(true), Hoxa::eOk);
  // Each setter changes its own bit and leaves the other in place, so both are set at the end.
  EXPECT_EQ(attribute.attributeFlags(), HxDbAttributeFlags::kConstant | HxDbAttributeFlags::kInvisible);
}

TEST(TextKindsImport, MultilineLayoutAndJustificationWithoutAnAlignmentPoint) {
  // The second text has attachment 12, outside 1 to 9, and spacing factor 9.0, above the limit of
  // 4. The third is right-justified by its group 72 but has no group 11. The fourth has a normal
  // of -Z and no direction.
  const char drawing[] =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nMTEXT\n8\n0\n10\n4.0\n20\n5.0\n30\n0.0\n40\n1.0\n41\n12.0\n71\n5\n44\n1.5\n73\n2\n1\nA\\PB\n"
      "0\nMTEXT\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n71\n12\n44\n9.0\n1\nkept\n"
      "0\nTEXT\n8\n0\n10\n3.0\n20\n2.0\n30\n0.0\n40\n1.0\n1\nC\n72\n2\n"
      "0\nMTEXT\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n210\n0.0\n220\n0.0\n230\n-1.0\n1\nunder\n"
      "0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto database = hxfileReadDrawingBytes(drawing, std::strlen(drawing), "inline", {}, nullptr, &error);
  ASSERT_TRUE(database) << error;
  // Run on the imported database and again on the reread one. A fatal assertion inside leaves only
  // the lambda, so the test goes on to the save after a failure.
  const auto check = [](HxDbDatabase& db) {
    const std::vector<HxDbObjectId> model = entitiesOf(db.modelSpaceId());
    ASSERT_EQ(model.size(), 4u);
    HxDbMText* mtext = nullptr;
    ASSERT_EQ(hxdbOpenObject(mtext, model[0], HxDb::kForRead), Hoxa::eOk);
    EXPECT_EQ(mtext->attachment(), 5);
    EXPECT_EQ(mtext->lineSpacingFactor(), 1.5);
    EXPECT_EQ(mtext->lineSpacingStyle(), 2);
    EXPECT_EQ(mtext->width(), 12.0);
    mtext->close();
    // Out-of-range values keep the defaults, and the text.
    ASSERT_EQ(hxdbOpenObject(mtext, model[1], HxDb::kForRead), Hoxa::eOk);
    EXPECT_EQ(mtext->attachment(), 1);
    EXPECT_EQ(mtext->lineSpacingFactor(), 1.0);
    EXPECT_STREQ(mtext->contents(), "kept");
    mtext->close();
    // A right-justified text without group 11 ends at its position.
    HxDbText* text = nullptr;
    ASSERT_EQ(hxdbOpenObject(text, model[2], HxDb::kForRead), Hoxa::eOk);
    EXPECT_EQ(text->alignmentPoint().x, 3.0);
    EXPECT_EQ(text->alignmentPoint().y, 2.0);
    HxDbExtents extents;
    ASSERT_EQ(text->getGeomExtents(extents), Hoxa::eOk);
    // Compared with a tolerance because the right edge is worked out from the measured text, while
    // the alignment point above is exact.
    EXPECT_NEAR(extents.maxPoint().x, 3.0, 1e-9);
    text->close();
    // Seen from below without a direction, a multiline text still runs along
    // the world's X axis: it hangs upside down rather than running backwards.
    ASSERT_EQ(hxdbOpenObject(mtext, model[3], HxDb::kForRead), Hoxa::eOk);
    // The arbitrary-axis rule would give X = (-1, 0, 0) for the normal -Z, so a direction of +1
    // shows that it was not used here.
    EXPECT_EQ(mtext->direction().x, 1.0);
    EXPECT_EQ(mtext->normal().z, -1.0);
    mtext->close();
  };
  check(*database);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "hoxa_mtext_layout_test.hxd";
  ASSERT_TRUE(hxfileSaveDrawing(database.get(), file.string().c_str(), &error)) << error;
  auto reopened = hxfileReadDrawing(file.string().c_str(), {}, nullptr, &error);
  std::filesystem::remove(file);
  ASSERT_TRUE(reopened) << error;
  check(*reopened);
}

TEST(TextKindsImport, MultilineFlowBackgroundAndColumnsSurviveTheNativeFile) {
  // The first text: top to bottom, filled in a true colour, in dynamic
  // columns of their own heights (its embedded object repeats its insertion
  // and direction, which are not to be taken as its own). The second: values
  // out of range.
  const char drawing[] =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nMTEXT\n8\n0\n10\n4.0\n20\n5.0\n30\n0.0\n40\n1.0\n41\n10.0\n46\n12.0\n72\n3\n1\nflowing\n"
      "90\n1\n63\n1\n421\n16744448\n45\n2.0\n"
      "101\nEmbedded Object\n70\n1\n10\n1.0\n20\n0.0\n30\n0.0\n11\n99.0\n21\n99.0\n31\n0.0\n40\n10.0\n41\n12.0\n"
      "42\n25.0\n43\n12.0\n71\n2\n72\n3\n44\n10.0\n45\n5.0\n73\n0\n74\n0\n46\n5.0\n46\n7.0\n46\n0.0\n"
      "0\nMTEXT\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n72\n4\n1\nbad\n90\n2\n45\n9.0\n"
      "101\nEmbedded Object\n71\n1\n72\n500\n44\n-3.0\n"
      "0\nENDSEC\n0\nEOF\n";
  std::string error;
  auto database = hxfileReadDrawingBytes(drawing, std::strlen(drawing), "inline", {}, nullptr, &error);
  ASSERT_TRUE(database) << error;
  const auto check = [](HxDbDatabase& db) {
    const std::vector<HxDbObjectId> model = entitiesOf(db.modelSpaceId());
    ASSERT_EQ(model.size(), 2u);
    HxDbMText* mtext = nullptr;
    ASSERT_EQ(hxdbOpenObject(mtext, model[0], HxDb::kForRead), Hoxa::eOk);
    // The embedded object has 1.0 in group 10 and 99.0 in group 11. If these replaced the text's
    // own values, the location would no longer be 4.0.
    EXPECT_EQ(mtext->location().x, 4.0);
    EXPECT_EQ(mtext->direction().x, 1.0);
    EXPECT_EQ(mtext->flowDirection(), HxDbMText::kTopToBottom);
    EXPECT_EQ(mtext->backgroundFlags(), HxDbMText::kBackgroundColour);
    EXPECT_EQ(mtext->backgroundColor().colorIndex(), 1);
    // The true colour 16744448 is 255 x 65536 + 128 x 256, or 0xFF8000. It is kept beside the
    // colour index 1, not in place of it.
    EXPECT_EQ(mtext->backgroundColor().trueColor(), 0xFF8000u);
    EXPECT_EQ(mtext->backgroundScale(), 2.0);
    // The expected columns are built field by field and compared as a whole. The three heights
    // match the count of 3, and the last one, 0.0, is kept rather than dropped.
    HxDbMTextColumns columns;
    columns.type = HxDbMTextColumns::kDynamic;
    columns.count = 3;
    columns.width = 10.0;
    columns.gutter = 5.0;
    columns.autoHeight = false;
    columns.height = 12.0;
    columns.heights = {5.0, 7.0, 0.0};
    EXPECT_TRUE(mtext->columns() == columns);
    mtext->close();
    ASSERT_EQ(hxdbOpenObject(mtext, model[1], HxDb::kForRead), Hoxa::eOk);
    EXPECT_STREQ(mtext->contents(), "bad");
    // Flow direction 4 and background scale 9.0 fall back to left to right and 1.5, while the
    // valid background flag 2 is kept. The columns, 500 of them with width -3.0, are dropped
    // altogether, and the text itself still arrives.
    EXPECT_EQ(mtext->flowDirection(), HxDbMText::kLeftToRight);
    EXPECT_EQ(mtext->backgroundFlags(), HxDbMText::kBackgroundWindow);
    EXPECT_EQ(mtext->backgroundScale(), 1.5);
    EXPECT_EQ(mtext->columns().type, HxDbMTextColumns::kNone);
    mtext->close();
  };
  check(*database);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "hoxa_mtext_columns_test.hxd";
  ASSERT_TRUE(hxfileSaveDrawing(database.get(), file.string().c_str(), &error)) << error;
  auto reopened = hxfileReadDrawing(file.string().c_str(), {}, nullptr, &error);
  std::filesystem::remove(file);
  ASSERT_TRUE(reopened) << error;
  check(*reopened);
}

}  // namespace
