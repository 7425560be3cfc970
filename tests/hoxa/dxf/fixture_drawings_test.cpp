// The generated drawings (tests/fixtures/dxf/make_fixtures.py): every kind the
// reader interprets, written as R12 and as R2000, read back value by value.
#include <cmath>

#include "dxf_test_support.h"

namespace dxftest {
namespace {

// Runs each TEST_P once per file name listed in the instantiation below. GoogleTest builds a new
// fixture object for each run, so SetUp reads the drawing afresh and no test sees another's
// result. A failed ASSERT in SetUp keeps the test body from running, so the bodies can rely on a
// drawing that was read.
class DxfFixtureDrawing : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    result = readFixture(GetParam());
    ASSERT_TRUE(result.ok) << result.message;
  }
  const Drawing& drawing() const { return result.drawing; }
  const std::vector<Entity>& model() const { return result.drawing.modelSpace; }
  // Decided by the file name, not by the drawing's own version variable, so the header test can
  // check that variable against it. A new fixture needs "r12" in its name exactly when it is an
  // R12 file.
  bool r12() const { return std::string(GetParam()).find("r12") != std::string::npos; }

  ReadResult result;
};

TEST_P(DxfFixtureDrawing, HeaderVariablesAreTypedAndKeptGenerically) {
  const HeaderVariables& header = drawing().header;
  EXPECT_EQ(header.dxfVersion(), r12() ? "AC1009" : "AC1015");
  expectPoint(header.insBase().value(), 1.0, 2.0, 3.0);
  EXPECT_TRUE(header.extMin().has_value());
  EXPECT_TRUE(header.extMax().has_value());
  EXPECT_EQ(header.pdMode(), 35);
  EXPECT_EQ(header.pdSize(), 0.25);
  EXPECT_EQ(header.tileMode(), 1);
  // The same point that insBase() returns typed, here as raw groups: one per coordinate, with
  // codes 10, 20 and 30, so the last one is z.
  const HeaderVariable* insBase = header.find("$INSBASE");
  ASSERT_NE(insBase, nullptr);
  ASSERT_EQ(insBase->groups.size(), 3u);
  EXPECT_EQ(insBase->groups[2].code, 30);
}

TEST_P(DxfFixtureDrawing, LayerAndStyleTables) {
  // Asked for in lower case, while the LINE further down names its layer WALLS: DXF names do not
  // depend on case, and the look-up has to follow that.
  const Layer* walls = drawing().findLayer("walls");
  ASSERT_NE(walls, nullptr);
  EXPECT_EQ(walls->color, 1);
  EXPECT_EQ(walls->linetype, "DASHED");
  EXPECT_FALSE(walls->off);
  EXPECT_FALSE(walls->frozen());
  EXPECT_TRUE(drawing().findLayer("HIDDEN")->frozen());
  // DXF marks a layer as off by a negative colour number. The model splits this into a flag and a
  // positive colour, so -3 becomes off with colour 3.
  const Layer* off = drawing().findLayer("OFFLAYER");
  EXPECT_TRUE(off->off);
  EXPECT_EQ(off->color, 3);

  const TextStyle* vertical = drawing().findTextStyle("VERT");
  ASSERT_NE(vertical, nullptr);
  EXPECT_TRUE(vertical->vertical());
  EXPECT_DOUBLE_EQ(vertical->height, 2.5);
  EXPECT_DOUBLE_EQ(vertical->widthFactor, 0.8);
  EXPECT_DOUBLE_EQ(vertical->obliqueAngle, 15.0);
  EXPECT_EQ(vertical->fontFile, "txt.shx");
  EXPECT_FALSE(drawing().findTextStyle("STANDARD")->vertical());

  // Without this flag the test would pass when no linetype is called DASHED, because the checks in
  // the loop would not run.
  bool dashedFound = false;
  for (const Linetype& linetype : drawing().tables.linetypes) {
    if (linetype.name != "DASHED") continue;
    dashedFound = true;
    EXPECT_DOUBLE_EQ(linetype.patternLength, 0.75);
    // A positive element is a dash and a negative one a gap. Their lengths add up to the pattern
    // length: 0.5 + 0.25 = 0.75.
    EXPECT_EQ(linetype.elements, (std::vector<double>{0.5, -0.25}));
  }
  EXPECT_TRUE(dashedFound);
  EXPECT_NE(drawing().activeViewport(), nullptr);
}

