// Dimensions: an anonymous block placed at the dimension's block position.
#include <memory>

#include "db/closed_on_exit.h"
#include "entities/block_expansion.h"
#include "entities/entity_support.h"
#include "entities/transformed_drawing.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dimension.h"
#include "hoxa/db_filer.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

// Shows a dimension as the block that holds its picture, placed at the block position in the plane
// of the normal. Drawing and measuring use only that block; the text, text position and definition
// points are stored, moved and filed along with it but never drawn from here. Measuring shares its
// walk with block references, so the same limits on nesting and budget apply. The text is a heap
// string owned by the dimension, replaced and released only with the matching allocation
// functions.
HX_RX_DEFINE_CREATABLE(HxDbDimension, HxDbEntity, "DIMENSION");

HxDbDimension::HxDbDimension() : text_(hoxa__strdup("")) {}
HxDbDimension::~HxDbDimension() { hoxa_free(text_); }

int16_t HxDbDimension::dimensionType() const { return type_; }
HxDbObjectId HxDbDimension::dimBlockId() const { return block_; }
HxGePoint3d HxDbDimension::dimBlockPosition() const { return blockPosition_; }
HxGeVector3d HxDbDimension::normal() const { return normal_; }
HxGePoint3d HxDbDimension::textPosition() const { return textPosition_; }
// The text can be null if the copy made in the constructor failed, and callers get an empty string
// instead. The pointer belongs to the dimension and stops being valid once the text is replaced.
const char* HxDbDimension::dimensionText() const { return text_ != nullptr ? text_ : ""; }
HxGePoint3d HxDbDimension::xLine1Point() const { return definition_[0]; }
HxGePoint3d HxDbDimension::xLine2Point() const { return definition_[1]; }
HxGePoint3d HxDbDimension::dimLinePoint() const { return definition_[2]; }

ErrorStatus HxDbDimension::setDimensionType(int16_t type) {
  return change(*this, type >= 0 && type <= 6, [&] { type_ = type; });
}

// Null is accepted and means a dimension without a picture; any other id has to name a block table
// record.
ErrorStatus HxDbDimension::setDimBlockId(HxDbObjectId blockId) {
  HxRxClass* cls = blockId.objectClass();
  if (!blockId.isNull() && (cls == nullptr || !cls->isDerivedFrom(HxDbBlockTableRecord::desc()))) {
    return Hoxa::eNotThatKindOfClass;
  }
  return change(*this, true, [&] { block_ = blockId; });
}

ErrorStatus HxDbDimension::setDimBlockPosition(const HxGePoint3d& position) {
  return change(*this, allFinite(position), [&] { blockPosition_ = position; });
}
ErrorStatus HxDbDimension::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}
ErrorStatus HxDbDimension::setTextPosition(const HxGePoint3d& position) {
  return change(*this, allFinite(position), [&] { textPosition_ = position; });
}

// The new copy is made before the old text is freed. That keeps the old text when memory runs out,
// and it lets a caller pass back the pointer obtained from dimensionText.
ErrorStatus HxDbDimension::setDimensionText(const char* text) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  char* copy = hoxa__strdup(text != nullptr ? text : "");
  if (copy == nullptr) return Hoxa::eOutOfMemory;
  hoxa_free(text_);
  text_ = copy;
  return Hoxa::eOk;
}

// The three points are stored together or not at all, so one non-finite coordinate keeps all the
// old ones.
ErrorStatus HxDbDimension::setDefinitionPoints(const HxGePoint3d& xLine1, const HxGePoint3d& xLine2,
                                               const HxGePoint3d& dimLine) {
  return change(*this, allFinite(xLine1) && allFinite(xLine2) && allFinite(dimLine), [&] {
    definition_[0] = xLine1;
    definition_[1] = xLine2;
    definition_[2] = dimLine;
  });
}

// Holds only a position and the axes of the normal, with no scale or rotation, so the block
// appears at the size it was made.
HxGeMatrix3d HxDbDimension::blockPlacement() const {
  HxGeVector3d x;
  HxGeVector3d y;
  hoxa::entities::ocsAxes(normal_, x, y);
  return HxGeMatrix3d::coordSystem(blockPosition_, x, y, normal_);
}

