// Single-line and multiline texts.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/db_texts.h"
#include "hoxa/memory.h"
#include "text/font_mapping.h"
#include "text/mtext_layout.h"
#include "text/single_line_layout.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

// Holds, lays out, draws and files two text entities, one of a single line and one of many.
// Neither keeps its layout: placeText and layOut gather the entity's fields and the shape of its
// style, and the layout is worked out afresh for each call that needs it. In a single-line text
// that hangs from its alignment point the position is a derived value, so setters that can shift
// the baseline end in relaidOut. The readers replace several unusable values by defaults and go by
// the record's version for fields that older records may lack.
HX_RX_DEFINE_CREATABLE(HxDbText, HxDbEntity, "TEXT");
HX_RX_DEFINE_CREATABLE(HxDbMText, HxDbEntity, "MTEXT");

namespace {

// Texts longer than this are cut; a drawing text line is never near it.
constexpr size_t kMaxTextLength = 1u << 16;

// Returns a block from hoxa_malloc that the caller releases with hoxa_free, or null when the
// memory is refused. A null text is copied as an empty one. strnlen stops at the limit, so a
// longer text is not scanned to its end.
char* copyText(const char* text) {
  const char* source = text != nullptr ? text : "";
  const size_t length = strnlen(source, kMaxTextLength);
  char* copy = static_cast<char*>(hoxa_malloc(length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, source, length);
  copy[length] = '\0';
  return copy;
}

// Infinities and values that are not numbers fail as zero and negative ones do.
bool positive(double v) { return allFinite(v) && v > 0.0; }

// A 16-bit field a record may end without (records older than a field's
// version): read where the record has it, else the value and the filer's
// status stay as they were.
bool readInt16IfThere(HxDbDwgFiler* filer, int16_t& value) {
  // A read past the record's end marks the filer as failed. Putting the earlier status back keeps
  // the callers' final status check from reporting an error for a field that may be absent.
  const ErrorStatus before = filer->filerStatus();
  int16_t read = 0;
  if (filer->readInt16(&read) != Hoxa::eOk) {
    filer->setFilerStatus(before);
    return false;
  }
  value = read;
  return true;
}

bool olderThanTextLayout(const HxDbDwgFiler* filer) {
  return filer->formatVersion() < HxDbDwgFiler::kFormatTextLayout;
}

ErrorStatus replaceText(char*& field, const char* text) {
  // The copy is made before the old text is freed, because text may point into field itself, as in
  // setTextString(textString()). It also leaves the old text in place when memory runs out.
  char* copy = copyText(text);
  if (copy == nullptr) return Hoxa::eOutOfMemory;
  hoxa_free(field);
  field = copy;
  return Hoxa::eOk;
}

// The string the filer hands over is copied, which applies the length limit, and then freed here.
// A read that yields no string makes the text empty.
ErrorStatus readText(HxDbDwgFiler* filer, char*& field) {
  char* read = nullptr;
  filer->readString(&read);
  const ErrorStatus status = replaceText(field, read);
  hoxa_free(read);
  return status;
}

// The direction of a rotation about a normal, and the text's up direction.
void textAxes(const HxGeVector3d& normal, double rotation, HxGeVector3d& along, HxGeVector3d& up) {
  HxGeVector3d x;
  HxGeVector3d y;
  hoxa::entities::ocsAxes(normal, x, y);
  // At rotation 0 along is x, at a quarter turn it is y. The second axis is then taken from the
  // normal and along, so the two stay perpendicular.
  along = x * std::cos(rotation) + y * std::sin(rotation);
  up = hoxa::entities::unitNormal(normal).crossProduct(along);
}

// What a text takes from its style: the width factor and oblique angle
// (multiline texts) and the width of its font as the stroke font draws it.
struct StyleShape {
  double widthFactor = 1.0;
  double oblique = 0.0;
  double fontScale = 1.0;
  bool vertical = false;
};

// A null id, a style that does not open or a value that is not usable leaves the neutral defaults:
// factor 1, no oblique angle, scale 1, horizontal.
StyleShape styleShape(HxDbObjectId styleId) {
  StyleShape shape;
  if (styleId.isNull()) return shape;
  HxDbTextStyleTableRecord* style = nullptr;
  if (hxdbOpenObject(style, styleId, HxDb::kForRead) != Hoxa::eOk || style == nullptr) return shape;
  if (positive(style->xScale())) shape.widthFactor = style->xScale();
  if (allFinite(style->obliquingAngle())) shape.oblique = style->obliquingAngle();
  shape.vertical = style->isVertical();
  char* file = nullptr;
  // fileName hands over a string that is ours to free, which happens below whether or not it was
  // used.
  if (style->fileName(file) == Hoxa::eOk && file != nullptr) shape.fontScale = hoxa::text::fontWidthScale(file);
  hoxa_free(file);
  style->close();
  return shape;
}

// The box a placed line of text covers: its baseline's length, its
// capital height, leaning with its oblique angle.
void addLineBox(HxDbExtents& extents, const hoxa::text::TextPlacement& p, double length) {
  // The top edge is shifted along the baseline by height times the tangent: a height of 2 leaning
  // by 45 degrees moves it by 2. A tangent that is not finite counts as no lean.
  const double lean = std::tan(p.oblique);
  const HxGeVector3d top = p.up * p.height + p.along * (std::isfinite(lean) ? lean * p.height : 0.0);
  extents.addPoint(p.start);
  extents.addPoint(p.start + p.along * length);
  extents.addPoint(p.start + top);
  extents.addPoint(p.start + p.along * length + top);
}

// Draws the characters through a text call, their decorations as polylines.
bool drawLine(HxGiGeometrySink* geometry, const HxGeVector3d& normal, const hoxa::text::TextPlacement& p,
              const hoxa::text::TextCharacters& characters) {
  if (characters.empty()) return true;
  const std::string encoded = hoxa::text::encodeCharacters(characters);
  bool drawn = true;
  // Without extra spacing the whole line goes out in one call.
  if (p.tracking == 1.0) {
    drawn = geometry->text(p.start, normal, p.along, p.height, p.widthFactor, p.oblique, encoded.c_str()) != 0;
  } else {
    // Spaced-out characters go one by one.
    HxGePoint3d at = p.start;
    for (const hoxa::text::TextCharacter& c : characters) {
      const std::string one = hoxa::text::encodeCharacters({c});
      // The call stands before "&& drawn", so a character that fails does not keep the following
      // ones from being drawn, yet the failure is still reported.
      drawn = geometry->text(at, normal, p.along, p.height, p.widthFactor, p.oblique, one.c_str()) != 0 && drawn;
      // With an advance of 0.6, height 2, width factor 1 and tracking 1.5 the next character
      // starts 1.8 further along.
      at = at + p.along * (hoxa::text::advanceOf(c.code) * p.height * p.widthFactor * p.tracking);
    }
  }
  // Decorations are stroked once for the whole line, not per character; the result of these
  // polylines does not count towards the return value.
  hoxa::text::strokeDecorations(characters, p, [&](const HxGePoint3d* points, std::size_t count) {
    geometry->polyline(static_cast<int32_t>(count), points);
  });
  return drawn;
}

}  // namespace

// --- text -------------------------------------------------------------------

HxDbText::HxDbText() : text_(copyText("")) {}
// Both points start at the same place. An unusable height becomes 0.2 and an unusable rotation 0,
// since a constructor has no status to return.
HxDbText::HxDbText(const HxGePoint3d& position, const char* text, double height, double rotation)
    : position_(position),
      alignmentPoint_(position),
      height_(positive(height) ? height : 0.2),
      rotation_(allFinite(rotation) ? rotation : 0.0),
      text_(copyText(text)) {}
HxDbText::~HxDbText() { hoxa_free(text_); }

HxGePoint3d HxDbText::position() const { return position_; }
HxGePoint3d HxDbText::alignmentPoint() const { return alignmentPoint_; }
double HxDbText::height() const { return height_; }
double HxDbText::widthFactor() const { return widthFactor_; }
double HxDbText::rotation() const { return rotation_; }
double HxDbText::oblique() const { return oblique_; }
HxGeVector3d HxDbText::normal() const { return normal_; }
double HxDbText::thickness() const { return thickness_; }
const char* HxDbText::textString() const { return text_ != nullptr ? text_ : ""; }
HxDbObjectId HxDbText::textStyle() const { return style_; }
int16_t HxDbText::horizontalMode() const { return horizontalMode_; }
int16_t HxDbText::verticalMode() const { return verticalMode_; }
int16_t HxDbText::generationFlags() const { return generationFlags_; }

ErrorStatus HxDbText::setPosition(const HxGePoint3d& position) {
  // Left-aligned text on the baseline, and the aligned and fit modes, only move this point; their
  // alignment point stays where it is.
  if (!isJustified()) return change(*this, allFinite(position), [&] { position_ = position; });
  // A justified text hangs from its alignment point: it moves as a whole.
  const HxGeVector3d offset = position - position_;
  // The moved alignment point is tested as well, because adding two finite values can still
  // overflow.
  return change(*this, allFinite(position) && allFinite(alignmentPoint_ + offset), [&] {
    alignmentPoint_ = alignmentPoint_ + offset;
    position_ = position;
  });
}
ErrorStatus HxDbText::setAlignmentPoint(const HxGePoint3d& point) {
  // In a justified text this moves the baseline too, since relaidOut then works out the position
  // anew.
  return relaidOut(change(*this, allFinite(point), [&] { alignmentPoint_ = point; }));
}
ErrorStatus HxDbText::setHeight(double height) {
  return relaidOut(change(*this, positive(height), [&] { height_ = height; }));
}
ErrorStatus HxDbText::setWidthFactor(double factor) {
  return relaidOut(change(*this, positive(factor), [&] { widthFactor_ = factor; }));
}
ErrorStatus HxDbText::setRotation(double rotation) {
  return relaidOut(change(*this, allFinite(rotation), [&] { rotation_ = rotation; }));
}
// Does not go through relaidOut, unlike the setters for height, width factor and rotation.
ErrorStatus HxDbText::setOblique(double angle) { return change(*this, allFinite(angle), [&] { oblique_ = angle; }); }
ErrorStatus HxDbText::setNormal(const HxGeVector3d& normal) {
  return relaidOut(change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); }));
}
ErrorStatus HxDbText::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}
ErrorStatus HxDbText::setTextString(const char* text) {
  // Write access comes first, as replaceText only sees the string and knows nothing of the entity.
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  return relaidOut(replaceText(text_, text));
}
ErrorStatus HxDbText::setTextStyle(HxDbObjectId styleId) {
  // A null id is accepted and stands for the neutral shape styleShape returns; any other must
  // belong to a text style record.
  const bool valid = styleId.isNull() || HxDbTextStyleTableRecord::desc() == styleId.objectClass();
  return relaidOut(change(*this, valid, [&] { style_ = styleId; }));
}
ErrorStatus HxDbText::setHorizontalMode(int16_t mode) {
  return relaidOut(change(*this, mode >= 0 && mode <= 5, [&] { horizontalMode_ = mode; }));
}
ErrorStatus HxDbText::setVerticalMode(int16_t mode) {
  return relaidOut(change(*this, mode >= 0 && mode <= 3, [&] { verticalMode_ = mode; }));
}
ErrorStatus HxDbText::setGenerationFlags(int16_t flags) {
  // Bits other than backward and upside down are refused here, while the reader drops them
  // silently.
  return relaidOut(
      change(*this, (flags & ~(kBackward | kUpsideDown)) == 0, [&] { generationFlags_ = flags; }));
}