TEST_P(DxfFixtureDrawing, CommonFieldsAndExtendedData) {
  const Entity* entity = nullptr;
  const Line* line = firstOf<Line>(model(), &entity);
  ASSERT_NE(line, nullptr);
  expectPoint(line->start, 0, 0, 0);
  expectPoint(line->end, 10, 5, 2);
  EXPECT_EQ(entity->common.layer, "WALLS");
  EXPECT_EQ(entity->common.color, 3);
  EXPECT_DOUBLE_EQ(entity->common.thickness, 1.5);
  EXPECT_FALSE(entity->common.handle.empty());
  const XData* xdata = entity->common.findXData("zentrix_test");
  ASSERT_NE(xdata, nullptr);
  ASSERT_EQ(xdata->groups.size(), 3u);
  // The first group is already the string (code 1000): the application name that opens the block
  // serves as the look-up key and is not repeated among the groups. Code 1070 is a 16-bit integer.
  EXPECT_EQ(xdata->groups[0].code, 1000);
  EXPECT_EQ(xdata->groups[0].value, "note");
  EXPECT_EQ(xdata->groups[2].code, 1070);

  const Entity* circleEntity = nullptr;
  const Circle* circle = firstOf<Circle>(model(), &circleEntity);
  ASSERT_NE(circle, nullptr);
  EXPECT_DOUBLE_EQ(circle->radius, 2.0);
  expectPoint(circleEntity->common.extrusion, 0, 0, -1);
  EXPECT_EQ(circleEntity->common.color, kColorByLayer);
}

TEST_P(DxfFixtureDrawing, PointAndArcWithThickness) {
  const Entity* pointEntity = nullptr;
  const Point* point = firstOf<Point>(model(), &pointEntity);
  ASSERT_NE(point, nullptr);
  expectPoint(point->position, 1, 2, 3);
  EXPECT_DOUBLE_EQ(pointEntity->common.thickness, 2.0);

  const Entity* arcEntity = nullptr;
  const Arc* arc = firstOf<Arc>(model(), &arcEntity);
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->radius, 3.0);
  EXPECT_DOUBLE_EQ(arc->startAngle, 10.0);
  EXPECT_DOUBLE_EQ(arc->endAngle, 170.0);
  EXPECT_DOUBLE_EQ(arcEntity->common.thickness, 4.0);
  expectPoint(arcEntity->common.extrusion, 0, 0, 1);
}

