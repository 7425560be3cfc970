// Single-line and multiline texts.
#include <cmath>

#include "hoxa/db_texts.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

constexpr double kDefaultTextHeight = 0.2;

// A text without a usable height of its own takes its style's, then the
// host's default.
double textHeight(const ImportContext& context, double height, const std::string& style) {
  if (std::isfinite(height) && height > 0.0) return height;
  const double fixed = context.textStyleHeight(style);
  return fixed > 0.0 ? fixed : kDefaultTextHeight;
}

BuiltEntity text(ImportContext& context, const Entity& entity, const Text& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  auto* made = new HxDbText();
  if (made == nullptr) return refused(context, entity, "out of memory");
  bool ok = made->setNormal(normal) == Hoxa::eOk && made->setPosition(ocsToWorld(normal, data.insertion)) == Hoxa::eOk &&
            made->setTextString(data.value.c_str()) == Hoxa::eOk &&
            made->setHeight(textHeight(context, data.height, data.style)) == Hoxa::eOk &&
            made->setRotation(radians(data.rotation)) == Hoxa::eOk &&
            made->setOblique(radians(data.obliqueAngle)) == Hoxa::eOk &&
            made->setThickness(entity.common.thickness) == Hoxa::eOk &&
            made->setHorizontalMode(static_cast<int16_t>(data.horizontalAlignment)) == Hoxa::eOk &&
            made->setVerticalMode(static_cast<int16_t>(data.verticalAlignment)) == Hoxa::eOk;
  if (ok && made->setWidthFactor(data.widthFactor) != Hoxa::eOk) made->setWidthFactor(1.0);
  if (ok && data.hasAlignmentPoint) ok = made->setAlignmentPoint(ocsToWorld(normal, data.alignmentPoint)) == Hoxa::eOk;
  const HxDbObjectId style = context.textStyleId(data.style);
  if (ok && !style.isNull()) ok = made->setTextStyle(style) == Hoxa::eOk;
  if (!ok) {
    delete made;
    return refused(context, entity, "bad position, height or angles");
  }
  return built(made);
}

BuiltEntity mtext(ImportContext& context, const Entity& entity, const MText& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  HxGeVector3d direction = toVector(data.xDirection);
  if (!data.hasXDirection || direction.length() < 1e-12) {
    const double angle = radians(data.rotation);
    direction = HxGeMatrix3d::planeToWorld(normal).applyToVector(HxGeVector3d(std::cos(angle), std::sin(angle), 0.0));
  }
  auto* made = new HxDbMText();
  if (made == nullptr) return refused(context, entity, "out of memory");
  bool ok = made->setNormal(normal) == Hoxa::eOk && made->setLocation(toPoint(data.insertion)) == Hoxa::eOk &&
            made->setDirection(direction) == Hoxa::eOk &&
            made->setTextHeight(textHeight(context, data.height, data.style)) == Hoxa::eOk &&
            made->setContents(data.text.c_str()) == Hoxa::eOk;
  if (ok && data.referenceWidth > 0.0) ok = made->setWidth(data.referenceWidth) == Hoxa::eOk;
  const HxDbObjectId style = context.textStyleId(data.style);
  if (ok && !style.isNull()) ok = made->setTextStyle(style) == Hoxa::eOk;
  if (!ok) {
    delete made;
    return refused(context, entity, "bad location, direction or height");
  }
  return built(made);
}

}  // namespace

BuiltEntity buildText(ImportContext& context, const Entity& entity) {
  if (const auto* data = entity.as<Text>()) return text(context, entity, *data);
  if (const auto* data = entity.as<MText>()) return mtext(context, entity, *data);
  return {BuildOutcome::kUnsupported, nullptr};
}

}  // namespace hoxa::import