// Tells whether the text hangs from its alignment point. Aligned and fit are left out whatever
// their vertical mode, and so is left on the baseline; left with another vertical mode counts as
// justified.
bool HxDbText::isJustified() const {
  const bool spanned = horizontalMode_ == hoxa::text::kAligned || horizontalMode_ == hoxa::text::kFit;
  const bool leftOnBaseline = horizontalMode_ == hoxa::text::kLeft && verticalMode_ == hoxa::text::kBaseline;
  return !spanned && !leftOnBaseline;
}

namespace {

// Collects what the layout needs for the characters in shown. It goes through the public getters
// only, so it changes nothing in the text.
hoxa::text::PlacedLine placeText(const HxDbText& text, const char* shown) {
  hoxa::text::SingleLineText spec;
  spec.position = text.position();
  spec.alignmentPoint = text.alignmentPoint();
  spec.normal = text.normal();
  HxGeVector3d up;
  textAxes(spec.normal, text.rotation(), spec.along, up);
  spec.height = text.height();
  const StyleShape shape = styleShape(text.textStyle());
  // Width factor and oblique angle are the text's own; from the style come just the font's scale
  // and the vertical flag. A factor of 0.8 with a font scale of 1.25 gives 1.
  spec.widthFactor = text.widthFactor() * shape.fontScale;
  spec.vertical = shape.vertical;
  spec.oblique = text.oblique();
  spec.horizontalMode = text.horizontalMode();
  spec.verticalMode = text.verticalMode();
  spec.backward = (text.generationFlags() & HxDbText::kBackward) != 0;
  spec.upsideDown = (text.generationFlags() & HxDbText::kUpsideDown) != 0;
  return hoxa::text::placeSingleLine(spec, shown);
}

}  // namespace

