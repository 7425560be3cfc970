#include "dxf/dxf_fields.h"
#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {

// A LAYOUT object carries the plot settings' subclass first and then the
// layout's own, the one whose marker ends in "Layout".
bool isLayoutSubclass(std::string_view marker) {
  constexpr std::string_view kSuffix = "Layout";
  return marker.size() >= kSuffix.size() && equalsNoCase(marker.substr(marker.size() - kSuffix.size()), kSuffix);
}
// A LAYOUT carries plot settings first, whose group 1 is a page setup name;
// the layout's own name is the group 1 of its last subclass.
Layout readLayoutObject(const Record& record) {
  Layout layout;
  bool inBraces = false;
  bool layoutPart = false;
  for (const Group& group : record.groups) {
    if (group.code >= 1000) break;
    if (group.code == 102) {
      inBraces = trimBlanks(group.value).starts_with('{');
      continue;
    }
    if (inBraces) continue;
    switch (group.code) {
      case 100: layoutPart = isLayoutSubclass(trimBlanks(group.value)); break;
      case 1: layout.name = nameValue(group); break;
      case 5: layout.handle = nameValue(group); break;
      case 71: layout.tabOrder = intValue(group, "LAYOUT"); break;
      // The block record of the layout's space; the owner's 330 comes before.
      case 330:
        if (layoutPart) layout.blockRecordHandle = nameValue(group);
        break;
      default: break;
    }
  }
  return layout;
}
}  // namespace

void readObjectsSection(SectionContext& context) {
  SectionCursor cursor(context.records, context.diagnostics, "OBJECTS");
  while (const Record* record = cursor.next()) {
    if (equalsNoCase(record->type, "LAYOUT")) {
      try {
        context.drawing.layouts.push_back(readLayoutObject(*record));
      } catch (const SkipRecord& reason) {
        context.diagnostics.warn(reason.line, reason.message + "; LAYOUT skipped");
      }
    }
    context.records.consume();
  }
}

}  // namespace hoxa::dxf
