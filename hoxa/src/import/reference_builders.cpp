// Block references, dimensions and paper-space viewports.
#include <cmath>

#include "hoxa/db_attributes.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_dimension.h"
#include "hoxa/db_viewport.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

// The block is looked up before anything is allocated, so an undefined name needs no cleanup. The
// new reference belongs to this function until it is handed to built(). A refused normal,
// position, scale or rotation loses the whole entity, while a refused array or attribute costs
// only that part.
BuiltEntity insert(ImportContext& context, const Entity& entity, const Insert& data) {
  const HxDbObjectId block = context.blockId(data.blockName);
  if (block.isNull()) return refused(context, entity, "block '" + data.blockName + "' is not defined");
  const HxGeVector3d normal = extrusionOf(entity.common);
  // One count above 1 is enough: 3 columns by 1 row makes an array, while 1 by 1 or 0 by 0 stays a
  // plain reference.
  const bool array = data.columnCount > 1 || data.rowCount > 1;
  HxDbBlockReference* made = entity.common.type == "ACAD_TABLE" ? new HxDbTable()
                             : array                            ? new HxDbMInsertBlock()
                                                                : new HxDbBlockReference();
  if (made == nullptr) return refused(context, entity, "out of memory");
  if (auto* copies = HxDbMInsertBlock::cast(made);
      copies != nullptr &&
      copies->setArray(data.columnCount, data.rowCount, data.columnSpacing, data.rowSpacing) != Hoxa::eOk) {
    context.count("block references with rows and columns beyond the host's limits kept as their first copy only");
  }
  // The chain stops at the first refused setter and leaves the object half filled, which is why it
  // is deleted rather than kept. The insertion point is given in the entity's own plane, so it
  // needs the normal to become a world point.
  const bool ok = made->setBlockTableRecord(block) == Hoxa::eOk && made->setNormal(normal) == Hoxa::eOk &&
                  made->setPosition(ocsToWorld(normal, data.insertion)) == Hoxa::eOk &&
                  made->setScaleFactors(toVector(data.scale)) == Hoxa::eOk &&
                  made->setRotation(radians(data.rotation)) == Hoxa::eOk;
  if (!ok) {
    delete made;
    return refused(context, entity, "bad position, scale or rotation");
  }
  // Attributes are added only once the reference itself is accepted, so the failure path above
  // never has any to dispose of. One that cannot be appended still belongs to this loop and is
  // deleted here.
  for (const AttributeEntity& source : data.attributes) {
    HxDbAttribute* attribute = buildAttribute(context, source);
    if (attribute != nullptr && made->appendAttribute(attribute) != Hoxa::eOk) {
      delete attribute;
      context.warn(source.common.line, "ATTRIB cannot be added to its block reference; left out");
    }
  }
  return built(made);
}

BuiltEntity dimension(ImportContext& context, const Entity& entity, const Dimension& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  HxDbDimension* made = entity.common.type == "ARC_DIMENSION"            ? new HxDbArcDimension()
                        : entity.common.type == "LARGE_RADIAL_DIMENSION" ? new HxDbRadialDimensionLarge()
                                                                         : new HxDbDimension();
  if (made == nullptr) return refused(context, entity, "out of memory");
  // The low bits name the kind; the higher ones only say how it was made.
  int kind = data.dimensionType & 0x0F;
  // Kinds 7 to 15 fall back to 0. A type of 163 masks to 3 and is kept; 136 masks to 8 and becomes
  // 0.
  if (kind > 6) kind = 0;
  // DXF gives the definition points in world coordinates, so they pass unconverted, while the text
  // midpoint lies in the entity's plane and goes through ocsToWorld.
  bool ok = made->setDimensionType(static_cast<int16_t>(kind)) == Hoxa::eOk && made->setNormal(normal) == Hoxa::eOk &&
            made->setDimBlockPosition(toPoint(data.blockInsertion)) == Hoxa::eOk &&
            made->setTextPosition(ocsToWorld(normal, data.textMidpoint)) == Hoxa::eOk &&
            made->setDimensionText(data.text.c_str()) == Hoxa::eOk &&
            made->setDefinitionPoints(toPoint(data.point13), toPoint(data.point14), toPoint(data.definitionPoint)) ==
                Hoxa::eOk;
  const HxDbObjectId block = context.blockId(data.blockName);
  // A missing block leaves ok untouched, so the dimension is still built with its points and text.
  // A block that is found but refused by setDimBlockId drops the dimension.
  if (block.isNull()) {
    context.count("dimensions without their picture block (they show nothing)");
  } else if (ok) {
    ok = made->setDimBlockId(block) == Hoxa::eOk;
  }
  if (!ok) {
    delete made;
    return refused(context, entity, "bad definition points");
  }
  return built(made);
}

// Infinity would pass the comparison alone, hence the finite test. So 0, -3, NaN and infinity give
// the fallback, and 2.5 is kept.
double positiveOr(double value, double fallback) { return std::isfinite(value) && value > 0.0 ? value : fallback; }

BuiltEntity viewport(ImportContext& context, const Entity& entity, const Viewport& data) {
  auto* made = new HxDbViewport();
  if (made == nullptr) return refused(context, entity, "out of memory");
  HxGeVector3d direction = toVector(data.viewDirection);
  // The negated test also catches a NaN length, which a plain "less than" would let through.
  if (!(direction.length() > 1e-12)) direction = HxGeVector3d(0.0, 0.0, 1.0);
  // The range is checked before narrowing to 16 bits, where 40000 would turn into -25536; such
  // numbers, like zero and negative ones, become 2.
  const int number = data.id >= 1 && data.id <= INT16_MAX ? data.id : 2;
  const bool ok = made->setNumber(static_cast<int16_t>(number)) == Hoxa::eOk &&
                  made->setCenterPoint(toPoint(data.center)) == Hoxa::eOk &&
                  made->setWidth(positiveOr(data.width, 1.0)) == Hoxa::eOk &&
                  made->setHeight(positiveOr(data.height, 1.0)) == Hoxa::eOk &&
                  made->setViewCenter(HxGePoint2d(data.viewCenter.x, data.viewCenter.y)) == Hoxa::eOk &&
                  made->setViewHeight(positiveOr(data.viewHeight, 1.0)) == Hoxa::eOk &&
                  made->setViewDirection(direction) == Hoxa::eOk && made->setViewTarget(toPoint(data.viewTarget)) == Hoxa::eOk &&
                  made->setTwistAngle(radians(data.twist)) == Hoxa::eOk && made->setOn(data.status != 0) == Hoxa::eOk;
  if (!ok) {
    delete made;
    return refused(context, entity, "bad size or view");
  }
  return built(made);
}

}  // namespace

// The first matching data type decides the builder. Other entities come back as unsupported, with
// no object and without passing through refused().
BuiltEntity buildReference(ImportContext& context, const Entity& entity) {
  if (const auto* data = entity.as<Insert>()) return insert(context, entity, *data);
  if (const auto* data = entity.as<Dimension>()) return dimension(context, entity, *data);
  if (const auto* data = entity.as<Viewport>()) return viewport(context, entity, *data);
  return {BuildOutcome::kUnsupported, nullptr};
}

}  // namespace hoxa::import