// Takes the status of the change before it and passes it on untouched, so a setter can wrap its
// change in this call. A failed change or a text that is not justified keeps its position.
ErrorStatus HxDbText::relaidOut(ErrorStatus status) {
  if (status != Hoxa::eOk || !isJustified()) return status;
  // Where the layout starts the baseline; a drawing file's own value is
  // often the alignment point or the origin instead.
  const HxGePoint3d start = placeText(*this, shownText()).placement.start;
  // A start that is not finite is dropped, so the last usable position stays.
  if (allFinite(start)) position_ = start;
  return status;
}

ErrorStatus HxDbText::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  const hoxa::text::PlacedLine line = placeText(*this, shownText());
  // No stacked placements means one horizontal line, boxed as a whole.
  if (line.stacked.empty()) {
    addLineBox(extents, line.placement, line.length);
  } else {
    // In a vertical text stacked[k] is the place of characters[k], so each character gets a box
    // with its own length.
    for (std::size_t k = 0; k < line.stacked.size(); ++k) {
      addLineBox(extents, line.stacked[k], hoxa::text::lineLength({line.characters[k]}, line.placement.height,
                                                                  line.placement.widthFactor));
    }
  }
  return Hoxa::eOk;
}

bool HxDbText::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const hoxa::text::PlacedLine line = placeText(*this, shownText());
  // A mirrored text's own frame turns its normal round.
  const HxGeVector3d normal = line.placement.along.crossProduct(line.placement.up);
  if (line.stacked.empty()) return drawLine(context->geometry(), normal, line.placement, line.characters);
  // A vertical text: one call per character, each at its place in the column.
  bool drawn = true;
  for (std::size_t k = 0; k < line.stacked.size(); ++k) {
    // As in drawLine, the call comes before "&& drawn", so the rest of the column is drawn after a
    // failure.
    drawn = drawLine(context->geometry(), normal, line.stacked[k], {line.characters[k]}) && drawn;
  }
  return drawn;
}

