#pragma once
// The scene: the display entities the overlay draws, in the order they were
// admitted, the shared block definitions, and the colour stack of block
// references. Entities enter it by identifier (the selection, the drawing's
// record) or while their host entity is open (automatic adding, a kind that
// changed behind an identifier).
#include <cstdint>

#include "hoxa/db_object_id.h"
#include "zentrix/model/color_stack.h"
#include "zentrix/model/display_entity_list.h"

class HxDbEntity;

namespace zentrix {

class BlockDefinitionDisplay;
class DisplayEntity;

class DisplayScene {
 public:
  // Hands both lists to the frame and rebuild walks.
  DisplayScene();
  ~DisplayScene();
  DisplayScene(const DisplayScene&) = delete;
  DisplayScene& operator=(const DisplayScene&) = delete;

  // Admits a model-space entity; nothing for an identifier that cannot be
  // opened, an entity elsewhere, or a kind that is not shown. Answers the new
  // display entity, or null. Admitting an identifier twice gives two.
  DisplayEntity* addEntityById(HxDbObjectId id, bool buildNow);
  // Admits an entity the caller holds open, wherever it is; the caller
  // closes it. The new entity may be rebuilt once its reactor heard the close.
  DisplayEntity* addOpenEntity(HxDbEntity* entity, bool buildNow);

  // Makes one child of a block definition while the definition is built:
  // built at once unless of a lazily built kind, allowed to rebuild, and
  // kept in the definition's second list if it is a block reference.
  DisplayEntity* addBlockChild(BlockDefinitionDisplay& definition, HxDbEntity* entity);

  // A display entity for an entity that belongs to another shown one (an
  // attribute of a block reference): made, attached and built at once, kept
  // by the caller, not in the scene list.
  DisplayEntity* makeAttached(HxDbEntity* entity);

  bool nothingVisible() const { return entities_.nothingVisible(); }
  void markAllDirty();
  // For the context's teardown: every display list goes, the entities stay.
  void deleteAllLists();
  // Deletes every display entity, each taken off its host entity first where
  // that still exists, and resets the colour stack.
  void clear();

  DisplayEntityList& entities() { return entities_; }
  DisplayEntityList& blockDefinitions() { return blockDefinitions_; }
  ColorStack& colorStack() { return colorStack_; }

 private:
  DisplayEntityList entities_{DisplayEntityList::Lookup::indexed};
  DisplayEntityList blockDefinitions_{DisplayEntityList::Lookup::indexed};
  ColorStack colorStack_;
  // Nesting of block begin and end markers met by each admission path.
  std::int32_t identifierDepth_ = 0;
  std::int32_t openEntityDepth_ = 0;
  std::int32_t blockChildDepth_ = 0;
};

// The module's single scene.
DisplayScene& displayScene();

// What the entry and lifecycle call at detaching and unloading.
void clearScene();
void resetSceneColorContext();

}  // namespace zentrix
