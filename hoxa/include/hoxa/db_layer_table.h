#pragma once
// The layer table and its records. Layer "0" always exists and can be neither
// renamed nor erased.
#include "hoxa/db_color.h"
#include "hoxa/db_symbol_table.h"

class HxDbLayerTableRecord : public HxDbSymbolTableRecord {
  HX_RX_DECLARE_MEMBERS(HxDbLayerTableRecord);

 public:
  HxDbLayerTableRecord();
  ~HxDbLayerTableRecord() override;

  HxCmColor color() const;
  // A layer's colour is a palette colour (1-255); eInvalidInput otherwise.
  Hoxa::ErrorStatus setColor(const HxCmColor& color);
  // The layer's linetype record; null draws continuous.
  HxDbObjectId linetypeObjectId() const;
  // A linetype record or null; eNotThatKindOfClass for anything else.
  Hoxa::ErrorStatus setLinetypeObjectId(HxDbObjectId linetypeId);
  bool isFrozen() const;
  Hoxa::ErrorStatus setIsFrozen(bool frozen);
  bool isOff() const;
  Hoxa::ErrorStatus setIsOff(bool off);
  bool isLocked() const;
  Hoxa::ErrorStatus setIsLocked(bool locked);

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  Hoxa::ErrorStatus subErase(bool erasing) override;

 private:
  HxCmColor color_;
  HxDbObjectId linetypeId_;
  bool frozen_;
  bool off_;
  bool locked_;
};

class HxDbLayerTable : public HxDbSymbolTable {
  HX_RX_DECLARE_MEMBERS(HxDbLayerTable);

 public:
  using HxDbSymbolTable::getAt;
  Hoxa::ErrorStatus getAt(const char* name, HxDbLayerTableRecord*& record, HxDb::OpenMode mode,
                          bool openErasedRecord = false) const;

 protected:
  HxRxClass* recordClass() const override;
};