ErrorStatus HxDbText::transformBy(const HxGeMatrix3d& transform) {
  // Works on the transformed baseline and up directions and reads the new normal, rotation and
  // sizes from them. Nothing is changed until the transform has proved usable.
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  HxGeVector3d along;
  HxGeVector3d up;
  textAxes(normal_, rotation_, along, up);
  const HxGeVector3d movedAlong = transform.applyToVector(along);
  const HxGeVector3d movedUp = transform.applyToVector(up);
  const HxGeVector3d movedNormal = movedAlong.crossProduct(movedUp);
  // Written as negations so that lengths that are not numbers are refused along with zero ones. A
  // transform that flattens the text's plane to a line ends here.
  if (!(movedAlong.length() > 0.0) || !(movedUp.length() > 0.0) || !(movedNormal.length() > 0.0)) {
    return Hoxa::eNotImplemented;
  }
  assertWriteEnabled();
  position_.transformBy(transform);
  alignmentPoint_.transformBy(transform);
  // The normal comes from the moved axes, so a mirroring that reverses only the baseline turns it
  // to the other side. It must be set before the rotation, which is measured in the plane of the
  // new normal.
  normal_ = hoxa::entities::unitNormal(movedNormal);
  rotation_ = hoxa::entities::angleInOcs(normal_, movedAlong);
  // Height follows the up direction, and the factor takes the ratio of the two lengths. Stretching
  // an unrotated text by 2 along its baseline alone gives lengths 2 and 1: the factor doubles and
  // the height stays.
  widthFactor_ *= movedAlong.length() / movedUp.length();
  height_ *= movedUp.length();
  HxGeVector3d ignored = normal_;
  hoxa::entities::transformNormal(transform, ignored, thickness_);
  // The moved position need not be where the layout now starts the baseline, so a justified text
  // is placed again.
  return relaidOut(Hoxa::eOk);
}

// The order of the fields, including that of the five reals in the loop, is the record's format;
// dwgInFields must read them in the same order.
ErrorStatus HxDbText::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writePoint3d(position_);
  filer->writePoint3d(alignmentPoint_);
  for (double v : {height_, widthFactor_, rotation_, oblique_, thickness_}) filer->writeReal(v);
  filer->writeVector3d(normal_);
  filer->writeString(textString());
  filer->writeObjectId(style_, HxDb::kHardPointerRef);
  filer->writeInt16(horizontalMode_);
  filer->writeInt16(verticalMode_);
  filer->writeInt16(generationFlags_);
  return filer->filerStatus();
}

ErrorStatus HxDbText::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readPoint3d(&position_);
  filer->readPoint3d(&alignmentPoint_);
  for (double* v : {&height_, &widthFactor_, &rotation_, &oblique_, &thickness_}) filer->readReal(v);
  // Height and width factor must be above zero for the layout, so unusable ones become the
  // defaults instead of failing the whole record.
  if (!positive(height_)) height_ = 0.2;
  if (!positive(widthFactor_)) widthFactor_ = 1.0;
  filer->readVector3d(&normal_);
  normal_ = hoxa::entities::unitNormal(normal_);
  readText(filer, text_);
  filer->readObjectId(&style_);
  filer->readInt16(&horizontalMode_);
  filer->readInt16(&verticalMode_);
  if (!olderThanTextLayout(filer)) {
    filer->readInt16(&generationFlags_);
  } else if (isA() == HxDbText::desc()) {
    // Some records of version 2 have the flags, the others and older ones
    // end before them. Attributes, which write flags of their own after
    // these, sort the two out through readOwnFlagsOfOlderRecord.
    readInt16IfThere(filer, generationFlags_);
  }
  // Applied whichever way the flags were read, so unknown bits never stay in the text.
  generationFlags_ = static_cast<int16_t>(generationFlags_ & (kBackward | kUpsideDown));
  return filer->filerStatus();
}

// Tells apart two layouts of an older record. If just one field is left it belongs to the caller
// and is returned; with 2 followed by 8, the 2 becomes the generation flags and the 8 is returned.
int16_t HxDbText::readOwnFlagsOfOlderRecord(HxDbDwgFiler* filer) {
  int16_t first = 0;
  filer->readInt16(&first);
  int16_t second = 0;
  if (!readInt16IfThere(filer, second)) return first;
  // Two fields: the text's generation flags came first.
  generationFlags_ = static_cast<int16_t>(first & (kBackward | kUpsideDown));
  return second;
}

// --- multiline text ---------------------------------------------------------

HxDbMText::HxDbMText() : contents_(copyText("")) {}
HxDbMText::~HxDbMText() { hoxa_free(contents_); }

HxGePoint3d HxDbMText::location() const { return location_; }
HxGeVector3d HxDbMText::normal() const { return normal_; }
HxGeVector3d HxDbMText::direction() const { return direction_; }
double HxDbMText::textHeight() const { return height_; }
double HxDbMText::width() const { return width_; }
const char* HxDbMText::contents() const { return contents_ != nullptr ? contents_ : ""; }
HxDbObjectId HxDbMText::textStyle() const { return style_; }

