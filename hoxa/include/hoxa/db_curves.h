#pragma once
// Curves: lines, circles, arcs, ellipses and splines. Points are world
// coordinates; angles are radians, counted counter-clockwise about the
// entity's normal from the X axis of its object coordinate system (the
// arbitrary-axis rule, HxGeMatrix3d::planeToWorld). A normal given as zero
// (or not finite) is taken as the world Z axis; others are normalised.
#include <stddef.h>

#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbCurve : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbCurve);

 public:
  HxDbCurve();
  ~HxDbCurve() override;
  // Whether the curve ends where it starts.
  virtual bool isClosed() const;
};

class HxDbLine : public HxDbCurve {
  HX_RX_DECLARE_MEMBERS(HxDbLine);

 public:
  HxDbLine();
  HxDbLine(const HxGePoint3d& start, const HxGePoint3d& end);
  ~HxDbLine() override;

  HxGePoint3d startPoint() const;
  Hoxa::ErrorStatus setStartPoint(const HxGePoint3d& point);
  HxGePoint3d endPoint() const;
  Hoxa::ErrorStatus setEndPoint(const HxGePoint3d& point);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  HxGePoint3d start_;
  HxGePoint3d end_;
  double thickness_ = 0.0;
  HxGeVector3d normal_{0, 0, 1};
};

class HxDbCircle : public HxDbCurve {
  HX_RX_DECLARE_MEMBERS(HxDbCircle);

 public:
  HxDbCircle();
  HxDbCircle(const HxGePoint3d& center, const HxGeVector3d& normal, double radius);
  ~HxDbCircle() override;

  HxGePoint3d center() const;
  Hoxa::ErrorStatus setCenter(const HxGePoint3d& center);
  // Negative or non-finite radii are refused (eInvalidInput).
  double radius() const;
  Hoxa::ErrorStatus setRadius(double radius);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);

  bool isClosed() const override;
  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  HxGePoint3d center_;
  double radius_ = 0.0;
  HxGeVector3d normal_{0, 0, 1};
  double thickness_ = 0.0;
};

class HxDbArc : public HxDbCurve {
  HX_RX_DECLARE_MEMBERS(HxDbArc);

 public:
  HxDbArc();
  HxDbArc(const HxGePoint3d& center, const HxGeVector3d& normal, double radius, double startAngle,
          double endAngle);
  ~HxDbArc() override;

  HxGePoint3d center() const;
  Hoxa::ErrorStatus setCenter(const HxGePoint3d& center);
  double radius() const;
  Hoxa::ErrorStatus setRadius(double radius);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  double thickness() const;
  Hoxa::ErrorStatus setThickness(double thickness);
  // The arc runs counter-clockwise from the start to the end angle; both are
  // kept as given (finite values only).
  double startAngle() const;
  Hoxa::ErrorStatus setStartAngle(double angle);
  double endAngle() const;
  Hoxa::ErrorStatus setEndAngle(double angle);

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  HxGePoint3d center_;
  double radius_ = 0.0;
  HxGeVector3d normal_{0, 0, 1};
  double thickness_ = 0.0;
  double startAngle_ = 0.0;
  double endAngle_ = 0.0;
};

// An ellipse or elliptical arc: centre, major axis (a vector from the centre
// to the end of the major axis, perpendicular to the normal), the ratio of
// the minor to the major radius (0 < ratio <= 1) and the parameter range
// (0 to 2π for the whole ellipse).
class HxDbEllipse : public HxDbCurve {
  HX_RX_DECLARE_MEMBERS(HxDbEllipse);

 public:
  HxDbEllipse();
  ~HxDbEllipse() override;

  // eInvalidInput for a zero major axis, one not perpendicular to the
  // normal, or a ratio outside (0, 1].
  Hoxa::ErrorStatus set(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& majorAxis,
                        double radiusRatio, double startParameter = 0.0, double endParameter = 6.283185307179586);
  HxGePoint3d center() const;
  HxGeVector3d normal() const;
  HxGeVector3d majorAxis() const;
  HxGeVector3d minorAxis() const;
  double radiusRatio() const;
  double startParameter() const;
  double endParameter() const;
  // The point at a parameter: center + cos t · major + sin t · minor.
  HxGePoint3d pointAtParameter(double parameter) const;

  bool isClosed() const override;
  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  HxGePoint3d center_;
  HxGeVector3d normal_{0, 0, 1};
  HxGeVector3d majorAxis_{1, 0, 0};
  double radiusRatio_ = 1.0;
  double startParameter_ = 0.0;
  double endParameter_ = 6.283185307179586;
};

// A non-uniform rational B-spline given by its control points. Without knots
// the knot vector is clamped and uniform; without weights every weight is 1.
class HxDbSpline : public HxDbCurve {
  HX_RX_DECLARE_MEMBERS(HxDbSpline);

 public:
  static constexpr size_t kMaxControlPoints = 65536;
  static constexpr int kMaxDegree = 11;

  HxDbSpline();
  ~HxDbSpline() override;
  HxDbSpline(const HxDbSpline&) = delete;
  HxDbSpline& operator=(const HxDbSpline&) = delete;

  // eInvalidInput when degree is outside 1..kMaxDegree, there are fewer than
  // degree + 1 control points (or more than kMaxControlPoints), the knots
  // (when given: count + degree + 1 of them) decrease, or a weight is not
  // positive. knots and weights may be nullptr.
  Hoxa::ErrorStatus setNurbsData(int degree, size_t numControlPoints, const HxGePoint3d* controlPoints,
                                 const double* knots = nullptr, const double* weights = nullptr);
  int degree() const;
  size_t numControlPoints() const;
  HxGePoint3d controlPointAt(size_t index) const;
  double weightAt(size_t index) const;
  size_t numKnots() const;
  double knotAt(size_t index) const;
  // The curve point at a parameter within the knot range (clamped to it).
  HxGePoint3d evaluate(double parameter) const;

  bool isClosed() const override;
  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  struct Data;
  Data* data_;
};
