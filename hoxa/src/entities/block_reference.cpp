// Block references and block markers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "entities/block_expansion.h"
#include "entities/entity_support.h"
#include "entities/sub_entities.h"
#include "entities/transformed_drawing.h"
#include "hoxa/db_attributes.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

// Places the contents of a block in the drawing, once or as a grid of copies, and measures, moves
// and files that placement. A reference keeps position, scales, rotation and normal;
// blockTransform builds a matrix from them and setBlockTransform splits a matrix back into them,
// so a move passes through both. Attributes hang on the reference as sub-entities already in world
// coordinates, which is why they are drawn without that matrix and moved one by one. The array
// kind runs the base code for the first copy and adds an offset for the others.
HX_RX_DEFINE_CREATABLE(HxDbBlockReference, HxDbEntity, "INSERT");
HX_RX_DEFINE_CREATABLE(HxDbBlockBegin, HxDbEntity, "BLOCK");
HX_RX_DEFINE_CREATABLE(HxDbBlockEnd, HxDbEntity, "ENDBLK");
HX_RX_DEFINE_CREATABLE(HxDbTable, HxDbBlockReference, "ACAD_TABLE");

HxDbTable::HxDbTable() = default;
HxDbTable::~HxDbTable() = default;

HxDbBlockBegin::HxDbBlockBegin() = default;
HxDbBlockBegin::~HxDbBlockBegin() = default;
HxDbBlockEnd::HxDbBlockEnd() = default;
HxDbBlockEnd::~HxDbBlockEnd() = default;

namespace {

// Negative scales pass, as they mirror the block. Zero is refused because it flattens the block
// into a matrix that setBlockTransform could not split again.
bool validScale(const HxGeVector3d& s) { return allFinite(s) && s.x != 0.0 && s.y != 0.0 && s.z != 0.0; }
bool isBlockRecord(HxDbObjectId id) {
  HxRxClass* cls = id.objectClass();
  return cls != nullptr && cls->isDerivedFrom(HxDbBlockTableRecord::desc());
}

}  // namespace

HxDbBlockReference::HxDbBlockReference() = default;
// A constructor has no status to return, so an id that is not a block record is stored as null
// here, while setBlockTableRecord answers the same id with an error.
HxDbBlockReference::HxDbBlockReference(const HxGePoint3d& position, HxDbObjectId blockTableRecord)
    : block_(isBlockRecord(blockTableRecord) ? blockTableRecord : HxDbObjectId::kNull), position_(position) {}
HxDbBlockReference::~HxDbBlockReference() = default;

HxDbObjectId HxDbBlockReference::blockTableRecord() const { return block_; }
HxGePoint3d HxDbBlockReference::position() const { return position_; }
HxGeVector3d HxDbBlockReference::scaleFactors() const { return scale_; }
double HxDbBlockReference::rotation() const { return rotation_; }
HxGeVector3d HxDbBlockReference::normal() const { return normal_; }

ErrorStatus HxDbBlockReference::setBlockTableRecord(HxDbObjectId blockId) {
  if (!isBlockRecord(blockId)) return Hoxa::eNotThatKindOfClass;
  return change(*this, true, [&] { block_ = blockId; });
}
ErrorStatus HxDbBlockReference::setPosition(const HxGePoint3d& position) {
  return change(*this, allFinite(position), [&] { position_ = position; });
}
ErrorStatus HxDbBlockReference::setScaleFactors(const HxGeVector3d& scale) {
  return change(*this, validScale(scale), [&] { scale_ = scale; });
}
ErrorStatus HxDbBlockReference::setRotation(double rotation) {
  return change(*this, allFinite(rotation), [&] { rotation_ = rotation; });
}
// Accepts a vector of any length, because unitNormal prepares it for storage; blockTransform uses
// the stored normal directly as the z axis of its frame.
ErrorStatus HxDbBlockReference::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}

// The product works from right to left: scale along the block's own axes, turn about its z axis,
// then carry into the frame of the normal at the position. With normal +Z, scales of 2, a quarter
// turn and position (50, 0, 0), the point (3, 0, 0) becomes (6, 0, 0), then (0, 6, 0), then (50,
// 6, 0). Turning before scaling would skew a turned block with unequal scales.
HxGeMatrix3d HxDbBlockReference::blockTransform() const {
  HxGeVector3d x;
  HxGeVector3d y;
  hoxa::entities::ocsAxes(normal_, x, y);
  const HxGeMatrix3d frame = HxGeMatrix3d::coordSystem(position_, x, y, normal_);
  return frame * HxGeMatrix3d::rotation(rotation_, HxGeVector3d(0, 0, 1)) *
         HxGeMatrix3d::scaling(scale_.x, scale_.y, scale_.z);
}