namespace {

// Gives a unit vector in the plane across the normal. Setters, transform and reader all pass the
// direction through here, which keeps direction_ perpendicular to normal_.
HxGeVector3d inPlane(const HxGeVector3d& normal, const HxGeVector3d& direction) {
  const HxGeVector3d n = hoxa::entities::unitNormal(normal);
  // Takes away the part along the normal: (3, 0, 4) with the normal (0, 0, 1) leaves (3, 0, 0),
  // returned as (1, 0, 0).
  const HxGeVector3d flat = direction - n * direction.dotProduct(n);
  // A direction along the normal, or one that is zero or not finite, leaves nothing to point with,
  // so an axis derived from the normal stands in.
  if (!hoxa::entities::allFinite(flat) || !(flat.length() > 1e-12)) return hxgeArbitraryXAxis(n);
  return flat.normal();
}

// A box grown by the background's margin, (scale - 1) heights on every side.
std::array<HxGePoint3d, 4> grownByMargin(const HxDbMText& text, const std::array<HxGePoint3d, 4>& box) {
  const HxGeVector3d along = text.direction();
  const HxGeVector3d up = hoxa::entities::unitNormal(text.normal()).crossProduct(along);
  // A scale of 1.5 with a text height of 2 gives a margin of 1. At scale 1 the box stays as it is.
  const double margin = (text.backgroundScale() - 1.0) * text.textHeight();
  // The corners must come in the order upper left, upper right, lower right, lower left, as seen
  // along the text's own directions; in another order some would move inwards.
  return {box[0] - along * margin + up * margin, box[1] + along * margin + up * margin,
          box[2] + along * margin - up * margin, box[3] - along * margin - up * margin};
}

// Gathers the frame and runs the layout. Width factor and oblique angle come from the style here,
// where a single-line text has its own.
hoxa::text::MTextLayout layOut(const HxDbMText& text) {
  hoxa::text::MTextFrame frame;
  frame.location = text.location();
  frame.direction = text.direction();
  frame.normal = text.normal();
  frame.height = text.textHeight();
  frame.width = text.width();
  frame.attachment = text.attachment();
  frame.lineSpacingFactor = text.lineSpacingFactor();
  frame.lineSpacingStyle = text.lineSpacingStyle();
  const StyleShape shape = styleShape(text.textStyle());
  frame.widthFactor = shape.widthFactor;
  frame.oblique = shape.oblique;
  frame.fontScale = shape.fontScale;
  // An explicit top-to-bottom flow wins over the style; the style's vertical flag counts only when
  // the flow is left to it.
  frame.vertical = text.flowDirection() == HxDbMText::kTopToBottom ||
                   (text.flowDirection() == HxDbMText::kByStyle && shape.vertical);
  const HxDbMTextColumns& columns = text.columns();
  // Filled by position, so the order must match the fields of the frame's columns.
  frame.columns = {columns.type, columns.count, columns.width, columns.gutter,
                   columns.autoHeight, columns.height, columns.heights};
  return hoxa::text::layoutMText(text.contents(), frame);
}

// The filled box behind the text (each column's box, in columns); nothing
// when the fill's colour is the window's and the context does not know it,
// and nothing in a shaded drawing, where the box would lie in the text's
// own plane and hide it.
void drawBackground(const HxDbMText& text, HxGiDrawContext* context, const hoxa::text::MTextLayout& layout) {
  if (text.backgroundFlags() == 0 || context->drawingKind() == HxGi::kShadedDrawing) return;
  HxCmColor colour = text.backgroundColor();
  // For a window-coloured fill the context overwrites the stored colour with its own; if it
  // cannot, no box is drawn.
  if ((text.backgroundFlags() & HxDbMText::kBackgroundWindow) != 0 && !context->backgroundColor(colour)) return;
  HxGiAttributeSink* attributes = context->attributes();
  // Saved here and put back after the boxes, so that the text drawn next does not take the fill's
  // colour or fill type.
  const HxCmColor entityColour = attributes->entityColor();
  const int32_t fillType = attributes->fillType();
  attributes->setEntityColor(colour);
  attributes->setFillType(1);
  for (const auto& box : layout.columnBoxes) context->geometry()->polygon(4, grownByMargin(text, box).data());
  attributes->setFillType(fillType);
  attributes->setEntityColor(entityColour);
}

}  // namespace