TEST_P(DxfFixtureDrawing, HeavyPolylinesInAllFourForms) {
  // The enumerator's value is the array index, so the four kinds have to be numbered 0 to 3. A
  // further kind needs a larger array, or push_back would reach past the end.
  std::vector<const Polyline*> byKind[4] = {};
  for (const Entity& entity : model()) {
    if (const Polyline* polyline = entity.as<Polyline>()) byKind[static_cast<int>(polyline->kind())].push_back(polyline);
  }
  // One polyline of each form makes the [0] look-ups below valid; an empty list would have no
  // first element.
  for (auto& kind : byKind) ASSERT_EQ(kind.size(), 1u);

  const Polyline& flat = *byKind[static_cast<int>(PolylineKind::Polyline2d)][0];
  EXPECT_TRUE(flat.closed());
  EXPECT_DOUBLE_EQ(flat.elevation, 2.5);
  ASSERT_EQ(flat.vertices.size(), 3u);
  // The first vertex has no widths of its own and takes the defaults.
  EXPECT_DOUBLE_EQ(flat.vertices[0].startWidth, 0.25);
  EXPECT_DOUBLE_EQ(flat.vertices[0].endWidth, 0.125);
  EXPECT_DOUBLE_EQ(flat.vertices[1].startWidth, 1.0);
  EXPECT_DOUBLE_EQ(flat.vertices[1].endWidth, 0.5);
  // A bulge is the tangent of a quarter of the arc's angle: 0.5 is an arc of about 106 degrees,
  // and -1 is a half circle that runs clockwise.
  EXPECT_DOUBLE_EQ(flat.vertices[1].bulge, 0.5);
  EXPECT_DOUBLE_EQ(flat.vertices[2].bulge, -1.0);

  const Polyline& spatial = *byKind[static_cast<int>(PolylineKind::Polyline3d)][0];
  EXPECT_TRUE(spatial.closed());
  ASSERT_EQ(spatial.vertices.size(), 3u);
  expectPoint(spatial.vertices[2].position, 4, 5, 6);
  EXPECT_TRUE(spatial.vertices[2].flags & kVertex3dPolyline);

  const Polyline& mesh = *byKind[static_cast<int>(PolylineKind::PolygonMesh)][0];
  EXPECT_EQ(mesh.meshM, 3);
  EXPECT_EQ(mesh.meshN, 4);
  EXPECT_TRUE(mesh.meshClosedM());
  EXPECT_TRUE(mesh.meshClosedN());
  ASSERT_EQ(mesh.vertices.size(), 12u);
  // Vertices are stored row by row with N running fastest, so row 1, column 3 of a mesh with N = 4
  // is at 1 * 4 + 3 = 7. The fixture's x and y repeat the row and column, which would show a
  // swapped order.
  expectPoint(mesh.vertices[1 * 4 + 3].position, 1, 3, 1);

  const Polyline& polyface = *byKind[static_cast<int>(PolylineKind::PolyfaceMesh)][0];
  EXPECT_EQ(polyface.vertices.size(), 4u);
  ASSERT_EQ(polyface.faces.size(), 2u);
  // For a polyface mesh these two fields are not a grid size: they state the number of vertices
  // and faces, here 4 and 2, in agreement with the two lists above.
  EXPECT_EQ(polyface.meshM, 4);
  EXPECT_EQ(polyface.meshN, 2);
  // The shared edge was written invisible: exactly one negative index.
  int negative = 0;
  for (const PolyfaceFace& face : polyface.faces) {
    for (int index : face.vertexIndices) {
      // Face indices count from 1 and the sign carries only visibility, so the magnitude is what
      // must stay within the 4 vertices.
      EXPECT_LE(std::abs(index), 4);
      negative += index < 0;
    }
  }
  EXPECT_EQ(negative, 1);
  // A negative index hides the edge that starts at that vertex, here the edge from the third
  // vertex of the first face.
  EXPECT_LT(polyface.faces[0].vertexIndices[2], 0);
}

TEST_P(DxfFixtureDrawing, FacesSolidsAndTraces) {
  const Face3d* face = firstOf<Face3d>(model());
  ASSERT_NE(face, nullptr);
  expectPoint(face->corners[3], 0, 1, 1);
  // Each edge has its own bit, set when the edge is hidden. Edges 0 and 2 hidden means bits 1 and
  // 4, a flag value of 5.
  EXPECT_FALSE(face->edgeVisible(0));
  EXPECT_TRUE(face->edgeVisible(1));
  EXPECT_FALSE(face->edgeVisible(2));
  EXPECT_TRUE(face->edgeVisible(3));

  const Entity* solidEntity = nullptr;
  const Solid* solid = firstOf<Solid>(model(), &solidEntity);
  ASSERT_NE(solid, nullptr);
  expectPoint(solid->corners[2], 1, 2, 0);
  expectPoint(solid->corners[3], 1, 2, 0);  // a triangle repeats its third corner
  EXPECT_DOUBLE_EQ(solidEntity->common.thickness, 0.5);

  const Trace* trace = firstOf<Trace>(model());
  ASSERT_NE(trace, nullptr);
  expectPoint(trace->corners[3], 2, 1, 0);
}

TEST_P(DxfFixtureDrawing, TextKeepsEscapesAndStyleFields) {
  const Text* text = firstOf<Text>(model());
  ASSERT_NE(text, nullptr);
  // The %%c code for the diameter sign stays as written: turning it into a character is left to
  // whoever draws the text.
  EXPECT_EQ(text->value, "%%c20 shaft");
  EXPECT_EQ(text->style, "VERT");
  // Height and width factor differ from those of the style VERT (2.5 and 0.8), so the entity's own
  // values must not be replaced by the style's.
  EXPECT_DOUBLE_EQ(text->height, 1.5);
  EXPECT_DOUBLE_EQ(text->widthFactor, 0.9);
  EXPECT_DOUBLE_EQ(text->rotation, 30.0);
  EXPECT_EQ(text->horizontalAlignment, 3);  // aligned
  EXPECT_TRUE(text->hasAlignmentPoint);
  expectPoint(text->alignmentPoint, 8, 4, 0);
}

