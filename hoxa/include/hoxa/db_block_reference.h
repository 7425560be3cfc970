#pragma once
// Block references and the markers of a block's contents.
//
// A reference places the entities of a block table record: a point p of the
// block lands at blockTransform() · (p − origin of the block). The block
// transform is translation to the position · the object coordinate system of
// the normal · rotation about the normal · scaling; the block's origin is
// not part of it.
#include "hoxa/db_entity.h"
#include "hoxa/db_polylines.h"
#include "hoxa/geometry.h"

class HxDbAttribute;

// A reference owns its attributes as sub-entities (ended by a sequence end
// once it has any), each placed in world coordinates of its own.
class HxDbBlockReference : public HxDbEntity, public HxDbSubEntityOwner {
  HX_RX_DECLARE_MEMBERS(HxDbBlockReference);

 public:
  // References nested deeper than this are not drawn or measured (a block
  // that contains a reference to itself would otherwise never end), and one
  // reference expands at most kMaxExpansion entities of its blocks, however
  // they nest: a few kilobytes of blocks can stand for millions of lines.
  // What is left out is reported once on the text screen.
  static constexpr int kMaxNesting = 32;
  static constexpr int64_t kMaxExpansion = 100000;

  HxDbBlockReference();
  HxDbBlockReference(const HxGePoint3d& position, HxDbObjectId blockTableRecord);
  ~HxDbBlockReference() override;

  HxDbObjectId blockTableRecord() const;
  // eNotThatKindOfClass unless the id names a block table record.
  Hoxa::ErrorStatus setBlockTableRecord(HxDbObjectId blockId);
  HxGePoint3d position() const;
  Hoxa::ErrorStatus setPosition(const HxGePoint3d& position);
  // x, y and z scale; none may be zero.
  HxGeVector3d scaleFactors() const;
  Hoxa::ErrorStatus setScaleFactors(const HxGeVector3d& scale);
  double rotation() const;
  Hoxa::ErrorStatus setRotation(double rotation);
  HxGeVector3d normal() const;
  Hoxa::ErrorStatus setNormal(const HxGeVector3d& normal);
  HxGeMatrix3d blockTransform() const;
  // Sets position, normal, rotation and scale from a transform of the form
  // above (eInvalidInput for one without that form).
  Hoxa::ErrorStatus setBlockTransform(const HxGeMatrix3d& transform);

  // The transform from block coordinates to world coordinates, the block's
  // origin included.
  HxGeMatrix3d placement() const;

  // Needs the reference open for write; a reference outside a database keeps
  // the attribute until it enters one. The reference owns the attribute.
  Hoxa::ErrorStatus appendAttribute(HxDbAttribute* attribute);
  Hoxa::ErrorStatus appendAttribute(HxDbObjectId& id, HxDbAttribute* attribute);
  // The attributes in order; the caller deletes the iterator.
  HxDbObjectIterator* attributeIterator() const { return vertexIterator(); }

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // The block's entities in record order, each through the reference's
  // placement: before each, the attribute sink gets the entity's colour
  // (a by-block colour becomes the reference's) and layer; afterwards the
  // colour and layer in force before are set again. Entities that are
  // invisible or on frozen layers are left out, and so are the block's
  // attribute definitions except constant ones. The reference's attributes
  // follow, each as it draws itself.
  bool worldDraw(HxGiDrawContext* context) const override;
  // The attributes move with the reference.
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 protected:
  void subAppended(HxDbDatabase* database) override;

 private:
  HxDbObjectId block_;
  HxGePoint3d position_;
  HxGeVector3d scale_{1, 1, 1};
  double rotation_ = 0.0;
  HxGeVector3d normal_{0, 0, 1};
};

// Begins and ends a block's contents where a sequence of entities is handed
// out with its block's markers.
// A block reference repeated in rows and columns (a MINSERT of drawing
// files): copy (row, column) lies column spacings along the reference's
// turned X axis and row spacings along its Y axis from the first.
class HxDbMInsertBlock : public HxDbBlockReference {
  HX_RX_DECLARE_MEMBERS(HxDbMInsertBlock);

 public:
  static constexpr int kMaxCount = 32767;
  // Rows times columns; larger arrays would take too long to draw.
  static constexpr long kMaxCopies = 1L << 20;

  HxDbMInsertBlock();
  ~HxDbMInsertBlock() override;

  int columns() const;
  int rows() const;
  double columnSpacing() const;
  double rowSpacing() const;
  // eInvalidInput for counts outside 1..kMaxCount, more than kMaxCopies
  // copies, or spacings not finite.
  Hoxa::ErrorStatus setArray(int columns, int rows, double columnSpacing, double rowSpacing);
  // The offset of a copy from the first, in world coordinates.
  HxGeVector3d copyOffset(int row, int column) const;

  Hoxa::ErrorStatus getGeomExtents(HxDbExtents& extents) const override;
  // Every copy, as the single reference draws its block.
  bool worldDraw(HxGiDrawContext* context) const override;
  Hoxa::ErrorStatus transformBy(const HxGeMatrix3d& transform) override;
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override;
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override;

 private:
  int columns_ = 1;
  int rows_ = 1;
  double columnSpacing_ = 0.0;
  double rowSpacing_ = 0.0;
};

// A table: the anonymous block that holds its picture, placed as a block
// reference places its block.
class HxDbTable : public HxDbBlockReference {
  HX_RX_DECLARE_MEMBERS(HxDbTable);

 public:
  HxDbTable();
  ~HxDbTable() override;
};

class HxDbBlockBegin : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbBlockBegin);

 public:
  HxDbBlockBegin();
  ~HxDbBlockBegin() override;
};

class HxDbBlockEnd : public HxDbEntity {
  HX_RX_DECLARE_MEMBERS(HxDbBlockEnd);

 public:
  HxDbBlockEnd();
  ~HxDbBlockEnd() override;
};