ErrorStatus HxDbMText::setLocation(const HxGePoint3d& location) {
  return change(*this, allFinite(location), [&] { location_ = location; });
}
ErrorStatus HxDbMText::setNormal(const HxGeVector3d& normal) {
  // The direction is laid into the new plane in the same change, so the two vectors do not
  // disagree in between.
  return change(*this, true, [&] {
    normal_ = hoxa::entities::unitNormal(normal);
    direction_ = inPlane(normal_, direction_);
  });
}
ErrorStatus HxDbMText::setDirection(const HxGeVector3d& direction) {
  return change(*this, allFinite(direction), [&] { direction_ = inPlane(normal_, direction); });
}
ErrorStatus HxDbMText::setTextHeight(double height) {
  return change(*this, positive(height), [&] { height_ = height; });
}
ErrorStatus HxDbMText::setWidth(double width) {
  // Zero is a valid width, whereas a height of zero is refused.
  return change(*this, allFinite(width) && width >= 0.0, [&] { width_ = width; });
}
ErrorStatus HxDbMText::setContents(const char* contents) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  return replaceText(contents_, contents);
}
ErrorStatus HxDbMText::setTextStyle(HxDbObjectId styleId) {
  const bool valid = styleId.isNull() || HxDbTextStyleTableRecord::desc() == styleId.objectClass();
  return change(*this, valid, [&] { style_ = styleId; });
}

int16_t HxDbMText::attachment() const { return attachment_; }
double HxDbMText::lineSpacingFactor() const { return lineSpacingFactor_; }
int16_t HxDbMText::lineSpacingStyle() const { return lineSpacingStyle_; }

ErrorStatus HxDbMText::setAttachment(int16_t attachment) {
  return change(*this, attachment >= 1 && attachment <= 9, [&] { attachment_ = attachment; });
}
ErrorStatus HxDbMText::setLineSpacingFactor(double factor) {
  // The reader holds the factor to the same range, 0.25 to 4, but replaces a value outside it by
  // 1.
  return change(*this, allFinite(factor) && factor >= 0.25 && factor <= 4.0, [&] { lineSpacingFactor_ = factor; });
}
ErrorStatus HxDbMText::setLineSpacingStyle(int16_t style) {
  return change(*this, style == 1 || style == 2, [&] { lineSpacingStyle_ = style; });
}

int16_t HxDbMText::flowDirection() const { return flowDirection_; }
int16_t HxDbMText::backgroundFlags() const { return backgroundFlags_; }
HxCmColor HxDbMText::backgroundColor() const { return backgroundColour_; }
double HxDbMText::backgroundScale() const { return backgroundScale_; }
const HxDbMTextColumns& HxDbMText::columns() const { return columns_; }

namespace {

// A scale of 1 is the least, so grownByMargin gets no negative margin and the fill does not shrink
// below the text's box.
constexpr double kMinBackgroundScale = 1.0;
constexpr double kMaxBackgroundScale = 5.0;
constexpr int kMaxColumns = 100;

bool validFlow(int16_t direction) {
  return direction == HxDbMText::kLeftToRight || direction == HxDbMText::kTopToBottom ||
         direction == HxDbMText::kByStyle;
}

// Shared by the setter, which refuses what fails, and the reader, which then keeps the background
// it had.
bool validBackground(int16_t flags, double scale) {
  return (flags & ~(HxDbMText::kBackgroundColour | HxDbMText::kBackgroundWindow)) == 0 && allFinite(scale) &&
         scale >= kMinBackgroundScale && scale <= kMaxBackgroundScale;
}

bool nonNegative(double v) { return allFinite(v) && v >= 0.0; }

// Checks the counts, the sizes and each listed height. The number of heights need not equal the
// column count; it is only held to the same maximum.
bool validColumns(const HxDbMTextColumns& c) {
  if (c.type < HxDbMTextColumns::kNone || c.type > HxDbMTextColumns::kDynamic) return false;
  if (c.count < 1 || c.count > kMaxColumns || c.heights.size() > static_cast<std::size_t>(kMaxColumns)) return false;
  if (!nonNegative(c.width) || !nonNegative(c.gutter) || !nonNegative(c.height)) return false;
  // Columns without a width have no room for a character.
  if (c.type != HxDbMTextColumns::kNone && !(c.width > 0.0)) return false;
  return std::all_of(c.heights.begin(), c.heights.end(), nonNegative);
}

}  // namespace

ErrorStatus HxDbMText::setFlowDirection(int16_t direction) {
  return change(*this, validFlow(direction), [&] { flowDirection_ = direction; });
}
ErrorStatus HxDbMText::setBackgroundFill(int16_t flags, const HxCmColor& colour, double scale) {
  return change(*this, validBackground(flags, scale), [&] {
    backgroundFlags_ = flags;
    backgroundColour_ = colour;
    backgroundScale_ = scale;
  });
}
// The whole set is checked before write access is asked for, and replaced only as a whole.
ErrorStatus HxDbMText::setColumns(const HxDbMTextColumns& columns) {
  if (!validColumns(columns)) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  columns_ = columns;
  return Hoxa::eOk;
}

ErrorStatus HxDbMText::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  // The box has to cover all that worldDraw may put out, so it is joined from the layout's box,
  // the column boxes, the fill and the single fragments.
  const hoxa::text::MTextLayout layout = layOut(*this);
  for (const HxGePoint3d& corner : layout.box) extents.addPoint(corner);
  for (const auto& box : layout.columnBoxes) {
    for (const HxGePoint3d& corner : box) extents.addPoint(corner);
  }
  if (backgroundFlags_ != 0) {
    // The fill reaches beyond the boxes.
    for (const auto& box : layout.columnBoxes) {
      for (const HxGePoint3d& corner : grownByMargin(*this, box)) extents.addPoint(corner);
    }
  }
  // Lines longer than the width reach past the box.
  for (const hoxa::text::MTextFragment& fragment : layout.fragments) {
    addLineBox(extents, fragment.placement, fragment.length);
  }
  return Hoxa::eOk;
}

