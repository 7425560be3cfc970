// The frame batch without buffer objects draws from client arrays with the
// call the context's version has: glDrawRangeElements came with OpenGL 1.2,
// so a 1.1 context, or one that does not say, gets glDrawElements.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/recording_gl.h"
#include "zentrix/tess/geometry_record.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/window/frame_batch.h"

namespace zentrix::testing {
namespace {

// Draws the same two line segments once per version string and counts in the recording GL's call
// log which of the two indexed draw calls was made. A round resets the GL, sets the version and
// releases the frame batch before the record goes through begin, submit and end, so that no round
// rests on what the last one left.
long callsOf(const std::string& name) {
  const auto& calls = recordinggl::calls();
  return std::count(calls.begin(), calls.end(), name);
}

TEST(FrameBatchVersions, TheDrawCallFollowsTheVersionTheContextReports) {
  const struct {
    const char* version;
    const char* expected;
    const char* absent;
  } cases[] = {
      {"1.1 Recording", "glDrawElements", "glDrawRangeElements"},
      {nullptr, "glDrawElements", "glDrawRangeElements"},
      {"1.2", "glDrawRangeElements", "glDrawElements"},
      {"1.4 Mesa", "glDrawRangeElements", "glDrawElements"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.version != nullptr ? c.version : "no version");
    recordinggl::reset();
    recordinggl::setVersion(c.version);
    releaseFrameBatch();
    GeometryRecord record;
    {
      // The inner scope ends the primitive first and then the recording, since locals are
      // destroyed in reverse order; the record is complete before it is submitted.
      const GeometryRecording recording(record);
      EmitPrimitive lines(GL_LINES);
      emitVertex(HxGePoint3d(0, 0, 0));
      emitVertex(HxGePoint3d(1, 0, 0));
      emitVertex(HxGePoint3d(0, 1, 0));
      emitVertex(HxGePoint3d(0, 1, 2));
    }
    const float rgb[3] = {1, 0.5F, 0};
    beginFrameBatch();
    submitGeometry(record, rgb, FrameLighting::kOff);
    endFrameBatch();
    EXPECT_EQ(callsOf(c.expected), 1);
    EXPECT_EQ(callsOf(c.absent), 0);
    EXPECT_THAT(recordinggl::misuse(), ::testing::IsEmpty());
    const auto& drawn = recordinggl::primitives();
    // GL_LINES pairs the four vertices into two segments, each reported as a primitive of its own.
    // The second runs from (0,1,0) to (0,1,2), hence the z of 2 below.
    ASSERT_EQ(drawn.size(), 2U);
    EXPECT_EQ(drawn[1].mode, static_cast<GLenum>(GL_LINES));
    ASSERT_EQ(drawn[1].vertices.size(), 2U);
    EXPECT_EQ(drawn[1].vertices[1].position.z, 2.0);
    // The record was given no colour, so the 0.5 can only come from the rgb passed to
    // submitGeometry().
    EXPECT_EQ(drawn[1].vertices[1].color[1], 0.5F);
  }
  releaseFrameBatch();
  recordinggl::reset();
}

}  // namespace
}  // namespace zentrix::testing
