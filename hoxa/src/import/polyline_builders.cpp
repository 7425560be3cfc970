// Heavy polylines in their four forms, and light-weight polylines.
#include <cmath>
#include <limits>

#include "hoxa/db_meshes.h"
#include "hoxa/db_polylines.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

constexpr int kSurfaceQuadratic = 5;
constexpr int kSurfaceCubic = 6;
constexpr int kSurfaceBezier = 8;
// The host takes mesh sizes and face corners as signed 16-bit numbers, so 32767 is the largest
// count accepted.
constexpr size_t kMaxSubEntities = std::numeric_limits<int16_t>::max();

// A negative width loses its sign, -0.5 becoming 0.5, and NaN or infinity becomes 0, so a bad
// width alone does not cost the polyline.
double width(double value) { return std::isfinite(value) ? std::fabs(value) : 0.0; }

// The order of the tests matters when several flags are set: a spline frame vertex counts as a
// control vertex whatever else is marked.
HxDb::Vertex2dType vertex2dType(int flags) {
  if ((flags & kVertexSplineFrame) != 0) return HxDb::k2dSplineCtlVertex;
  if ((flags & kVertexSplineFit) != 0) return HxDb::k2dSplineFitVertex;
  if ((flags & kVertexExtraFit) != 0) return HxDb::k2dCurveFitVertex;
  return HxDb::k2dVertex;
}

// There is no curve-fit type in this set, so a vertex with only the extra-fit flag becomes a
// simple one.
HxDb::Vertex3dType vertex3dType(int flags) {
  if ((flags & kVertexSplineFrame) != 0) return HxDb::k3dControlVertex;
  if ((flags & kVertexSplineFit) != 0) return HxDb::k3dFitVertex;
  return HxDb::k3dSimpleVertex;
}

// The spline flag outranks the curve-fit flag. A splined polyline is cubic unless its surface type
// says quadratic, so a missing or unknown type also gives cubic.
HxDb::Poly2dType poly2dType(const Polyline& data) {
  if ((data.flags & kPolylineSplineFit) != 0) {
    return data.smoothSurfaceType == kSurfaceQuadratic ? HxDb::k2dQuadSplinePoly : HxDb::k2dCubicSplinePoly;
  }
  if ((data.flags & kPolylineCurveFit) != 0) return HxDb::k2dFitCurvePoly;
  return HxDb::k2dSimplePoly;
}

// Sets the polyline's own properties first, then appends the vertices in file order. The first
// refusal clears ok, which stops the loop and leads to the single clean-up at the end.
BuiltEntity polyline2d(ImportContext& context, const Entity& entity, const Polyline& data) {
  auto* made = new HxDb2dPolyline();
  if (made == nullptr) return refused(context, entity, "out of memory");
  bool ok = made->setPolyType(poly2dType(data)) == Hoxa::eOk && made->setNormal(extrusionOf(entity.common)) == Hoxa::eOk &&
            made->setElevation(data.elevation) == Hoxa::eOk && made->setThickness(entity.common.thickness) == Hoxa::eOk &&
            made->setDefaultStartWidth(width(data.defaultStartWidth)) == Hoxa::eOk &&
            made->setDefaultEndWidth(width(data.defaultEndWidth)) == Hoxa::eOk;
  if (ok && data.closed()) ok = made->makeClosed() == Hoxa::eOk;
  if (ok) ok = made->setLinetypeGenerationOn((data.flags & kPolylineLinetypeGenerated) != 0) == Hoxa::eOk;
  for (size_t i = 0; ok && i < data.vertices.size(); ++i) {
    const Vertex& v = data.vertices[i];
    // The height comes from the polyline's elevation; a z in the vertex itself is ignored, as the
    // polyline is flat in its own plane.
    auto* vertex = new HxDb2dVertex(HxGePoint3d(v.position.x, v.position.y, data.elevation), v.bulge,
                                    width(v.startWidth), width(v.endWidth));
    ok = vertex != nullptr && vertex->setVertexType(vertex2dType(v.flags)) == Hoxa::eOk &&
         made->appendVertex(vertex) == Hoxa::eOk;
    // A vertex belongs to the polyline only after appendVertex succeeds. One that failed is still
    // ours and must be deleted here; deleting null is harmless.
    if (!ok) delete vertex;
  }
  if (!ok) {
    delete made;
    return refused(context, entity, "bad vertex, width or extrusion");
  }
  return built(made);
}

