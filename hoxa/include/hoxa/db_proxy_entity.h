#pragma once
// An entity whose own data the host cannot read (a proxy entity, or an
// entity of a class no loaded application knows), kept as the picture its
// drawing file holds of it: the proxy graphics, byte for byte, drawn through
// the drawing callbacks. Moving it moves its picture.
#include <stddef.h>
#include <stdint.h>

#include "hoxa/db_entity.h"
#include "hoxa/geometry.h"

class HxDbProxyEntity : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbProxyEntity);

 public:
  static constexpr size_t kMaxGraphicsBytes = size_t{16} << 20;
  static constexpr size_t kMaxNameBytes = 255;

  HxDbProxyEntity();
  ~HxDbProxyEntity() override;
  HxDbProxyEntity(const HxDbProxyEntity&) = delete;
  HxDbProxyEntity& operator=(const HxDbProxyEntity&) = delete;

  // The kind its file gave it: "ACAD_PROXY_ENTITY", or the DXF name of the
  // application's class. eInvalidInput for null or longer than kMaxNameBytes.
  const char* originalDxfName() const;
  Hoxa::ErrorStatus setOriginalDxfName(const char* name);

  // The graphics as the file holds them; eInvalidInput beyond kMaxGraphicsBytes.
  Hoxa::ErrorStatus setGraphics(const void* data, size_t size);
  const uint8_t* graphicsData() const;
  size_t graphicsSize() const;
  // Why the graphics cannot be read to their end, a copy in host memory
  // (release with hoxa_free); nullptr when they can.
  char* graphicsFault() const;

  // The box of what the graphics draw; eInvalidExtents when they draw nothing.
  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // Layer and linetype commands name records of the drawing's tables by
  // their place in them.
  bool worldDraw(HxGiDrawContext* context) const override;
  // Any affine transform: it is kept and applied to the picture.
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

  struct Data;

 private:
  Data* data_;
};
