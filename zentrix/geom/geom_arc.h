#pragma once
// Circular arcs; a circle is an arc whose full-circle flag is set. Angles are
// radians from the reference axis, counter-clockwise seen from the tip of the
// normal, and after every change start <= end (see normalizeAngles).
#include <cstdint>

#include "zentrix/geom/geom_constants.h"
#include "zentrix/geom/geom_curve.h"

namespace zentrix {

class GeomArcImpl final : public GeomCurveImpl {
 public:
  // The unit circle about the Z axis at the origin.
  explicit GeomArcImpl(GeomEntity* owner) : GeomCurveImpl(owner) {}

  bool isKindOf(GeomTypeId id) const override { return id == GeomTypeId::arc || GeomCurveImpl::isKindOf(id); }
  GeomTypeId type() const override { return GeomTypeId::arc; }
  GeomEntityImpl* copy(GeomEntity* owner) const override;
  bool isEqualTo(const GeomEntityImpl& other, const GeomTolerance& tolerance) const override;
  void transformBy(const HxGeMatrix3d& m) override;
  bool isOn(const HxGePoint3d& point, const GeomTolerance& tolerance) const override;

  void setCircle(const HxGePoint3d& center, const HxGeVector3d& normal, double radius);
  void setArc(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& referenceAxis,
              double radius, double startAngle, double endAngle);
  void setThroughPoints(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3);
  void setAngleRange(double startAngle, double endAngle);

  // Brings the start angle into [0, 2pi]; a full circle then runs for one
  // turn from it (from below zero when it started past 0.01), an open arc's
  // end angle is brought into [0, 2pi] as well and its start put below it.
  void normalizeAngles();

  HxGePoint3d pointAtAngle(double angle) const;

  HxGePoint3d center;
  HxGeVector3d normal{0.0, 0.0, 1.0};
  HxGeVector3d referenceAxis{1.0, 0.0, 0.0};
  double radius = 1.0;
  double startAngle = 0.0;
  double endAngle = kTwoPi;
  std::int32_t isFullCircle = 1;

 private:
  // Whether the points at the two angles coincide, under the default tolerance.
  bool anglesMeet() const;
};

class GeomArc final : public GeomCurve {
 public:
  GeomArc();
  // A circle whose angles are measured from the arbitrary axis of the normal.
  GeomArc(const HxGePoint3d& center, const HxGeVector3d& normal, double radius);
  GeomArc(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& referenceAxis, double radius,
          double startAngle, double endAngle);
  // Starts at p1, passes p2, ends at p3.
  GeomArc(const HxGePoint3d& p1, const HxGePoint3d& p2, const HxGePoint3d& p3);
  GeomArc borrow() const { return GeomArc(implementation(), Borrowed{}); }

  void setCircle(const HxGePoint3d& center, const HxGeVector3d& normal, double radius);
  void setArc(const HxGePoint3d& center, const HxGeVector3d& normal, const HxGeVector3d& referenceAxis,
              double radius, double startAngle, double endAngle);
  void setAngleRange(double startAngle, double endAngle);

  HxGePoint3d center() const { return data().center; }
  HxGeVector3d normal() const { return data().normal; }
  HxGeVector3d referenceAxis() const { return data().referenceAxis; }
  double radius() const { return data().radius; }
  double startAngle() const { return data().startAngle; }
  double endAngle() const { return data().endAngle; }
  bool isFullCircle() const { return data().isFullCircle != 0; }
  HxGePoint3d pointAtAngle(double angle) const { return data().pointAtAngle(angle); }

 private:
  using GeomCurve::GeomCurve;
  GeomArcImpl* writable() { return static_cast<GeomArcImpl*>(implementation()); }
  const GeomArcImpl& data() const;
};

}  // namespace zentrix
