// Queries of the neutral drawing model.
#include "dxf/dxf_values.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

namespace {
// A linear search in which the first match wins. The pointer goes into the vector and holds only
// until that vector is changed or moved.
template <class Item>
const Item* findByName(const std::vector<Item>& items, std::string_view name) {
  for (const Item& item : items) {
    if (equalsNoCase(item.name, name)) return &item;
  }
  return nullptr;
}
}  // namespace

const XData* EntityCommon::findXData(std::string_view application) const {
  for (const XData& data : xdata) {
    if (equalsNoCase(data.application, application)) return &data;
  }
  return nullptr;
}

// The order decides when several bits are set: a polyface mesh wins over a polygon mesh, and both
// win over the 3-D bit. With none of them the polyline is 2-D.
PolylineKind Polyline::kind() const {
  if (flags & kPolylinePolyfaceMesh) return PolylineKind::PolyfaceMesh;
  if (flags & kPolylinePolygonMesh) return PolylineKind::PolygonMesh;
  if (flags & kPolyline3d) return PolylineKind::Polyline3d;
  return PolylineKind::Polyline2d;
}

// The name counts even when the flag is clear, as for *U12. The space blocks start with an
// asterisk too, so they also answer true here.
bool Block::anonymous() const { return (flags & kBlockAnonymous) != 0 || name.starts_with('*'); }

bool Block::modelSpace() const { return equalsNoCase(name, "*Model_Space"); }

// Only the prefix is compared, so *Paper_Space0 and its like count as well, whereas model space
// needs the full name.
bool Block::paperSpace() const { return startsWithNoCase(name, "*Paper_Space"); }

const Layer* Drawing::findLayer(std::string_view name) const { return findByName(tables.layers, name); }

const TextStyle* Drawing::findTextStyle(std::string_view name) const {
  return findByName(tables.textStyles, name);
}

const Block* Drawing::findBlock(std::string_view name) const { return findByName(blocks, name); }

// Several records may carry this name when the screen is split into tiles; the first stored one is
// returned.
const ViewportRecord* Drawing::activeViewport() const { return findByName(tables.viewports, "*ACTIVE"); }

}  // namespace hoxa::dxf