TEST_P(DxfFixtureDrawing, InsertWithArrayAttributesAndNestedBlocks) {
  const Insert* insert = firstOf<Insert>(model());
  ASSERT_NE(insert, nullptr);
  EXPECT_EQ(insert->blockName, "DOOR");
  expectPoint(insert->insertion, 10, 10, 0);
  expectPoint(insert->scale, 2, 3, 1);
  EXPECT_DOUBLE_EQ(insert->rotation, 45.0);
  // An arrayed insert stays one entity: 3 columns and 2 rows stand for six placements, 5 apart
  // along the rows and 4 apart between them.
  EXPECT_EQ(insert->columnCount, 3);
  EXPECT_EQ(insert->rowCount, 2);
  EXPECT_DOUBLE_EQ(insert->columnSpacing, 5.0);
  EXPECT_DOUBLE_EQ(insert->rowSpacing, 4.0);
  // The ATTRIB that follows the INSERT in the file is stored inside it with common fields of its
  // own. Its tag matches the definition in the DOOR block below.
  ASSERT_EQ(insert->attributes.size(), 1u);
  EXPECT_EQ(insert->attributes[0].attribute.tag, "NUMBER");
  EXPECT_EQ(insert->attributes[0].attribute.text.value, "101");
  EXPECT_EQ(insert->attributes[0].common.type, "ATTRIB");

  const Block* door = drawing().findBlock("DOOR");
  ASSERT_NE(door, nullptr);
  expectPoint(door->basePoint, 1, 1, 0);
  EXPECT_FALSE(door->anonymous());
  const AttributeDefinition* definition = firstOf<AttributeDefinition>(door->entities);
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->tag, "NUMBER");
  EXPECT_EQ(definition->prompt, "Door number");
  const Insert* knob = firstOf<Insert>(door->entities);
  ASSERT_NE(knob, nullptr);
  EXPECT_EQ(knob->blockName, "KNOB");
  expectPoint(drawing().findBlock("KNOB")->basePoint, 0.5, 0, 0);
}

TEST_P(DxfFixtureDrawing, DimensionNamesItsAnonymousBlock) {
  const Dimension* dimension = firstOf<Dimension>(model());
  ASSERT_NE(dimension, nullptr);
  // A dimension holds the name of the block with its drawn geometry, not the geometry itself, so
  // the name has to resolve in the same drawing.
  const Block* block = drawing().findBlock(dimension->blockName);
  ASSERT_NE(block, nullptr) << dimension->blockName;
  EXPECT_TRUE(block->anonymous());
  EXPECT_EQ(dimension->blockName.substr(0, 2), "*D");
  EXPECT_FALSE(block->entities.empty());
  expectPoint(dimension->point13, 0, 0, 0);
  expectPoint(dimension->point14, 6, 0, 0);
}

TEST_P(DxfFixtureDrawing, PaperSpaceViewportWithFrozenLayers) {
  const std::vector<Entity>& paper = drawing().paperSpace;
  const Text* title = firstOf<Text>(paper);
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->value, "Title");
  // The first model text is still the shaft label, so the title in paper space has not slipped
  // into the model list.
  EXPECT_EQ(firstOf<Text>(model())->value, "%%c20 shaft");

  const Viewport* viewport = nullptr;
  for (const Entity& entity : paper) {
    const Viewport* candidate = entity.as<Viewport>();
    // The viewport with id 1 stands for the paper sheet itself, so it is passed over in favour of
    // the one that shows the model.
    if (candidate && candidate->id != 1) viewport = candidate;
  }
  ASSERT_NE(viewport, nullptr);
  expectPoint(viewport->center, 5, 5, 0);
  EXPECT_DOUBLE_EQ(viewport->width, 8.0);
  EXPECT_DOUBLE_EQ(viewport->height, 6.0);
  EXPECT_DOUBLE_EQ(viewport->viewCenter.x, 4.0);
  EXPECT_DOUBLE_EQ(viewport->viewCenter.y, 3.0);
  EXPECT_DOUBLE_EQ(viewport->viewHeight, 12.0);
  expectPoint(viewport->viewDirection, 0, 0, 1);
  EXPECT_EQ(viewport->frozenLayers, (std::vector<std::string>{"HIDDEN", "OFFLAYER"}));
  // R2000 refers to the frozen layers by handle and R12 by name, so the handle list is empty for
  // R12 alone. The names above are the same in both, which means the handles have been resolved.
  EXPECT_EQ(viewport->frozenLayerHandles.empty(), r12());
}

