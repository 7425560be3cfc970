// The capture objects against the recording GL: what each callback of the
// host's drawing interfaces becomes, the colour overrides, and shells.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "support/recording_gl.h"
#include "zentrix/tess/geometry_capture.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/gl_vendor.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using namespace zentrix;

// Every test starts from the same process-wide state: an empty recording, a reset capture, no
// vendor flags, a wireframe view and no surface mark. These are reached through free functions, so
// what one test leaves there would reach the next.
class Capture : public ::testing::Test {
 protected:
  void SetUp() override {
    recordinggl::reset();
    resetCapture();
    setVendorFlags(VendorFlags{});
    viewState().mode = kWireframe;
    viewState().viewSize = 100.0;
    clearSurfacesEmitted();
  }
  void TearDown() override {
    // Flushing comes before the check, so that GL calls made by the flush are held to the same
    // rules as the test's own.
    flushCapture();
    EXPECT_THAT(recordinggl::misuse(), IsEmpty());
    setVendorFlags(VendorFlags{});
  }

  // The vertex indices of each recorded primitive, found by position among
  // the shell's vertices.
  static std::vector<std::vector<int>> stripsOf(const std::vector<HxGePoint3d>& vertices) {
    std::vector<std::vector<int>> strips;
    for (const auto& primitive : recordinggl::primitives()) {
      std::vector<int> indices;
      for (const auto& vertex : primitive.vertices) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
          // An exact comparison works because the grid's coordinates are small whole numbers. A
          // vertex that matches no point adds no index and shows up as a strip that is too short.
          if (vertices[i].x == vertex.position.x && vertices[i].y == vertex.position.y &&
              vertices[i].z == vertex.position.z) {
            indices.push_back(static_cast<int>(i));
          }
        }
      }
      strips.push_back(indices);
    }
    return strips;
  }

  // Vertices 0 to 3 run round the unit square; 4 and 5 extend it to x = 2, 6 and 7 to x = 3. No
  // two points are equal, so a position gives one index.
  static const std::vector<HxGePoint3d>& grid() {
    static const std::vector<HxGePoint3d> points = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                                                    {2, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 1, 0}};
    return points;
  }
  static std::vector<std::vector<int>> shellStrips(const std::vector<std::int32_t>& faces,
                                                   const HxGiVertexData* data = nullptr) {
    // Resetting first leaves only this shell's primitives in the recording, so a table of cases
    // can call this in a loop.
    recordinggl::reset();
    captureGeometry().shell(static_cast<std::int32_t>(grid().size()), grid().data(),
                            static_cast<std::int32_t>(faces.size()), faces.data(), nullptr, nullptr, data);
    return stripsOf(grid());
  }
};

TEST_F(Capture, TheContextAnswersForTheModeAndTheView) {
  EXPECT_EQ(captureContext().drawingKind(), HxGi::kWireframeDrawing);
  viewState().mode = kRender;
  EXPECT_EQ(captureContext().drawingKind(), HxGi::kShadedDrawing);
  EXPECT_EQ(captureContext().attributes(), &captureTraits());
  EXPECT_EQ(captureContext().geometry(), &captureGeometry());
  EXPECT_EQ(captureContext().isDragging(), 0);
  EXPECT_EQ(captureTraits().fillType(), 2);
}

