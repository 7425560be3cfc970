// The emit layer: a primitive scope opens and closes one primitive, and
// primitives do not nest.
#include <gmock/gmock.h>

#include <cmath>
#include <optional>

#include "tess_fixture.h"
#include "zentrix/tess/display_origin.h"
#include "zentrix/tess/gl_emit.h"

namespace {

using namespace zentrix;
using namespace tesstest;

using GlEmit = TessellationTest;

TEST_F(GlEmit, AScopeHoldsOnePrimitiveWithItsNormalAndVertices) {
  {
    // The inner braces matter: the primitive ends when fan leaves its scope, so it is complete
    // before the recording is read.
    EmitPrimitive fan(GL_TRIANGLE_FAN);
    emitNormal({0, 0, 1});
    emitVertex({0, 0, 0});
    emitVertex({1, 0, 0});
    emitVertex({0, 1, 0});
  }
  const auto primitives = recordinggl::primitives();
  ASSERT_EQ(primitives.size(), 1U);
  EXPECT_EQ(primitives[0].mode, static_cast<GLenum>(GL_TRIANGLE_FAN));
  ASSERT_EQ(primitives[0].vertices.size(), 3U);
  EXPECT_TRUE(near(positionOf(primitives[0].vertices[1]), {1, 0, 0}));
  // The normal was issued once, before the first vertex, and as the current normal it must still
  // hold at the third.
  EXPECT_TRUE(near(vectorOf(primitives[0].vertices[2].normal), {0, 0, 1}));
}

TEST_F(GlEmit, VerticesGoOutLessTheOffsetInForceAndAScopeRestoresIt) {
  // With this offset x goes out as 316834.25 - 316800 = 34.25 and y as 5814534.5 - 5814528 = 6.5.
  setEmitOffset({316800, 5814528, 0});
  {
    EmitPrimitive lines(GL_LINES);
    emitVertex({316834.25, 5814534.5, 1});
    {
      // A zero offset lets the same point through unchanged. Once the scope ends, the earlier
      // offset applies again and the next vertex comes out as zero.
      const EmitOffsetScope block({0, 0, 0});
      emitVertex({316834.25, 5814534.5, 1});
    }
    emitVertex({316800, 5814528, 0});
  }
  // setEmitOffset is not bound to a scope, so the offset is put back by hand.
  setEmitOffset({0, 0, 0});
  const auto vertices = recordinggl::primitives().at(0).vertices;
  ASSERT_EQ(vertices.size(), 3U);
  EXPECT_TRUE(near(positionOf(vertices[0]), {34.25, 6.5, 1}));
  EXPECT_TRUE(near(positionOf(vertices[1]), {316834.25, 5814534.5, 1}));
  EXPECT_TRUE(near(positionOf(vertices[2]), {0, 0, 0}));
}

TEST(DisplayOrigin, FollowsTheBoxRoundedAndStaysAtZeroNearTheWorldOrigin) {
  struct Case {
    HxGePoint3d min, max;
    bool found;
    HxGePoint3d origin;
  };
  // For the survey box the centre is (316838, 5814534); 316838 / 32 is about 9901.19, which rounds
  // to 9901 and gives 9901 * 32 = 316832.
  const Case cases[] = {
      {{0, 0, 0}, {10, 10, 0}, true, {0, 0, 0}},
      {{-400, -300, -5}, {420, 297, 5}, true, {0, 0, 0}},
      // Survey coordinates: a grid of 32 for a box 16 wide.
      {{316830, 5814530, 0}, {316846, 5814538, 0}, true, {316832, 5814528, 0}},
      {{2e6, 2e6, 0}, {2e6, 2e6, 0}, true, {2e6, 2e6, 0}},
      // The host's marks of extents never measured, and an empty box.
      {{1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20}, false, {}},
      {{5, 0, 0}, {4, 1, 0}, false, {}},
      {{0, 0, 0}, {std::nan(""), 1, 1}, false, {}},
  };
  for (const Case& c : cases) {
    const std::optional<HxGePoint3d> origin = displayOriginFor(c.min, c.max);
    ASSERT_EQ(origin.has_value(), c.found) << c.min.x << " " << c.max.x;
    // Cases that expect no origin end here, since an empty optional must not be dereferenced.
    if (!origin) continue;
    EXPECT_TRUE(near(*origin, c.origin)) << origin->x << "," << origin->y << "," << origin->z;
    // Every corner of the box lies within a few box sizes of the origin.
    EXPECT_LE(std::fabs(c.max.x - origin->x), 4 * (c.max.x - c.min.x) + 2);
    EXPECT_LE(std::fabs(c.min.y - origin->y), 4 * (c.max.y - c.min.y) + 2);
  }
}

#ifndef NDEBUG
// Compiled only without NDEBUG, as the stop is expected of debug builds alone.
TEST_F(GlEmit, APrimitiveInsideAnotherStopsADebugBuild) {
  EXPECT_DEATH(
      {
        EmitPrimitive outer(GL_LINES);
        EmitPrimitive inner(GL_LINES);
      },
      "a primitive was begun while another is open");
}
#endif

}  // namespace