// The x and y scales are column lengths and so come out positive; a mirror ends up in the normal
// and the z scale. Scales (-1, 1, 1) fed through blockTransform come back as (1, 1, -1) with the
// opposite normal: the same placement in other fields.
ErrorStatus HxDbBlockReference::setBlockTransform(const HxGeMatrix3d& transform) {
  if (!transform.isAffine()) return Hoxa::eInvalidInput;
  HxGeVector3d c0 = transform.linearColumn(0);
  HxGeVector3d c1 = transform.linearColumn(1);
  HxGeVector3d c2 = transform.linearColumn(2);
  const double sx = c0.length();
  const double sy = c1.length();
  double sz = c2.length();
  // The negated comparisons refuse NaN as well as zero, and a single infinite length makes the sum
  // infinite, so one test covers all three. This has to precede the divisions below.
  if (!(sx > 0.0) || !(sy > 0.0) || !(sz > 0.0) || !allFinite(sx + sy + sz)) return Hoxa::eInvalidInput;
  c0 = c0 / sx;
  c1 = c1 / sy;
  // The columns must be perpendicular; a mirrored frame keeps its normal
  // from the first two columns and flips the z scale.
  const double tolerance = 1e-9;
  // Stored fields cannot express a skew. Stretching x by 2 on a reference turned 45 degrees gives
  // columns (1.41, 0.71) and (-1.41, 0.71), whose unit vectors have a dot product of -0.6, so the
  // matrix is refused.
  if (std::fabs(c0.dotProduct(c1)) > tolerance || std::fabs(c0.dotProduct(c2 / sz)) > tolerance ||
      std::fabs(c1.dotProduct(c2 / sz)) > tolerance) {
    return Hoxa::eInvalidInput;
  }
  const HxGeVector3d normal = c0.crossProduct(c1).normal();
  if (c2.dotProduct(normal) < 0.0) sz = -sz;
  const double rotation = hoxa::entities::angleInOcs(normal, c0);
  return change(*this, true, [&] {
    position_ = HxGePoint3d() + transform.translationColumn();
    normal_ = normal;
    rotation_ = rotation;
    scale_ = HxGeVector3d(sx, sy, sz);
  });
}

// Moves the block's origin to zero before blockTransform, so that the origin lands on the
// position. With origin (10, 0, 0), scale 2, no turn and position (50, 0, 0), the block point (12,
// 0, 0) ends at (54, 0, 0). If the block cannot be opened, the origin counts as zero.
HxGeMatrix3d HxDbBlockReference::placement() const {
  HxGePoint3d origin;
  HxDbBlockTableRecord* block = nullptr;
  if (hxdbOpenObject(block, block_, HxDb::kForRead) == Hoxa::eOk) {
    origin = block->origin();
    block->close();
  }
  return blockTransform() * HxGeMatrix3d::translation(-origin.asVector());
}

// Nested references come back into this method through the entity's own getGeomExtents and share
// the measuring walk, so the visit must stay alive until the loop ends. A block that is not
// entered gives eOk with empty extents, so callers have to test isEmpty as well as the status.
ErrorStatus HxDbBlockReference::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  // A block met again inside itself, or past the nesting and expansion
  // limits, adds nothing, as it draws nothing.
  hoxa::entities::BlockVisit visit(hoxa::entities::BlockWalk::measuring(), block_);
  if (!visit.entered()) return Hoxa::eOk;
  HxDbBlockTableRecord* block = nullptr;
  if (hxdbOpenObject(block, block_, HxDb::kForRead) != Hoxa::eOk) {
    extents.addPoint(position_);
    return Hoxa::eOk;
  }
  // A reference of an empty block has nothing to show, so no extents.
  const HxGeMatrix3d toWorld = blockTransform() * HxGeMatrix3d::translation(-block->origin().asVector());
  HxDbBlockTableRecordIterator* iterator = nullptr;
  if (block->newIterator(iterator) == Hoxa::eOk) {
    // The end is tested before spending, so running off the list costs nothing from the budget.
    for (; !iterator->done() && visit.spend(); iterator->step()) {
      HxDbEntity* entity = nullptr;
      if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
      HxDbExtents inner;
      // The corners of each entity's box stand for it: a bound, not the
      // tightest box when the block is turned.
      if (entity->getGeomExtents(inner) == Hoxa::eOk && !inner.isEmpty()) {
        const HxGePoint3d& lo = inner.minPoint();
        const HxGePoint3d& hi = inner.maxPoint();
        for (int corner = 0; corner < 8; ++corner) {
          // The three low bits of the counter pick the high or low side of each axis: corner 5 is
          // binary 101 and gives high x, low y, high z.
          const HxGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
          extents.addPoint(toWorld * p);
        }
      }
      entity->close();
    }
    // The iterator belongs to the caller of newIterator and goes before the block it walks is
    // closed.
    delete iterator;
  }
  block->close();
  return extents.isEmpty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

