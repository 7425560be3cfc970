#pragma once
// The linetype table and its records. A linetype is a dash pattern repeated
// along a curve: elements > 0 are dashes, < 0 gaps, 0 dots, in drawing units
// before scaling. "ByBlock", "ByLayer" and "Continuous" always exist; an
// entity without a linetype of its own draws by layer.
#include <stddef.h>

#include <vector>

#include "hoxa/db_symbol_table.h"

class HxDbLinetypeTableRecord : public HxDbSymbolTableRecord {
  HX_RX_DECLARE_MEMBERS(HxDbLinetypeTableRecord);

 public:
  static constexpr size_t kMaxDashes = 64;

  HxDbLinetypeTableRecord();
  ~HxDbLinetypeTableRecord() override;

  // The text the file gives the pattern ("__ __ __"); a copy in host memory.
  Hoxa::ErrorStatus comments(char*& text) const;
  Hoxa::ErrorStatus setComments(const char* text);

  size_t numDashes() const;
  double dashLengthAt(size_t index) const;
  // eInvalidInput for more than kMaxDashes elements or any that is not finite.
  Hoxa::ErrorStatus setDashes(size_t count, const double* lengths);
  // The sum of the elements' magnitudes: the length of one repeat.
  double patternLength() const;

  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  Hoxa::ErrorStatus subErase(bool erasing) override;

 private:
  char* comments_;
  std::vector<double> dashes_;
};

class HxDbLinetypeTable : public HxDbSymbolTable {
  HX_RX_DECLARE_MEMBERS(HxDbLinetypeTable);

 public:
  using HxDbSymbolTable::getAt;
  Hoxa::ErrorStatus getAt(const char* name, HxDbLinetypeTableRecord*& record, HxDb::OpenMode mode,
                          bool openErasedRecord = false) const;

 protected:
  HxRxClass* recordClass() const override;
};
