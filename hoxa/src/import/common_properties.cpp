// What every DXF entity carries besides its layer: colour (its index and
// true colour; colour names of group 430 are not kept), linetype and its
// scale, and visibility.
#include <cmath>

#include "hoxa/db_entity.h"
#include "import/entity_builders.h"
#include "import/linetypes.h"

namespace hoxa::import {

HxCmColor colourOf(const hoxa::dxf::EntityCommon& common) {
  const int index = common.color;
  HxCmColor colour(static_cast<int16_t>(index >= 0 && index <= 256 ? index : HxCmColor::kByLayer));
  if (common.trueColor) colour.setTrueColor(*common.trueColor);
  return colour;
}

void applyCommonProperties(ImportContext& context, HxDbEntity& entity, const hoxa::dxf::EntityCommon& common) {
  entity.setColor(colourOf(common));
  entity.setLinetype(linetypeNamed(context, common.linetype));
  if (common.linetypeScale != 1.0 && entity.setLinetypeScale(common.linetypeScale) != Hoxa::eOk) {
    context.count("entities whose linetype scale is not a positive number (1 taken)");
  }
  if (common.invisible) entity.setVisibility(HxDb::kInvisible);
}

}  // namespace hoxa::import
