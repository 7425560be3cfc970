// Single-line and multiline texts.
#include <algorithm>
#include <cmath>

#include "hoxa/db_attributes.h"
#include "hoxa/db_texts.h"
#include "import/entity_builders.h"

namespace hoxa::import {

namespace {

using namespace hoxa::dxf;

constexpr double kDefaultTextHeight = 0.2;

// A text without a usable height of its own takes its style's, then the
// host's default.
double textHeight(const ImportContext& context, double height, const std::string& style) {
  // Infinity counts as unusable although it is above zero. A height of 0 with a style height of
  // 2.5 gives 2.5; if the style has 0 as well, the result is 0.2.
  if (std::isfinite(height) && height > 0.0) return height;
  const double fixed = context.textStyleHeight(style);
  return fixed > 0.0 ? fixed : kDefaultTextHeight;
}

// The fields every single-line kind shares; false when one is refused.
bool setTextFields(ImportContext& context, const EntityCommon& common, const Text& data, HxDbText& made) {
  // On failure the object is left partly filled and is not deleted here: each caller owns it and
  // must discard it. The same normal serves the position and the alignment point below, so both
  // end up in the same plane.
  const HxGeVector3d normal = extrusionOf(common);
  bool ok = made.setNormal(normal) == Hoxa::eOk && made.setPosition(ocsToWorld(normal, data.insertion)) == Hoxa::eOk &&
            made.setTextString(data.value.c_str()) == Hoxa::eOk &&
            made.setHeight(textHeight(context, data.height, data.style)) == Hoxa::eOk &&
            made.setRotation(radians(data.rotation)) == Hoxa::eOk &&
            made.setOblique(radians(data.obliqueAngle)) == Hoxa::eOk && made.setThickness(common.thickness) == Hoxa::eOk &&
            made.setHorizontalMode(static_cast<int16_t>(data.horizontalAlignment)) == Hoxa::eOk &&
            made.setVerticalMode(static_cast<int16_t>(data.verticalAlignment)) == Hoxa::eOk;
  // Other bits of the generation flags mean nothing to a text.
  if (ok) made.setGenerationFlags(static_cast<int16_t>(data.generationFlags & (HxDbText::kBackward | HxDbText::kUpsideDown)));
  // Unlike the setters above, a refused width factor does not cost the text; it is drawn at normal
  // width instead.
  if (ok && made.setWidthFactor(data.widthFactor) != Hoxa::eOk) made.setWidthFactor(1.0);
  // A justified text without its alignment point is anchored at its position.
  const HxGePoint3d anchor = ocsToWorld(normal, data.hasAlignmentPoint ? data.alignmentPoint : data.insertion);
  // The anchor is passed on for every justification, and a refusal here fails the text like a bad
  // position does.
  if (ok) ok = made.setAlignmentPoint(anchor) == Hoxa::eOk;
  // A style name that resolves to nothing leaves the object's initial style in place; only a style
  // that exists and is refused fails the text.
  const HxDbObjectId style = context.textStyleId(data.style);
  if (ok && !style.isNull()) ok = made.setTextStyle(style) == Hoxa::eOk;
  return ok;
}

// Tags with blanks are refused by the host; drawing files rarely have them.
std::string tagOf(const std::string& tag) {
  // Each space or tab becomes one underscore, so "PART NO" gives "PART_NO" and the length stays
  // the same. An empty tag stays empty and is left for setTag to judge.
  std::string cleaned;
  for (char c : tag) cleaned += (c == ' ' || c == '\t') ? '_' : c;
  return cleaned;
}

// Unknown bits are masked off before the value is narrowed, so they cannot reach the host.
int16_t attributeFlagsOf(int flags) { return static_cast<int16_t>(flags & HxDbAttributeFlags::kAll); }

BuiltEntity text(ImportContext& context, const Entity& entity, const Text& data) {
  auto* made = new HxDbText();
  if (made == nullptr) return refused(context, entity, "out of memory");
  if (!setTextFields(context, entity.common, data, *made)) {
    delete made;
    return refused(context, entity, "bad position, height or angles");
  }
  return built(made);
}

// The text fields and the tag are required, and a refusal of either deletes the definition. The
// prompt and flags are set last and their results are not checked, so they cannot cost the entity.
BuiltEntity attributeDefinition(ImportContext& context, const Entity& entity, const AttributeDefinition& data) {
  auto* made = new HxDbAttributeDefinition();
  if (made == nullptr) return refused(context, entity, "out of memory");
  if (!setTextFields(context, entity.common, data.text, *made)) {
    delete made;
    return refused(context, entity, "bad position, height or angles");
  }
  if (made->setTag(tagOf(data.tag).c_str()) != Hoxa::eOk) {
    delete made;
    return refused(context, entity, "no tag");
  }
  made->setPrompt(data.prompt.c_str());
  made->setAttributeFlags(attributeFlagsOf(data.flags));
  return built(made);
}

// The flow direction, background fill and columns; values out of range
// keep the defaults rather than lose the text.
void setFlowAndColumns(ImportContext& context, const MText& data, HxDbMText& made) {
  if (made.setFlowDirection(static_cast<int16_t>(data.drawingDirection)) != Hoxa::eOk) {
    made.setFlowDirection(HxDbMText::kLeftToRight);
  }
  // With neither of the two bits set, the fill is not touched and the background colour and scale
  // are never looked at.
  const int flags = data.backgroundFlags & (HxDbMText::kBackgroundColour | HxDbMText::kBackgroundWindow);
  if (flags != 0) {
    HxCmColor colour;
    // An index the colour refuses is replaced by a default colour. The true colour is applied
    // after the index, so it is the one that lasts when both are given.
    if (!colour.setColorIndex(static_cast<int16_t>(data.backgroundColour))) colour = HxCmColor();
    if (data.backgroundTrueColour) colour.setTrueColor(*data.backgroundTrueColour);
    if (made.setBackgroundFill(static_cast<int16_t>(flags), colour, data.backgroundScale) != Hoxa::eOk) {
      context.count("multiline texts whose background scale is out of range (1.5 taken)");
      // The second try keeps the flags and colour and changes only the scale.
      made.setBackgroundFill(static_cast<int16_t>(flags), colour, 1.5);
    }
  }
  // Any other column type leaves the text as a single column, without a message.
  if (data.columnType != HxDbMTextColumns::kStatic && data.columnType != HxDbMTextColumns::kDynamic) return;
  HxDbMTextColumns columns;
  columns.type = static_cast<int16_t>(data.columnType);
  // The count is clamped before it is narrowed: 0 becomes 1 and 250 becomes 100.
  columns.count = static_cast<int16_t>(std::clamp(data.columnCount, 1, 100));
  // Columns without a positive width of their own take the width of the whole text.
  columns.width = data.columnWidth > 0.0 ? data.columnWidth : data.referenceWidth;
  columns.gutter = data.columnGutter;
  columns.autoHeight = data.columnAutoHeight;
  columns.height = data.definedHeight;
  // Separate heights are passed on only when the columns do not size themselves; otherwise the
  // list stays empty.
  if (!columns.autoHeight) columns.heights = data.columnHeights;
  if (made.setColumns(columns) != Hoxa::eOk) context.count("multiline texts with unreadable columns (drawn as one)");
}

BuiltEntity mtext(ImportContext& context, const Entity& entity, const MText& data) {
  const HxGeVector3d normal = extrusionOf(entity.common);
  HxGeVector3d direction = toVector(data.xDirection);
  // A direction of almost no length has no usable heading, so it is treated as if it were absent.
  if (!data.hasXDirection || direction.length() < 1e-12) {
    // Without a direction the text runs along the world's X axis (where it
    // lies in the text's plane); a rotation turns it from its plane's X axis.
    const double angle = radians(data.rotation);
    // For a rotation of 90 and a normal of (0, 0, 1), the vector in the plane is about (0, 1, 0),
    // and the matrix leaves it so. A tilted normal turns it into that plane.
    direction = angle == 0.0 ? HxGeVector3d(1, 0, 0)
                             : HxGeMatrix3d::planeToWorld(normal).applyToVector(
                                   HxGeVector3d(std::cos(angle), std::sin(angle), 0.0));
  }
  auto* made = new HxDbMText();
  if (made == nullptr) return refused(context, entity, "out of memory");
  bool ok = made->setNormal(normal) == Hoxa::eOk && made->setLocation(toPoint(data.insertion)) == Hoxa::eOk &&
            made->setDirection(direction) == Hoxa::eOk &&
            made->setTextHeight(textHeight(context, data.height, data.style)) == Hoxa::eOk &&
            made->setContents(data.text.c_str()) == Hoxa::eOk;
  // A width of zero or less is not passed on, so the object keeps its own; a positive width that
  // the host refuses fails the text.
  if (ok && data.referenceWidth > 0.0) ok = made->setWidth(data.referenceWidth) == Hoxa::eOk;
  // Out-of-range attachments and spacings keep the defaults rather than lose the text.
  if (ok) made->setAttachment(static_cast<int16_t>(data.attachment >= 1 && data.attachment <= 9 ? data.attachment : 1));
  if (ok) made->setLineSpacingFactor(data.lineSpacingFactor);
  // Only 2 selects the second style; 0, 7 or any other value counts as 1.
  if (ok) made->setLineSpacingStyle(static_cast<int16_t>(data.lineSpacingStyle == 2 ? 2 : 1));
  // Flow, fill and columns report nothing back, so trouble there never reaches ok.
  if (ok) setFlowAndColumns(context, data, *made);
  const HxDbObjectId style = context.textStyleId(data.style);
  if (ok && !style.isNull()) ok = made->setTextStyle(style) == Hoxa::eOk;
  if (!ok) {
    delete made;
    return refused(context, entity, "bad location, direction or height");
  }
  return built(made);
}

}  // namespace

// Data types are tried in turn, and an entity that holds none of the three is returned as
// unsupported with no object.
BuiltEntity buildText(ImportContext& context, const Entity& entity) {
  if (const auto* data = entity.as<Text>()) return text(context, entity, *data);
  if (const auto* data = entity.as<AttributeDefinition>()) return attributeDefinition(context, entity, *data);
  if (const auto* data = entity.as<MText>()) return mtext(context, entity, *data);
  return {BuildOutcome::kUnsupported, nullptr};
}

// The caller receives ownership of the attribute, or nullptr when there is nothing to append. The
// insert builder relies on this: it skips a null result and deletes an attribute that its
// reference will not take.
HxDbAttribute* buildAttribute(ImportContext& context, const AttributeEntity& source) {
  auto* made = new HxDbAttribute();
  if (made == nullptr) return nullptr;
  if (!setTextFields(context, source.common, source.attribute.text, *made) ||
      made->setTag(tagOf(source.attribute.tag).c_str()) != Hoxa::eOk) {
    delete made;
    context.warn(source.common.line, "ATTRIB skipped: bad position, height, angles or tag");
    return nullptr;
  }
  // Flags, layer and common properties wait until the text fields and tag are accepted, so a
  // rejected attribute never causes a layer lookup.
  made->setAttributeFlags(attributeFlagsOf(source.attribute.flags));
  made->setLayer(context.layerId(source.common.layer, source.common.line));
  applyCommonProperties(context, *made, source.common);
  return made;
}

}  // namespace hoxa::import
