// The light-weight polyline.
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_polylines.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

// Keeps a planar chain of vertices, each with a bulge and two widths, in coordinates of the plane
// given by one normal and elevation. Edits check their input and go through change, while drawing
// and bounds are left to the shared chain helpers. World positions arise only on conversion
// through ocsToWorld, so the normal, elevation and vertex coordinates must stay consistent.
// transformBy therefore recomputes all three together, and dwgInFields builds a separate chain
// before replacing the current one.
HX_RX_DEFINE_CREATABLE(HxDbPolyline, HxDbCurve, "LWPOLYLINE");

struct HxDbPolyline::Data {
  hoxa::entities::Chain chain;
};

namespace {

// Zero is a valid width; negative and non-finite values are not. Setters refuse a bad width, while
// dwgInFields replaces it with zero.
bool validWidth(double width) { return allFinite(width) && width >= 0.0; }
bool validPoint(const HxGePoint2d& p) { return allFinite(p.x) && allFinite(p.y); }

}  // namespace

// The object owns data_ from here until the destructor deletes it, and the other methods use it
// without a null check.
HxDbPolyline::HxDbPolyline() : data_(new Data) {}
HxDbPolyline::~HxDbPolyline() { delete data_; }

size_t HxDbPolyline::numVerts() const { return data_->chain.vertices.size(); }

ErrorStatus HxDbPolyline::addVertexAt(size_t index, const HxGePoint2d& point, double bulge, double startWidth,
                                      double endWidth) {
  auto& vertices = data_->chain.vertices;
  // An index equal to the size is allowed and appends. The limit on the vertex count keeps what
  // dwgOutFields writes within the count that dwgInFields accepts.
  const bool valid = index <= vertices.size() && vertices.size() < kMaxVertices && validPoint(point) &&
                     allFinite(bulge) && validWidth(startWidth) && validWidth(endWidth);
  return change(*this, valid, [&] {
    hoxa::entities::ChainVertex v;
    v.point = point;
    v.bulge = bulge;
    v.startWidth = startWidth;
    v.endWidth = endWidth;
    vertices.insert(vertices.begin() + static_cast<long>(index), v);
  });
}

ErrorStatus HxDbPolyline::removeVertexAt(size_t index) {
  auto& vertices = data_->chain.vertices;
  return change(*this, index < vertices.size(), [&] { vertices.erase(vertices.begin() + static_cast<long>(index)); });
}

ErrorStatus HxDbPolyline::getPointAt(size_t index, HxGePoint2d& point) const {
  if (index >= numVerts()) return Hoxa::eInvalidInput;
  point = data_->chain.vertices[index].point;
  return Hoxa::eOk;
}

ErrorStatus HxDbPolyline::getPointAt(size_t index, HxGePoint3d& point) const {
  if (index >= numVerts()) return Hoxa::eInvalidInput;
  const HxGePoint2d& p = data_->chain.vertices[index].point;
  // Unlike the 2-D overload, this returns a world position: the plane point is given the shared
  // elevation as z and then mapped by the normal. Thickness plays no part.
  point = hoxa::entities::ocsToWorld(data_->chain.normal, HxGePoint3d(p.x, p.y, data_->chain.elevation));
  return Hoxa::eOk;
}

ErrorStatus HxDbPolyline::setPointAt(size_t index, const HxGePoint2d& point) {
  return change(*this, index < numVerts() && validPoint(point), [&] { data_->chain.vertices[index].point = point; });
}

ErrorStatus HxDbPolyline::getBulgeAt(size_t index, double& bulge) const {
  if (index >= numVerts()) return Hoxa::eInvalidInput;
  bulge = data_->chain.vertices[index].bulge;
  return Hoxa::eOk;
}

ErrorStatus HxDbPolyline::setBulgeAt(size_t index, double bulge) {
  return change(*this, index < numVerts() && allFinite(bulge), [&] { data_->chain.vertices[index].bulge = bulge; });
}

ErrorStatus HxDbPolyline::getWidthsAt(size_t index, double& startWidth, double& endWidth) const {
  if (index >= numVerts()) return Hoxa::eInvalidInput;
  startWidth = data_->chain.vertices[index].startWidth;
  endWidth = data_->chain.vertices[index].endWidth;
  return Hoxa::eOk;
}

ErrorStatus HxDbPolyline::setWidthsAt(size_t index, double startWidth, double endWidth) {
  return change(*this, index < numVerts() && validWidth(startWidth) && validWidth(endWidth), [&] {
    data_->chain.vertices[index].startWidth = startWidth;
    data_->chain.vertices[index].endWidth = endWidth;
  });
}

ErrorStatus HxDbPolyline::setConstantWidth(double width) {
  return change(*this, validWidth(width), [&] {
    // The width is written into the vertices present now and is not remembered, so a vertex added
    // later has the widths passed to addVertexAt.
    for (auto& v : data_->chain.vertices) v.startWidth = v.endWidth = width;
  });
}

HxGeVector3d HxDbPolyline::normal() const { return data_->chain.normal; }
double HxDbPolyline::elevation() const { return data_->chain.elevation; }
double HxDbPolyline::thickness() const { return data_->chain.thickness; }
bool HxDbPolyline::isClosed() const { return data_->chain.closed; }

ErrorStatus HxDbPolyline::setNormal(const HxGeVector3d& normal) {
  // Vertex coordinates are not converted, so a new normal moves the polyline in the world while
  // its plane coordinates stay as they are.
  return change(*this, true, [&] { data_->chain.normal = hoxa::entities::unitNormal(normal); });
}
ErrorStatus HxDbPolyline::setElevation(double elevation) {
  return change(*this, allFinite(elevation), [&] { data_->chain.elevation = elevation; });
}
ErrorStatus HxDbPolyline::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { data_->chain.thickness = thickness; });
}
ErrorStatus HxDbPolyline::setClosed(bool closed) {
  return change(*this, true, [&] { data_->chain.closed = closed; });
}