bool HxDbMText::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const hoxa::text::MTextLayout layout = layOut(*this);
  HxGiGeometrySink* geometry = context->geometry();
  HxGiAttributeSink* attributes = context->attributes();
  // The entity's colour as the sink keeps it, true colour included: runs
  // without a colour of their own (\C, \c) are drawn in it, and it is in
  // force again at the end.
  const HxCmColor entityColour = attributes->entityColor();
  // Remembers what the sink was last told, so runs in the same colour do not set it again.
  HxCmColor current = entityColour;
  // Switches the sink to a run's own colour, or back to the entity's when the run has none. An
  // empty argument therefore restores the entity's colour.
  const auto use = [&](const hoxa::text::RunColour& own) {
    HxCmColor wanted = own.set ? own.colour : entityColour;
    if (own.set && own.colour.hasTrueColor()) {
      // A sink that knows indexes only draws the entity's instead.
      wanted = HxCmColor(entityColour.colorIndex());
      // The true colour is laid over the entity's index, so both are present in the one colour
      // handed to the sink.
      wanted.setTrueColor(own.colour.trueColor());
    }
    if (wanted == current) return;
    attributes->setEntityColor(wanted);
    current = wanted;
  };
  // Drawn before the characters, so that they come out on top of it. It restores the entity's
  // colour, which keeps current correct.
  drawBackground(*this, context, layout);
  bool drawn = true;
  for (const hoxa::text::MTextFragment& fragment : layout.fragments) {
    if (context->isDrawingAborted() != 0) {
      // The colour is put back on this early exit too.
      use({});
      return false;
    }
    use(fragment.colour);
    const hoxa::text::TextPlacement& p = fragment.placement;
    // Evenly set runs go out in one call with their style; those with tracking go through
    // drawLine, which places each character and strokes the decorations itself.
    if (p.tracking == 1.0) {
      const std::string encoded = hoxa::text::encodeCharacters(fragment.characters);
      const HxGiTextStyle style(p.height, p.widthFactor, p.oblique);
      drawn = geometry->text(p.start, normal_, p.along, encoded.c_str(), -1, 0, &style) != 0 && drawn;
      hoxa::text::strokeDecorations(fragment.characters, p, [&](const HxGePoint3d* points, std::size_t count) {
        geometry->polyline(static_cast<int32_t>(count), points);
      });
    } else {
      drawn = drawLine(geometry, normal_, p, fragment.characters) && drawn;
    }
  }
  for (const hoxa::text::MTextBar& bar : layout.bars) {
    use(bar.colour);
    // Each bar is a line between two end points, in its own colour if it has one.
    geometry->polyline(2, bar.ends.data());
  }
  use({});
  return drawn;
}

ErrorStatus HxDbMText::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  // The up direction has to be taken from the old normal and direction, before either is replaced.
  const HxGeVector3d up = normal_.crossProduct(direction_);
  const HxGeVector3d movedAlong = transform.applyToVector(direction_);
  const HxGeVector3d movedUp = transform.applyToVector(up);
  const HxGeVector3d movedNormal = movedAlong.crossProduct(movedUp);
  // The cross product is also zero when either direction collapses, so this one test covers those
  // cases. Being a negation, it refuses a length that is not a number as well.
  if (!(movedNormal.length() > 0.0)) return Hoxa::eNotImplemented;
  assertWriteEnabled();
  location_.transformBy(transform);
  normal_ = hoxa::entities::unitNormal(movedNormal);
  // Uses the normal just set. After a shear the moved up direction need not be perpendicular to
  // the baseline; only its length is kept, in the height.
  direction_ = inPlane(normal_, movedAlong);
  height_ *= movedUp.length();
  width_ *= movedAlong.length();
  // Sizes along the line follow the baseline's stretch, heights that of the up direction. Doubling
  // only along the baseline turns a width of 10 into 20 and leaves the column heights alone. The
  // background's scale is relative to the text height and needs no change.
  columns_.width *= movedAlong.length();
  columns_.gutter *= movedAlong.length();
  columns_.height *= movedUp.length();
  for (double& h : columns_.heights) h *= movedUp.length();
  return Hoxa::eOk;
}

