#pragma once
// Linetype dashes along the curves of the host's picture: a pattern of
// dashes, gaps and dots repeated from a curve's start, continuous through
// the curve's vertices.
#include <functional>
#include <vector>

#include "hoxa/geometry.h"

namespace hoxa::display {

struct DashPattern {
  std::vector<double> elements;  // > 0 dash, < 0 gap, 0 dot; drawing units, scaled
  double length = 0.0;           // sum of the magnitudes
  bool continuous() const { return elements.empty() || !(length > 0.0); }
};

// Walks one curve given as points, passing each dash (and each dot, as an
// edge of no length) to edge.
class DashWalker {
 public:
  using EdgeSink = std::function<void(const HxGePoint3d&, const HxGePoint3d&)>;
  DashWalker(const DashPattern& pattern, EdgeSink edge) : pattern_(pattern), edge_(std::move(edge)) {}
  void start(const HxGePoint3d& point);
  void lineTo(const HxGePoint3d& point);

 private:
  // Moves on to the next element, drawing it at once when it is a dot.
  void nextElement();

  const DashPattern& pattern_;
  EdgeSink edge_;
  HxGePoint3d at_;
  size_t element_ = 0;
  double left_ = 0.0;  // of the current element
};

// Whether a pattern this long (drawing units) shows as dashes at that chord
// deviation (half a pixel in drawing units), and the dashes along a curve of
// that length stay few enough to draw; otherwise curves are drawn solid.
bool dashesShow(const DashPattern& pattern, double deviation, double curveLength);

}  // namespace hoxa::display
