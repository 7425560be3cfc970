#pragma once
// Drawing through a transformation: what block references and dimensions
// use to draw the entities of a block where the reference puts them.
#include <functional>

#include "hoxa/db_color.h"
#include "hoxa/db_object_id.h"
#include "hoxa/geometry.h"
#include "hoxa/gi_drawing.h"

namespace hoxa::entities {

// Draws the entities of a block table record through the transform, in
// record order, as HxDbBlockReference::worldDraw describes; byBlockColor
// stands in for the entities' by-block colour. A block already being drawn,
// nesting deeper than HxDbBlockReference::kMaxNesting and what lies past the
// outermost reference's budget of HxDbBlockReference::kMaxExpansion entities
// draw nothing (block_expansion.h). false when the drawing was aborted.
bool drawBlockContents(HxGiDrawContext* context, HxDbObjectId blockId, const HxGeMatrix3d& transform,
                       const HxCmColor& byBlockColor);

// Calls draw with a context whose geometry goes through the transform into
// the context's own sinks (attributes go straight through); answers what draw answers.
bool drawThroughTransform(HxGiDrawContext* context, const HxGeMatrix3d& transform,
                          const std::function<bool(HxGiDrawContext*)>& draw);

}  // namespace hoxa::entities
