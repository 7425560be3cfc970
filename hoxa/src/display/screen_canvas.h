#pragma once
// Canvases that put a viewport's edges on the drawing window: straight away
// (wireframe), or after all faces are known, keeping only what no face hides
// (hidden lines, by a depth buffer over the viewport's pixels).
#include <map>
#include <vector>

#include "display/picture_context.h"
#include "view/view_session.h"

namespace hoxa::display {

// Pens by colour for one paint; all deleted at the end.
class PenCache {
 public:
  explicit PenCache(HDC dc) : dc_(dc) {}
  ~PenCache();
  PenCache(const PenCache&) = delete;
  PenCache& operator=(const PenCache&) = delete;
  void select(COLORREF colour);

 private:
  HDC dc_;
  std::map<COLORREF, HPEN> pens_;
  HGDIOBJ original_ = nullptr;
  bool hasCurrent_ = false;
  COLORREF current_ = 0;
};

// Clips the segment to what rounds to the rectangle's pixels (right and
// bottom excluded); false when nothing is left.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, const RECT& clip);

class WireCanvas : public Canvas {
 public:
  WireCanvas(HDC dc, PenCache& pens, const view::PixelMapping& mapping, const RECT& clip, COLORREF background);
  void edge(const HxGePoint3d& from, const HxGePoint3d& to, int colourIndex) override;
  void face(const HxGePoint3d*, int) override {}
  void fill(const std::vector<std::vector<HxGePoint3d>>& loops, int colourIndex) override;
  double deviation(const HxGePoint3d& near) const override;

 private:
  HDC dc_;
  PenCache& pens_;
  const view::PixelMapping& mapping_;
  RECT clip_;
  COLORREF background_;
};

class HiddenLineCanvas : public Canvas {
 public:
  HiddenLineCanvas(const view::PixelMapping& mapping, const RECT& clip);
  void edge(const HxGePoint3d& from, const HxGePoint3d& to, int colourIndex) override;
  void face(const HxGePoint3d* points, int count) override;
  void fill(const std::vector<std::vector<HxGePoint3d>>& loops, int colourIndex) override;
  double deviation(const HxGePoint3d& near) const override;
  // Draws the fills and edges that lie in front of every face.
  void render(HDC dc, COLORREF background) const;

 private:
  struct Projected {
    double x;
    double y;
    double depth;
  };
  struct Edge {
    Projected from;
    Projected to;
    int colourIndex;
  };
  struct Triangle {
    Projected corner[3];
  };
  struct Fill {
    std::vector<std::vector<Projected>> loops;
    int colourIndex;
  };
  bool project(const HxGePoint3d& point, Projected& projected) const;
  void fillDepth(std::vector<double>& depth, const Triangle& triangle) const;
  void renderFill(HDC dc, COLORREF background, const Fill& fill, const std::vector<double>& depth,
                  double tolerance) const;

  const view::PixelMapping& mapping_;
  RECT clip_;
  std::vector<Edge> edges_;
  std::vector<Triangle> triangles_;
  std::vector<Fill> fills_;
};

}  // namespace hoxa::display
