/*
 * Maps an entity's type name to the function that reads its kind-specific groups. One constant
 * table serves both questions asked here: how far the common fields of a kind reach, which
 * readEntityCommon needs while splitting a record, and which reader then turns the remaining body
 * into entity data. The split therefore comes first, and the read works on what it left. Small
 * adapters give all readers one signature, so the table can hold plain function pointers.
 */
#include <string_view>

#include "dxf/dxf_entity_kinds.h"

namespace hoxa::dxf {

namespace {

using Reader = EntityData (*)(const Body&, EntityCommon&, const ReadLimits&);

// Gives a reader that takes no limits the table's signature. The reader is a template argument, so
// each one gets its own function whose address can stand in a constant table.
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
  // When false, common codes count only up to the second subclass marker; after it a group such as
  // 62 stays in the body for the kind's own reader.
  bool commonAnywhere = true;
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
    {"LEADER", withLimits<readLeader>},
    {"MULTILEADER", withLimits<readMultiLeader>, false},
    {"MLEADER", withLimits<readMultiLeader>, false},
    {"MLINE", withLimits<readMline>},
    {"TOLERANCE", withoutLimits<readTolerance>},
    {"RAY", withoutLimits<readInfiniteLine>},
    {"XLINE", withoutLimits<readInfiniteLine>},
    {"MESH", withLimits<readMesh>},
    {"IMAGE", withLimits<readRasterFrame>},
    {"WIPEOUT", withLimits<readRasterFrame>},
    {"PDFUNDERLAY", withLimits<readUnderlay>},
    {"DWFUNDERLAY", withLimits<readUnderlay>},
    {"DGNUNDERLAY", withLimits<readUnderlay>},
    {"SHAPE", withoutLimits<readShape>},
    {"ACAD_TABLE", withoutLimits<readTable>, false},
    {"ARC_DIMENSION", withoutLimits<readDimension>},
    {"LARGE_RADIAL_DIMENSION", withoutLimits<readDimension>},
    {"HELIX", withLimits<readHelix>},
};

// Names must match exactly, case included; null means the kind is unknown.
const KnownKind* findKind(std::string_view type) {
  for (const KnownKind& kind : kKinds) {
    if (kind.name == type) return &kind;
  }
  return nullptr;
}

}  // namespace


// Also false for known kinds that reuse the common codes, so readEntityCommon treats those like
// unknown ones, proxy graphics included.
bool commonFieldsAnywhere(std::string_view type) {
  const KnownKind* kind = findKind(type);
  return kind != nullptr && kind->commonAnywhere;
}

EntityData readEntityData(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  const KnownKind* kind = findKind(common.type);
  // A VERTEX or ATTRIB arriving here on its own has no reader and ends as Unsupported, just like
  // an unknown type.
  if (kind == nullptr || kind->read == nullptr) return Unsupported{};
  return kind->read(body, common, limits);
}

}  // namespace hoxa::dxf
