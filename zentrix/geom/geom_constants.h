#pragma once
// Values shared by all geometry code of the module. They are compile-time
// constants, so they exist before any other start-up code can read them.
#include "hoxa/geometry.h"

namespace zentrix {

// A full turn in the geometry library; tessellation uses its own, shorter
// full turn (see tess_math.h).
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kPi = 3.141592653589793;

inline constexpr HxGePoint3d kOrigin{0.0, 0.0, 0.0};
inline constexpr HxGeVector3d kZeroVector{0.0, 0.0, 0.0};
inline constexpr HxGeVector3d kXAxis{1.0, 0.0, 0.0};
inline constexpr HxGeVector3d kYAxis{0.0, 1.0, 0.0};
inline constexpr HxGeVector3d kZAxis{0.0, 0.0, 1.0};

}  // namespace zentrix
