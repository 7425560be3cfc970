// Kinds kept as the picture they make: primitives in world coordinates.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_drawn_entities.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_texts.h"
#include "hoxa/memory.h"
#include "text/text_characters.h"
#include "text/text_strokes.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;

// Keeps an entity as a list of ready-made primitives (lines, areas, shells, texts, rays) in world
// coordinates and draws, measures, moves and files that list. The add methods check their input
// and append, and reading applies the same minimum point counts and totals, so drawing can use a
// primitive's first points without testing. The kinds created below differ in class and DXF name
// while this code treats them alike. Multiline texts are handed to a temporary HxDbMText for
// drawing and measuring.
HX_RX_DEFINE_MEMBERS(HxDbDrawnEntity, HxDbEntity, "");

// Defines the registration, constructor and destructor of one kind. The last line has no
// semicolon, so each use supplies its own.
#define HX_DB_DRAWN_KIND_MEMBERS(CLASS, DXFNAME)   \
  HX_RX_DEFINE_CREATABLE(CLASS, HxDbDrawnEntity, DXFNAME); \
  CLASS::CLASS() = default;                        \
  CLASS::~CLASS() = default

HX_DB_DRAWN_KIND_MEMBERS(HxDbRay, "RAY");
HX_DB_DRAWN_KIND_MEMBERS(HxDbXline, "XLINE");
HX_DB_DRAWN_KIND_MEMBERS(HxDbMesh, "MESH");
HX_DB_DRAWN_KIND_MEMBERS(HxDbLeader, "LEADER");
HX_DB_DRAWN_KIND_MEMBERS(HxDbMultiLeader, "MULTILEADER");
HX_DB_DRAWN_KIND_MEMBERS(HxDbMline, "MLINE");
HX_DB_DRAWN_KIND_MEMBERS(HxDbTolerance, "TOLERANCE");
HX_DB_DRAWN_KIND_MEMBERS(HxDbRasterImage, "IMAGE");
HX_DB_DRAWN_KIND_MEMBERS(HxDbWipeout, "WIPEOUT");
HX_DB_DRAWN_KIND_MEMBERS(HxDbUnderlay, "PDFUNDERLAY");
HX_DB_DRAWN_KIND_MEMBERS(HxDbShape, "SHAPE");
HX_DB_DRAWN_KIND_MEMBERS(HxDbHelix, "HELIX");

namespace {

// Caps the primitives of one entity at 1,048,576, both when adding and when reading, so a damaged
// count cannot ask for endless work.
constexpr int kMaxPrimitives = 1 << 20;
constexpr size_t kMaxTextBytes = 4096;
// Multiline contents may be as long as a text entity's.
constexpr size_t kMaxMTextBytes = size_t{1} << 16;

// One record serves all kinds, and which fields matter depends on the kind. The kind is a plain
// int so that it can be read from a file and checked before it is treated as a PrimitiveKind.
struct Primitive {
  int kind = HxDbDrawnEntity::kPolyline;
  std::vector<HxGePoint3d> points;
  std::vector<int32_t> faces;  // shells
  // Texts.
  HxGeVector3d normal{0, 0, 1};
  HxGeVector3d direction{1, 0, 0};
  double height = 0.0;
  double widthFactor = 1.0;
  std::string text;
  // Multiline texts.
  double width = 0.0;
  int32_t attachment = 1;
  double lineSpacingFactor = 1.0;
};

// The multiline text a kMText primitive stands for, outside any drawing.
void makeMText(const Primitive& p, HxDbMText& mtext) {
  // Uses the first point without a test, which holds because addMText stores exactly one point and
  // reading demands at least one.
  mtext.setNormal(p.normal);
  mtext.setDirection(p.direction);
  mtext.setLocation(p.points[0]);
  mtext.setTextHeight(p.height);
  mtext.setWidth(p.width);
  mtext.setAttachment(static_cast<int16_t>(p.attachment));
  mtext.setLineSpacingFactor(p.lineSpacingFactor);
  mtext.setContents(p.text.c_str());
}

// Adding and reading both rely on these minimums; drawing depends on them when it takes points[0]
// of a text or points[0] and points[1] of a ray. A new kind that needs more than two points has to
// be listed here.
size_t fewestPoints(int kind) {
  switch (kind) {
    case HxDbDrawnEntity::kText:
    case HxDbDrawnEntity::kMText: return 1;
    case HxDbDrawnEntity::kFilled:
    case HxDbDrawnEntity::kShell: return 3;
    default: return 2;
  }
}

// The list is a run of faces, each a count followed by that many point indices; the sign of the
// count is ignored here. With 4 points, {3, 0, 1, 2, -3, 0, 2, 3} is two triangles and passes. {4,
// 0, 1, 2} fails, since it announces four indices and only three follow. An empty list and a zero
// count fail too.
bool validFaces(const std::vector<int32_t>& faces, size_t points) {
  size_t at = 0;
  while (at < faces.size()) {
    const int32_t count = faces[at] < 0 ? -faces[at] : faces[at];
    ++at;
    if (count <= 0 || static_cast<size_t>(count) > faces.size() - at) return false;
    for (int32_t i = 0; i < count; ++i, ++at) {
      if (faces[at] < 0 || static_cast<size_t>(faces[at]) >= points) return false;
    }
  }
  return !faces.empty();
}

}  // namespace

