#pragma once
// Straight curves: the unbounded line and the segment. Both are a base point
// and a direction; a segment's parameter runs from 0 at its start to 1 at its
// end, a line's is unbounded.
#include "zentrix/geom/geom_curve.h"
#include "zentrix/geom/geom_interval.h"

namespace zentrix {

class GeomLinearImpl : public GeomCurveImpl {
 public:
  GeomLinearImpl(GeomEntity* owner, const HxGePoint3d& basePoint, const HxGeVector3d& direction)
      : GeomCurveImpl(owner), basePoint_(basePoint), direction_(direction) {}

  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::linear || GeomCurveImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::linear; }
  bool isEqualTo(const GeomEntityImpl& other, const GeomTolerance& tolerance) const override;
  void transformBy(const HxGeMatrix3d& m) override;
  bool isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const override;

  virtual GeomInterval interval() const = 0;

  const HxGePoint3d& basePoint() const { return basePoint_; }
  const HxGeVector3d& direction() const { return direction_; }
  void set(const HxGePoint3d& basePoint, const HxGeVector3d& direction) {
    basePoint_ = basePoint;
    direction_ = direction;
  }
  HxGePoint3d pointAt(double t) const { return basePoint_ + direction_ * t; }

  // The point of the curve nearest to q, the parameter clamped to the
  // curve's interval.
  HxGePoint3d closestPoint(const HxGePoint3d& q) const;

  // Where this curve meets the other. Crossing curves write the candidate
  // crossing to where even when it then lies outside either curve; collinear
  // curves meet only end to end, and write where only when they do.
  bool intersect(const GeomLinearImpl& other, HxGePoint3d& where, const GeomTolerance& tolerance) const;

 private:
  HxGePoint3d basePoint_;
  HxGeVector3d direction_;
};

class GeomLineImpl final : public GeomLinearImpl {
 public:
  using GeomLinearImpl::GeomLinearImpl;
  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::line || GeomLinearImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::line; }
  GeomEntityImpl* copy(GeomEntity* owner) const override;
  GeomInterval interval() const override { return GeomInterval(); }
};

class GeomSegmentImpl final : public GeomLinearImpl {
 public:
  using GeomLinearImpl::GeomLinearImpl;
  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::segment || GeomLinearImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::segment; }
  GeomEntityImpl* copy(GeomEntity* owner) const override;
  GeomInterval interval() const override { return GeomInterval(0.0, 1.0); }
};

class GeomLinear : public GeomCurve {
 public:
  // An invalid line or segment reads as a default one: from the origin
  // along the X axis.
  HxGePoint3d basePoint() const { return data().basePoint(); }
  HxGeVector3d direction() const { return data().direction(); }
  // False as well when either handle is invalid.
  bool intersect(const GeomLinear& other, HxGePoint3d& where,
                 const GeomTolerance& tolerance = defaultTolerance()) const;

 protected:
  using GeomCurve::GeomCurve;
  const GeomLinearImpl* linearImpl() const { return static_cast<const GeomLinearImpl*>(implementation()); }
  GeomLinearImpl* writable() { return static_cast<GeomLinearImpl*>(implementation()); }

 private:
  const GeomLinearImpl& data() const;
};

class GeomLine final : public GeomLinear {
 public:
  // Through the origin along the X axis.
  GeomLine();
  GeomLine(const HxGePoint3d& basePoint, const HxGeVector3d& direction);
  GeomLine borrow() const { return GeomLine(implementation(), Borrowed{}); }

  HxGePoint3d closestPoint(const HxGePoint3d& q) const;

 private:
  using GeomLinear::GeomLinear;
};

class GeomSegment final : public GeomLinear {
 public:
  // From the origin to (1, 0, 0).
  GeomSegment();
  GeomSegment(const HxGePoint3d& start, const HxGePoint3d& end);
  GeomSegment borrow() const { return GeomSegment(implementation(), Borrowed{}); }

  void setEnds(const HxGePoint3d& start, const HxGePoint3d& end);
  HxGePoint3d startPoint() const { return basePoint(); }
  HxGePoint3d endPoint() const { return basePoint() + direction(); }
  HxGePoint3d midPoint() const { return basePoint() + direction() / 2.0; }
  HxGePoint3d closestPoint(const HxGePoint3d& q) const;

 private:
  using GeomLinear::GeomLinear;
};

}  // namespace zentrix
