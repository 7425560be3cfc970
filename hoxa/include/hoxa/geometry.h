#pragma once
// The host's geometric value types. Their layout is part of the extension
// interface: entity centres, normals, vertices, block transforms and the user
// coordinate system cross the boundary as these structs, so they hold exactly
// the listed doubles and nothing else.
//
// Everything here is exact arithmetic with no notion of tolerance; comparing
// points or vectors "equal" is left to whoever owns a tolerance.
#include <cmath>
#include <type_traits>

struct HxGeVector3d {
  double x;
  double y;
  double z;

  constexpr HxGeVector3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr HxGeVector3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

  // Component by index 0, 1, 2 (any other index reads z), for code that picks
  // axes by number.
  constexpr double operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }
  constexpr double& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }

  constexpr HxGeVector3d operator+(const HxGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr HxGeVector3d operator-(const HxGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr HxGeVector3d operator-() const { return {-x, -y, -z}; }
  constexpr HxGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  constexpr HxGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
  constexpr HxGeVector3d& operator+=(const HxGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  constexpr HxGeVector3d& operator-=(const HxGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
  constexpr HxGeVector3d& operator*=(double s) { x *= s; y *= s; z *= s; return *this; }

  constexpr double dotProduct(const HxGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr HxGeVector3d crossProduct(const HxGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  constexpr double lengthSqrd() const { return x * x + y * y + z * z; }
  double length() const { return std::sqrt(lengthSqrd()); }

  // Scales by the reciprocal of the length; a zero vector is not guarded
  // against and comes out non-finite.
  HxGeVector3d& normalize() { return *this *= 1.0 / length(); }
  HxGeVector3d normal() const { return *this * (1.0 / length()); }
};

constexpr HxGeVector3d operator*(double s, const HxGeVector3d& v) { return v * s; }

struct HxGeMatrix3d;

struct HxGePoint3d {
  double x;
  double y;
  double z;

  constexpr HxGePoint3d() : x(0.0), y(0.0), z(0.0) {}
  constexpr HxGePoint3d(double xValue, double yValue, double zValue) : x(xValue), y(yValue), z(zValue) {}

  constexpr double operator[](int index) const { return index == 0 ? x : index == 1 ? y : z; }
  constexpr double& operator[](int index) { return index == 0 ? x : index == 1 ? y : z; }

  constexpr HxGePoint3d operator+(const HxGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr HxGePoint3d operator-(const HxGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr HxGeVector3d operator-(const HxGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  constexpr HxGePoint3d& operator+=(const HxGeVector3d& v) { x += v.x; y += v.y; z += v.z; return *this; }
  constexpr HxGePoint3d& operator-=(const HxGeVector3d& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }

  constexpr HxGeVector3d asVector() const { return {x, y, z}; }
  double distanceTo(const HxGePoint3d& p) const { return (*this - p).length(); }

  // Applies M to this point as a column vector (see HxGeMatrix3d).
  inline HxGePoint3d& transformBy(const HxGeMatrix3d& m);
  // Writes M·this into result; result may be this point.
  inline void transformBy(const HxGeMatrix3d& m, HxGePoint3d& result) const;
};

struct HxGePoint2d {
  double x;
  double y;

  constexpr HxGePoint2d() : x(0.0), y(0.0) {}
  constexpr HxGePoint2d(double xValue, double yValue) : x(xValue), y(yValue) {}
};

// A 4x4 transformation stored row by row and applied to column vectors,
// p' = M·p. The upper-left 3x3 block is the linear part, m[0..2][3] the
// translation; row 3 is (0, 0, 0, 1) for affine matrices.
struct HxGeMatrix3d {
  double m[4][4];

  constexpr HxGeMatrix3d() : m{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}} {}

  static constexpr HxGeMatrix3d identity() { return {}; }

  constexpr HxGeMatrix3d operator*(const HxGeMatrix3d& b) const {
    HxGeMatrix3d product;
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
          sum += m[i][k] * b.m[k][j];
        }
        product.m[i][j] = sum;
      }
    }
    return product;
  }
  constexpr HxGeMatrix3d& preMultBy(const HxGeMatrix3d& left) { return *this = left * *this; }
  constexpr HxGeMatrix3d& postMultBy(const HxGeMatrix3d& right) { return *this = *this * right; }

  constexpr HxGeVector3d translationColumn() const { return {m[0][3], m[1][3], m[2][3]}; }
  constexpr HxGeMatrix3d& setTranslationColumn(const HxGeVector3d& v) {
    m[0][3] = v.x;
    m[1][3] = v.y;
    m[2][3] = v.z;
    return *this;
  }

  // Column j of the linear part: the image of the j-th unit axis.
  constexpr HxGeVector3d linearColumn(int j) const { return {m[0][j], m[1][j], m[2][j]}; }

  // The linear part applied to a direction (translation and row 3 ignored).
  constexpr HxGeVector3d applyToVector(const HxGeVector3d& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }

  bool isAffine() const {
    // Either sign of zero counts; m33 must be exactly one.
    return m[3][0] == 0.0 && m[3][1] == 0.0 && m[3][2] == 0.0 && m[3][3] == 1.0;
  }

  // The inverse of a general matrix by elimination with partial pivoting.
  // Returns false and leaves result alone when the matrix is singular (a
  // pivot's magnitude at or below the given threshold).
  bool inverse(HxGeMatrix3d& result, double singularThreshold = 1e-300) const;

  static constexpr HxGeMatrix3d translation(const HxGeVector3d& v) { return HxGeMatrix3d().setTranslationColumn(v); }

  static constexpr HxGeMatrix3d scaling(double sx, double sy, double sz) {
    HxGeMatrix3d s;
    s.m[0][0] = sx;
    s.m[1][1] = sy;
    s.m[2][2] = sz;
    return s;
  }
  // Uniform scaling about a fixed point.
  static constexpr HxGeMatrix3d scaling(double factor, const HxGePoint3d& center) {
    HxGeMatrix3d s = scaling(factor, factor, factor);
    return s.setTranslationColumn(center.asVector() * (1.0 - factor));
  }

  // Counter-clockwise rotation by angle (radians) seen from the tip of axis,
  // about the line through center along axis. The axis need not be unit.
  static HxGeMatrix3d rotation(double angle, const HxGeVector3d& axis, const HxGePoint3d& center = HxGePoint3d());

  // Reflection in the plane through point with the given normal.
  static HxGeMatrix3d mirroring(const HxGePoint3d& point, const HxGeVector3d& normal);

  // Maps coordinates in the frame (origin; xAxis, yAxis, zAxis) to the
  // coordinates the frame is expressed in: the axes become the columns.
  static constexpr HxGeMatrix3d coordSystem(const HxGePoint3d& origin, const HxGeVector3d& xAxis,
                                            const HxGeVector3d& yAxis, const HxGeVector3d& zAxis) {
    HxGeMatrix3d f;
    for (int i = 0; i < 3; ++i) {
      f.m[i][0] = xAxis[i];
      f.m[i][1] = yAxis[i];
      f.m[i][2] = zAxis[i];
      f.m[i][3] = origin[i];
    }
    return f;
  }

  // The object coordinate system of an entity with this extrusion normal:
  // object to world coordinates, by the arbitrary-axis rule (see
  // hxgeArbitraryXAxis). The normal need not be unit.
  static HxGeMatrix3d planeToWorld(const HxGeVector3d& normal);
};

// The X axis of the object coordinate system whose Z axis is the given normal:
// Z × normal, unless the normal lies within 1/64 of the world Z axis in both
// x and y, in which case Y × normal. Normalised.
inline HxGeVector3d hxgeArbitraryXAxis(const HxGeVector3d& normal) {
  constexpr double nearZ = 1.0 / 64.0;
  const HxGeVector3d raw = (std::fabs(normal.x) >= nearZ || std::fabs(normal.y) >= nearZ)
                               ? HxGeVector3d(-normal.y, normal.x, 0.0)
                               : HxGeVector3d(normal.z, 0.0, -normal.x);
  return raw.normal();
}

inline void HxGePoint3d::transformBy(const HxGeMatrix3d& t, HxGePoint3d& result) const {
  const double px = x;
  const double py = y;
  const double pz = z;
  const auto& m = t.m;
  double rx = m[0][0] * px + m[0][1] * py + m[0][2] * pz + m[0][3];
  double ry = m[1][0] * px + m[1][1] * py + m[1][2] * pz + m[1][3];
  double rz = m[2][0] * px + m[2][1] * py + m[2][2] * pz + m[2][3];
  if (!t.isAffine()) {
    const double w = m[3][0] * px + m[3][1] * py + m[3][2] * pz + m[3][3];
    rx /= w;
    ry /= w;
    rz /= w;
  }
  result.x = rx;
  result.y = ry;
  result.z = rz;
}

inline HxGePoint3d& HxGePoint3d::transformBy(const HxGeMatrix3d& m) {
  transformBy(m, *this);
  return *this;
}

inline HxGePoint3d operator*(const HxGeMatrix3d& m, const HxGePoint3d& p) {
  HxGePoint3d result;
  p.transformBy(m, result);
  return result;
}

static_assert(sizeof(HxGePoint3d) == 3 * sizeof(double) && std::is_standard_layout_v<HxGePoint3d> &&
              std::is_trivially_copyable_v<HxGePoint3d>);
static_assert(sizeof(HxGeVector3d) == 3 * sizeof(double) && std::is_standard_layout_v<HxGeVector3d> &&
              std::is_trivially_copyable_v<HxGeVector3d>);
static_assert(sizeof(HxGePoint2d) == 2 * sizeof(double) && std::is_standard_layout_v<HxGePoint2d> &&
              std::is_trivially_copyable_v<HxGePoint2d>);
static_assert(sizeof(HxGeMatrix3d) == 16 * sizeof(double) && std::is_standard_layout_v<HxGeMatrix3d> &&
              std::is_trivially_copyable_v<HxGeMatrix3d>);
