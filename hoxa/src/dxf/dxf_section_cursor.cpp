/*
 * Lends out the records of one section by peeking, so the caller must consume each record before
 * calling next() again, or it is handed the same one.
 */
#include "dxf/dxf_section_cursor.h"

#include "dxf/dxf_values.h"

namespace hoxa::dxf {

const Record* SectionCursor::next() {
  if (done_) return nullptr;
  const Record* record = records_.peek();
  if (!record) {
    throw FatalError{records_.lastLine(),
                     "unexpected end of file in the " + sectionName_ + " section (truncated file?)", true};
  }
  if (equalsNoCase(record->type, "ENDSEC")) {
    records_.consume();
    done_ = true;
    return nullptr;
  }
  // The SECTION or EOF record is left unconsumed, so it is still there for the code that reads on.
  if (equalsNoCase(record->type, "SECTION") || equalsNoCase(record->type, "EOF")) {
    diagnostics_.warn(record->line, sectionName_ + " section without ENDSEC");
    done_ = true;
    return nullptr;
  }
  return record;
}

void skipSection(RecordReader& records, Diagnostics& diagnostics, std::string_view name) {
  SectionCursor cursor(records, diagnostics, name);
  while (cursor.next()) records.consume();
}

}  // namespace hoxa::dxf
