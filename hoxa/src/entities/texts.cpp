// Single-line and multiline texts.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_text_style_table.h"
#include "hoxa/db_texts.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

HX_RX_DEFINE_CREATABLE(HxDbText, HxDbEntity, "TEXT");
HX_RX_DEFINE_CREATABLE(HxDbMText, HxDbEntity, "MTEXT");

namespace {

// Texts longer than this are cut; a drawing text line is never near it.
constexpr size_t kMaxTextLength = 1u << 16;
constexpr double kLineSpacing = 5.0 / 3.0;

char* copyText(const char* text) {
  const char* source = text != nullptr ? text : "";
  const size_t length = strnlen(source, kMaxTextLength);
  char* copy = static_cast<char*>(hoxa_malloc(length + 1));
  if (copy == nullptr) return nullptr;
  std::memcpy(copy, source, length);
  copy[length] = '\0';
  return copy;
}

bool positive(double v) { return allFinite(v) && v > 0.0; }

ErrorStatus replaceText(char*& field, const char* text) {
  char* copy = copyText(text);
  if (copy == nullptr) return Hoxa::eOutOfMemory;
  hoxa_free(field);
  field = copy;
  return Hoxa::eOk;
}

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
  along = x * std::cos(rotation) + y * std::sin(rotation);
  up = hoxa::entities::unitNormal(normal).crossProduct(along);
}

void addTextBox(HxDbExtents& extents, const HxGePoint3d& origin, const HxGeVector3d& along, const HxGeVector3d& up,
                double length, double height) {
  extents.addPoint(origin);
  extents.addPoint(origin + along * length);
  extents.addPoint(origin + up * height);
  extents.addPoint(origin + along * length + up * height);
}

}  // namespace

// --- text -------------------------------------------------------------------

HxDbText::HxDbText() : text_(copyText("")) {}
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

ErrorStatus HxDbText::setPosition(const HxGePoint3d& position) {
  return change(*this, allFinite(position), [&] { position_ = position; });
}
ErrorStatus HxDbText::setAlignmentPoint(const HxGePoint3d& point) {
  return change(*this, allFinite(point), [&] { alignmentPoint_ = point; });
}
ErrorStatus HxDbText::setHeight(double height) { return change(*this, positive(height), [&] { height_ = height; }); }
ErrorStatus HxDbText::setWidthFactor(double factor) {
  return change(*this, positive(factor), [&] { widthFactor_ = factor; });
}
ErrorStatus HxDbText::setRotation(double rotation) {
  return change(*this, allFinite(rotation), [&] { rotation_ = rotation; });
}
ErrorStatus HxDbText::setOblique(double angle) { return change(*this, allFinite(angle), [&] { oblique_ = angle; }); }
ErrorStatus HxDbText::setNormal(const HxGeVector3d& normal) {
  return change(*this, true, [&] { normal_ = hoxa::entities::unitNormal(normal); });
}
ErrorStatus HxDbText::setThickness(double thickness) {
  return change(*this, allFinite(thickness), [&] { thickness_ = thickness; });
}
ErrorStatus HxDbText::setTextString(const char* text) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  return replaceText(text_, text);
}
ErrorStatus HxDbText::setTextStyle(HxDbObjectId styleId) {
  const bool valid = styleId.isNull() || HxDbTextStyleTableRecord::desc() == styleId.objectClass();
  return change(*this, valid, [&] { style_ = styleId; });
}
ErrorStatus HxDbText::setHorizontalMode(int16_t mode) {
  return change(*this, mode >= 0 && mode <= 5, [&] { horizontalMode_ = mode; });
}
ErrorStatus HxDbText::setVerticalMode(int16_t mode) {
  return change(*this, mode >= 0 && mode <= 3, [&] { verticalMode_ = mode; });
}

ErrorStatus HxDbText::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  HxGeVector3d along;
  HxGeVector3d up;
  textAxes(normal_, rotation_, along, up);
  const double length = static_cast<double>(std::strlen(textString())) * height_ * widthFactor_;
  addTextBox(extents, position_, along, up, length, height_);
  return Hoxa::eOk;
}

bool HxDbText::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  HxGeVector3d along;
  HxGeVector3d up;
  textAxes(normal_, rotation_, along, up);
  return context->geometry()->text(position_, normal_, along, height_, widthFactor_, oblique_, shownText()) != 0;
}