// The point total covers all primitives together and has to grow with every append, because the
// limit kMaxPoints applies to the whole entity.
struct HxDbDrawnEntity::Data {
  std::vector<Primitive> primitives;
  size_t points = 0;
};

HxDbDrawnEntity::HxDbDrawnEntity() : data_(new Data) {}
HxDbDrawnEntity::~HxDbDrawnEntity() { delete data_; }

// Shells and texts are refused here since they need more than points and have their own add
// methods.
ErrorStatus HxDbDrawnEntity::addPrimitive(PrimitiveKind kind, size_t count, const HxGePoint3d* points) {
  if (kind < kPolyline || kind > kXline || kind == kShell || kind == kText || kind == kMText) return Hoxa::eInvalidInput;
  // The count is compared with the room left instead of being added to the total, so a huge count
  // cannot wrap around. The null test comes first and guards the loop below.
  bool valid = points != nullptr && count >= fewestPoints(kind) && count <= kMaxPoints - data_->points &&
               data_->primitives.size() < kMaxPrimitives;
  for (size_t i = 0; valid && i < count; ++i) valid = allFinite(points[i]);
  // A ray or construction line is given by two points, and its direction is their difference, so
  // they must be exactly two and distinct.
  if ((kind == kRay || kind == kXline) && valid) valid = count == 2 && (points[1] - points[0]).length() > 0.0;
  return hoxa::entities::change(*this, valid, [&] {
    Primitive primitive;
    primitive.kind = kind;
    primitive.points.assign(points, points + count);
    data_->primitives.push_back(std::move(primitive));
    data_->points += count;
  });
}

ErrorStatus HxDbDrawnEntity::addShell(size_t count, const HxGePoint3d* points, size_t faceListSize,
                                      const int32_t* faceList) {
  bool valid = points != nullptr && faceList != nullptr && count >= 3 && count <= kMaxPoints - data_->points &&
               faceListSize <= kMaxPoints && data_->primitives.size() < kMaxPrimitives;
  for (size_t i = 0; valid && i < count; ++i) valid = allFinite(points[i]);
  std::vector<int32_t> faces;
  // The face list is copied before it is checked, so the list that passed is the very one that is
  // stored.
  if (valid) faces.assign(faceList, faceList + faceListSize);
  valid = valid && validFaces(faces, count);
  return hoxa::entities::change(*this, valid, [&] {
    Primitive primitive;
    primitive.kind = kShell;
    primitive.points.assign(points, points + count);
    primitive.faces = std::move(faces);
    data_->primitives.push_back(std::move(primitive));
    data_->points += count;
  });
}

ErrorStatus HxDbDrawnEntity::addText(const HxGePoint3d& position, const HxGeVector3d& normal,
                                     const HxGeVector3d& direction, double height, double widthFactor,
                                     const char* text) {
  // The direction may have any length above zero and is stored as a unit vector; transformBy later
  // relies on that to read a scale from it. The length limit counts bytes, not characters.
  const bool valid = text != nullptr && std::char_traits<char>::length(text) <= kMaxTextBytes && allFinite(position) &&
                     allFinite(normal) && allFinite(direction) && direction.length() > 0.0 && allFinite(height) &&
                     height > 0.0 && allFinite(widthFactor) && widthFactor > 0.0 &&
                     data_->primitives.size() < kMaxPrimitives && data_->points < kMaxPoints;
  return hoxa::entities::change(*this, valid, [&] {
    Primitive primitive;
    primitive.kind = kText;
    primitive.points = {position};
    primitive.normal = hoxa::entities::unitNormal(normal);
    primitive.direction = direction.normal();
    primitive.height = height;
    primitive.widthFactor = widthFactor;
    primitive.text = text;
    data_->primitives.push_back(std::move(primitive));
    ++data_->points;
  });
}

