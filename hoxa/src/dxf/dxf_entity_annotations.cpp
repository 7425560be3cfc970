// LEADER, MULTILEADER, MLINE and TOLERANCE.
#include <string>

#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"
#include "dxf/dxf_group_cursor.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {

// One axis of a 3-D point whose x code is base; false when code is not one of them.
bool pointAxis(GroupCursor& in, int base, Point3& point) {
  // Peeks before reading, so a group that is not an axis of this point stays in place for the
  // caller to try elsewhere. With base 12 the codes 12, 22 and 32 fill x, y and z in turn.
  const Group* group = in.peek();
  const int axis = group != nullptr ? axisOf(group->code, base) : -1;
  if (axis < 0) return false;
  setAxis(point, axis, in.real());
  return true;
}

// Starts a new point at an x group, then fills its axes.
bool nextPoint(GroupCursor& in, int base, std::vector<Point3>& points, std::size_t limit, const char* what) {
  // False means nothing was consumed. True means one group was, so callers must go straight to the
  // next peek instead of taking another.
  const Group* group = in.peek();
  const int axis = group != nullptr ? axisOf(group->code, base) : -1;
  if (axis < 0) return false;
  if (axis == 0) {
    // Checked before the point is added, so a list never grows past the limit.
    if (points.size() >= limit) in.fail(std::string("more than ") + std::to_string(limit) + " " + what);
    points.emplace_back();
  }
  // A y or z has to complete an existing point; without this check back() would be called on an
  // empty list.
  if (points.empty()) in.fail(std::string(what) + " without x");
  setAxis(points.back(), axis, in.real());
  return true;
}

// Strips the blanks around a value, and a carriage return at its end, so that the markers of
// MULTILEADER can be compared as whole strings.
std::string_view blankTrimmed(std::string_view value) {
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.remove_suffix(1);
  return value;
}

}  // namespace

// Reads the entity's groups first and then the style overrides in its extended data. The second
// step needs common.xdata already filled, which readEntityCommon does before the body is
// interpreted.
Leader readLeader(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  Leader leader;
  GroupCursor in(body, common, limits);
  while (const Group* group = in.peek()) {
    if (nextPoint(in, 10, leader.vertices, limits.maxVerticesPerEntity, "leader vertices")) continue;
    // readExtrusion looks at the group but does not move the cursor, so it has to be taken here or
    // the loop would see the same group again.
    if (readExtrusion(*group, common)) {
      in.take();
      continue;
    }
    switch (group->code) {
      case 3: leader.styleName = nameValue(in.take()); break;
      case 71: leader.arrowhead = in.integer() != 0; break;
      case 72: leader.spline = in.integer() == 1; break;
      default: in.take(); break;
    }
  }
  // The entity's own dimension style overrides, the extended data that opens
  // with the string "DSTYLE": DIMASZ is variable 41.
  for (const XData& overrides : common.xdata) {
    // The emptiness test has to come first, since the marker is looked for in the first group.
    if (overrides.groups.empty() || overrides.groups[0].code != 1000 ||
        !equalsNoCase(overrides.groups[0].value, "DSTYLE")) {
      continue;
    }
    // An override is two neighbouring groups: the variable's number in a 1070, then its value. So
    // 1070 "41" followed by 1040 "2.5" gives an arrow size of 2.5. Stopping one short of the end
    // keeps i + 1 valid, and a later match replaces an earlier one.
    for (std::size_t i = 0; i + 1 < overrides.groups.size(); ++i) {
      if (overrides.groups[i].code == 1070 && overrides.groups[i].value == "41" &&
          overrides.groups[i + 1].code == 1040) {
        leader.arrowSize = std::strtod(overrides.groups[i + 1].value.c_str(), nullptr);
      }
    }
  }
  return leader;
}