// The order is the record's format, shared with dwgInFields up to the line spacing style and with
// readFlowAndColumns from the flow direction on.
ErrorStatus HxDbMText::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writePoint3d(location_);
  filer->writeVector3d(normal_);
  filer->writeVector3d(direction_);
  filer->writeReal(height_);
  filer->writeReal(width_);
  filer->writeString(contents());
  filer->writeObjectId(style_, HxDb::kHardPointerRef);
  filer->writeInt16(attachment_);
  filer->writeReal(lineSpacingFactor_);
  filer->writeInt16(lineSpacingStyle_);
  filer->writeInt16(flowDirection_);
  filer->writeInt16(backgroundFlags_);
  // The colour takes three fields: the index, whether there is a true colour, and its value. All
  // three are written even without a true colour, so the record keeps its shape.
  filer->writeInt16(backgroundColour_.colorIndex());
  filer->writeBool(backgroundColour_.hasTrueColor());
  filer->writeInt32(static_cast<int32_t>(backgroundColour_.trueColor()));
  filer->writeReal(backgroundScale_);
  filer->writeInt16(columns_.type);
  filer->writeInt16(columns_.count);
  filer->writeReal(columns_.width);
  filer->writeReal(columns_.gutter);
  filer->writeBool(columns_.autoHeight);
  filer->writeReal(columns_.height);
  filer->writeInt16(static_cast<int16_t>(columns_.heights.size()));
  for (double h : columns_.heights) filer->writeReal(h);
  return filer->filerStatus();
}

// Flow, background and columns, from records that have them; what does not
// hold keeps its default.
ErrorStatus HxDbMText::readFlowAndColumns(HxDbDwgFiler* filer) {
  // Everything is read into locals first, and no value is judged until the fields have been taken
  // from the filer, so an odd one does not shift those after it.
  int16_t flow = kLeftToRight;
  int16_t flags = 0;
  int16_t index = HxCmColor::kByLayer;
  bool hasTrue = false;
  int32_t rgb = 0;
  double scale = 1.5;
  filer->readInt16(&flow);
  filer->readInt16(&flags);
  filer->readInt16(&index);
  filer->readBool(&hasTrue);
  filer->readInt32(&rgb);
  filer->readReal(&scale);
  HxDbMTextColumns columns;
  int16_t heightCount = 0;
  filer->readInt16(&columns.type);
  filer->readInt16(&columns.count);
  filer->readReal(&columns.width);
  filer->readReal(&columns.gutter);
  filer->readBool(&columns.autoHeight);
  filer->readReal(&columns.height);
  filer->readInt16(&heightCount);
  // The count decides how many reals follow. One out of range would leave the rest of the record
  // unreadable, so it fails the read where other odd values fall back.
  if (heightCount < 0 || heightCount > kMaxColumns) return Hoxa::eInvalidInput;
  // Stops at the first failed read, so a short record does not fill the list with zeros.
  for (int16_t k = 0; k < heightCount && filer->filerStatus() == Hoxa::eOk; ++k) {
    double h = 0.0;
    filer->readReal(&h);
    columns.heights.push_back(h);
  }
  // Up to here no member has changed; a short record leaves flow, background and columns as they
  // were.
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  flowDirection_ = validFlow(flow) ? flow : static_cast<int16_t>(kLeftToRight);
  HxCmColor colour;
  // An index the colour does not take gives a default colour. The true colour is set after it, and
  // only where the record says there is one.
  if (!colour.setColorIndex(index)) colour = HxCmColor();
  if (hasTrue) colour.setTrueColor(static_cast<uint32_t>(rgb));
  // Flags, colour and scale stand or fall together, so a refused scale also keeps the old colour.
  if (validBackground(flags, scale)) {
    backgroundFlags_ = flags;
    backgroundColour_ = colour;
    backgroundScale_ = scale;
  }
  if (validColumns(columns)) columns_ = std::move(columns);
  return Hoxa::eOk;
}

ErrorStatus HxDbMText::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readPoint3d(&location_);
  filer->readVector3d(&normal_);
  normal_ = hoxa::entities::unitNormal(normal_);
  filer->readVector3d(&direction_);
  // Needs the normal read and made unit length just before.
  direction_ = inPlane(normal_, direction_);
  filer->readReal(&height_);
  filer->readReal(&width_);
  if (!positive(height_)) height_ = 0.2;
  // An unusable width becomes 0, which setWidth accepts as well.
  if (!allFinite(width_) || width_ < 0.0) width_ = 0.0;
  readText(filer, contents_);
  filer->readObjectId(&style_);
  // Older records end before the layout, except some of version 2, which
  // were written with it: it is read where it is there.
  if (!olderThanTextLayout(filer) ? filer->readInt16(&attachment_) == Hoxa::eOk
                                   : readInt16IfThere(filer, attachment_)) {
    // Read only when the attachment was there, since the three fields were written together.
    filer->readReal(&lineSpacingFactor_);
    filer->readInt16(&lineSpacingStyle_);
  }
  // Values outside the setters' ranges become 1 in each of these three fields, so the layout gets
  // the same ranges as from the setters.
  if (attachment_ < 1 || attachment_ > 9) attachment_ = 1;
  if (!allFinite(lineSpacingFactor_) || lineSpacingFactor_ < 0.25 || lineSpacingFactor_ > 4.0) lineSpacingFactor_ = 1.0;
  if (lineSpacingStyle_ != 1 && lineSpacingStyle_ != 2) lineSpacingStyle_ = 1;
  // Checked before going on, so that flow and columns are not looked for in a record that has
  // already failed.
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  if (filer->formatVersion() >= HxDbDwgFiler::kFormatTextFlowAndColumns) return readFlowAndColumns(filer);
  return Hoxa::eOk;
}
