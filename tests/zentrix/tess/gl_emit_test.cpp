// The emit layer: a primitive scope opens and closes one primitive, and
// primitives do not nest.
#include <gmock/gmock.h>

#include "tess_fixture.h"
#include "zentrix/tess/gl_emit.h"

namespace {

using namespace zentrix;
using namespace tesstest;

using GlEmit = TessellationTest;

TEST_F(GlEmit, AScopeHoldsOnePrimitiveWithItsNormalAndVertices) {
  {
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
  EXPECT_TRUE(near(vectorOf(primitives[0].vertices[2].normal), {0, 0, 1}));
}

#ifndef NDEBUG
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
