/*
 * Collects the CLASS records of the CLASSES section into the drawing's class list, in file order,
 * and passes over other records with a warning.
 */
#include "dxf/dxf_fields.h"
#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

void readClassesSection(SectionContext& context) {
  SectionCursor cursor(context.records, context.diagnostics, "CLASSES");
  while (const Record* record = cursor.next()) {
    if (equalsNoCase(record->type, "CLASS")) {
      // A fresh entry per record, so a group missing here does not inherit the previous class's
      // value.
      ClassRecord entry;
      for (const Group& group : record->groups) {
        switch (group.code) {
          case 1: entry.dxfName = nameValue(group); break;
          case 2: entry.className = nameValue(group); break;
          case 3: entry.application = nameValue(group); break;
          default: break;
        }
      }
      context.drawing.classes.push_back(std::move(entry));
    } else {
      context.diagnostics.warn(record->line, "unexpected " + std::string(record->type) +
                                                 " in the CLASSES section skipped");
    }
    context.records.consume();
  }
}

}  // namespace hoxa::dxf
