#pragma once
// Entity kinds the module does not tessellate itself draw themselves into the
// capture's drawing context (the host's own drawing code, as for its own
// picture), recorded into the display list of the current mode.
#include "zentrix/model/display_entity.h"

namespace zentrix {

// Any kind the kind dispatch does not name. The host is asked for a
// deviation scaled to the view and the entity's size; an entity without size
// gets an empty list; the break key during a capture leaves the list dirty.
class CapturedEntityDisplay : public DisplayEntity {
 public:
  void build(HxDbEntity* entity) override;
};

// Multiline texts: captured with lighting off, taking the deviation the last
// captured entity left.
class MTextDisplay final : public CapturedEntityDisplay {
 public:
  void build(HxDbEntity* entity) override;
};

}  // namespace zentrix
