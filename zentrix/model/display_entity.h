#pragma once
// A display entity mirrors one shown host entity: its identifier, layer,
// colour and extents, and one recorded list of primitives per display mode
// (a GeometryRecord), since the tessellation differs by mode. It is built
// from the host entity into the list of the current mode, drawn by handing
// that list to the frame after setting the colour, and rebuilt lazily once
// the host entity changed.
#include <cstdint>

#include "hoxa/db_extents.h"
#include "hoxa/db_object_id.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/view/render_mode.h"
#include "zentrix/window/scene_walk.h"

class HxDbEntity;

namespace zentrix {

class DisplayEntityList;
class DisplayEntityReactor;
class GeometryRecord;

class DisplayEntity : public SceneEntity, public HostAllocated {
 public:
  DisplayEntity() = default;
  // Frees the lists and the reactor object; the reactor is not taken off the
  // host entity (callers detach first while the entity still exists).
  ~DisplayEntity() override;
  DisplayEntity(const DisplayEntity&) = delete;
  DisplayEntity& operator=(const DisplayEntity&) = delete;

  // Records the list of the current mode from the entity open for read, or,
  // with none, opens the entity by its identifier itself.
  virtual void build(HxDbEntity* entity) = 0;
  void deleteLists() override;
  void draw() override;

  // What frames and rebuilds ask of the scene.
  bool isGone() const override { return gone_ != 0; }
  bool isDirty(RenderMode mode) const override { return dirty_[mode] != 0; }
  void rebuild() override { build(nullptr); }
  bool detachFromHost() override { return detachReactor(); }

  // Takes identifier, layer and colour from the open entity and puts a
  // reactor on it. False when the reactor object cannot be had.
  bool attachReactor(HxDbEntity* entity);
  // For a block definition: takes the block table record's identifier and
  // puts a reactor on the record. False, with no reactor, when the object is
  // not a block table record or cannot be opened.
  bool attachToBlockRecord(HxDbObjectId recordId);
  // True when there is no reactor or it came off; false, keeping it, when the
  // object can no longer be opened.
  bool detachReactor();
  // The same for an entity the caller has open; nothing is opened or made.
  void detachReactorFrom(HxDbEntity* entity) noexcept;
  DisplayEntityReactor* reactor() const { return reactor_; }

  HxDbObjectId objectId() const { return objectId_; }
  // The list that finds it by identifier, if any, files it anew.
  void setObjectId(HxDbObjectId id);
  HxDbObjectId layerId() const { return layerId_; }
  std::int16_t colorIndex() const { return colorIndex_; }
  HxDbExtents extents() const { return extents_; }
  bool isVisible() const { return visible_ != 0; }
  void setVisible(bool visible) { visible_ = visible ? 1 : 0; }
  void setGone(bool gone) { gone_ = gone ? 1 : 0; }
  bool rebuildAllowed() const { return rebuildAllowed_ != 0; }
  void setRebuildAllowed(bool allowed) { rebuildAllowed_ = allowed ? 1 : 0; }
  bool hasFaces() const { return hasFaces_ != 0; }
  void setHasFaces(bool faces) { hasFaces_ = faces ? 1 : 0; }
  // The recorded list of the mode, if there is one, and its name (0: none).
  const GeometryRecord* geometry(RenderMode mode) const { return geometry_[mode]; }
  std::uint32_t listName(RenderMode mode) const;
  void setDirty(RenderMode mode) { dirty_[mode] = 1; }
  void markAllDirty();

 protected:
  // The steps of a draw before the list is called: nothing while builds are
  // suspended; a rebuild of a dirty list; the visibility and layer tests;
  // the colour. False when nothing is to be drawn.
  bool prepareDraw();

  // The opening every build shares: the given entity, or the entity opened
  // by identifier for read (opened then says so; an erased one makes the
  // display entity gone), with layer and colour taken and no extents yet.
  // Null when the entity cannot be had.
  HxDbEntity* openForBuild(HxDbEntity* given, bool& opened);
  // For displays without a list of their own: the mode's list is up to date.
  void markClean(RenderMode mode) { dirty_[mode] = 0; }

  // Steps every build shares before it looks at the geometry: the layer the
  // entity is drawn on, its colour, and no extents yet.
  void takeLayerAndColor(const HxDbEntity& entity);
  void setExtents(const HxDbExtents& extents) { extents_ = extents; }
  void clearExtents() { extents_.clear(); }

 private:
  friend class DisplayEntityList;
  friend class ListRecording;

  DisplayEntity* next_ = nullptr;
  DisplayEntity* previous_ = nullptr;
  // In a list that finds its entities by identifier: that list, and the next
  // entity of the same identifier in it.
  DisplayEntityList* indexedIn_ = nullptr;
  DisplayEntity* nextOfSameId_ = nullptr;
  HxDbObjectId objectId_;
  HxDbObjectId layerId_;
  std::int32_t hasFaces_ = 0;
  std::int32_t visible_ = 1;
  std::int32_t rebuildAllowed_ = 0;
  // As the host reports it: 256 by layer, 0 by block.
  std::int16_t colorIndex_ = 256;
  HxDbExtents extents_;
  DisplayEntityReactor* reactor_ = nullptr;
  GeometryRecord* geometry_[kRenderModeCount] = {nullptr, nullptr, nullptr};
  std::int32_t dirty_[kRenderModeCount] = {1, 1, 1};
  std::int32_t gone_ = 0;
};

// The build most kinds share: open if need be, take layer and colour, hand
// an entity of another kind on to the right display class, otherwise record
// the geometry (nothing for an erased or invisible entity) into the list of
// the current mode.
class GeometryDisplay : public DisplayEntity {
 public:
  void build(HxDbEntity* entity) final;

 protected:
  virtual bool isOfHostKind(const HxDbEntity& entity) const = 0;
  // Emits the primitives into the list being recorded.
  virtual void tessellate(const HxDbEntity& entity) = 0;
  // Whether, in render mode, the list holds shaded faces; by default what
  // the tessellation reported (surfacesEmitted).
  virtual bool facesAfterTessellation(const HxDbEntity& entity, bool surfacesEmitted) const;
};

// The entity behind a display entity's identifier is now of another kind:
// the display entity is gone, and one of the right kind joins the scene.
void redispatch(DisplayEntity& display, HxDbEntity* entity);

}  // namespace zentrix