ErrorStatus HxDbDrawnEntity::addMText(const HxGePoint3d& location, const HxGeVector3d& normal,
                                      const HxGeVector3d& direction, double height, double width, int16_t attachment,
                                      double lineSpacingFactor, const char* contents) {
  // A width of zero is allowed, while the height has to be positive. The attachment and spacing
  // ranges here are the same ones that reading enforces by falling back to defaults.
  const bool valid = contents != nullptr && std::char_traits<char>::length(contents) <= kMaxMTextBytes &&
                     allFinite(location) && allFinite(normal) && allFinite(direction) && direction.length() > 0.0 &&
                     allFinite(height) && height > 0.0 && allFinite(width) && width >= 0.0 && attachment >= 1 &&
                     attachment <= 9 && allFinite(lineSpacingFactor) && lineSpacingFactor >= 0.25 &&
                     lineSpacingFactor <= 4.0 && data_->primitives.size() < kMaxPrimitives && data_->points < kMaxPoints;
  return hoxa::entities::change(*this, valid, [&] {
    Primitive primitive;
    primitive.kind = kMText;
    primitive.points = {location};
    primitive.normal = hoxa::entities::unitNormal(normal);
    primitive.direction = direction.normal();
    primitive.height = height;
    primitive.width = width;
    primitive.attachment = attachment;
    primitive.lineSpacingFactor = lineSpacingFactor;
    primitive.text = contents;
    data_->primitives.push_back(std::move(primitive));
    ++data_->points;
  });
}

int HxDbDrawnEntity::numPrimitives() const { return static_cast<int>(data_->primitives.size()); }
// An index out of range answers kPolyline, which is also a real kind, so callers should go by
// numPrimitives. The other accessors answer with zero points, a default point or an empty string.
HxDbDrawnEntity::PrimitiveKind HxDbDrawnEntity::primitiveKindAt(int index) const {
  if (index < 0 || index >= numPrimitives()) return kPolyline;
  return static_cast<PrimitiveKind>(data_->primitives[static_cast<size_t>(index)].kind);
}
size_t HxDbDrawnEntity::primitivePointCount(int index) const {
  if (index < 0 || index >= numPrimitives()) return 0;
  return data_->primitives[static_cast<size_t>(index)].points.size();
}
HxGePoint3d HxDbDrawnEntity::primitivePointAt(int index, size_t point) const {
  if (point >= primitivePointCount(index)) return {};
  return data_->primitives[static_cast<size_t>(index)].points[point];
}
// The pointer looks into the stored primitive, so adding another primitive or reading the entity
// again can make it invalid.
const char* HxDbDrawnEntity::primitiveTextAt(int index) const {
  if (index < 0 || index >= numPrimitives()) return "";
  return data_->primitives[static_cast<size_t>(index)].text.c_str();
}

ErrorStatus HxDbDrawnEntity::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  bool any = false;
  for (const Primitive& primitive : data_->primitives) {
    // Rays and construction lines have no end and would make the box meaningless. An entity
    // holding nothing else reports eInvalidExtents.
    if (primitive.kind == kRay || primitive.kind == kXline) continue;
    for (const HxGePoint3d& p : primitive.points) extents.addPoint(p);
    if (primitive.kind == kText) {
      // The text's box, as far as its characters reach.
      const HxGeVector3d up = primitive.normal.crossProduct(primitive.direction);
      const double width = hoxa::text::lineLength(hoxa::text::decodeTextLine(primitive.text), primitive.height,
                                                  primitive.widthFactor);
      // Adds the corner opposite the insertion point. For a text at (10, 20, 0) running along x
      // with normal +Z, height 2 and length 8, up is (0, 1, 0) and the corner is (18, 22, 0).
      extents.addPoint(primitive.points[0] + primitive.direction * width + up * primitive.height);
    } else if (primitive.kind == kMText) {
      HxDbMText mtext;
      makeMText(primitive, mtext);
      HxDbExtents box;
      if (mtext.getGeomExtents(box) == Hoxa::eOk) extents.addExt(box);
    }
    any = true;
  }
  return any ? Hoxa::eOk : Hoxa::eInvalidExtents;
}

