// INSERT, DIMENSION and VIEWPORT: entities that refer to blocks, layers or views.
#include "dxf/dxf_entity_common.h"
#include "dxf/dxf_entity_kinds.h"
#include "dxf/dxf_fields.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
// R12 viewports keep their view as extended data: a first group 1000 "MVIEW",
// an opening brace, then in this order a version, the target, the direction,
// twist, view height, view centre x and y, lens length, ..., and a nested
// brace of frozen layer names (1003). Newer writers repeat the structure, so
// its view values are used only when the entity has no view groups of its own.
// The host's own files list frozen layers as 1003 groups of its application.
bool isViewportData(const XData& xdata) {
  // Data of the host's application qualifies by its name alone; any other needs "MVIEW" as its
  // first group, and the empty test protects front().
  return equalsNoCase(xdata.application, "HOXA") ||
         (!xdata.groups.empty() && xdata.groups.front().code == 1000 &&
          equalsNoCase(trimBlanks(xdata.groups.front().value), "MVIEW"));
}

// Walks the groups once, telling values apart by their position: points counts the 1010 groups and
// reals the 1040 groups met so far at depth 1.
void readViewportXData(const XData& xdata, Viewport& viewport, bool hasViewGroups) {
  std::size_t points = 0;
  std::size_t reals = 0;
  int depth = 0;
  const bool mview = !xdata.groups.empty() && equalsNoCase(trimBlanks(xdata.groups.front().value), "MVIEW");
  for (const XDataGroup& group : xdata.groups) {
    if (group.code == 1002) {
      // The first brace raises the depth to 1, where the view values stand, and a nested one to 2,
      // where they are not read.
      depth += trimBlanks(group.value) == "{" ? 1 : -1;
      continue;
    }
    // Handled ahead of the test below, so frozen layers are collected at any depth and even when
    // the entity has view groups of its own.
    if (group.code == 1003) {
      viewport.frozenLayers.emplace_back(trimBlanks(group.value));
      continue;
    }
    if (!mview || hasViewGroups || depth != 1) continue;
    if (group.code == 1010 || group.code == 1020 || group.code == 1030) {
      std::optional<double> value = parseReal(group.value);
      if (!value) continue;
      const int axis = group.code == 1010 ? 0 : (group.code == 1020 ? 1 : 2);
      // An x starts the next point, and the y and z after it go to the same one: the first point
      // is the target, the second the direction, and further ones are ignored.
      if (axis == 0) ++points;
      if (points == 1) setAxis(viewport.viewTarget, axis, *value);
      if (points == 2) setAxis(viewport.viewDirection, axis, *value);
    } else if (group.code == 1040) {
      std::optional<double> value = parseReal(group.value);
      if (!value) {
        // An unreadable number still uses up its place; otherwise every later value would land in
        // the field before its own.
        ++reals;
        continue;
      }
      // The reals 0, 12.5, 3, 4, 50 give twist 0, view height 12.5, view centre (3, 4) and lens
      // length 50.
      switch (reals++) {
        case 0: viewport.twist = *value; break;
        case 1: viewport.viewHeight = *value; break;
        case 2: viewport.viewCenter.x = *value; break;
        case 3: viewport.viewCenter.y = *value; break;
        case 4: viewport.lensLength = *value; break;
        default: break;
      }
    }
  }
}
}  // namespace

// Leaves the attributes empty; EntityReader adds them from the ATTRIB records that follow.
Insert readInsert(const Body& body, EntityCommon& common) {
  Insert insert;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, insert.insertion, common.type)) continue;
    switch (group.code) {
      case 2: insert.blockName = nameValue(group); break;
      case 41: insert.scale.x = realValue(group, common.type); break;
      case 42: insert.scale.y = realValue(group, common.type); break;
      case 43: insert.scale.z = realValue(group, common.type); break;
      case 44: insert.columnSpacing = realValue(group, common.type); break;
      case 45: insert.rowSpacing = realValue(group, common.type); break;
      case 50: insert.rotation = realValue(group, common.type); break;
      // Column and row counts are bounded to 0 through 32767. Zero is accepted, so code that walks
      // the array has to expect it.
      case 70: insert.columnCount = intValue(group, common.type, 0, 32767); break;
      case 71: insert.rowCount = intValue(group, common.type, 0, 32767); break;
      default: readExtrusion(group, common); break;
    }
  }
  return insert;
}

// Collects the definition points of every dimension type without looking at dimensionType; which
// of them mean something depends on that type, and those not given keep their defaults.
Dimension readDimension(const Body& body, EntityCommon& common) {
  Dimension dimension;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, dimension.definitionPoint, common.type)) continue;
    if (readPointGroup(group, 11, dimension.textMidpoint, common.type)) continue;
    if (readPointGroup(group, 12, dimension.blockInsertion, common.type)) continue;
    if (readPointGroup(group, 13, dimension.point13, common.type)) continue;
    if (readPointGroup(group, 14, dimension.point14, common.type)) continue;
    if (readPointGroup(group, 15, dimension.point15, common.type)) continue;
    if (readPointGroup(group, 16, dimension.point16, common.type)) continue;
    switch (group.code) {
      // The text is read with textValue, while the block and style are names and go through
      // nameValue.
      case 1: dimension.text = textValue(group); break;
      case 2: dimension.blockName = nameValue(group); break;
      case 3: dimension.styleName = nameValue(group); break;
      case 42: dimension.measurement = realValue(group, common.type); break;
      case 50: dimension.angle = realValue(group, common.type); break;
      case 53: dimension.textRotation = realValue(group, common.type); break;
      case 70: dimension.dimensionType = intValue(group, common.type); break;
      default: readExtrusion(group, common); break;
    }
  }
  return dimension;
}

// Works in two passes: first the entity's own groups, then the extended data in common.xdata,
// which may fill in the view and adds frozen layer names.
Viewport readViewport(const Body& body, EntityCommon& common) {
  Viewport viewport;
  bool hasViewGroups = false;
  for (const Group& group : body) {
    if (readPointGroup(group, 10, viewport.center, common.type)) continue;
    if (readPointGroup(group, 12, viewport.viewCenter, common.type) ||
        readPointGroup(group, 16, viewport.viewDirection, common.type) ||
        readPointGroup(group, 17, viewport.viewTarget, common.type)) {
      // Any one of these points, or the view height below, is enough to keep the view values of
      // the extended data from replacing what was read here.
      hasViewGroups = true;
      continue;
    }
    switch (group.code) {
      case 40: viewport.width = realValue(group, common.type); break;
      case 41: viewport.height = realValue(group, common.type); break;
      case 42: viewport.lensLength = realValue(group, common.type); break;
      case 45:
        viewport.viewHeight = realValue(group, common.type);
        hasViewGroups = true;
        break;
      case 51: viewport.twist = realValue(group, common.type); break;
      case 68: viewport.status = intValue(group, common.type); break;
      case 69: viewport.id = intValue(group, common.type); break;
      case 331:
      // Both codes feed one list in file order. These are handles, kept as text and apart from the
      // layer names in frozenLayers.
      case 341: viewport.frozenLayerHandles.push_back(nameValue(group)); break;
      default: break;
    }
  }
  // Must come after the loop, because hasViewGroups is final only once every group has been seen.
  for (const XData& xdata : common.xdata) {
    if (isViewportData(xdata)) readViewportXData(xdata, viewport, hasViewGroups);
  }
  return viewport;
}

}  // namespace hoxa::dxf
