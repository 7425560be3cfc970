// 3DFACE, SOLID and TRACE: four corners in groups 10 to 13.
#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"

namespace hoxa::dxf {

namespace {
// Reads the corners; a missing fourth corner repeats the third (a triangle).
bool readCorner(const Group& group, std::array<Point3, 4>& corners, bool& fourthGiven,
                std::string_view type) {
  // Corner n uses the codes 10 + n, 20 + n and 30 + n, so 13, 23 and 33 are the fourth. Any one of
  // these marks it as given.
  for (int corner = 0; corner < 4; ++corner) {
    if (readPointGroup(group, 10 + corner, corners[static_cast<std::size_t>(corner)], type)) {
      if (corner == 3) fourthGiven = true;
      return true;
    }
  }
  return false;
}

template <class Quad>
Quad readExtrudedQuad(const Body& body, EntityCommon& common) {
  Quad quad;
  bool fourthGiven = false;
  for (const Group& group : body) {
    if (readCorner(group, quad.corners, fourthGiven, common.type)) continue;
    if (!readThickness(group, common)) readExtrusion(group, common);
  }
  // Done after the loop, because the third corner is complete only when all groups have been seen.
  if (!fourthGiven) quad.corners[3] = quad.corners[2];
  return quad;
}
}  // namespace

// Has its own loop because it reads edge flags where the other quads read thickness and extrusion.
Face3d readFace3d(const Body& body, EntityCommon& common) {
  Face3d face;
  bool fourthGiven = false;
  for (const Group& group : body) {
    if (readCorner(group, face.corners, fourthGiven, common.type)) continue;
    // Keeps the low four bits, one for each edge: 21 (binary 10101) becomes 5.
    if (group.code == 70) face.invisibleEdges = intValue(group, common.type) & 0xF;
  }
  if (!fourthGiven) face.corners[3] = face.corners[2];
  return face;
}

Solid readSolid(const Body& body, EntityCommon& common) { return readExtrudedQuad<Solid>(body, common); }

Trace readTrace(const Body& body, EntityCommon& common) { return readExtrudedQuad<Trace>(body, common); }

}  // namespace hoxa::dxf
