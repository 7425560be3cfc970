#pragma once
// The layouts a DXF drawing names, with the blocks that hold their entities.
#include <string>
#include <vector>

#include "files/layout_tag.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::import {

using hoxa::files::kDefaultLayoutName;
using hoxa::files::layoutTag;

struct LayoutName {
  std::string name;
  std::string blockName;
  int tabOrder = 0;
  bool modelSpace = false;
};

// From the LAYOUT objects and the block records they point to (R2000 and
// later); empty for older drawings.
std::vector<LayoutName> layoutNames(const hoxa::dxf::Drawing& drawing);

}  // namespace hoxa::import