// Works like polyline2d, but each vertex keeps its own z, and normal, elevation, thickness and
// widths are not set.
BuiltEntity polyline3d(ImportContext& context, const Entity& entity, const Polyline& data) {
  auto* made = new HxDb3dPolyline();
  if (made == nullptr) return refused(context, entity, "out of memory");
  HxDb::Poly3dType type = HxDb::k3dSimplePoly;
  if ((data.flags & kPolylineSplineFit) != 0) {
    type = data.smoothSurfaceType == kSurfaceQuadratic ? HxDb::k3dQuadSplinePoly : HxDb::k3dCubicSplinePoly;
  }
  bool ok = made->setPolyType(type) == Hoxa::eOk;
  if (ok && data.closed()) ok = made->makeClosed() == Hoxa::eOk;
  for (size_t i = 0; ok && i < data.vertices.size(); ++i) {
    auto* vertex = new HxDb3dPolylineVertex(toPoint(data.vertices[i].position));
    ok = vertex != nullptr && vertex->setVertexType(vertex3dType(data.vertices[i].flags)) == Hoxa::eOk &&
         made->appendVertex(vertex) == Hoxa::eOk;
    if (!ok) delete vertex;
  }
  if (!ok) {
    delete made;
    return refused(context, entity, "bad vertex");
  }
  return built(made);
}

// A surface type counts only while the mesh holds the vertices its smoothing
// made (flag 4); without them the type is a leftover and the mesh is simple,
// drawn from its own vertices in rows of its N size.
HxDb::PolyMeshType meshType(const Polyline& data) {
  // Without the flag, surface type 6 still gives a simple mesh; with it, the same type gives a
  // cubic one.
  if ((data.flags & kPolylineSplineFit) == 0) return HxDb::kSimpleMesh;
  switch (data.smoothSurfaceType) {
    case kSurfaceQuadratic:
      return HxDb::kQuadSurfaceMesh;
    case kSurfaceCubic:
      return HxDb::kCubicSurfaceMesh;
    case kSurfaceBezier:
      return HxDb::kBezierSurfaceMesh;
    default:
      return HxDb::kSimpleMesh;
  }
}

BuiltEntity polygonMesh(ImportContext& context, const Entity& entity, const Polyline& data) {
  // Must come before the casts to 16 bits below: a size of 40000 would turn into -25536. Sizes of
  // zero or less are refused as well.
  if (data.meshM < 1 || data.meshN < 1 || data.meshM > static_cast<int>(kMaxSubEntities) ||
      data.meshN > static_cast<int>(kMaxSubEntities)) {
    return refused(context, entity, "mesh of " + std::to_string(data.meshM) + " x " + std::to_string(data.meshN) +
                                        " vertices is outside what the host keeps");
  }
  auto* made = new HxDbPolygonMesh(meshType(data), static_cast<int16_t>(data.meshM), static_cast<int16_t>(data.meshN));
  if (made == nullptr) return refused(context, entity, "out of memory");
  bool ok = true;
  // A density of zero or beyond the limit is passed over, leaving the mesh's own value, and does
  // not refuse the mesh. The N direction below follows the same rule.
  if (data.smoothDensityM > 0 && data.smoothDensityM <= static_cast<int>(kMaxSubEntities)) {
    ok = made->setMSurfaceDensity(static_cast<int16_t>(data.smoothDensityM)) == Hoxa::eOk;
  }
  if (ok && data.smoothDensityN > 0 && data.smoothDensityN <= static_cast<int>(kMaxSubEntities)) {
    ok = made->setNSurfaceDensity(static_cast<int16_t>(data.smoothDensityN)) == Hoxa::eOk;
  }
  if (ok && data.meshClosedM()) ok = made->makeMClosed() == Hoxa::eOk;
  if (ok && data.meshClosedN()) ok = made->makeNClosed() == Hoxa::eOk;
  // File order has to be kept, because a vertex's place in the rows follows only from its position
  // in the sequence.
  for (size_t i = 0; ok && i < data.vertices.size(); ++i) {
    auto* vertex = new HxDbPolygonMeshVertex(toPoint(data.vertices[i].position));
    ok = vertex != nullptr && vertex->setVertexType(vertex3dType(data.vertices[i].flags)) == Hoxa::eOk &&
         made->appendVertex(vertex) == Hoxa::eOk;
    if (!ok) delete vertex;
  }
  if (!ok) {
    delete made;
    return refused(context, entity, "bad vertex or surface density");
  }
  return built(made);
}

