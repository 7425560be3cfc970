/*
 * Pairs each layout of the drawing with the first block record linked to it, and drops a layout
 * that has none.
 */
#include "import/layout_names.h"

#include "core/text_util.h"

namespace hoxa::import {

std::vector<LayoutName> layoutNames(const hoxa::dxf::Drawing& drawing) {
  std::vector<LayoutName> names;
  for (const hoxa::dxf::Layout& layout : drawing.layouts) {
    for (const hoxa::dxf::BlockRecord& record : drawing.tables.blockRecords) {
      // The record names its layout (340) and the layout its record (330).
      const bool named = !record.handle.empty() && hoxa::core::equalsNoCase(record.handle, layout.blockRecordHandle);
      const bool naming = !record.layoutHandle.empty() && hoxa::core::equalsNoCase(record.layoutHandle, layout.handle);
      // A link from either side is enough. The checks for empty handles above keep two absent
      // handles from counting as a match.
      if (!named && !naming) continue;
      LayoutName name;
      name.name = layout.name;
      name.blockName = record.name;
      name.tabOrder = layout.tabOrder;
      name.modelSpace = hoxa::core::equalsNoCase(record.name, "*Model_Space");
      names.push_back(std::move(name));
      break;
    }
  }
  return names;
}

}  // namespace hoxa::import
