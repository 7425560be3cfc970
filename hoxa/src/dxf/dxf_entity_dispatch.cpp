#include <string_view>

#include "dxf/dxf_entity_kinds.h"

namespace hoxa::dxf {

bool interpretedKind(std::string_view type) {
  static constexpr std::string_view kKinds[] = {
      "LINE",     "POINT", "CIRCLE", "ARC",    "ELLIPSE", "SPLINE",    "POLYLINE", "VERTEX", "LWPOLYLINE",
      "3DFACE",   "SOLID", "TRACE",  "TEXT",   "ATTDEF",  "ATTRIB",    "MTEXT",    "INSERT", "DIMENSION",
      "VIEWPORT"};
  for (std::string_view kind : kKinds) {
    if (kind == type) return true;
  }
  return false;
}

EntityData readEntityData(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  const std::string_view type = common.type;
  if (type == "LINE") return readLine(body, common);
  if (type == "POINT") return readPoint(body, common);
  if (type == "CIRCLE") return readCircle(body, common);
  if (type == "ARC") return readArc(body, common);
  if (type == "ELLIPSE") return readEllipse(body, common);
  if (type == "SPLINE") return readSpline(body, common, limits);
  if (type == "POLYLINE") return readPolylineHeader(body, common, limits);
  if (type == "LWPOLYLINE") return readLwPolyline(body, common, limits);
  if (type == "3DFACE") return readFace3d(body, common);
  if (type == "SOLID") return readSolid(body, common);
  if (type == "TRACE") return readTrace(body, common);
  if (type == "TEXT") return readText(body, common);
  if (type == "ATTDEF") return readAttributeDefinition(body, common);
  if (type == "MTEXT") return readMText(body, common, limits);
  if (type == "INSERT") return readInsert(body, common);
  if (type == "DIMENSION") return readDimension(body, common);
  if (type == "VIEWPORT") return readViewport(body, common);
  return Unsupported{};
}

}  // namespace hoxa::dxf
