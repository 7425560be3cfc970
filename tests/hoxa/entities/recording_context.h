/*
 * Turns the callbacks of a drawing into text that a test can compare. The context hands its base
 * two sinks, one for attributes and one for geometry, and both append to the same log, so a colour
 * change and the shape drawn after it stay in call order. Layers and points are kept beside the
 * log as values, because the log shows a layer without its id and lists at most four points of a
 * polyline. The log, layers and points are not cleared between drawings, so one context gathers
 * whatever is drawn into it.
 */
#pragma once
// A drawing context that writes down every callback it gets, in order.
#include <cstdio>
#include <string>
#include <vector>

#include "hoxa/gi_drawing.h"
#include "hoxa/host/quiet_drawing.h"

namespace entitytest {

class RecordingContext : public hoxa::host::QuietDrawContext {
 public:
  explicit RecordingContext(int kind = HxGi::kWireframeDrawing)
      : QuietDrawContext(attributes_, geometry_, kind), attributes_(log, layersSet), geometry_(log) {}

  // Declared ahead of the sinks, as layersSet is, because members are constructed in declaration
  // order and the sinks bind references to both.
  std::vector<std::string> log;
  // Every layer the attribute sink was given, in order.
  std::vector<HxDbObjectId> layersSet;
  // Every point the geometry sink received, in order.
  std::vector<HxGePoint3d>& points() { return geometry_.points; }
  const std::vector<int32_t>& lastFaceList() const { return geometry_.faceList; }

 private:
  static std::string p(const HxGePoint3d& q) {
    // Takes rounding noise and negative zero to plain 0, as %g would print -0 or -1e-17 and upset
    // a comparison of strings.
    auto clean = [](double v) { return v > -1e-12 && v < 1e-12 ? 0.0 : v; };
    char text[96];
    std::snprintf(text, sizeof text, "(%g %g %g)", clean(q.x), clean(q.y), clean(q.z));
    return text;
  }

  class Attributes : public hoxa::host::QuietAttributes {
   public:
    Attributes(std::vector<std::string>& log, std::vector<HxDbObjectId>& layers) : log_(log), layers_(layers) {}
    void setColor(int16_t index) override {
      // The value goes to the base as well, so recording adds to what the base does instead of
      // replacing it.
      QuietAttributes::setColor(index);
      log_.push_back("color " + std::to_string(index));
    }
    void setLayer(HxDbObjectId id) override {
      QuietAttributes::setLayer(id);
      layers_.push_back(id);
      log_.push_back("layer");
    }
    void setFillType(int32_t type) override {
      QuietAttributes::setFillType(type);
      log_.push_back("fill " + std::to_string(type));
    }
    // Linetypes are not followed here.
    HxDbObjectId lineTypeId() const override { return {}; }

   private:
    std::vector<std::string>& log_;
    std::vector<HxDbObjectId>& layers_;
  };

  class Geometry : public hoxa::host::QuietGeometry {
   public:
    explicit Geometry(std::vector<std::string>& log) : log_(log) {}
    int circle(const HxGePoint3d& a, const HxGePoint3d&, const HxGePoint3d&) override {
      return add("circle3p", a);
    }
    int circle(const HxGePoint3d& c, double r, const HxGeVector3d&) override {
      // std::to_string writes six decimals, so a radius of 2.5 is logged as "circle r=2.500000",
      // while the arc below uses %g and gives "arc r=2.5".
      return add("circle r=" + std::to_string(r), c);
    }
    int circularArc(const HxGePoint3d& a, const HxGePoint3d&, const HxGePoint3d&, int) override {
      return add("arc3p", a);
    }
    int circularArc(const HxGePoint3d& c, double r, const HxGeVector3d&, const HxGeVector3d&, double sweep,
                    int) override {
      char text[64];
      std::snprintf(text, sizeof text, "arc r=%g sweep=%.4f", r, sweep);
      return add(text, c);
    }
    int polyline(int32_t n, const HxGePoint3d* pts) override { return list("polyline", n, pts); }
    int polygon(int32_t n, const HxGePoint3d* pts) override { return list("polygon", n, pts); }
    int mesh(int32_t, int32_t, const HxGePoint3d*, const void*, const void*, const HxGiVertexData*) override {
      log_.push_back("mesh");
      return 1;
    }
    int shell(int32_t n, const HxGePoint3d* pts, int32_t faces, const int32_t* faceListData, const void*, const void*,
              const HxGiVertexData* data) override {
      const bool normals = data != nullptr && data->normals() != nullptr;
      log_.push_back("shell " + std::to_string(n) + " " + std::to_string(faces) + (normals ? " normals" : ""));
      // faces is the length of the face list in integers, not a number of faces. The copy replaces
      // the list of the shell before, while the points of successive shells pile up.
      faceList.assign(faceListData, faceListData + faces);
      for (int32_t i = 0; i < n; ++i) points.push_back(pts[i]);
      return 1;
    }
    int text(const HxGePoint3d& at, const HxGeVector3d&, const HxGeVector3d&, const char* s, int32_t, int,
             const HxGiTextStyle* style) override {
      return add("styled text '" + std::string(s) + "' h=" + std::to_string(style->textSize()), at);
    }
    int text(const HxGePoint3d& at, const HxGeVector3d&, const HxGeVector3d&, double h, double, double,
             const char* s) override {
      return add("text '" + std::string(s) + "' h=" + std::to_string(h), at);
    }

    std::vector<HxGePoint3d> points;
    std::vector<int32_t> faceList;  // of the last shell

   private:
    int add(const std::string& what, const HxGePoint3d& at) {
      log_.push_back(what + " " + p(at));
      points.push_back(at);
      return 1;
    }
    int list(const std::string& what, int32_t n, const HxGePoint3d* pts) {
      std::string entry = what + " " + std::to_string(n);
      for (int32_t i = 0; i < n; ++i) {
        // A polyline of six points is logged with its count and first four points; all six still
        // go to points.
        if (i < 4) entry += " " + p(pts[i]);
        points.push_back(pts[i]);
      }
      log_.push_back(entry);
      return 1;
    }
    std::vector<std::string>& log_;
  };

  Attributes attributes_;
  Geometry geometry_;
};

}  // namespace entitytest