bool HxDbPolyline::isLinetypeGenerationOn() const { return data_->chain.linetypeGeneration; }

ErrorStatus HxDbPolyline::setLinetypeGenerationOn(bool on) {
  return change(*this, true, [&] { data_->chain.linetypeGeneration = on; });
}

ErrorStatus HxDbPolyline::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  // The extents are already cleared here, so a caller that gets eInvalidExtents holds empty
  // extents rather than old ones.
  if (data_->chain.vertices.empty()) return Hoxa::eInvalidExtents;
  hoxa::entities::addChainExtents(extents, data_->chain);
  return Hoxa::eOk;
}

bool HxDbPolyline::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  return hoxa::entities::drawChain(context, data_->chain);
}

ErrorStatus HxDbPolyline::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  hoxa::entities::Chain& chain = data_->chain;
  // One factor scales the widths, so it must be known before anything is changed. A negative
  // result refuses the transform while the chain is still untouched.
  const double scale = hoxa::entities::planeScale(transform, chain.normal);
  if (scale < 0.0) return Hoxa::eNotImplemented;
  assertWriteEnabled();
  HxGeVector3d u;
  HxGeVector3d v;
  hoxa::entities::ocsAxes(chain.normal, u, v);
  // The new normal comes from the transformed plane axes, so a mirror flips it. With u = (1,0,0)
  // and v = (0,1,0), negating x gives (-1,0,0) x (0,1,0) = (0,0,-1). The bulges can then keep
  // their signs.
  const HxGeVector3d newNormal =
      hoxa::entities::unitNormal(transform.applyToVector(u).crossProduct(transform.applyToVector(v)));
  // Taken before the loop and before the old normal and elevation are overwritten, because it
  // needs both.
  const HxGePoint3d origin =
      transform * hoxa::entities::ocsToWorld(chain.normal, HxGePoint3d(0, 0, chain.elevation));
  for (auto& vertex : chain.vertices) {
    const HxGePoint3d world =
        transform * hoxa::entities::ocsToWorld(chain.normal, HxGePoint3d(vertex.point.x, vertex.point.y, chain.elevation));
    // The local z is dropped here: an affine map keeps the points in one plane, so they share the
    // elevation computed from origin below.
    const HxGePoint3d local = hoxa::entities::worldToOcs(newNormal, world);
    vertex.point = HxGePoint2d(local.x, local.y);
    vertex.startWidth *= scale;
    vertex.endWidth *= scale;
  }
  HxGeVector3d oldNormal = chain.normal;
  // Works on a copy of the normal so that only the thickness is taken over. The normal to store
  // must be newNormal, since the vertices were just expressed in its axes.
  hoxa::entities::transformNormal(transform, oldNormal, chain.thickness);
  chain.elevation = hoxa::entities::worldToOcs(newNormal, origin).z;
  chain.normal = newNormal;
  return Hoxa::eOk;
}

ErrorStatus HxDbPolyline::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbCurve::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  const hoxa::entities::Chain& chain = data_->chain;
  filer->writeVector3d(chain.normal);
  filer->writeReal(chain.elevation);
  filer->writeReal(chain.thickness);
  filer->writeBool(chain.closed);
  filer->writeBool(chain.linetypeGeneration);
  filer->writeInt32(static_cast<int32_t>(chain.vertices.size()));
  for (const auto& v : chain.vertices) {
    filer->writePoint2d(v.point);
    filer->writeReal(v.bulge);
    filer->writeReal(v.startWidth);
    filer->writeReal(v.endWidth);
  }
  return filer->filerStatus();
}

ErrorStatus HxDbPolyline::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbCurve::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  // Reading into a local chain means that a bad vertex count leaves the current vertices and plane
  // in place, although the base class fields have been read by then.
  hoxa::entities::Chain chain;
  filer->readVector3d(&chain.normal);
  chain.normal = hoxa::entities::unitNormal(chain.normal);
  filer->readReal(&chain.elevation);
  filer->readReal(&chain.thickness);
  filer->readBool(&chain.closed);
  // Older formats have no such flag in the stream. Reading it there would shift the fields that
  // follow, so the chain keeps its default.
  if (filer->formatVersion() >= HxDbDwgFiler::kFormatPolylineLinetypeGeneration) {
    filer->readBool(&chain.linetypeGeneration);
  }
  int32_t count = 0;
  filer->readInt32(&count);
  // The negative test comes first because the cast would turn -1 into a huge size. The upper limit
  // also bounds the loop below.
  if (count < 0 || static_cast<size_t>(count) > kMaxVertices) return Hoxa::eInvalidInput;
  for (int32_t i = 0; i < count; ++i) {
    hoxa::entities::ChainVertex v;
    // A failed read ends the loop but not the method: the vertices read so far are kept, and the
    // caller learns of the failure from the filer's status.
    if (filer->readPoint2d(&v.point) != Hoxa::eOk) break;
    filer->readReal(&v.bulge);
    filer->readReal(&v.startWidth);
    filer->readReal(&v.endWidth);
    if (!validWidth(v.startWidth)) v.startWidth = 0.0;
    if (!validWidth(v.endWidth)) v.endWidth = 0.0;
    chain.vertices.push_back(v);
  }
  data_->chain = std::move(chain);
  return filer->filerStatus();
}
