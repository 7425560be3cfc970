/*
 * Splits the groups of the HEADER record into named variables. Each code 9 opens a variable, and
 * the groups after it are stored under it as unparsed text; HeaderVariables converts them only
 * when asked, so a malformed value does not stop the reading.
 */
#include "dxf/dxf_fields.h"
#include "dxf/dxf_sections.h"

namespace hoxa::dxf {

void readHeaderSection(const Record& section, HeaderVariables& header, Diagnostics& diagnostics) {
  HeaderVariable* variable = nullptr;
  bool nameSeen = false;
  for (const Group& group : section.groups) {
    if (group.code == 2 && !nameSeen) {
      nameSeen = true;  // the section name itself
      continue;
    }
    if (group.code == 9) {
      header.variables.push_back(HeaderVariable{nameValue(group), group.line, {}});
      // Taken anew after every push_back, since growth of the vector may move the earlier
      // variables and leave an old pointer dangling.
      variable = &header.variables.back();
      continue;
    }
    if (!variable) {
      diagnostics.warn(group.line, "group " + std::to_string(group.code) +
                                       " before the first header variable ignored");
      continue;
    }
    variable->groups.push_back(HeaderGroup{group.code, textValue(group)});
  }
}

}  // namespace hoxa::dxf