BuiltEntity polyfaceMesh(ImportContext& context, const Entity& entity, const Polyline& data) {
  // Vertices and faces come as separate lists, and each is held to the limit by itself: 30000 of
  // both pass, 32768 of either do not.
  if (data.vertices.size() > kMaxSubEntities || data.faces.size() > kMaxSubEntities) {
    return refused(context, entity, "polyface mesh with more vertices or faces than the host keeps");
  }
  auto* made = new HxDbPolyFaceMesh();
  if (made == nullptr) return refused(context, entity, "out of memory");
  bool ok = true;
  for (size_t i = 0; ok && i < data.vertices.size(); ++i) {
    auto* vertex = new HxDbPolyFaceMeshVertex(toPoint(data.vertices[i].position));
    ok = vertex != nullptr && made->appendVertex(vertex) == Hoxa::eOk;
    if (!ok) delete vertex;
  }
  // Faces follow the vertices because they refer to them by number. In DXF these numbers start at
  // 1 and a negative one hides the edge beginning there, so -3 means vertex 3 with a hidden edge;
  // the sign is passed on unchanged.
  for (size_t i = 0; ok && i < data.faces.size(); ++i) {
    const auto& corners = data.faces[i].vertexIndices;
    auto* face = new HxDbFaceRecord(static_cast<int16_t>(corners[0]), static_cast<int16_t>(corners[1]),
                                    static_cast<int16_t>(corners[2]), static_cast<int16_t>(corners[3]));
    ok = face != nullptr && made->appendFaceRecord(face) == Hoxa::eOk;
    if (!ok) delete face;
  }
  if (!ok) {
    delete made;
    return refused(context, entity, "bad vertex or face record");
  }
  return built(made);
}

BuiltEntity lightweight(ImportContext& context, const Entity& entity, const LwPolyline& data) {
  // Checked before anything is allocated, so this refusal has nothing to delete.
  if (data.vertices.size() > HxDbPolyline::kMaxVertices) return refused(context, entity, "too many vertices");
  auto* made = new HxDbPolyline();
  if (made == nullptr) return refused(context, entity, "out of memory");
  bool ok = made->setNormal(extrusionOf(entity.common)) == Hoxa::eOk && made->setElevation(data.elevation) == Hoxa::eOk &&
            made->setThickness(entity.common.thickness) == Hoxa::eOk && made->setClosed(data.closed()) == Hoxa::eOk &&
            made->setLinetypeGenerationOn((data.flags & kPolylineLinetypeGenerated) != 0) == Hoxa::eOk;
  // Adding vertices may throw, for instance when memory runs out. The polyline is held by a plain
  // pointer, so it is deleted here before the exception goes on to the caller.
  try {
    for (size_t i = 0; ok && i < data.vertices.size(); ++i) {
      const LwVertex& v = data.vertices[i];
      // Index i equals the number of vertices already added, so each one goes at the end and keeps
      // its bulge and widths for the segment that starts there.
      ok = made->addVertexAt(i, HxGePoint2d(v.x, v.y), v.bulge, width(v.startWidth), width(v.endWidth)) == Hoxa::eOk;
    }
  } catch (...) {
    delete made;
    throw;
  }
  if (!ok) {
    delete made;
    return refused(context, entity, "bad vertex, width or extrusion");
  }
  return built(made);
}

}  // namespace

// Light-weight polylines are a data type of their own and are tried first; heavy ones are then
// sorted by kind. An entity that is neither is answered as unsupported without a warning here,
// unlike the refusals of the builders above.
BuiltEntity buildPolyline(ImportContext& context, const Entity& entity) {
  if (const auto* data = entity.as<LwPolyline>()) return lightweight(context, entity, *data);
  const auto* data = entity.as<Polyline>();
  if (data == nullptr) return {BuildOutcome::kUnsupported, nullptr};
  switch (data->kind()) {
    case PolylineKind::Polyline2d:
      return polyline2d(context, entity, *data);
    case PolylineKind::Polyline3d:
      return polyline3d(context, entity, *data);
    case PolylineKind::PolygonMesh:
      return polygonMesh(context, entity, *data);
    case PolylineKind::PolyfaceMesh:
      return polyfaceMesh(context, entity, *data);
  }
  // Reached only if kind() gives a value outside the four cases.
  return {BuildOutcome::kUnsupported, nullptr};
}

}  // namespace hoxa::import
