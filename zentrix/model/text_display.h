#pragma once
// The display class of single-line texts and of the kinds derived from them
// (attributes and attribute definitions): line strokes of the built-in font.
#include "zentrix/model/display_entity.h"

namespace zentrix {

class TextDisplay final : public GeometryDisplay {
 protected:
  bool isOfHostKind(const HxDbEntity& entity) const override;
  void tessellate(const HxDbEntity& entity) override;
};

}  // namespace zentrix
