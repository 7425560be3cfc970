#include <string_view>

#include "dxf/dxf_entity_kinds.h"

namespace hoxa::dxf {

namespace {

using Reader = EntityData (*)(const Body&, EntityCommon&, const ReadLimits&);

template <auto Read>
EntityData withoutLimits(const Body& body, EntityCommon& common, const ReadLimits&) {
  return Read(body, common);
}
template <auto Read>
EntityData withLimits(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  return Read(body, common, limits);
}

// Every kind the reader knows, once. A kind without a reader is read with its
// owner (VERTEX after POLYLINE, ATTRIB after INSERT).
struct KnownKind {
  std::string_view name;
  Reader read;
};

constexpr KnownKind kKinds[] = {
    {"LINE", withoutLimits<readLine>},
    {"POINT", withoutLimits<readPoint>},
    {"CIRCLE", withoutLimits<readCircle>},
    {"ARC", withoutLimits<readArc>},
    {"ELLIPSE", withoutLimits<readEllipse>},
    {"SPLINE", withLimits<readSpline>},
    {"POLYLINE", withLimits<readPolylineHeader>},
    {"VERTEX", nullptr},
    {"LWPOLYLINE", withLimits<readLwPolyline>},
    {"3DFACE", withoutLimits<readFace3d>},
    {"SOLID", withoutLimits<readSolid>},
    {"TRACE", withoutLimits<readTrace>},
    {"TEXT", withoutLimits<readText>},
    {"ATTDEF", withoutLimits<readAttributeDefinition>},
    {"ATTRIB", nullptr},
    {"MTEXT", withLimits<readMText>},
    {"INSERT", withoutLimits<readInsert>},
    {"DIMENSION", withoutLimits<readDimension>},
    {"VIEWPORT", withoutLimits<readViewport>},
    {"HATCH", withLimits<readHatch>},
};

const KnownKind* findKind(std::string_view type) {
  for (const KnownKind& kind : kKinds) {
    if (kind.name == type) return &kind;
  }
  return nullptr;
}

}  // namespace

bool interpretedKind(std::string_view type) { return findKind(type) != nullptr; }

EntityData readEntityData(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  const KnownKind* kind = findKind(common.type);
  if (kind == nullptr || kind->read == nullptr) return Unsupported{};
  return kind->read(body, common, limits);
}

}  // namespace hoxa::dxf
