/*
 * Turns the groups of one table record into a struct of the drawing model, with one function per
 * kind of entry. Each starts from a default-constructed struct and passes a lambda to
 * forEachEntryGroup, which picks out the groups that count. Fields are overwritten as their codes
 * turn up, so a code that is missing leaves the default and a repeated one lets the last value
 * win; linetype elements accumulate instead.
 */
#include "dxf/dxf_table_entries.h"

#include <cstdlib>

#include "dxf/dxf_fields.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
constexpr int kGroupBrace = 102;
constexpr int kFirstXDataCode = 1000;

// Calls visit for the entry's own groups: not reactor groups, markers or extended data.
template <class Visit>
void forEachEntryGroup(const Record& record, Visit visit) {
  bool inBraces = false;
  for (const Group& group : record.groups) {
    // Extended data closes a record, so the first code from 1000 up ends the walk instead of being
    // skipped.
    if (group.code >= kFirstXDataCode) break;
    if (group.code == kGroupBrace) {
      // Each 102 group sets the flag anew, so braces do not nest: "{ACAD_REACTORS" starts the
      // skipping and "}" ends it. Handles listed in between belong to other objects and would
      // otherwise be taken for the entry's own.
      inBraces = trimBlanks(group.value).starts_with('{');
      continue;
    }
    if (inBraces || group.code == 100) continue;
    visit(group);
  }
}
}  // namespace

Layer readLayerEntry(const Record& record) {
  Layer layer;
  forEachEntryGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: layer.name = nameValue(group); break;
      case 5: layer.handle = nameValue(group); break;
      case 6: layer.linetype = nameValue(group); break;
      case 62: {
        // The sign holds the on/off state and the magnitude the colour: -7 gives off = true and
        // color = 7, while 7 gives off = false with the same colour.
        const int color = intValue(group, "LAYER", -32767, 32767);
        layer.off = color < 0;
        layer.color = std::abs(color);
        break;
      }
      case 70: layer.flags = intValue(group, "LAYER"); break;
      case 290: layer.plot = intValue(group, "LAYER") != 0; break;
      case 420: layer.trueColor = trueColorValue(group, "LAYER"); break;
      default: break;
    }
  });
  return layer;
}

TextStyle readTextStyleEntry(const Record& record) {
  TextStyle style;
  forEachEntryGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: style.name = nameValue(group); break;
      case 5: style.handle = nameValue(group); break;
      case 3: style.fontFile = nameValue(group); break;
      case 4: style.bigFontFile = nameValue(group); break;
      case 40: style.height = realValue(group, "STYLE"); break;
      case 41: style.widthFactor = realValue(group, "STYLE"); break;
      case 42: style.lastHeight = realValue(group, "STYLE"); break;
      case 50: style.obliqueAngle = realValue(group, "STYLE"); break;
      case 70: style.flags = intValue(group, "STYLE"); break;
      case 71: style.generationFlags = intValue(group, "STYLE"); break;
      default: break;
    }
  });
  return style;
}

Linetype readLinetypeEntry(const Record& record) {
  Linetype linetype;
  forEachEntryGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: linetype.name = nameValue(group); break;
      case 5: linetype.handle = nameValue(group); break;
      case 3: linetype.description = textValue(group); break;
      case 40: linetype.patternLength = realValue(group, "LTYPE"); break;
      // One group per element, kept in file order: 0.5 followed by -0.25 gives {0.5, -0.25}. The
      // pattern length is taken from group 40 as written and is not compared with the elements.
      case 49: linetype.elements.push_back(realValue(group, "LTYPE")); break;
      default: break;
    }
  });
  return linetype;
}

ViewportRecord readViewportEntry(const Record& record) {
  ViewportRecord viewport;
  forEachEntryGroup(record, [&](const Group& group) {
    // DXF spreads a point over several groups (10, 20 and 30 for the first one), so a point fills
    // up over several visits. The first call that accepts the group ends the chain, and the switch
    // sees only groups that no point took.
    if (readPointGroup(group, 10, viewport.lowerLeft, "VPORT") ||
        readPointGroup(group, 11, viewport.upperRight, "VPORT") ||
        readPointGroup(group, 12, viewport.viewCenter, "VPORT") ||
        readPointGroup(group, 16, viewport.viewDirection, "VPORT") ||
        readPointGroup(group, 17, viewport.viewTarget, "VPORT")) {
      return;
    }
    switch (group.code) {
      case 2: viewport.name = nameValue(group); break;
      case 40: viewport.viewHeight = realValue(group, "VPORT"); break;
      case 41: viewport.aspectRatio = realValue(group, "VPORT"); break;
      case 42: viewport.lensLength = realValue(group, "VPORT"); break;
      case 51: viewport.twist = realValue(group, "VPORT"); break;
      case 71: viewport.viewMode = intValue(group, "VPORT"); break;
      default: break;
    }
  });
  return viewport;
}

View readViewEntry(const Record& record) {
  View view;
  forEachEntryGroup(record, [&](const Group& group) {
    // The codes differ from those of VPORT: here 11 is the direction and 12 the target, where a
    // viewport has 16 and 17 and uses 12 for its view centre. The twist is 50 here and 51 there,
    // so the two mappings cannot be merged.
    if (readPointGroup(group, 10, view.center, "VIEW") ||
        readPointGroup(group, 11, view.direction, "VIEW") ||
        readPointGroup(group, 12, view.target, "VIEW")) {
      return;
    }
    switch (group.code) {
      case 2: view.name = nameValue(group); break;
      case 40: view.height = realValue(group, "VIEW"); break;
      case 41: view.width = realValue(group, "VIEW"); break;
      case 42: view.lensLength = realValue(group, "VIEW"); break;
      case 50: view.twist = realValue(group, "VIEW"); break;
      case 70: view.flags = intValue(group, "VIEW"); break;
      default: break;
    }
  });
  return view;
}

BlockRecord readBlockRecordEntry(const Record& record) {
  BlockRecord blockRecord;
  forEachEntryGroup(record, [&](const Group& group) {
    switch (group.code) {
      case 2: blockRecord.name = nameValue(group); break;
      case 5: blockRecord.handle = nameValue(group); break;
      // Only the handle is recorded; no layout is looked up here.
      case 340: blockRecord.layoutHandle = nameValue(group); break;
      default: break;
    }
  });
  return blockRecord;
}

}  // namespace hoxa::dxf