ErrorStatus HxDbText::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  HxGeVector3d along;
  HxGeVector3d up;
  textAxes(normal_, rotation_, along, up);
  const HxGeVector3d movedAlong = transform.applyToVector(along);
  const HxGeVector3d movedUp = transform.applyToVector(up);
  const HxGeVector3d movedNormal = movedAlong.crossProduct(movedUp);
  if (!(movedAlong.length() > 0.0) || !(movedUp.length() > 0.0) || !(movedNormal.length() > 0.0)) {
    return Hoxa::eNotImplemented;
  }
  assertWriteEnabled();
  position_.transformBy(transform);
  alignmentPoint_.transformBy(transform);
  normal_ = hoxa::entities::unitNormal(movedNormal);
  rotation_ = hoxa::entities::angleInOcs(normal_, movedAlong);
  widthFactor_ *= movedAlong.length() / movedUp.length();
  height_ *= movedUp.length();
  HxGeVector3d ignored = normal_;
  hoxa::entities::transformNormal(transform, ignored, thickness_);
  return Hoxa::eOk;
}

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
  return filer->filerStatus();
}

ErrorStatus HxDbText::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readPoint3d(&position_);
  filer->readPoint3d(&alignmentPoint_);
  for (double* v : {&height_, &widthFactor_, &rotation_, &oblique_, &thickness_}) filer->readReal(v);
  if (!positive(height_)) height_ = 0.2;
  if (!positive(widthFactor_)) widthFactor_ = 1.0;
  filer->readVector3d(&normal_);
  normal_ = hoxa::entities::unitNormal(normal_);
  readText(filer, text_);
  filer->readObjectId(&style_);
  filer->readInt16(&horizontalMode_);
  filer->readInt16(&verticalMode_);
  return filer->filerStatus();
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

HxGeVector3d inPlane(const HxGeVector3d& normal, const HxGeVector3d& direction) {
  const HxGeVector3d n = hoxa::entities::unitNormal(normal);
  const HxGeVector3d flat = direction - n * direction.dotProduct(n);
  if (!hoxa::entities::allFinite(flat) || !(flat.length() > 1e-12)) return hxgeArbitraryXAxis(n);
  return flat.normal();
}

std::vector<std::string> paragraphs(const char* contents) {
  std::vector<std::string> lines(1);
  for (const char* c = contents; *c != '\0'; ++c) {
    if (c[0] == '\\' && (c[1] == 'P' || c[1] == 'p')) {
      lines.emplace_back();
      ++c;
    } else if (*c == '\n') {
      lines.emplace_back();
    } else {
      lines.back() += *c;
    }
  }
  return lines;
}

}  // namespace

ErrorStatus HxDbMText::setLocation(const HxGePoint3d& location) {
  return change(*this, allFinite(location), [&] { location_ = location; });
}
ErrorStatus HxDbMText::setNormal(const HxGeVector3d& normal) {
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

ErrorStatus HxDbMText::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  const HxGeVector3d up = normal_.crossProduct(direction_);
  const std::vector<std::string> lines = paragraphs(contents());
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  const double length = width_ > 0.0 ? width_ : static_cast<double>(longest) * height_;
  const double depth = height_ * (1.0 + kLineSpacing * static_cast<double>(lines.size() - 1));
  addTextBox(extents, location_ - up * depth, direction_, up, length, depth);
  return Hoxa::eOk;
}

bool HxDbMText::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const HxGeVector3d up = normal_.crossProduct(direction_);
  const HxGiTextStyle style(height_, 1.0, 0.0);
  HxGiGeometrySink* geometry = context->geometry();
  bool drawn = true;
  double drop = height_;
  for (const std::string& line : paragraphs(contents())) {
    drawn = geometry->text(location_ - up * drop, normal_, direction_, line.c_str(), -1, 0, &style) != 0 && drawn;
    drop += height_ * kLineSpacing;
  }
  return drawn;
}

ErrorStatus HxDbMText::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled(false)) return Hoxa::eNotOpenForWrite;
  const HxGeVector3d up = normal_.crossProduct(direction_);
  const HxGeVector3d movedAlong = transform.applyToVector(direction_);
  const HxGeVector3d movedUp = transform.applyToVector(up);
  const HxGeVector3d movedNormal = movedAlong.crossProduct(movedUp);
  if (!(movedNormal.length() > 0.0)) return Hoxa::eNotImplemented;
  assertWriteEnabled();
  location_.transformBy(transform);
  normal_ = hoxa::entities::unitNormal(movedNormal);
  direction_ = inPlane(normal_, movedAlong);
  height_ *= movedUp.length();
  width_ *= movedAlong.length();
  return Hoxa::eOk;
}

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
  return filer->filerStatus();
}

ErrorStatus HxDbMText::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readPoint3d(&location_);
  filer->readVector3d(&normal_);
  normal_ = hoxa::entities::unitNormal(normal_);
  filer->readVector3d(&direction_);
  direction_ = inPlane(normal_, direction_);
  filer->readReal(&height_);
  filer->readReal(&width_);
  if (!positive(height_)) height_ = 0.2;
  if (!allFinite(width_) || width_ < 0.0) width_ = 0.0;
  readText(filer, contents_);
  filer->readObjectId(&style_);
  return filer->filerStatus();
}
