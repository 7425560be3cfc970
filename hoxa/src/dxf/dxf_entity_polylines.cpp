// The heavy POLYLINE header, its VERTEX records, and LWPOLYLINE.
#include <string>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"

namespace hoxa::dxf {

namespace {
// Mesh sizes and face indices are 16-bit in DXF.
constexpr int kMaxMeshSize = 32767;
}

// Reads only the header record. The vertices and faces stay empty here and are added by
// EntityReader::readVertices, which also relies on the default widths and mesh sizes found here.
Polyline readPolylineHeader(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  Polyline polyline;
  Point3 elevationPoint;
  for (const Group& group : body) {
    // The header's point is read in full, but only its z is used, as the elevation; x and y are
    // dropped.
    if (readPointGroup(group, 10, elevationPoint, common.type)) continue;
    switch (group.code) {
      case 70: polyline.flags = intValue(group, common.type); break;
      case 40: polyline.defaultStartWidth = realValue(group, common.type); break;
      case 41: polyline.defaultEndWidth = realValue(group, common.type); break;
      case 71: polyline.meshM = intValue(group, common.type, 0, kMaxMeshSize); break;
      case 72: polyline.meshN = intValue(group, common.type, 0, kMaxMeshSize); break;
      case 73: polyline.smoothDensityM = intValue(group, common.type, 0, kMaxMeshSize); break;
      case 74: polyline.smoothDensityN = intValue(group, common.type, 0, kMaxMeshSize); break;
      case 75: polyline.smoothSurfaceType = intValue(group, common.type); break;
      default:
        if (!readThickness(group, common)) readExtrusion(group, common);
        break;
    }
  }
  polyline.elevation = elevationPoint.z;

  // The size check waits until the loop is over, because the flags and the four sizes may come in
  // any order and all of them are needed.
  if (polyline.kind() == PolylineKind::PolygonMesh) {
    // Sizes reach 32767 each, so a product can reach 1,073,676,289; the wide type holds that
    // whatever the width of int. The control and smoothed grids are each held to the limit
    // separately, not as a sum.
    const auto limit = static_cast<unsigned long long>(limits.maxMeshVertices);
    const auto vertices = static_cast<unsigned long long>(polyline.meshM) *
                          static_cast<unsigned long long>(polyline.meshN);
    const auto smoothVertices = static_cast<unsigned long long>(polyline.smoothDensityM) *
                                static_cast<unsigned long long>(polyline.smoothDensityN);
    if (vertices > limit || smoothVertices > limit) {
      // The record's own line is reported, since the excess comes from several groups together and
      // not from one of them.
      throw SkipRecord{common.line, "polygon mesh of " + std::to_string(polyline.meshM) + " x " +
                                        std::to_string(polyline.meshN) + " vertices exceeds " +
                                        std::to_string(limits.maxMeshVertices)};
    }
  }
  return polyline;
}

// Works for plain vertices, mesh points and polyface faces alike. It does not decide which one it
// has read: the caller looks at the flags and then uses either the vertex or faceIndices.
Vertex readVertex(const Body& body, const EntityCommon& vertexCommon, const Polyline& owner,
                  std::array<int, 4>& faceIndices) {
  Vertex vertex;
  vertex.layer = vertexCommon.layer;
  vertex.color = vertexCommon.color;
  // The owner's widths are set first, so a 40 or 41 group in the vertex overrides them, even with
  // an explicit 0. This needs the polyline header to have been read before its vertices.
  vertex.startWidth = owner.defaultStartWidth;
  vertex.endWidth = owner.defaultEndWidth;
  // Clears whatever the caller passed in; a slot without a group stays 0, as the fourth does for a
  // triangle.
  faceIndices = {0, 0, 0, 0};
  const std::string_view type = vertexCommon.type;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, vertex.position, type)) continue;
    switch (group.code) {
      case 40: vertex.startWidth = realValue(group, type); break;
      case 41: vertex.endWidth = realValue(group, type); break;
      case 42: vertex.bulge = realValue(group, type); break;
      case 50: vertex.tangentDirection = realValue(group, type); break;
      case 70: vertex.flags = intValue(group, type); break;
      case 71:
      case 72:
      case 73:
      case 74:
        // Codes 71 to 74 fill slots 0 to 3. Negative values are let through because DXF uses the
        // sign to mark an invisible edge; the number without its sign names the vertex, counted
        // from 1.
        faceIndices[static_cast<std::size_t>(group.code - 71)] =
            intValue(group, type, -kMaxMeshSize, kMaxMeshSize);
        break;
      default: break;
    }
  }
  return vertex;
}

LwPolyline readLwPolyline(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  LwPolyline polyline;
  // Widths, bulge and y follow the x of their vertex; widths the vertex does
  // not state come from the constant width, which may follow the vertices.
  std::vector<unsigned char> widthGiven;
  for (const Group& group : body) {
    switch (group.code) {
      case 10:
        if (polyline.vertices.size() >= limits.maxVerticesPerEntity) {
          throw SkipRecord{group.line, "LWPOLYLINE with more than " +
                                           std::to_string(limits.maxVerticesPerEntity) + " vertices"};
        }
        // Each 10 group starts a vertex, and widthGiven grows with it so that both vectors share
        // one index.
        polyline.vertices.push_back(LwVertex{realValue(group, common.type), 0.0, 0.0, 0.0, 0.0});
        widthGiven.push_back(0);
        break;
      case 20:
        // A y, width or bulge ahead of the first x belongs to no vertex and is ignored.
        if (!polyline.vertices.empty()) polyline.vertices.back().y = realValue(group, common.type);
        break;
      case 40:
        if (!polyline.vertices.empty()) {
          polyline.vertices.back().startWidth = realValue(group, common.type);
          // Bit 1 records a stated start width and bit 2 a stated end width. A separate mark is
          // needed because 0 is a valid width and can't stand for "not given".
          widthGiven.back() |= 1;
        }
        break;
      case 41:
        if (!polyline.vertices.empty()) {
          polyline.vertices.back().endWidth = realValue(group, common.type);
          widthGiven.back() |= 2;
        }
        break;
      case 42:
        if (!polyline.vertices.empty()) polyline.vertices.back().bulge = realValue(group, common.type);
        break;
      case 70: polyline.flags = intValue(group, common.type); break;
      case 43: polyline.constantWidth = realValue(group, common.type); break;
      case 38: polyline.elevation = realValue(group, common.type); break;
      default:
        if (!readThickness(group, common)) readExtrusion(group, common);
        break;
    }
  }
  // Runs last, when the constant width is certain to be known. With a constant width of 2 and a
  // vertex that states only 40 = 0.5, the start width stays 0.5 and the end width becomes 2.
  for (std::size_t i = 0; i < polyline.vertices.size(); ++i) {
    if (!(widthGiven[i] & 1)) polyline.vertices[i].startWidth = polyline.constantWidth;
    if (!(widthGiven[i] & 2)) polyline.vertices[i].endWidth = polyline.constantWidth;
  }
  return polyline;
}

}  // namespace hoxa::dxf
