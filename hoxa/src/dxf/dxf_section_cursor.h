#pragma once
// Walks the records of one section up to its ENDSEC.
#include <string>
#include <string_view>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_record_reader.h"

namespace hoxa::dxf {

class SectionCursor {
 public:
  SectionCursor(RecordReader& records, Diagnostics& diagnostics, std::string_view sectionName)
      : records_(records), diagnostics_(diagnostics), sectionName_(sectionName) {}

  // The next record of the section (the caller consumes it), or nullptr once
  // the section is over: after its ENDSEC, or before a SECTION or EOF that
  // shows the ENDSEC missing. The text ending inside a section is fatal.
  const Record* next();

 private:
  RecordReader& records_;
  Diagnostics& diagnostics_;
  std::string sectionName_;
  bool done_ = false;
};

// Passes over a section the drawing model has no place for.
void skipSection(RecordReader& records, Diagnostics& diagnostics, std::string_view name);

}  // namespace hoxa::dxf
