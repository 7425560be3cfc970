// What every DXF entity carries besides its layer: colour (its index and
// true colour; colour names of group 430 are not kept) and visibility.
#include "hoxa/db_entity.h"
#include "import/entity_builders.h"

namespace hoxa::import {

HxCmColor colourOf(const hoxa::dxf::EntityCommon& common) {
  const int index = common.color;
  HxCmColor colour(static_cast<int16_t>(index >= 0 && index <= 256 ? index : HxCmColor::kByLayer));
  if (common.trueColor) colour.setTrueColor(*common.trueColor);
  return colour;
}

void applyCommonProperties(ImportContext& context, HxDbEntity& entity, const hoxa::dxf::EntityCommon& common) {
  (void)context;
  entity.setColor(colourOf(common));
  if (common.invisible) entity.setVisibility(HxDb::kInvisible);
}

}  // namespace hoxa::import
