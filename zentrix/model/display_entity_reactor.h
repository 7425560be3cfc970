#pragma once
// The transient reactor a display entity puts on its host entity (for a block
// definition, on the block table record), pointing back to the display
// entity. Its handlers only mark: dirty, gone, not rebuildable while the host
// holds the entity open for a change, and the overlay stale. Opening and
// rebuilding wait for the rebuild pass at the end of the host command and for
// the draws, so nothing here opens an object or records a list.
#include "hoxa/db_entity.h"
#include "zentrix/host/host_memory.h"

namespace zentrix {

class DisplayEntity;

class DisplayEntityReactor : public HxDbEntityReactor, public HostAllocated {
 public:
  explicit DisplayEntityReactor(DisplayEntity& display) : display_(display) {}

  DisplayEntity& display() const { return display_; }

  void copied(const HxDbObject* object, const HxDbObject* newObject) override;
  void erased(const HxDbObject* object, bool erasing) override;
  void goodbye(const HxDbObject* object) override;
  void openedForModify(const HxDbObject* object) override;
  void modified(const HxDbObject* object) override;
  void unappended(const HxDbObject* object) override;
  void reappended(const HxDbObject* object) override;
  void objectClosed(HxDbObjectId objectId) override;
  void modifiedGraphics(const HxDbEntity* entity) override;

 private:
  // The host may hand the notification for an object that now answers to
  // another identifier; the display entity follows it.
  void followIdentifier(const HxDbObject* object);

  DisplayEntity& display_;
};

}  // namespace zentrix