ErrorStatus HxDbDimension::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  hoxa::entities::BlockVisit visit(hoxa::entities::BlockWalk::measuring(), block_);
  HxDbBlockTableRecord* block = nullptr;
  // The visit is asked first, so a block that is cut short is not even opened. The extents then
  // stay empty and the answer is eInvalidExtents, whereas a block reference answers eOk in that
  // case.
  if (visit.entered() && hxdbOpenObject(block, block_, HxDb::kForRead) == Hoxa::eOk) {
    const hoxa::db::ClosedOnExit closeBlock(block);
    const HxGeMatrix3d toWorld = blockPlacement();
    HxDbBlockTableRecordIterator* opened = nullptr;
    if (block->newIterator(opened) == Hoxa::eOk) {
      // Declared after the block's closer and so destroyed before it: the iterator is gone by the
      // time the block is closed. Each entity is closed at the end of its own turn, also when
      // continue or an empty box cuts that turn short.
      const std::unique_ptr<HxDbBlockTableRecordIterator> iterator(opened);
      for (; !iterator->done() && visit.spend(); iterator->step()) {
        HxDbEntity* entity = nullptr;
        if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
        const hoxa::db::ClosedOnExit closeEntity(entity);
        HxDbExtents inner;
        // Every corner of the box, as the block may be placed turned.
        if (entity->getGeomExtents(inner) == Hoxa::eOk && !inner.isEmpty()) {
          const HxGePoint3d& lo = inner.minPoint();
          const HxGePoint3d& hi = inner.maxPoint();
          for (int corner = 0; corner < 8; ++corner) {
            const HxGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
            extents.addPoint(toWorld * p);
          }
        }
      }
    }
  }
  // Without a picture (no block, or an empty one) a dimension shows nothing,
  // so it has no extents: its definition points, some of them never given
  // by the file, would only widen ZOOM Extents around empty space.
  return extents.isEmpty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

bool HxDbDimension::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  return hoxa::entities::drawBlockContents(context, block_, blockPlacement(), color());
}

ErrorStatus HxDbDimension::transformBy(const HxGeMatrix3d& transform) {
  // The block's own contents are not redrawn here: only moves and turns
  // keep them right.
  HxGeVector3d x;
  HxGeVector3d y;
  // The axes are taken while the normal is still the old one; the edit below moves both and
  // rebuilds the normal from their cross product.
  hoxa::entities::ocsAxes(normal_, x, y);
  // A uniform scale of 2 misses 1 by far more than the tolerance and is refused, as is the
  // negative answer planeScale gives for an uneven stretch. Turns pass despite rounding.
  if (std::fabs(hoxa::entities::planeScale(transform, normal_) - 1.0) > 1e-9) return Hoxa::eNotImplemented;
  return change(*this, true, [&] {
    blockPosition_.transformBy(transform);
    textPosition_.transformBy(transform);
    for (HxGePoint3d& p : definition_) p.transformBy(transform);
    normal_ = hoxa::entities::unitNormal(transform.applyToVector(x).crossProduct(transform.applyToVector(y)));
  });
}

ErrorStatus HxDbDimension::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt16(type_);
  filer->writeObjectId(block_, HxDb::kHardPointerRef);
  filer->writePoint3d(blockPosition_);
  filer->writeVector3d(normal_);
  filer->writePoint3d(textPosition_);
  // Goes through dimensionText so that a null text is written as an empty string.
  filer->writeString(dimensionText());
  for (const HxGePoint3d& p : definition_) filer->writePoint3d(p);
  return filer->filerStatus();
}

ErrorStatus HxDbDimension::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readInt16(&type_);
  filer->readObjectId(&block_);
  filer->readPoint3d(&blockPosition_);
  filer->readVector3d(&normal_);
  normal_ = hoxa::entities::unitNormal(normal_);
  filer->readPoint3d(&textPosition_);
  char* text = nullptr;
  // The filer hands over an allocated string, which becomes the dimension's own once the old one
  // is freed. If reading fails or gives null, the old text stays.
  if (filer->readString(&text) == Hoxa::eOk && text != nullptr) {
    hoxa_free(text_);
    text_ = text;
  }
  for (HxGePoint3d& p : definition_) filer->readPoint3d(&p);
  return filer->filerStatus();
}

HX_RX_DEFINE_CREATABLE(HxDbArcDimension, HxDbDimension, "ARC_DIMENSION");
HxDbArcDimension::HxDbArcDimension() = default;
HxDbArcDimension::~HxDbArcDimension() = default;

HX_RX_DEFINE_CREATABLE(HxDbRadialDimensionLarge, HxDbDimension, "LARGE_RADIAL_DIMENSION");
HxDbRadialDimensionLarge::HxDbRadialDimensionLarge() = default;
HxDbRadialDimensionLarge::~HxDbRadialDimensionLarge() = default;
