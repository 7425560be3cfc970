// Block references and dimensions drawn through shared block definitions.
#include <gmock/gmock.h>

#include <cmath>
#include <typeinfo>

#include "hoxa/db_attributes.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_dimension.h"
#include "model_fixture.h"
#include "zentrix/tess/geometry_record.h"
#include "zentrix/model/block_displays.h"

namespace zentrix::testing {
namespace {

using ::testing::IsEmpty;
using ::testing::SizeIs;

// Builds blocks, references, arrays and dimensions in a drawing, shows them through the display
// scene and checks what the recording GL receives. A test fills a block table record, adds an
// entity that refers to it, passes that entity's id to addEntityById, then calls draw and reads
// drawnPrimitives. The scene keeps one shared definition per block, which references draw under
// their own placement. After drawing, the matrix depth must be back at 1. The two helpers before
// the fixture map a point through a column-major matrix, with the translation in elements 12 to
// 14, and compare points.
HxGePoint3d applied(const std::array<double, 16>& gl, const HxGePoint3d& p) {
  return {gl[0] * p.x + gl[4] * p.y + gl[8] * p.z + gl[12], gl[1] * p.x + gl[5] * p.y + gl[9] * p.z + gl[13],
          gl[2] * p.x + gl[6] * p.y + gl[10] * p.z + gl[14]};
}

// The tolerance is absolute and applies to each axis; a mismatch is reported under the given text
// and the test goes on.
void expectNear(const HxGePoint3d& a, const HxGePoint3d& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

// The helpers keep two sides apart: addBlock and addReference write to the drawing, while cache
// and cachedDefinitions look at what the scene has built from it.
class BlockDisplays : public ModelTest {
 protected:
  // A new block table record with the given base point.
  HxDbObjectId addBlock(const char* name, const HxGePoint3d& base = {0, 0, 0}) {
    HxDbBlockTable* table = nullptr;
    EXPECT_EQ(drawing().getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
    auto* record = new HxDbBlockTableRecord();
    record->setName(name);
    record->setOrigin(base);
    HxDbObjectId id;
    EXPECT_EQ(table->add(id, record), Hoxa::eOk);
    // Closed and not deleted, because after a successful add the record belongs to the drawing.
    record->close();
    table->close();
    return id;
  }

  // Passing a block's id as the space puts the reference inside that block, which is how the
  // nested cases are built.
  HxDbObjectId addReference(HxDbObjectId block, const HxGePoint3d& at, HxDbObjectId space = HxDbObjectId::kNull) {
    return add(new HxDbBlockReference(at, block), space);
  }

  static DisplayEntityList& cache() { return displayScene().blockDefinitions(); }
  static int cachedDefinitions() {
    int count = 0;
    cache().forEach([&](DisplayEntity&) { ++count; });
    return count;
  }
};

TEST_F(BlockDisplays, ThePlacementMapsTheBasePointToTheInsertionPoint) {
  // The cases run from plain to combined. A negative X scale mirrors, and the extruded normal
  // {0.6, 0, 0.8} has unit length, since 0.36 + 0.64 = 1.
  struct Case {
    const char* what;
    HxGePoint3d base;
    HxGeVector3d scale;
    double rotation;
    HxGeVector3d normal;
  } cases[] = {
      {"base point at the origin", {0, 0, 0}, {1, 1, 1}, 0, {0, 0, 1}},
      {"base point elsewhere", {2, 3, 0}, {1, 1, 1}, 0, {0, 0, 1}},
      {"scaled", {2, 3, 0}, {2, 3, 4}, 0, {0, 0, 1}},
      {"rotated", {2, 3, 0}, {1, 1, 1}, 0.7, {0, 0, 1}},
      {"mirrored", {2, 3, 1}, {-1, 1, 1}, 0.3, {0, 0, 1}},
      {"extruded", {2, 3, 1}, {1, 2, 1}, 0.3, {0.6, 0, 0.8}},
  };
  for (const Case& c : cases) {
    HxDbBlockReference reference;
    ASSERT_EQ(reference.setPosition({10, 20, 5}), Hoxa::eOk);
    ASSERT_EQ(reference.setScaleFactors(c.scale), Hoxa::eOk);
    ASSERT_EQ(reference.setRotation(c.rotation), Hoxa::eOk);
    ASSERT_EQ(reference.setNormal(c.normal), Hoxa::eOk);
    // The block's entities keep their coordinates in the block, so the placement has to take off
    // the base point before it applies the reference's transform. Without that, a base of (2, 3,
    // 0) would shift the unscaled picture by the same amount.
    const std::array<double, 16> placement = blockPlacement(reference.blockTransform(), c.base);
    expectNear(applied(placement, c.base), {10, 20, 5}, c.what);
    // Any other point of the block lands where the reference's own
    // transform puts it relative to the base point.
    const HxGePoint3d q(c.base.x + 1, c.base.y - 2, c.base.z + 0.5);
    // In the scaled case the offset (1, -2, 0.5) grows to (2, -6, 2), so the point must land at
    // (12, 14, 7).
    HxGePoint3d expected(1, -2, 0.5);
    expected.transformBy(reference.blockTransform());
    expectNear(applied(placement, q), expected, c.what);
  }
}

TEST_F(BlockDisplays, ABlockIsTessellatedOnceForAllItsReferencesAndDrawnThroughEach) {
  const HxDbObjectId block = addBlock("POST", {1, 1, 0});
  // Only the difference from this count matters, so records made earlier do not disturb the test.
  const std::uint32_t recordsBefore = geometryRecordsMade();
  add(new HxDbLine({1, 1, 0}, {1, 1, 3}), block);
  add(new HxDbCircle({1, 1, 0}, {0, 0, 1}, 0.5), block);
  DisplayEntity* first = displayScene().addEntityById(addReference(block, {10, 0, 0}), true);
  DisplayEntity* second = displayScene().addEntityById(addReference(block, {20, 0, 0}), true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(typeid(*first), typeid(BlockReferenceDisplay));
  EXPECT_EQ(cachedDefinitions(), 1);
  // Two children and two references give 4; tessellating the block again for the second reference
  // would give 6.
  EXPECT_EQ(geometryRecordsMade() - recordsBefore, 4U) << "the line and the circle once, and each reference's empty list";

  // The cache holds exactly one definition here, so its head is the one for POST.
  auto* definition = static_cast<BlockDefinitionDisplay*>(cache().head());
  std::vector<GLenum> childKinds;
  int children = 0;
  definition->children().forEach([&](DisplayEntity& child) {
    ++children;
    for (const auto& primitive : primitivesOf(child, kWireframe)) childKinds.push_back(primitive.mode);
  });
  ASSERT_EQ(children, 2);

  first->draw();
  second->draw();
  // The children's primitives must come twice in the same order: if they are a and b, the
  // recording has to read a, b, a, b.
  std::vector<GLenum> expected = childKinds;
  expected.insert(expected.end(), childKinds.begin(), childKinds.end());
  std::vector<GLenum> drawn;
  for (const auto& primitive : drawnPrimitives()) drawn.push_back(primitive.mode);
  EXPECT_EQ(drawn, expected) << "the children's lists, through each reference";
  EXPECT_EQ(recordinggl::modelViewDepth(), 1) << "every push has its pop";
  EXPECT_THAT(recordinggl::misuse(), IsEmpty());
}

TEST_F(BlockDisplays, AnArrayDrawsItsOneDefinitionOncePerCopyEachMovedByItsOffset) {
  const HxDbObjectId block = addBlock("CELL", {1, 1, 0});
  add(new HxDbLine({1, 1, 0}, {3, 1, 0}), block);
  auto* array = new HxDbMInsertBlock();
  ASSERT_EQ(array->setBlockTableRecord(block), Hoxa::eOk);
  ASSERT_EQ(array->setPosition({10, 20, 0}), Hoxa::eOk);
  ASSERT_EQ(array->setRotation(M_PI / 2), Hoxa::eOk);
  // Three columns 5 apart and two rows 4 apart. The quarter turn takes the column offset (5, 0, 0)
  // to (0, 5, 0) and the row offset (0, 4, 0) to (-4, 0, 0).
  ASSERT_EQ(array->setArray(3, 2, 5.0, 4.0), Hoxa::eOk);
  const HxDbObjectId arrayId = add(array);
  // The line is already in the block but not yet tessellated; that happens when the scene takes
  // the array, so it falls within the difference.
  const std::uint32_t recordsBefore = geometryRecordsMade();
  auto* shown = static_cast<BlockReferenceDisplay*>(displayScene().addEntityById(arrayId, true));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(geometryRecordsMade() - recordsBefore, 2U) << "the block's line once, and the array's empty list";
  EXPECT_EQ(shown->columns(), 3);
  EXPECT_EQ(shown->rows(), 2);
  // Columns run along the turned X axis, rows along the turned Y axis.
  expectNear(HxGePoint3d() + shown->columnStep(), {0, 5, 0}, "column step");
  expectNear(HxGePoint3d() + shown->rowStep(), {-4, 0, 0}, "row step");
  // The other copies are counted from here in whole steps: column 2 of row 1 belongs at (10, 20,
  // 0) + (0, 10, 0) + (-4, 0, 0) = (6, 30, 0).
  expectNear(applied(shown->placement(), {1, 1, 0}), {10, 20, 0}, "the first copy at the position");

  shown->draw();
  EXPECT_THAT(drawnPrimitives(), SizeIs(6)) << "the line's list drawn once per copy";
  EXPECT_EQ(recordinggl::modelViewDepth(), 1) << "every push has its pop";
  EXPECT_THAT(recordinggl::misuse(), IsEmpty());
}

TEST_F(BlockDisplays, AnArrayShowsItsAttributesOnEveryCopy) {
  const HxDbObjectId block = addBlock("CELL");
  add(new HxDbLine({0, 0, 0}, {2, 0, 0}), block);
  auto* array = new HxDbMInsertBlock();
  ASSERT_EQ(array->setBlockTableRecord(block), Hoxa::eOk);
  ASSERT_EQ(array->setArray(3, 2, 5.0, 4.0), Hoxa::eOk);
  const HxDbObjectId arrayId = add(array);
  // The attribute is appended to an array that is already in the drawing, so the array is opened
  // again by its id.
  HxDbMInsertBlock* opened = nullptr;
  ASSERT_EQ(hxdbOpenObject(opened, arrayId, HxDb::kForWrite), Hoxa::eOk);
  auto* value = new HxDbAttribute();
  value->setTag("N");
  value->setTextString("N");
  value->setPosition({0, 1, 0});
  ASSERT_EQ(opened->appendAttribute(value), Hoxa::eOk);
  value->close();
  opened->close();

  auto* shown = static_cast<BlockReferenceDisplay*>(displayScene().addEntityById(arrayId, true));
  ASSERT_NE(shown, nullptr);
  // Both sums come from the display entities themselves, so the test does not depend on how many
  // primitives a letter takes.
  std::size_t line = 0;
  auto* definition = static_cast<BlockDefinitionDisplay*>(cache().find(block));
  ASSERT_NE(definition, nullptr);
  definition->children().forEach([&](DisplayEntity& child) { line += primitivesOf(child, kWireframe).size(); });
  std::size_t text = 0;
  shown->attributes().forEach([&](DisplayEntity& attribute) { text += primitivesOf(attribute, kWireframe).size(); });
  // Without any text the total below would still agree, and would say nothing about attributes.
  ASSERT_GT(text, 0U);
  shown->draw();
  // Three columns by two rows make the factor 6: one primitive for the line and, say, three for
  // the text would give 24.
  EXPECT_EQ(drawnPrimitives().size(), 6 * (line + text)) << "the block and the attribute once per copy";
  EXPECT_EQ(recordinggl::modelViewDepth(), 1) << "every push has its pop";
  EXPECT_THAT(recordinggl::misuse(), IsEmpty());
}

TEST_F(BlockDisplays, NestedReferencesGoToTheSecondListAndShareTheirDefinitionToo) {
  const HxDbObjectId leaf = addBlock("LEAF");
  add(new HxDbLine({0, 0, 0}, {1, 0, 0}), leaf);
  const HxDbObjectId branch = addBlock("BRANCH");
  // BRANCH gets two references but only one point, so the two lists differ in length and swapping
  // them would show.
  addReference(leaf, {0, 0, 0}, branch);
  addReference(leaf, {0, 2, 0}, branch);
  add(new HxDbPoint({5, 5, 0}), branch);
  displayScene().addEntityById(addReference(branch, {0, 0, 0}), true);
  displayScene().addEntityById(addReference(leaf, {9, 9, 0}), true);
  // One each for BRANCH and LEAF, although LEAF is referenced three times: twice inside BRANCH and
  // once directly.
  EXPECT_EQ(cachedDefinitions(), 2);

  auto* branchDefinition = static_cast<BlockDefinitionDisplay*>(cache().find(branch));
  ASSERT_NE(branchDefinition, nullptr);
  int ordinary = 0;
  int nested = 0;
  branchDefinition->children().forEach([&](DisplayEntity&) { ++ordinary; });
  branchDefinition->nestedReferences().forEach([&](DisplayEntity& child) {
    ++nested;
    EXPECT_EQ(typeid(child), typeid(BlockReferenceDisplay));
  });
  EXPECT_EQ(ordinary, 1);
  EXPECT_EQ(nested, 2);
}

TEST_F(BlockDisplays, ABlockThatReferencesItselfIsDrawnOnceAndNeverEntered) {
  const HxDbObjectId loop = addBlock("LOOP");
  add(new HxDbLine({0, 0, 0}, {1, 0, 0}), loop);
  // The block is closed into a loop in two ways: directly, and through OTHER, which holds LOOP and
  // is held by it.
  addReference(loop, {2, 0, 0}, loop);
  const HxDbObjectId other = addBlock("OTHER");
  addReference(loop, {0, 0, 0}, other);
  addReference(other, {0, 3, 0}, loop);
  DisplayEntity* reference = displayScene().addEntityById(addReference(loop, {0, 0, 0}), true);
  ASSERT_NE(reference, nullptr);
  reference->draw();
  const auto drawn = drawnPrimitives();
  EXPECT_FALSE(drawn.empty());
  // An upper bound and not an exact count: what matters is that drawing comes to an end and still
  // shows something.
  EXPECT_LE(drawn.size(), 4U);
  EXPECT_EQ(recordinggl::modelViewDepth(), 1);
  EXPECT_THAT(recordinggl::misuse(), IsEmpty());
}

TEST_F(BlockDisplays, AnEmptyOrMissingBlockDrawsNothing) {
  const HxDbObjectId empty = addBlock("EMPTY");
  DisplayEntity* reference = displayScene().addEntityById(addReference(empty, {0, 0, 0}), true);
  ASSERT_NE(reference, nullptr);
  reference->draw();
  EXPECT_THAT(drawnPrimitives(), IsEmpty());

  // No block is set on this dimension. It still has to get its display entity, which then draws
  // nothing.
  auto* dimension = new HxDbDimension();
  DisplayEntity* shown = displayScene().addEntityById(add(dimension), true);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(typeid(*shown), typeid(DimensionDisplay));
  shown->draw();
  EXPECT_THAT(drawnPrimitives(), IsEmpty());
  EXPECT_EQ(recordinggl::modelViewDepth(), 1);
}

TEST_F(BlockDisplays, ADimensionTurnsItsBlockIntoTheFrameOfItsNormal) {
  // The normals point up, down, along X, almost up, and level. They need not have unit length: the
  // fourth is slightly longer than 1, which is why the Z check below divides by the length.
  for (const HxGeVector3d& normal : {HxGeVector3d(0, 0, 1), HxGeVector3d(0, 0, -1), HxGeVector3d(1, 0, 0),
                                      HxGeVector3d(0.01, 0.005, 1), HxGeVector3d(0.6, -0.8, 0)}) {
    const std::array<double, 16> r = dimensionRotation(normal);
    // The matrix is column-major, so the frame's axes are its first three columns, each starting
    // four elements after the last.
    const HxGeVector3d x(r[0], r[1], r[2]);
    const HxGeVector3d y(r[4], r[5], r[6]);
    const HxGeVector3d z(r[8], r[9], r[10]);
    EXPECT_NEAR(x.length(), 1, 1e-12);
    EXPECT_NEAR(y.length(), 1, 1e-12);
    EXPECT_NEAR(x.dotProduct(y), 0, 1e-12);
    EXPECT_NEAR((z - normal / normal.length()).length(), 0, 1e-12);
    // Unit lengths and right angles would also hold for a mirrored frame; only the direction of
    // the cross product tells the two apart.
    EXPECT_NEAR((x.crossProduct(y) - z).length(), 0, 1e-12) << "a right-handed frame";
  }
  // As the host places the dimension's picture.
  const HxDbObjectId block = addBlock("*D1");
  add(new HxDbLine({0, 0, 0}, {4, 0, 0}), block);
  auto* dimension = new HxDbDimension();
  ASSERT_EQ(dimension->setDimBlockId(block), Hoxa::eOk);
  ASSERT_EQ(dimension->setNormal({1, 0, 0}), Hoxa::eOk);
  ASSERT_EQ(dimension->setDimBlockPosition({0, 5, 6}), Hoxa::eOk);
  const HxGeMatrix3d hostPlacement = dimension->blockPlacement();
  auto* shown = static_cast<DimensionDisplay*>(displayScene().addEntityById(add(dimension), true));
  ASSERT_NE(shown, nullptr);
  // The display keeps the normal and the block's position apart, so the full placement is put
  // together here: the rotation first, then the position in elements 12 to 14.
  std::array<double, 16> placement = dimensionRotation(shown->normal());
  for (int i = 0; i < 3; ++i) placement[12 + i] = shown->blockPosition()[i];
  // A point away from the block's origin is needed, since the origin would only test the position
  // and not the rotation.
  const HxGePoint3d far(4, 0, 0);
  HxGePoint3d hostFar = far;
  hostFar.transformBy(hostPlacement);
  expectNear(applied(placement, far), hostFar, "the block's far end");
  shown->draw();
  EXPECT_THAT(drawnPrimitives(), SizeIs(1));
}

TEST_F(BlockDisplays, ReferencesInsideABlockTakeTheColourOfTheOutermostReference) {
  // A by-block line inside LEAF, referenced by a by-block reference inside
  // BRANCH, drawn through a red reference at the top.
  const HxDbObjectId leaf = addBlock("LEAF");
  auto* line = new HxDbLine({0, 0, 0}, {1, 0, 0});
  // Colour index 0 means by-block, and index 1, given to the outer reference below, is red.
  line->setColorIndex(0);
  add(line, leaf);
  const HxDbObjectId branch = addBlock("BRANCH");
  auto* inner = new HxDbBlockReference({0, 0, 0}, leaf);
  inner->setColorIndex(0);
  add(inner, branch);
  auto* outer = new HxDbBlockReference({0, 0, 0}, branch);
  outer->setColorIndex(1);
  DisplayEntity* shown = displayScene().addEntityById(add(outer), true);
  ASSERT_NE(shown, nullptr);
  // The line has no colour of its own and neither has the inner reference, so the choice passes
  // outwards twice and ends at the red of the outer one.
  shown->draw();
  ASSERT_THAT(drawnPrimitives(), SizeIs(1));
  // Read after the draw; it stands for the line's colour because the line is the only primitive
  // drawn.
  const recordinggl::Color color = recordinggl::currentColor();
  EXPECT_EQ((std::array<float, 3>{color[0], color[1], color[2]}), (std::array<float, 3>{1, 0, 0}));
  EXPECT_FALSE(displayScene().colorStack().inside()) << "every push has its pop";
}

}  // namespace
}  // namespace zentrix::testing

namespace zentrix::testing {
namespace {

TEST_F(BlockDisplays, AReferenceShowsItsOwnAttributesAndTheBlockOnlyItsConstantDefinitions) {
  const HxDbObjectId block = addBlock("TAGGED");
  add(new HxDbLine({0, 0, 0}, {4, 0, 0}), block);
  // An ordinary definition only asks for a value, which each reference carries as an attribute of
  // its own, so the block must not draw it. The constant one further down reads the same in every
  // reference and is drawn with the block.
  auto* asked = new HxDbAttributeDefinition();
  asked->setTag("NAME");
  asked->setTextString("?");
  add(asked, block);
  auto* fixed = new HxDbAttributeDefinition();
  fixed->setTag("KIND");
  fixed->setTextString("POST");
  fixed->setConstant(true);
  add(fixed, block);

  auto* reference = new HxDbBlockReference({10, 0, 0}, block);
  const HxDbObjectId referenceId = add(reference);
  HxDbBlockReference* opened = nullptr;
  ASSERT_EQ(hxdbOpenObject(opened, referenceId, HxDb::kForWrite), Hoxa::eOk);
  auto* value = new HxDbAttribute();
  value->setTag("NAME");
  value->setTextString("NORTH");
  value->setPosition({10, 1, 0});
  ASSERT_EQ(opened->appendAttribute(value), Hoxa::eOk);
  value->close();
  // Two attributes are appended but one is invisible, so the display's list must end up with a
  // single entry.
  auto* hidden = new HxDbAttribute();
  hidden->setTag("NOTE");
  hidden->setTextString("secret");
  hidden->setInvisible(true);
  ASSERT_EQ(opened->appendAttribute(hidden), Hoxa::eOk);
  hidden->close();
  opened->close();

  auto* shown = static_cast<BlockReferenceDisplay*>(displayScene().addEntityById(referenceId, true));
  ASSERT_NE(shown, nullptr);
  int attributes = 0;
  shown->attributes().forEach([&](DisplayEntity&) { ++attributes; });
  EXPECT_EQ(attributes, 1) << "the visible attribute only";
  auto* definition = static_cast<BlockDefinitionDisplay*>(cache().find(block));
  ASSERT_NE(definition, nullptr);
  int children = 0;
  definition->children().forEach([&](DisplayEntity&) { ++children; });
  EXPECT_EQ(children, 2) << "the line and the constant definition";
  // Summed from the parts that should appear. Drawing the question mark of NAME or the invisible
  // note as well would push the recorded number above this sum.
  std::size_t expected = 0;
  definition->children().forEach([&](DisplayEntity& child) { expected += primitivesOf(child, kWireframe).size(); });
  shown->attributes().forEach([&](DisplayEntity& attribute) { expected += primitivesOf(attribute, kWireframe).size(); });
  shown->draw();
  EXPECT_EQ(drawnPrimitives().size(), expected) << "the line, the constant definition and the attribute";
  EXPECT_EQ(recordinggl::modelViewDepth(), 1);
}

}  // namespace
}  // namespace zentrix::testing
