#pragma once
// The text-style table and its records. Style "STANDARD" always exists.
#include "hoxa/db_symbol_table.h"

class HxDbTextStyleTableRecord : public HxDbSymbolTableRecord {
  HX_RX_DECLARE_MEMBERS(HxDbTextStyleTableRecord);

 public:
  HxDbTextStyleTableRecord();
  ~HxDbTextStyleTableRecord() override;

  // 0 means the height is asked for with each text.
  double textSize() const;
  Hoxa::ErrorStatus setTextSize(double size);
  double xScale() const;
  Hoxa::ErrorStatus setXScale(double widthFactor);
  double obliquingAngle() const;
  Hoxa::ErrorStatus setObliquingAngle(double radians);
  bool isVertical() const;
  Hoxa::ErrorStatus setIsVertical(bool vertical);
  // The font file; a copy in host memory.
  Hoxa::ErrorStatus fileName(char*& name) const;
  Hoxa::ErrorStatus setFileName(const char* name);

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  Hoxa::ErrorStatus subErase(bool erasing) override;

 private:
  double textSize_;
  double xScale_;
  double obliquingAngle_;
  bool vertical_;
  char* fileName_;
};

class HxDbTextStyleTable : public HxDbSymbolTable {
  HX_RX_DECLARE_MEMBERS(HxDbTextStyleTable);

 public:
  using HxDbSymbolTable::getAt;
  Hoxa::ErrorStatus getAt(const char* name, HxDbTextStyleTableRecord*& record,
                          HxDb::OpenMode mode, bool openErasedRecord = false) const;

 protected:
  HxRxClass* recordClass() const override;
};