INSTANTIATE_TEST_SUITE_P(BothVersions, DxfFixtureDrawing,
                         ::testing::Values("entities_r12.dxf", "entities_r2000.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                           // GoogleTest does not accept the dot of a file name in a test name, so
                           // each file gets a short label, which also has to be unique.
                           return std::string(param.param).find("r12") != std::string::npos ? "R12" : "R2000";
                         });

// Stands apart from the parameterised suite because these kinds do not exist in R12, so the R12
// fixture could not satisfy it.
TEST(DxfFixtureDrawingR2000, KindsThatR12Lacks) {
  ReadResult result = readFixture("entities_r2000.dxf");
  ASSERT_TRUE(result.ok) << result.message;
  const std::vector<Entity>& model = result.drawing.modelSpace;

  const LwPolyline* lw = firstOf<LwPolyline>(model);
  ASSERT_NE(lw, nullptr);
  EXPECT_TRUE(lw->closed());
  EXPECT_DOUBLE_EQ(lw->elevation, 1.25);
  EXPECT_DOUBLE_EQ(lw->constantWidth, 0.1);
  ASSERT_EQ(lw->vertices.size(), 3u);
  // This vertex has widths of its own, which must be kept beside the constant width of 0.1 and not
  // overwritten by it.
  EXPECT_DOUBLE_EQ(lw->vertices[0].startWidth, 0.5);
  EXPECT_DOUBLE_EQ(lw->vertices[0].endWidth, 0.25);
  EXPECT_DOUBLE_EQ(lw->vertices[1].bulge, 1.0);
  EXPECT_DOUBLE_EQ(lw->vertices[2].x, 5.0);
  EXPECT_DOUBLE_EQ(lw->vertices[2].y, 5.0);

  const MText* mtext = firstOf<MText>(model);
  ASSERT_NE(mtext, nullptr);
  std::string expected;
  // 40 times 8 characters is 320, and MTEXT text is split into groups of 250, which leaves 70 for
  // the last. The trailing blanks count too, so the reader must not trim them.
  for (int i = 0; i < 40; ++i) expected += "Zentrix ";
  EXPECT_EQ(mtext->text, expected);  // longer than one group: joined from its chunks
  EXPECT_EQ(mtext->attachment, 5);
  EXPECT_DOUBLE_EQ(mtext->height, 0.7);
  EXPECT_DOUBLE_EQ(mtext->referenceWidth, 12.0);
  expectPoint(mtext->insertion, 1, 20, 0);

  const Ellipse* ellipse = firstOf<Ellipse>(model);
  ASSERT_NE(ellipse, nullptr);
  expectPoint(ellipse->majorAxis, 3, 0, 0);
  EXPECT_DOUBLE_EQ(ellipse->ratio, 0.5);
  // Ellipse parameters are in radians, unlike the degrees of an arc, so this is half an ellipse.
  // The tolerance allows for the decimal text in the file.
  EXPECT_NEAR(ellipse->endParameter, M_PI, 1e-12);

  const Spline* spline = firstOf<Spline>(model);
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(spline->degree, 3);
  EXPECT_EQ(spline->fitPoints.size(), 4u);
  expectPoint(spline->fitPoints[3], 4, 4, 0);

  const Entity* ray = nullptr;
  for (const Entity& entity : model) {
    // Picked by type name and not with firstOf<InfiniteLine>, so that a RAY is what gets checked
    // even if another kind is read into the same struct.
    if (entity.common.type == "RAY") ray = &entity;
  }
  ASSERT_NE(ray, nullptr);
  const InfiniteLine* rayLine = ray->as<InfiniteLine>();
  ASSERT_NE(rayLine, nullptr);
  expectPoint(rayLine->direction, 1, 0, 0);

  // R2000 files tie every layout to a block record.
  EXPECT_FALSE(result.drawing.tables.blockRecords.empty());
  bool paperLayout = false;
  for (const Layout& layout : result.drawing.layouts) paperLayout = paperLayout || layout.name == "Layout1";
  EXPECT_TRUE(paperLayout);
}

}  // namespace
}  // namespace dxftest
