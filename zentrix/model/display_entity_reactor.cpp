#include "zentrix/model/display_entity_reactor.h"

#include "zentrix/model/display_entity.h"
#include "zentrix/view/view_state.h"

namespace zentrix {

// A copy is a new object: if it lands in model space, the database watcher
// admits it.
void DisplayEntityReactor::copied(const HxDbObject*, const HxDbObject*) {}

void DisplayEntityReactor::erased(const HxDbObject*, bool erasing) {
  display_.setGone(erasing);
  // Un-erased or not, the old geometry is of no use any more.
  display_.deleteLists();
}

void DisplayEntityReactor::goodbye(const HxDbObject*) {
  // The object leaves memory: it can never be opened again.
  display_.setGone(true);
  display_.setRebuildAllowed(false);
  display_.setVisible(false);
}

void DisplayEntityReactor::openedForModify(const HxDbObject*) { display_.setRebuildAllowed(false); }

void DisplayEntityReactor::modified(const HxDbObject* object) {
  display_.markAllDirty();
  followIdentifier(object);
  viewState().markOverlayStale(1);
}

// Undoing an append (or redoing it) also erases (un-erases) the entity;
// that notification does the work.
void DisplayEntityReactor::unappended(const HxDbObject*) {}
void DisplayEntityReactor::reappended(const HxDbObject*) {}

void DisplayEntityReactor::objectClosed(HxDbObjectId) { display_.setRebuildAllowed(true); }

void DisplayEntityReactor::modifiedGraphics(const HxDbEntity* entity) {
  followIdentifier(entity);
  viewState().markOverlayStale(1);
}

void DisplayEntityReactor::followIdentifier(const HxDbObject* object) {
  if (object == nullptr) return;
  const HxDbObjectId id = object->objectId();
  if (id != display_.objectId()) display_.setObjectId(id);
}

}  // namespace zentrix