bool HxDbDrawnEntity::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  HxGiGeometrySink* geometry = context->geometry();
  HxGiAttributeSink* attributes = context->attributes();
  for (const Primitive& p : data_->primitives) {
    // Tested before each primitive, so a long list stops soon after the user breaks off the
    // drawing.
    if (context->isDrawingAborted() != 0) return false;
    const auto count = static_cast<int32_t>(p.points.size());
    switch (p.kind) {
      case kPolyline: geometry->polyline(count, p.points.data()); break;
      case kPolygon: {
        // An outline, not an area: the sink's polygon is a face to a shading
        // caller whatever the fill type, so the loop is closed by hand.
        std::vector<HxGePoint3d> loop(p.points);
        // Repeating the first point closes the outline: four corners are sent as five points.
        loop.push_back(p.points.front());
        geometry->polyline(count + 1, loop.data());
        break;
      }
      case kFilled: {
        // The fill type belongs to the context and outlives this primitive, so it is saved and put
        // back; otherwise whatever is drawn next would inherit it.
        const int32_t fill = attributes->fillType();
        attributes->setFillType(1);
        geometry->polygon(count, p.points.data());
        attributes->setFillType(fill);
        break;
      }
      case kShell:
        geometry->shell(count, p.points.data(), static_cast<int32_t>(p.faces.size()), p.faces.data(), nullptr, nullptr,
                        nullptr);
        break;
      case kText: {
        HxGiTextStyle style(p.height, p.widthFactor, 0.0);
        geometry->text(p.points[0], p.normal, p.direction, p.text.c_str(), -1, 0, &style);
        break;
      }
      case kMText: {
        HxDbMText mtext;
        makeMText(p, mtext);
        mtext.worldDraw(context);
        break;
      }
      case kRay: geometry->ray(p.points[0], p.points[1]); break;
      case kXline: geometry->xline(p.points[0], p.points[1]); break;
      default: break;
    }
  }
  return true;
}

// Any affine transformation is accepted, uneven stretches included, because lines and faces are
// just points that move one by one. Only texts carry sizes and directions that need separate care.
ErrorStatus HxDbDrawnEntity::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (!transform.isAffine()) return Hoxa::eNotImplemented;
  for (Primitive& p : data_->primitives) {
    for (HxGePoint3d& point : p.points) point.transformBy(transform);
    if (p.kind == kText || p.kind == kMText) {
      // The direction has length 1, so its length after the move is the scale along the text. This
      // must be read before the next line makes it a unit vector again. Scaling by 3 turns height
      // 2 into 6 and a multiline width of 10 into 30.
      const double scale = transform.applyToVector(p.direction).length();
      p.direction = transform.applyToVector(p.direction).normal();
      p.normal = hoxa::entities::unitNormal(transform.applyToVector(p.normal));
      // A scale that is zero or not finite would ruin the height for good, so the sizes are kept
      // as they were.
      if (scale > 0.0 && std::isfinite(scale)) {
        p.height *= scale;
        p.width *= scale;
      }
    }
  }
  return Hoxa::eOk;
}

// Each primitive is written as kind, point count and points, followed by the fields of its kind.
// dwgInFields depends on this exact order, including the line spacing ahead of the attachment for
// multiline texts.
ErrorStatus HxDbDrawnEntity::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt32(static_cast<int32_t>(data_->primitives.size()));
  for (const Primitive& p : data_->primitives) {
    filer->writeInt32(p.kind);
    filer->writeInt32(static_cast<int32_t>(p.points.size()));
    for (const HxGePoint3d& point : p.points) filer->writePoint3d(point);
    if (p.kind == kShell) {
      filer->writeInt32(static_cast<int32_t>(p.faces.size()));
      for (int32_t index : p.faces) filer->writeInt32(index);
    } else if (p.kind == kText) {
      filer->writeVector3d(p.normal);
      filer->writeVector3d(p.direction);
      filer->writeReal(p.height);
      filer->writeReal(p.widthFactor);
      filer->writeString(p.text.c_str());
    } else if (p.kind == kMText) {
      filer->writeVector3d(p.normal);
      filer->writeVector3d(p.direction);
      filer->writeReal(p.height);
      filer->writeReal(p.width);
      filer->writeReal(p.lineSpacingFactor);
      filer->writeInt32(p.attachment);
      filer->writeString(p.text.c_str());
    }
  }
  return filer->filerStatus();
}