// A face list is a count followed by that many vertex indices. Triangle 0, 1, 2 is issued as 1, 2,
// 0, which leaves edge 2-0 open; face 0, 2, 3 has that edge, so only 3 is added. In the second
// case the shared edge is 1-2, not the open one, and a new strip starts. A lone quadrilateral
// comes out as 2, 3, 1, 0, but one that another continues starts 1, 2, 0, 3 to leave edge 0-3
// open.
TEST_F(Capture, ShellsBecomeStripsWhereFacesShareEdges) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> faces;
    std::vector<std::vector<int>> strips;
  } cases[] = {
      {"two triangles on a shared edge", {3, 0, 1, 2, 3, 0, 2, 3}, {{1, 2, 0, 3}}},
      {"two triangles that do not continue", {3, 0, 1, 2, 3, 2, 1, 3}, {{1, 2, 0}, {1, 3, 2}}},
      {"two quadrilaterals, case 0", {4, 0, 1, 2, 3, 4, 4, 0, 3, 5}, {{1, 2, 0, 3, 4, 5}}},
      {"one quadrilateral", {4, 0, 1, 2, 3}, {{2, 3, 1, 0}}},
      {"a hole first, then a pentagon as a fan", {-3, 0, 1, 2, 5, 0, 1, 4, 5, 3}, {{0, 1, 4, 5, 3}}},
      {"a triangle then a quadrilateral", {3, 0, 1, 2, 4, 1, 4, 5, 2}, {{1, 2, 0}, {5, 2, 4, 1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(shellStrips(c.faces), c.strips) << c.what;
}

// A bad index costs only its own face, because the count still leads to the next one: after 0, 1,
// 99 the face 0, 2, 3 is drawn. A count that reaches past the list ends the walk, as 7 does with
// two indices left, and the faces before it stay drawn.
TEST_F(Capture, BadShellsDrawWhatIsSoundAndNeverReadPastTheirLists) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> faces;
    std::vector<std::vector<int>> strips;
  } cases[] = {
      {"an index past the last vertex skips its face", {3, 0, 1, 99, 3, 0, 2, 3}, {{2, 3, 0}}},
      {"a negative index skips its face", {3, 0, -1, 2, 3, 0, 2, 3}, {{2, 3, 0}}},
      {"a count past the end of the list", {3, 0, 1, 2, 7, 1, 2}, {{1, 2, 0}}},
      {"a hole past the end of the list", {3, 0, 1, 2, -9, 1}, {{1, 2, 0}}},
  };
  for (const Case& c : cases) EXPECT_EQ(shellStrips(c.faces), c.strips) << c.what;
  const std::int32_t faces[] = {3, 0, 1, 2};
  EXPECT_EQ(captureGeometry().shell(0, grid().data(), 4, faces, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(captureGeometry().shell(8, grid().data(), 0, faces, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(captureGeometry().shell(8, nullptr, 4, faces, nullptr, nullptr, nullptr), 0);
}

TEST_F(Capture, ShellNormalsPrecedeTheirVerticesAndMarkSurfaces) {
  std::vector<HxGeVector3d> normals(grid().size(), HxGeVector3d(0, 0, 1));
  // Only vertex 2 differs from the rest, so a normal taken from a neighbour, or issued after its
  // vertex, would give y = 0 there.
  normals[2] = HxGeVector3d(0, 1, 0);
  HxGiVertexData data;
  data.setNormals(normals.data());
  EXPECT_FALSE(surfacesEmitted());
  shellStrips({3, 0, 1, 2}, &data);
  ASSERT_EQ(recordinggl::primitives().size(), 1U);
  const auto& strip = recordinggl::primitives()[0];
  EXPECT_DOUBLE_EQ(strip.vertices[1].normal.y, 1.0) << "vertex 2, second in the strip, has its own normal";
  EXPECT_TRUE(surfacesEmitted());
}

TEST_F(Capture, PolylinesPolygonsAndCircles) {
  const HxGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
  captureGeometry().polyline(3, points);
  captureGeometry().polygon(3, points);
  captureGeometry().polyline(0, points);
  captureGeometry().polygon(3, nullptr);
  captureGeometry().circle({0, 0, 0}, 2.0, {0, 0, 1});
  captureGeometry().circularArc({0, 0, 0}, 2.0, {0, 0, 1}, {1, 0, 0}, 6.283185307179586, HxGi::kArcSimple);
  const auto& drawn = recordinggl::primitives();
  // Six calls leave four primitives: the polyline of no points and the polygon without an array
  // draw nothing. The size is asserted because the indexing below depends on it.
  ASSERT_EQ(drawn.size(), 4U);
  EXPECT_EQ(drawn[0].mode, static_cast<GLenum>(GL_LINE_STRIP));
  EXPECT_EQ(drawn[1].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
  EXPECT_EQ(drawn[2].mode, static_cast<GLenum>(GL_LINE_STRIP));
  // A full sweep closes the arc as the circle does.
  EXPECT_EQ(drawn[3].vertices.size(), drawn[2].vertices.size());
  const auto& last = drawn[3].vertices.back().position;
  EXPECT_NEAR(last.x, 2.0, 1e-6);
  EXPECT_NEAR(last.y, 0.0, 1e-6);
}

TEST_F(Capture, ColoursOverrideUntilFlushedAndNeverStackUp) {
  glColor3f(0.5F, 0.5F, 0.5F);
  captureTraits().setColor(1);
  EXPECT_EQ(recordinggl::currentColor()[0], 1.0F);
  EXPECT_EQ(recordinggl::currentColor()[1], 0.0F);
  // Colours 3 and 5 are set over 1 without a flush. The colour to go back to has to stay the
  // entity's 0.5: if each override saved the one it replaced, colour 256 would bring back the
  // green of 3, whose red is 0.
  captureTraits().setColor(3);
  captureTraits().setColor(5);
  EXPECT_EQ(captureTraits().lastColorIndex(), 5);
  EXPECT_EQ(recordinggl::currentColor()[2], 1.0F);
  captureTraits().setColor(256);
  EXPECT_EQ(recordinggl::currentColor()[0], 0.5F) << "by layer restores the entity's own colour";
  flushCapture();
  EXPECT_EQ(recordinggl::currentColor()[0], 0.5F);
  // Colour 0 (by block) stands for colour 7, as 7 itself does.
  captureTraits().setColor(0);
  const recordinggl::Color byBlock = recordinggl::currentColor();
  // The flush puts the entity's colour back, so setting 7 has to issue its colour anew instead of
  // finding that of 0 still current.
  flushCapture();
  captureTraits().setColor(7);
  EXPECT_EQ(recordinggl::currentColor(), byBlock);
  flushCapture();
  EXPECT_EQ(recordinggl::currentColor()[0], 0.5F);
}

TEST_F(Capture, WithTheOwnBoardDriverRepeatedColoursAreNotIssuedAgain) {
  setVendorFlags(VendorFlags{true, false});
  glColor3f(0.25F, 0.25F, 0.25F);
  const std::size_t before = recordinggl::calls().size();
  captureTraits().setColor(2);
  captureTraits().setColor(2);
  int colourCalls = 0;
  for (std::size_t i = before; i < recordinggl::calls().size(); ++i) {
    colourCalls += recordinggl::calls()[i].rfind("glColor", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(colourCalls, 1);
  flushCapture();
  EXPECT_EQ(recordinggl::currentColor()[0], 0.25F);
}

}  // namespace