ErrorStatus HxDbBlockReference::appendAttribute(HxDbAttribute* attribute) {
  return appendSubEntity(*this, attribute, nullptr);
}

ErrorStatus HxDbBlockReference::appendAttribute(HxDbObjectId& id, HxDbAttribute* attribute) {
  return appendSubEntity(*this, attribute, &id);
}

// The attribute's worldDraw stands on the left of the && so that it runs even after an earlier
// part reported false; swapping the operands would drop the remaining attributes.
bool HxDbBlockReference::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  bool drawn = hoxa::entities::drawBlockContents(context, block_, placement(), color());
  hoxa::entities::visitSubEntities(*this, [&](const HxDbEntity& attribute) {
    if (attribute.visibility() != HxDb::kInvisible) drawn = attribute.worldDraw(context) && drawn;
    return true;
  });
  return drawn;
}

// Write access is tested first because any failure of setBlockTransform is answered as
// eNotImplemented. A refused matrix returns before an attribute has moved, so reference and
// attributes stay together.
ErrorStatus HxDbBlockReference::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  if (setBlockTransform(transform * blockTransform()) != Hoxa::eOk) return Hoxa::eNotImplemented;
  // Pending attributes are held by pointer and can be moved directly; those known by id have to be
  // opened for write and closed again.
  for (HxDbEntity* pending : list_->pending) pending->transformBy(transform);
  for (HxDbObjectId id : list_->ids) {
    HxDbEntity* attribute = nullptr;
    if (hxdbOpenHxDbEntity(attribute, id, HxDb::kForWrite) != Hoxa::eOk) continue;
    attribute->transformBy(transform);
    attribute->close();
  }
  return Hoxa::eOk;
}

void HxDbBlockReference::subAppended(HxDbDatabase* database) {
  HxDbEntity::subAppended(database);
  subEntitiesAppended(*this, database);
}

ErrorStatus HxDbBlockReference::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeObjectId(block_, HxDb::kHardPointerRef);
  filer->writePoint3d(position_);
  filer->writeVector3d(scale_);
  filer->writeReal(rotation_);
  filer->writeVector3d(normal_);
  return writeSubEntities(filer);
}

// Reads in the exact order of dwgOutFields, with the attributes last. One unusable scale resets
// all three to 1, since a mix of read and default values would distort the block.
ErrorStatus HxDbBlockReference::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readObjectId(&block_);
  filer->readPoint3d(&position_);
  filer->readVector3d(&scale_);
  if (!validScale(scale_)) scale_ = HxGeVector3d(1, 1, 1);
  filer->readReal(&rotation_);
  filer->readVector3d(&normal_);
  normal_ = hoxa::entities::unitNormal(normal_);
  // Older records end here; such a reference gets its sequence end when it
  // enters the drawing.
  if (filer->formatVersion() < HxDbDwgFiler::kFormatReferenceAttributes) return filer->filerStatus();
  return readSubEntities(filer);
}

// --- arrays of references ---------------------------------------------------

HX_RX_DEFINE_CREATABLE(HxDbMInsertBlock, HxDbBlockReference, "INSERT");

HxDbMInsertBlock::HxDbMInsertBlock() = default;
HxDbMInsertBlock::~HxDbMInsertBlock() = default;

int HxDbMInsertBlock::columns() const { return columns_; }
int HxDbMInsertBlock::rows() const { return rows_; }
double HxDbMInsertBlock::columnSpacing() const { return columnSpacing_; }
double HxDbMInsertBlock::rowSpacing() const { return rowSpacing_; }

// Each count is bounded before the two are multiplied, so the product is only formed from counts
// in range. A grid can pass both single limits and still be refused for its total number of
// copies.
ErrorStatus HxDbMInsertBlock::setArray(int columns, int rows, double columnSpacing, double rowSpacing) {
  const bool valid = columns >= 1 && columns <= kMaxCount && rows >= 1 && rows <= kMaxCount &&
                     static_cast<long>(columns) * rows <= kMaxCopies && hoxa::entities::allFinite(columnSpacing) &&
                     hoxa::entities::allFinite(rowSpacing);
  return change(*this, valid, [&] {
    columns_ = columns;
    rows_ = rows;
    columnSpacing_ = columnSpacing;
    rowSpacing_ = rowSpacing;
  });
}

