#pragma once
// The base of every drawing entity: an object owned by a block table record,
// with a layer, a colour index and a visibility. The kinds of entity derive
// from it; getGeomExtents is theirs to answer.
#include <stdint.h>

#include "hoxa/db_color.h"
#include "hoxa/db_extents.h"
#include "hoxa/db_object.h"

class HxDbEntity;
class HxGiDrawContext;
struct HxGeMatrix3d;

// An object reactor that also hears of changes to an entity's graphics.
class HxDbEntityReactor : public HxDbObjectReactor {
  HX_RX_DECLARE_MEMBERS(HxDbEntityReactor);

 public:
  ~HxDbEntityReactor() override;
  // After modified(), when an entity was closed after a change.
  virtual void modifiedGraphics(const HxDbEntity* entity);

 protected:
  HxDbEntityReactor() = default;
};

class HxDbEntity : public HxDbObject {
  HX_RX_DECLARE_MEMBERS(HxDbEntity);

 public:
  HxDbEntity();
  ~HxDbEntity() override;

  // The owning block table record.
  HxDbObjectId blockId() const;

  HxDbObjectId layerId() const;
  // The layer's name, a copy in host memory; nullptr when the layer is unknown.
  char* layer() const;
  // eKeyNotFound when the database has no layer of that name (erased ones
  // excluded); eNoDatabase outside a database.
  Hoxa::ErrorStatus setLayer(const char* layerName);
  Hoxa::ErrorStatus setLayer(HxDbObjectId layerId);

  // 0 by block, 1-255 palette, 256 by layer.
  uint16_t colorIndex() const;
  Hoxa::ErrorStatus setColorIndex(uint16_t colorIndex);
  HxCmColor color() const;
  Hoxa::ErrorStatus setColor(const HxCmColor& color);

  // The linetype record; null draws by layer, as the "ByLayer" record does.
  HxDbObjectId linetypeId() const;
  // A record of the database's linetype table, or null; eNotThatKindOfClass
  // for anything else.
  Hoxa::ErrorStatus setLinetype(HxDbObjectId linetypeId);
  // eKeyNotFound when the database has no linetype of that name.
  Hoxa::ErrorStatus setLinetype(const char* linetypeName);
  // The entity's own factor on its linetype's dashes (DXF group 48); > 0.
  double linetypeScale() const;
  Hoxa::ErrorStatus setLinetypeScale(double scale);

  HxDb::Visibility visibility() const;
  Hoxa::ErrorStatus setVisibility(HxDb::Visibility visibility);

  // The box around the entity in world coordinates; eInvalidExtents when the
  // kind has none.
  virtual Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const;

  // Draws the entity in world coordinates through the context (gi_drawing.h);
  // needs it open for read. false when the drawing was cut short. The base
  // draws nothing.
  virtual bool worldDraw(HxGiDrawContext* context) const;
  // Moves, turns or scales the entity; needs it open for write. The base
  // answers eNotImplemented.
  virtual Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform);

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  // Entities without a layer go to layer "0".
  void subAppended(HxDbDatabase* database) override;

 private:
  HxDbObjectId layerId_;
  HxCmColor color_;
  HxDbObjectId linetypeId_;
  double linetypeScale_;
  HxDb::Visibility visibility_;
};
