#pragma once
// The geometry of hatch filling in the plane of the hatch: how loops nest,
// and the pieces of a pattern line family that fall inside the loops.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "hoxa/geometry.h"

namespace hoxa::entities {

struct HatchLoop {
  int32_t flags = 0;
  std::vector<HxGePoint2d> points;  // closed: the last point joins the first
};

struct HatchLine {
  double angle = 0.0;  // radians
  HxGePoint2d base;
  HxGePoint2d offset;
  std::vector<double> dashes;
};

using Segment2d = std::pair<HxGePoint2d, HxGePoint2d>;

// Whether the point lies inside the closed loop (even-odd rule).
bool insideLoop(const HxGePoint2d& point, const std::vector<HxGePoint2d>& loop);

// How deep each loop lies: the number of other loops around it.
std::vector<int> loopDepths(const std::vector<HatchLoop>& loops);

// The loops a style fills with: all of them (normal), those of depth 0 and 1
// (outer), or those of depth 0 (ignore).
std::vector<const HatchLoop*> fillingLoops(const std::vector<HatchLoop>& loops, int style);

// The dashes of one family of parallel pattern lines that lie inside the
// loops by the even-odd rule, appended to out. false, with nothing added,
// when the family would need more than maxSegments pieces or its lines do
// not advance (a zero offset across the direction).
bool clipPatternLines(const HatchLine& line, const std::vector<const HatchLoop*>& loops, std::size_t maxSegments,
                      std::vector<Segment2d>& out);

}  // namespace hoxa::entities