// Gives a displacement, not a position, so copy (0, 0) gets zero. Rows and columns follow the
// rotation: with a quarter turn, column spacing 10 and row spacing 5, row 1 and column 2 start as
// (20, 5) and become (-5, 20) in the plane of the normal.
HxGeVector3d HxDbMInsertBlock::copyOffset(int row, int column) const {
  const double angle = rotation();
  const double x = column * columnSpacing_;
  const double y = row * rowSpacing_;
  const HxGeVector3d inPlane(x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle), 0.0);
  return HxGeMatrix3d::planeToWorld(normal()).applyToVector(inPlane);
}

ErrorStatus HxDbMInsertBlock::getGeomExtents(HxDbExtents& extents) const {
  HxDbExtents first;
  const ErrorStatus status = HxDbBlockReference::getGeomExtents(first);
  extents.clear();
  if (status != Hoxa::eOk) return status;
  // Offsets grow linearly with row and column: the corner copies bound them all.
  for (int row : {0, rows_ - 1}) {
    for (int column : {0, columns_ - 1}) {
      const HxGeVector3d offset = copyOffset(row, column);
      extents.addPoint(first.minPoint() + offset);
      extents.addPoint(first.maxPoint() + offset);
    }
  }
  return Hoxa::eOk;
}

bool HxDbMInsertBlock::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const HxGeMatrix3d place = placement();
  bool drawn = true;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      // The shift is a world displacement and therefore stands left of the placement; on the right
      // it would be scaled and turned a second time.
      const HxGeMatrix3d shift = HxGeMatrix3d::translation(copyOffset(row, column));
      if (!hoxa::entities::drawBlockContents(context, blockTableRecord(), shift * place, color())) {
        return false;
      }
      // Every copy shows the attributes too, moved with it from the first.
      hoxa::entities::visitSubEntities(*this, [&](const HxDbEntity& attribute) {
        if (attribute.visibility() == HxDb::kInvisible) return true;
        const auto draw = [&](HxGiDrawContext* moved) { return attribute.worldDraw(moved); };
        // The first copy's attributes are already in place and go straight to the context; the
        // others are drawn through the shift. The abort test in the visitor stops only the
        // attributes, hence the second one after it for the loops.
        drawn = (row == 0 && column == 0 ? draw(context)
                                         : hoxa::entities::drawThroughTransform(context, shift, draw)) &&
                drawn;
        return context->isDrawingAborted() == 0;
      });
      if (context->isDrawingAborted() != 0) return false;
    }
  }
  return drawn;
}

ErrorStatus HxDbMInsertBlock::transformBy(const HxGeMatrix3d& transform) {
  // Taken before the base call, which replaces the normal this scale is measured against. A
  // uniform enlargement by 2 turns spacings 10 and 5 into 20 and 10.
  const double scale = hoxa::entities::planeScale(transform, normal());
  const ErrorStatus status = HxDbBlockReference::transformBy(transform);
  if (status == Hoxa::eOk && scale > 0.0) {
    columnSpacing_ *= scale;
    rowSpacing_ *= scale;
  }
  return status;
}

ErrorStatus HxDbMInsertBlock::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbBlockReference::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt32(columns_);
  filer->writeInt32(rows_);
  filer->writeReal(columnSpacing_);
  filer->writeReal(rowSpacing_);
  return filer->filerStatus();
}

ErrorStatus HxDbMInsertBlock::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbBlockReference::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  // The array values are read into locals and stored only once they all pass, so a bad count fails
  // the record and leaves the previous grid.
  int32_t columns = 1;
  int32_t rows = 1;
  double columnSpacing = 0.0;
  double rowSpacing = 0.0;
  filer->readInt32(&columns);
  filer->readInt32(&rows);
  filer->readReal(&columnSpacing);
  filer->readReal(&rowSpacing);
  // Tested before the ranges, so a record that ends early reports the filer's own error and not
  // eInvalidInput.
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  if (columns < 1 || columns > kMaxCount || rows < 1 || rows > kMaxCount ||
      static_cast<long>(columns) * rows > kMaxCopies || !std::isfinite(columnSpacing) ||
      !std::isfinite(rowSpacing)) {
    return Hoxa::eInvalidInput;
  }
  columns_ = columns;
  rows_ = rows;
  columnSpacing_ = columnSpacing;
  rowSpacing_ = rowSpacing;
  return Hoxa::eOk;
}
