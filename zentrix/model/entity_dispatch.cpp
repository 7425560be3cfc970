/*
 * Picks a display class for a host entity by trying a table of kind tests and creating the display
 * entity of the first row that holds. The three admission paths walk the same rows, each in its
 * own rank order, sorted once and then reused. The caller keeps the block depth between calls,
 * because a block begin seen in one call makes later calls return empty results until a block end
 * arrives.
 */
#include "zentrix/model/entity_dispatch.h"

#include <algorithm>
#include <array>

#include "hoxa/db_block_reference.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_faces.h"
#include "hoxa/db_meshes.h"
#include "hoxa/db_dimension.h"
#include "hoxa/db_point.h"
#include "hoxa/db_polylines.h"
#include "hoxa/db_texts.h"
#include "zentrix/model/block_displays.h"
#include "zentrix/model/captured_displays.h"
#include "zentrix/model/curve_displays.h"
#include "zentrix/model/face_displays.h"
#include "zentrix/model/mesh_displays.h"
#include "zentrix/model/foreign_view_entity.h"
#include "zentrix/model/polyline_displays.h"
#include "zentrix/model/text_display.h"

namespace zentrix {
namespace {

enum class Marker { none, ignored, blockBegin };

struct DispatchRow {
  bool (*holds)(const HxDbEntity& entity);
  // Null for the markers, which get no display entity.
  DisplayEntity* (*create)();
  Marker marker;
  // Rank of the test in each path, by identifier, open entity, block child.
  std::array<int, 3> order;
  // Only handed on in the result: dispatchEntity reports it alike for the three paths and leaves
  // the timing to its caller.
  bool lazy;
};

template <typename HostClass>
bool isA(const HxDbEntity& entity) {
  return HostClass::cast(&entity) != nullptr;
}

template <typename Display>
DisplayEntity* make() {
  return new Display();
}

// Every kind not named here is captured (see dispatchEntity).
constexpr DispatchRow kRows[] = {
    {isA<HxDbLine>, make<LineDisplay>, Marker::none, {1, 1, 1}, false},
    {isA<HxDbCircle>, make<CircleDisplay>, Marker::none, {2, 2, 2}, false},
    {isA<HxDbArc>, make<ArcDisplay>, Marker::none, {3, 3, 3}, false},
    {isA<HxDb3dPolyline>, make<Polyline3dDisplay>, Marker::none, {4, 4, 4}, true},
    {isA<HxDb2dPolyline>, make<Polyline2dDisplay>, Marker::none, {5, 5, 5}, true},
    {isA<HxDbVertex>, nullptr, Marker::ignored, {6, 6, 6}, false},
    {isA<HxDbFace>, make<FaceDisplay>, Marker::none, {7, 7, 7}, false},
    {isA<HxDbPolygonMesh>, make<PolygonMeshDisplay>, Marker::none, {8, 8, 8}, true},
    {isA<HxDbPolyFaceMesh>, make<PolyFaceMeshDisplay>, Marker::none, {16, 9, 9}, true},
    {isA<HxDbTrace>, make<TraceDisplay>, Marker::none, {9, 10, 10}, false},
    {isA<HxDbSolid>, make<SolidDisplay>, Marker::none, {10, 11, 11}, false},
    {isA<HxDbPoint>, make<PointDisplay>, Marker::none, {11, 12, 12}, false},
    {isA<HxDbBlockReference>, make<BlockReferenceDisplay>, Marker::none, {12, 13, 13}, false},
    {isA<HxDbText>, make<TextDisplay>, Marker::none, {13, 14, 14}, false},
    {isA<HxDbMText>, make<MTextDisplay>, Marker::none, {14, 15, 15}, false},
    {isA<HxDbDimension>, make<DimensionDisplay>, Marker::none, {15, 16, 16}, false},
    {isA<HxDbSequenceEnd>, nullptr, Marker::ignored, {17, 17, 17}, false},
    {isA<HxDbBlockBegin>, nullptr, Marker::blockBegin, {18, 18, 18}, false},
};
constexpr std::size_t kRowCount = std::size(kRows);

using RowOrder = std::array<const DispatchRow*, kRowCount>;

// Ranks are distinct within each path, so the sort meets no ties. The polyface mesh, for instance,
// has rank 16 by identifier and 9 for open entities, so it lands at index 15 in the first order
// and at index 8 in the second.
RowOrder rowsInOrderOf(DispatchPath path) {
  RowOrder rows{};
  for (std::size_t i = 0; i < kRowCount; ++i) rows[i] = &kRows[i];
  // The enumerator's value is the index into order, so the enumerators and the three ranks of a
  // row must keep the same sequence.
  const auto rank = static_cast<std::size_t>(path);
  std::sort(rows.begin(), rows.end(),
            [rank](const DispatchRow* a, const DispatchRow* b) { return a->order[rank] < b->order[rank]; });
  return rows;
}

const RowOrder& rowsFor(DispatchPath path) {
  // Listed by enumerator value, since the path indexes this array as well.
  static const std::array<RowOrder, 3> orders{rowsInOrderOf(DispatchPath::byIdentifier),
                                              rowsInOrderOf(DispatchPath::openEntity),
                                              rowsInOrderOf(DispatchPath::blockChild)};
  return orders[static_cast<std::size_t>(path)];
}

}  // namespace

DispatchResult dispatchEntity(const HxDbEntity& entity, DispatchPath path, std::int32_t& depth) {
  // Starting from 0, a block begin raises the depth to 1; the entities after it end here, and so
  // does the block end, which brings the depth back to 0 so that the next entity is dispatched
  // again.
  if (depth != 0) {
    if (isA<HxDbBlockEnd>(entity)) --depth;
    return {};
  }
  for (const DispatchRow* row : rowsFor(path)) {
    if (!row->holds(entity)) continue;
    if (row->marker == Marker::blockBegin) ++depth;
    // A marker ends the search here, so it never reaches the capture below.
    if (row->create == nullptr) return {};
    return {row->create(), row->lazy};
  }
  // Anything else draws itself through the capture, unless another module
  // draws views of the drawing with it.
  if (isForeignViewEntity(&entity)) return {};
  return {new CapturedEntityDisplay(), false};
}

}  // namespace zentrix
