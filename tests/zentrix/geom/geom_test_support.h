/*
 * Compares points and vectors one component at a time, so a failure shows which coordinate is off
 * along with the caller's text; a failed check does not end the test.
 */
#pragma once
// Comparisons with a reason attached, for the geometry tests.
#include <gtest/gtest.h>

#include "hoxa/geometry.h"

namespace zxgeomtest {

inline void expectNear(const HxGePoint3d& actual, const HxGePoint3d& expected, const std::string& what,
                       double within = 1e-12) {
  // The bound is absolute and inclusive, whatever the size of the coordinates.
  EXPECT_NEAR(actual.x, expected.x, within) << what;
  EXPECT_NEAR(actual.y, expected.y, within) << what;
  EXPECT_NEAR(actual.z, expected.z, within) << what;
}

inline void expectNear(const HxGeVector3d& actual, const HxGeVector3d& expected, const std::string& what,
                       double within = 1e-12) {
  EXPECT_NEAR(actual.x, expected.x, within) << what;
  EXPECT_NEAR(actual.y, expected.y, within) << what;
  EXPECT_NEAR(actual.z, expected.z, within) << what;
}

}  // namespace zxgeomtest
