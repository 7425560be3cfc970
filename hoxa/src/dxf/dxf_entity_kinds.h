#pragma once
// Interpreters of the kind-specific groups of each entity kind. Each takes
// the body left by readEntityCommon, may set the common thickness and
// extrusion, and throws SkipRecord for unusable values.
#include <string_view>
#include <vector>

#include "dxf/dxf_tokenizer.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

using Body = std::vector<Group>;

// Whether the kind's common fields may stand anywhere in it; kinds whose own
// data reuse the common codes have them only before their second subclass
// marker, as kinds the reader does not know.
bool commonFieldsAnywhere(std::string_view type);

// Dispatches on common.type; kinds without an interpreter become Unsupported.
EntityData readEntityData(const Body& body, EntityCommon& common, const ReadLimits& limits);

Line readLine(const Body& body, EntityCommon& common);
Point readPoint(const Body& body, EntityCommon& common);
Circle readCircle(const Body& body, EntityCommon& common);
Arc readArc(const Body& body, EntityCommon& common);
Ellipse readEllipse(const Body& body, EntityCommon& common);
Spline readSpline(const Body& body, EntityCommon& common, const ReadLimits& limits);

Polyline readPolylineHeader(const Body& body, EntityCommon& common, const ReadLimits& limits);
// A VERTEX record of that polyline; face indices go to faceIndices.
Vertex readVertex(const Body& body, const EntityCommon& vertexCommon, const Polyline& owner,
                  std::array<int, 4>& faceIndices);
LwPolyline readLwPolyline(const Body& body, EntityCommon& common, const ReadLimits& limits);

Face3d readFace3d(const Body& body, EntityCommon& common);
Solid readSolid(const Body& body, EntityCommon& common);
Trace readTrace(const Body& body, EntityCommon& common);

Text readText(const Body& body, EntityCommon& common);
Attribute readAttribute(const Body& body, EntityCommon& common);
AttributeDefinition readAttributeDefinition(const Body& body, EntityCommon& common);
MText readMText(const Body& body, EntityCommon& common, const ReadLimits& limits);

Insert readInsert(const Body& body, EntityCommon& common);
Dimension readDimension(const Body& body, EntityCommon& common);
Viewport readViewport(const Body& body, EntityCommon& common);
Hatch readHatch(const Body& body, EntityCommon& common, const ReadLimits& limits);
Leader readLeader(const Body& body, EntityCommon& common, const ReadLimits& limits);
MultiLeader readMultiLeader(const Body& body, EntityCommon& common, const ReadLimits& limits);
Mline readMline(const Body& body, EntityCommon& common, const ReadLimits& limits);
Tolerance readTolerance(const Body& body, EntityCommon& common);
InfiniteLine readInfiniteLine(const Body& body, EntityCommon& common);
Mesh readMesh(const Body& body, EntityCommon& common, const ReadLimits& limits);
RasterFrame readRasterFrame(const Body& body, EntityCommon& common, const ReadLimits& limits);
Underlay readUnderlay(const Body& body, EntityCommon& common, const ReadLimits& limits);
Shape readShape(const Body& body, EntityCommon& common);
Insert readTable(const Body& body, EntityCommon& common);
Spline readHelix(const Body& body, EntityCommon& common, const ReadLimits& limits);

}  // namespace hoxa::dxf
