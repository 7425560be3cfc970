#include "zentrix/model/text_display.h"

#include "hoxa/db_texts.h"
#include "zentrix/tess/text_tessellation.h"

namespace zentrix {

bool TextDisplay::isOfHostKind(const HxDbEntity& entity) const { return HxDbText::cast(&entity) != nullptr; }

// The build tests the kind first, so the cast holds.
void TextDisplay::tessellate(const HxDbEntity& entity) { drawText(*HxDbText::cast(&entity)); }

}  // namespace zentrix
