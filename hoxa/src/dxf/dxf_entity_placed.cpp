// RAY and XLINE, MESH, IMAGE and WIPEOUT, underlays, SHAPE, the table
// entity and HELIX.
#include <string>

#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"
#include "dxf/dxf_group_cursor.h"

namespace hoxa::dxf {

// Serves RAY and XLINE alike, so only common.type still tells the two apart. The direction is
// stored as written, not scaled to unit length here, and groups that belong to neither point are
// ignored.
InfiniteLine readInfiniteLine(const Body& body, EntityCommon& common) {
  InfiniteLine line;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, line.base, common.type)) continue;
    readPointGroup(group, 11, line.direction, common.type);
  }
  return line;
}

// A cursor is used instead of a plain loop because a count group decides how many of the groups
// behind it belong to its list. Groups that open neither list are passed over one at a time.
Mesh readMesh(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  Mesh mesh;
  GroupCursor in(body, common, limits);
  while (const Group* group = in.peek()) {
    // Once vertices exist, a later 92 is passed over instead of being taken for another vertex
    // count; the face list below is guarded in the same way.
    if (group->code == 92 && mesh.vertices.empty()) {
      const int count = in.count("vertices");
      mesh.vertices.resize(static_cast<std::size_t>(count));
      for (Point3& vertex : mesh.vertices) {
        for (int axis = 0; axis < 3; ++axis) {
          // Every vertex must give 10, 20 and 30 in that order. With a count of 2, the codes 10 20
          // 30 10 20 fail at the second vertex, where axis 2 asks for 30.
          if (!in.next(10 + axis * 10)) in.fail("MESH announces " + std::to_string(count) + " vertices and has fewer");
          setAxis(vertex, axis, in.real());
        }
      }
    } else if (group->code == 93 && mesh.faceList.empty()) {
      // The entries stay in one flat list in file order; they are not split into faces here.
      const int size = in.count("face list entries");
      for (int i = 0; i < size; ++i) {
        if (!in.next(90)) in.fail("MESH announces " + std::to_string(size) + " face list entries and has " + std::to_string(i));
        mesh.faceList.push_back(in.integer());
      }
    } else {
      in.take();
    }
  }
  return mesh;
}

RasterFrame readRasterFrame(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  RasterFrame frame;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, frame.insertion, common.type)) continue;
    if (readPointGroup(group, 11, frame.u, common.type)) continue;
    if (readPointGroup(group, 12, frame.v, common.type)) continue;
    if (readPointGroup(group, 13, frame.size, common.type)) continue;
    // A 14 group opens a new clip vertex and the 24 group after it fills in that vertex's y, so
    // the two must arrive in this order.
    if (group.code == 14) {
      // Testing before the insertion keeps the clip at no more than maxVerticesPerEntity points.
      // The throw gives up the whole entity, not just the surplus vertex.
      if (frame.clip.size() >= limits.maxVerticesPerEntity) throw SkipRecord{group.line, common.type + " with too many clip vertices"};
      frame.clip.emplace_back();
      frame.clip.back().x = realValue(group, common.type);
      continue;
    }
    if (group.code == 24) {
      if (frame.clip.empty()) throw SkipRecord{group.line, common.type + " clip vertex without x"};
      frame.clip.back().y = realValue(group, common.type);
      continue;
    }
    if (group.code == 71) frame.clipType = intValue(group, common.type);
  }
  return frame;
}

Underlay readUnderlay(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  Underlay underlay;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, underlay.insertion, common.type)) continue;
    // The extrusion goes into common, not into the underlay itself.
    if (readExtrusion(group, common)) continue;
    switch (group.code) {
      case 41: underlay.scale.x = realValue(group, common.type); break;
      case 42: underlay.scale.y = realValue(group, common.type); break;
      case 43: underlay.scale.z = realValue(group, common.type); break;
      case 50: underlay.rotation = realValue(group, common.type); break;
      case 11:
        if (underlay.clip.size() >= limits.maxVerticesPerEntity) throw SkipRecord{group.line, common.type + " with too many clip vertices"};
        underlay.clip.emplace_back();
        underlay.clip.back().x = realValue(group, common.type);
        break;
      case 21:
        // A y without an earlier x has no vertex to go to, and back() on an empty vector is
        // undefined, so the record is given up.
        if (underlay.clip.empty()) throw SkipRecord{group.line, common.type + " clip vertex without x"};
        underlay.clip.back().y = realValue(group, common.type);
        break;
      default: break;
    }
  }
  return underlay;
}

Shape readShape(const Body& body, EntityCommon& common) {
  Shape shape;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, shape.insertion, common.type)) continue;
    // Both helpers report whether they took the group; the switch sees only what neither of them
    // used.
    if (readThickness(group, common) || readExtrusion(group, common)) continue;
    switch (group.code) {
      case 40: shape.size = realValue(group, common.type); break;
      case 2: shape.name = nameValue(group); break;
      case 50: shape.rotation = realValue(group, common.type); break;
      default: break;
    }
  }
  return shape;
}

// The table entity is drawn by its anonymous block: its name and the first
// insertion point are all that is needed; the cells repeat codes of their own.
Insert readTable(const Body& body, EntityCommon& common) {
  Insert insert;
  bool placed = false;
  for (const Group& group : body) {
    // The first name that is not empty wins; later 2 groups leave it alone.
    if (group.code == 2 && insert.blockName.empty()) {
      insert.blockName = nameValue(group);
    } else if (!placed && (group.code == 10 || group.code == 20 || group.code == 30)) {
      // Codes 10, 20 and 30 map to axes 0, 1 and 2. The z group closes the point, so after 10 20
      // 30 a further 10 no longer moves the insertion.
      setAxis(insert.insertion, (group.code - 10) / 10, realValue(group, common.type));
      placed = group.code == 30;
    }
  }
  return insert;
}

// A helix is a spline followed by its own axis data, whose codes (10, 40)
// would read as more control points and knots.
Spline readHelix(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  // readSpline takes a whole body, so the groups ahead of the first 90 are copied into one of
  // their own. Without a 90, everything is passed on.
  Body spline;
  for (const Group& group : body) {
    if (group.code == 90) break;
    spline.push_back(group);
  }
  return readSpline(spline, common, limits);
}

}  // namespace hoxa::dxf
