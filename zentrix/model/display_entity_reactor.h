#pragma once
// The transient reactor a display entity puts on its host entity, pointing
// back to the display entity. What it does when the entity changes comes with
// the change tracking; until then it only keeps the link.
#include "hoxa/db_entity.h"
#include "zentrix/host/host_memory.h"

namespace zentrix {

class DisplayEntity;

class DisplayEntityReactor : public HxDbEntityReactor, public HostAllocated {
 public:
  explicit DisplayEntityReactor(DisplayEntity& display) : display_(display) {}

  DisplayEntity& display() const { return display_; }

 private:
  DisplayEntity& display_;
};

}  // namespace zentrix