// Walks the nested blocks with a small state machine, because a code changes meaning with its
// block: 304 is the text in the context but opens a line inside a leader. 300, 302 and 304 lead
// inwards from Entity to Context, Leader and Line; 305, 303 and 301 lead back out.
MultiLeader readMultiLeader(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  MultiLeader leader;
  GroupCursor in(body, common, limits);
  enum class Part { Entity, Context, Leader, Line } part = Part::Entity;
  Point3 last;
  Point3 dogleg;
  double doglegLength = 0.0;
  // The lines of all leaders go into one list; this index marks where those of the current leader
  // begin, so that its closing group extends only them.
  std::size_t firstLineOfLeader = 0;
  std::vector<Point3> line;
  // Counts the vertices of all lines together, while the limit given to nextPoint holds for a
  // single line. Many short lines therefore cannot exceed the limit in sum.
  std::size_t points = 0;
  while (const Group* group = in.peek()) {
    const std::string_view value = blankTrimmed(group->value);
    switch (part) {
      case Part::Entity:
        if (group->code == 300 && value == "CONTEXT_DATA{") part = Part::Context;
        in.take();
        break;
      case Part::Context:
        // pointAxis has already consumed the group, so this leaves the switch before the take
        // below, which would drop the following group.
        if (pointAxis(in, 12, leader.textLocation) || pointAxis(in, 13, leader.textDirection)) break;
        if (group->code == 302 && value == "LEADER{") {
          part = Part::Leader;
          // A leader must not inherit the end point or dogleg of the one before it.
          last = Point3{};
          dogleg = Point3{};
          doglegLength = 0.0;
          firstLineOfLeader = leader.lines.size();
        } else if (group->code == 304) {
          leader.text = textValue(*group);
          leader.hasText = true;
        } else if (group->code == 41) {
          leader.textHeight = realValue(*group, common.type);
        } else if (group->code == 140) {
          leader.arrowSize = realValue(*group, common.type);
        } else if (group->code == 171) {
          leader.attachment = intValue(*group, common.type);
        } else if (group->code == 43) {
          leader.textWidth = realValue(*group, common.type);
        } else if (group->code == 45) {
          leader.lineSpacingFactor = realValue(*group, common.type);
        } else if (group->code == 301) {
          part = Part::Entity;
        }
        in.take();
        break;
      case Part::Leader:
        if (pointAxis(in, 10, last) || pointAxis(in, 11, dogleg)) break;
        if (group->code == 40) {
          doglegLength = realValue(*group, common.type);
        } else if (group->code == 304 && value == "LEADER_LINE{") {
          part = Part::Line;
          line.clear();
        } else if (group->code == 303) {
          // Every line of the leader ends at its last point, the dogleg runs on from there.
          for (std::size_t i = firstLineOfLeader; i < leader.lines.size(); ++i) leader.lines[i].push_back(last);
          if (doglegLength != 0.0) {
            // The dogleg is a direction scaled by its length: from (10, 5, 0) with direction (1,
            // 0, 0) and length 2 it runs to (12, 5, 0).
            leader.doglegs.push_back({last, Point3{last.x + dogleg.x * doglegLength, last.y + dogleg.y * doglegLength,
                                                 last.z + dogleg.z * doglegLength}});
          }
          part = Part::Context;
        }
        in.take();
        break;
      case Part::Line:
        if (group->code == 10) ++points;
        if (points > limits.maxVerticesPerEntity) in.fail("MULTILEADER with too many vertices");
        if (nextPoint(in, 10, line, limits.maxVerticesPerEntity, "leader vertices")) break;
        if (group->code == 305) {
          // Stored without the leader's end point, which is appended to it when the leader closes.
          leader.lines.push_back(line);
          part = Part::Leader;
        }
        in.take();
        break;
    }
  }
  return leader;
}

// Vertices come one after another, each followed by its direction, miter and element parameters,
// so everything but the header fields applies to the last vertex started.
Mline readMline(const Body& body, EntityCommon& common, const ReadLimits& limits) {
  Mline mline;
  GroupCursor in(body, common, limits);
  int remainingParameters = 0;
  while (const Group* group = in.peek()) {
    if (readExtrusion(*group, common)) {
      in.take();
      continue;
    }
    const int code = group->code;
    if (code == 11 || code == 21 || code == 31) {
      if (code == 11) {
        if (mline.vertices.size() >= limits.maxVerticesPerEntity) in.fail("MLINE with too many vertices");
        mline.vertices.emplace_back();
      }
      if (mline.vertices.empty()) in.fail("MLINE vertex without x");
      pointAxis(in, 11, mline.vertices.back().position);
      continue;
    }
    // Before the first vertex there is nothing to hold these, so the groups go on to the switch
    // and are skipped.
    if (!mline.vertices.empty() && (pointAxis(in, 12, mline.vertices.back().direction) ||
                                    pointAxis(in, 13, mline.vertices.back().miter))) {
      continue;
    }
    switch (code) {
      case 2: mline.styleName = nameValue(in.take()); break;
      case 40: mline.scale = in.real(); break;
      case 71: mline.flags = in.integer(); break;
      case 73: mline.elementCount = in.integer(0, 16); break;
      case 74:
        if (mline.vertices.empty()) in.fail("MLINE element parameters before a vertex");
        // Each 74 opens a new parameter list on the current vertex and announces how many 41
        // groups belong to it.
        mline.vertices.back().elementParameters.emplace_back();
        remainingParameters = in.integer(0, 1024);
        break;
      case 41:
        // A 41 without an open list, or beyond the announced number, is taken and dropped. After a
        // 74 of 2, the first two values are stored and a third is not.
        if (mline.vertices.empty() || mline.vertices.back().elementParameters.empty() || remainingParameters <= 0) {
          in.take();
          break;
        }
        mline.vertices.back().elementParameters.back().push_back(in.real());
        --remainingParameters;
        break;
      default: in.take(); break;
    }
  }
  return mline;
}

// No code repeats with another meaning here, so a plain pass over the body is enough and the
// groups may come in any order.
Tolerance readTolerance(const Body& body, EntityCommon& common) {
  Tolerance tolerance;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, tolerance.insertion, common.type)) continue;
    if (readPointGroup(group, 11, tolerance.xDirection, common.type)) continue;
    if (readExtrusion(group, common)) continue;
    switch (group.code) {
      case 1: tolerance.text = textValue(group); break;
      case 3: tolerance.styleName = nameValue(group); break;
      default: break;
    }
  }
  return tolerance;
}

}  // namespace hoxa::dxf