ErrorStatus HxDbDrawnEntity::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  int32_t count = 0;
  filer->readInt32(&count);
  if (count < 0 || count > kMaxPrimitives) return Hoxa::eInvalidInput;
  // Everything is read into a separate Data and moved in at the very end, so a failed read leaves
  // the entity's present primitives as they were.
  Data read;
  // The filer's status is part of the condition, so a short file with a large count stops at the
  // first failure.
  for (int32_t i = 0; i < count && filer->filerStatus() == Hoxa::eOk; ++i) {
    Primitive p;
    int32_t points = 0;
    filer->readInt32(&p.kind);
    filer->readInt32(&points);
    // The sign is tested before the cast to size_t, which would turn -1 into a huge number. All
    // limits come before the resize below, so a damaged count cannot claim unbounded memory.
    if (p.kind < kPolyline || p.kind > kMText || points < 0 ||
        static_cast<size_t>(points) > kMaxPoints - read.points || static_cast<size_t>(points) < fewestPoints(p.kind)) {
      return Hoxa::eInvalidInput;
    }
    p.points.resize(static_cast<size_t>(points));
    for (HxGePoint3d& point : p.points) filer->readPoint3d(&point);
    read.points += p.points.size();
    if (p.kind == kShell) {
      int32_t faces = 0;
      filer->readInt32(&faces);
      if (faces < 0 || static_cast<size_t>(faces) > kMaxPoints) return Hoxa::eInvalidInput;
      p.faces.resize(static_cast<size_t>(faces));
      for (int32_t& index : p.faces) filer->readInt32(&index);
      // Indices are checked only if they were really read; after a filer error the loop ends and
      // the filer's own status is returned.
      if (filer->filerStatus() == Hoxa::eOk && !validFaces(p.faces, p.points.size())) return Hoxa::eInvalidInput;
    } else if (p.kind == kText) {
      filer->readVector3d(&p.normal);
      filer->readVector3d(&p.direction);
      filer->readReal(&p.height);
      filer->readReal(&p.widthFactor);
      char* text = nullptr;
      // The string is copied into the primitive, so the filer's allocation is released right
      // after. A failed read leaves the text empty.
      if (filer->readString(&text) == Hoxa::eOk && text != nullptr) p.text = text;
      hoxa_free(text);
      p.normal = hoxa::entities::unitNormal(p.normal);
      // A missing or non-finite direction falls back to the x axis, as making a zero vector a unit
      // vector has no meaning.
      if (!(p.direction.length() > 0.0) || !allFinite(p.direction)) p.direction = HxGeVector3d(1, 0, 0);
      p.direction = p.direction.normal();
    } else if (p.kind == kMText) {
      filer->readVector3d(&p.normal);
      filer->readVector3d(&p.direction);
      filer->readReal(&p.height);
      filer->readReal(&p.width);
      filer->readReal(&p.lineSpacingFactor);
      filer->readInt32(&p.attachment);
      char* text = nullptr;
      // Contents that are too long are cut at the limit, where addMText would refuse them, so that
      // the rest of the drawing still loads.
      if (filer->readString(&text) == Hoxa::eOk && text != nullptr) p.text = std::string(text, strnlen(text, kMaxMTextBytes));
      hoxa_free(text);
      p.normal = hoxa::entities::unitNormal(p.normal);
      if (!(p.direction.length() > 0.0) || !allFinite(p.direction)) p.direction = HxGeVector3d(1, 0, 0);
      p.direction = p.direction.normal();
      // Damaged sizes get usable defaults instead of failing the record, which keeps the values
      // within what addMText accepts: a bad height becomes 0.2, a bad width 0 and a bad spacing 1.
      if (!allFinite(p.height) || !(p.height > 0.0)) p.height = 0.2;
      if (!allFinite(p.width) || p.width < 0.0) p.width = 0.0;
      if (p.attachment < 1 || p.attachment > 9) p.attachment = 1;
      if (!allFinite(p.lineSpacingFactor) || p.lineSpacingFactor < 0.25 || p.lineSpacingFactor > 4.0) {
        p.lineSpacingFactor = 1.0;
      }
    }
    read.primitives.push_back(std::move(p));
  }
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  *data_ = std::move(read);
  return Hoxa::eOk;
}
