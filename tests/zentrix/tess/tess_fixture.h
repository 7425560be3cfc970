#pragma once
// What the tessellation tests share: a fixture that starts every test from a
// fresh recording GL and checks afterwards that the code under test only
// drew (no state changes, no misuse), and helpers that read the recorded
// primitives as the host's value types.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "hoxa/geometry.h"
#include "support/recording_gl.h"
#include "zentrix/tess/curve_segmentation.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/view/view_state.h"

namespace tesstest {

// At unit zoom a circle of radius 1 in a view this high gets 8 segments, and
// one of radius 10 gets 52. There is no drawing, hence no layout: the view
// record's size is the height segmentation sees.
constexpr double kCoarseViewHeight = 100.0;
constexpr double kFineViewHeight = 10.0;

class TessellationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    recordinggl::reset();
    zentrix::setTessellationMode(zentrix::kWireframe);
    zentrix::viewState().viewSize = kCoarseViewHeight;
    zentrix::clearSurfacesEmitted();
  }

  void TearDown() override {
    EXPECT_THAT(recordinggl::misuse(), ::testing::IsEmpty());
    // Drawing only: colour, matrices and every other piece of GL state are
    // the caller's.
    for (const std::string& call : recordinggl::calls()) {
      EXPECT_THAT(call, ::testing::AnyOf("glBegin", "glEnd", "glVertex3d", "glNormal3d", "glGetDoublev"));
    }
  }
};

inline HxGePoint3d pointOf(const recordinggl::Vec3& v) { return {v.x, v.y, v.z}; }
inline HxGeVector3d vectorOf(const recordinggl::Vec3& v) { return {v.x, v.y, v.z}; }
inline HxGePoint3d positionOf(const recordinggl::RecordedVertex& v) { return pointOf(v.position); }

inline std::vector<HxGePoint3d> positionsOf(const recordinggl::Primitive& primitive) {
  std::vector<HxGePoint3d> positions;
  for (const auto& vertex : primitive.vertices) {
    positions.push_back(positionOf(vertex));
  }
  return positions;
}

inline std::vector<GLenum> modesOf(const std::vector<recordinggl::Primitive>& primitives) {
  std::vector<GLenum> modes;
  for (const auto& primitive : primitives) {
    modes.push_back(primitive.mode);
  }
  return modes;
}

inline ::testing::AssertionResult near(const HxGePoint3d& actual, const HxGePoint3d& expected,
                                       double tolerance = 1e-9) {
  if ((actual - expected).length() <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z
                                       << ") is not within " << tolerance << " of (" << expected.x << ", "
                                       << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult near(const HxGeVector3d& actual, const HxGeVector3d& expected,
                                       double tolerance = 1e-9) {
  return near(HxGePoint3d() + actual, HxGePoint3d() + expected, tolerance);
}

// One triangle of a fan or strip, its corners in the order that gives its
// winding, with the normal current at its last vertex (the one GL lights a
// flat triangle with).
struct Triangle {
  HxGePoint3d a;
  HxGePoint3d b;
  HxGePoint3d c;
  HxGeVector3d normal;

  HxGeVector3d windingNormal() const { return (b - a).crossProduct(c - a); }
  HxGePoint3d centroid() const { return {(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3}; }
};

inline std::vector<Triangle> trianglesOf(const recordinggl::Primitive& primitive) {
  std::vector<Triangle> triangles;
  const auto& v = primitive.vertices;
  for (std::size_t i = 2; i < v.size(); ++i) {
    const HxGeVector3d normal = vectorOf(v[i].normal);
    if (primitive.mode == GL_TRIANGLE_FAN) {
      triangles.push_back({positionOf(v[0]), positionOf(v[i - 1]), positionOf(v[i]), normal});
    } else if (primitive.mode == GL_TRIANGLE_STRIP && i % 2 == 0) {
      triangles.push_back({positionOf(v[i - 2]), positionOf(v[i - 1]), positionOf(v[i]), normal});
    } else if (primitive.mode == GL_TRIANGLE_STRIP) {
      triangles.push_back({positionOf(v[i - 1]), positionOf(v[i - 2]), positionOf(v[i]), normal});
    }
  }
  return triangles;
}

// The issued normal is a unit vector along the triangle's own winding.
inline ::testing::AssertionResult agreesWithWinding(const Triangle& t) {
  const HxGeVector3d winding = t.windingNormal();
  if (winding.length() < 1e-12) {
    return ::testing::AssertionSuccess() << "no area, any normal will do";
  }
  return near(t.normal, winding.normal(), 1e-9);
}

}  // namespace tesstest
