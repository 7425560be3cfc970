// Entities kept as their proxy graphics: the bytes, where the entity has
// been moved to, and the picture drawn from them on demand.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "entities/entity_support.h"
#include "entities/proxy_graphics.h"
#include "entities/transformed_drawing.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_linetype_table.h"
#include "hoxa/db_proxy_entity.h"
#include "hoxa/host/quiet_drawing.h"
#include "hoxa/memory.h"
#include "text/text_characters.h"
#include "text/text_strokes.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;

HX_RX_DEFINE_CREATABLE(HxDbProxyEntity, HxDbEntity, "ACAD_PROXY_ENTITY");

// Everything the entity owns beyond its base class. It is one struct so that dwgInFields can fill
// a separate copy and move it in as a whole once the read has succeeded.
struct HxDbProxyEntity::Data {
  std::string name = "ACAD_PROXY_ENTITY";
  std::vector<uint8_t> graphics;
  // Where transformBy has taken the picture; identity until then.
  HxGeMatrix3d placement;
  // While this is false the picture is drawn directly and no matrix is written to the file.
  bool placed = false;
};

namespace {

// The records of a symbol table in table order.
template <typename Table>
std::vector<HxDbObjectId> recordsOf(Table* table) {
  std::vector<HxDbObjectId> ids;
  HxDbSymbolTableIterator* iterator = nullptr;
  // A null table or a failed iterator gives an empty list, which makes each later lookup by index
  // return a null id.
  if (table == nullptr || table->newIterator(iterator) != Hoxa::eOk) return ids;
  for (; !iterator->done(); iterator->step()) {
    HxDbObjectId id;
    if (iterator->getRecordId(id) == Hoxa::eOk) ids.push_back(id);
  }
  // newIterator hands over ownership, so the iterator is deleted here.
  delete iterator;
  return ids;
}

// The drawing's layers and linetypes, read from their tables the first time
// a command names one.
class DrawingTables {
 public:
  explicit DrawingTables(HxDbDatabase* database) : database_(database) {}

  hoxa::entities::ProxyTables tables() {
    // Both functions capture this object, so it must outlive the returned tables; worldDraw keeps
    // the two side by side as locals.
    return {[this](uint32_t index) { return at(layers(), index); },
            [this](uint32_t index) { return at(linetypes(), index); }};
  }

 private:
  static HxDbObjectId at(const std::vector<HxDbObjectId>& ids, uint32_t index) {
    // The index comes from the graphics bytes and may point past the table; it then yields a null
    // id.
    return index < ids.size() ? ids[index] : HxDbObjectId();
  }
  const std::vector<HxDbObjectId>& layers() {
    // The flag records the attempt, not its success, so a missing, unreadable or empty table is
    // not opened again for each command.
    if (!layers_ && database_ != nullptr) {
      HxDbLayerTable* table = nullptr;
      if (database_->getLayerTable(table, HxDb::kForRead) == Hoxa::eOk) {
        layerIds_ = recordsOf(table);
        table->close();
      }
    }
    layers_ = true;
    return layerIds_;
  }
  const std::vector<HxDbObjectId>& linetypes() {
    // Linetypes have a flag of their own, so graphics that name only layers leave this table
    // unopened.
    if (!linetypes_ && database_ != nullptr) {
      HxDbLinetypeTable* table = nullptr;
      if (database_->getLinetypeTable(table, HxDb::kForRead) == Hoxa::eOk) {
        linetypeIds_ = recordsOf(table);
        table->close();
      }
    }
    linetypes_ = true;
    return linetypeIds_;
  }

  HxDbDatabase* database_;
  bool layers_ = false;
  bool linetypes_ = false;
  std::vector<HxDbObjectId> layerIds_;
  std::vector<HxDbObjectId> linetypeIds_;
};

// A geometry sink that only grows a box.
class ExtentsGeometry : public hoxa::host::QuietGeometry {
 public:
  explicit ExtentsGeometry(HxDbExtents& extents) : extents_(extents) {}

  int circle(const HxGePoint3d& a, const HxGePoint3d& b, const HxGePoint3d& c) override {
    HxGePoint3d center;
    HxGeVector3d normal;
    // Three points on one line define no circle, so the box then takes in just the points.
    if (!circleThrough(a, b, c, center, normal)) return points(a, b, c);
    return circle(center, center.distanceTo(a), normal);
  }
  int circle(const HxGePoint3d& center, double radius, const HxGeVector3d& normal) override {
    hoxa::entities::addArcExtents(extents_, center, radius, normal, 0.0, hoxa::entities::kTwoPi);
    return 1;
  }
  int circularArc(const HxGePoint3d& a, const HxGePoint3d& b, const HxGePoint3d& c, int) override {
    // The arc lies within its circle's box; the chord ends are on it.
    return points(a, b, c);
  }
  int circularArc(const HxGePoint3d& center, double radius, const HxGeVector3d& normal, const HxGeVector3d& start,
                  double sweep, int) override {
    HxGeVector3d x;
    HxGeVector3d y;
    hoxa::entities::ocsAxes(normal, x, y);
    // The angle is measured from the plane's x axis, as addArcExtents gets it: a start direction
    // along y gives atan2(1, 0), a quarter turn.
    const double startAngle = std::atan2(start.dotProduct(y), start.dotProduct(x));
    // A clockwise arc is turned into the same arc run the other way: start 90 degrees with sweep
    // -30 becomes start 60 with sweep 30.
    if (sweep < 0.0) {
      hoxa::entities::addArcExtents(extents_, center, radius, normal, startAngle + sweep, -sweep);
    } else {
      hoxa::entities::addArcExtents(extents_, center, radius, normal, startAngle, sweep);
    }
    return 1;
  }
  int polyline(int32_t count, const HxGePoint3d* list) override { return add(count, list); }
  int polygon(int32_t count, const HxGePoint3d* list) override { return add(count, list); }
  int mesh(int32_t rows, int32_t columns, const HxGePoint3d* list, const void*, const void*,
           const HxGiVertexData*) override {
    // The vertices alone bound the mesh: 3 rows of 4 columns are 12 points.
    return add(rows * columns, list);
  }
  int shell(int32_t count, const HxGePoint3d* list, int32_t, const int32_t*, const void*, const void*,
            const HxGiVertexData*) override {
    // The face list is not needed, since flat faces do not reach beyond their vertices.
    return add(count, list);
  }
  int text(const HxGePoint3d& at, const HxGeVector3d& normal, const HxGeVector3d& direction, const char* value,
           int32_t, int raw, const HxGiTextStyle* style) override {
    // Without a style, text is measured with height 1 and an unstretched width.
    const double height = style != nullptr ? style->textSize() : 1.0;
    const double width = style != nullptr ? style->xScale() : 1.0;
    textBox(at, normal, direction, height, width, hoxa::text::decodeTextLine(value != nullptr ? value : "", raw != 0));
    return 1;
  }
  int text(const HxGePoint3d& at, const HxGeVector3d& normal, const HxGeVector3d& direction, double height,
           double widthFactor, double, const char* value) override {
    textBox(at, normal, direction, height, widthFactor, hoxa::text::decodeTextLine(value != nullptr ? value : ""));
    return 1;
  }
  // Infinite lines have no extents (the quiet sink's).

 private:
  static bool circleThrough(const HxGePoint3d& a, const HxGePoint3d& b, const HxGePoint3d& c, HxGePoint3d& center,
                            HxGeVector3d& normal) {
    const HxGeVector3d ab = b - a;
    const HxGeVector3d ac = c - a;
    const HxGeVector3d n = ab.crossProduct(ac);
    const double n2 = n.lengthSqrd();
    // Coincident or collinear points give a zero product. The negated comparison also turns away
    // NaN, so the division below has a positive divisor.
    if (!(n2 > 0.0) || !std::isfinite(n2)) return false;
    // The centre of the circumscribed circle, as an offset from a. For a (0, 0), b (2, 0) and c
    // (0, 2), n is (0, 0, 4) and n2 is 16; the sum is (32, 32, 0), and divided by 32 it gives the
    // centre (1, 1).
    center = a + (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * n2);
    normal = n / std::sqrt(n2);
    return true;
  }
  int points(const HxGePoint3d& a, const HxGePoint3d& b, const HxGePoint3d& c) {
    extents_.addPoint(a);
    extents_.addPoint(b);
    extents_.addPoint(c);
    return 1;
  }
  int add(int32_t count, const HxGePoint3d* list) {
    // A null list or a count of zero or less adds nothing and still reports success.
    for (int32_t i = 0; list != nullptr && i < count; ++i) extents_.addPoint(list[i]);
    return 1;
  }
  void textBox(const HxGePoint3d& at, const HxGeVector3d& normal, const HxGeVector3d& direction, double height,
               double widthFactor, const hoxa::text::TextCharacters& characters) {
    const HxGeVector3d along = direction.normal();
    // With normal Z and direction X, up is Y. Text of height 2 and length 10 at the origin then
    // adds the corners (0, 0), (10, 0), (0, 2) and (10, 2); slanted text needs all four.
    const HxGeVector3d up = hoxa::entities::unitNormal(normal).crossProduct(along);
    const double length = hoxa::text::lineLength(characters, height, widthFactor);
    extents_.addPoint(at);
    extents_.addPoint(at + along * length);
    extents_.addPoint(at + up * height);
    extents_.addPoint(at + along * length + up * height);
  }

  HxDbExtents& extents_;
};

// A context whose attributes are kept and whose geometry grows a box.
class ExtentsContext : public hoxa::host::QuietDrawContext {
 public:
  // The base class is initialised before the two members it is given, so its constructor may only
  // bind to them and must not use them yet.
  explicit ExtentsContext(HxDbExtents& extents) : QuietDrawContext(attributes_, geometry_), geometry_(extents) {}

 private:
  hoxa::host::QuietAttributes attributes_;
  ExtentsGeometry geometry_;
};

}  // namespace

// The entity owns this block from construction to destruction; later reads replace its content and
// not the pointer, so the methods use it without a null check.
HxDbProxyEntity::HxDbProxyEntity() : data_(new Data) {}
HxDbProxyEntity::~HxDbProxyEntity() { delete data_; }

const char* HxDbProxyEntity::originalDxfName() const { return data_->name.c_str(); }

ErrorStatus HxDbProxyEntity::setOriginalDxfName(const char* name) {
  // The scan stops one byte past the limit, so a very long string is not read to its end. A name
  // of exactly kMaxNameBytes passes.
  const bool valid = name != nullptr && *name != '\0' && strnlen(name, kMaxNameBytes + 1) <= kMaxNameBytes;
  return hoxa::entities::change(*this, valid, [&] { data_->name = name; });
}

ErrorStatus HxDbProxyEntity::setGraphics(const void* data, size_t size) {
  // Null with size 0 is accepted and clears the graphics; null with any other size is refused
  // before the bytes are touched.
  const bool valid = (data != nullptr || size == 0) && size <= kMaxGraphicsBytes;
  return hoxa::entities::change(*this, valid, [&] {
    const auto* bytes = static_cast<const uint8_t*>(data);
    data_->graphics.assign(bytes, bytes + size);
  });
}

// The pointer leads into the entity's own buffer and is valid only until setGraphics or
// dwgInFields replaces it.
const uint8_t* HxDbProxyEntity::graphicsData() const { return data_->graphics.data(); }
size_t HxDbProxyEntity::graphicsSize() const { return data_->graphics.size(); }

char* HxDbProxyEntity::graphicsFault() const {
  const std::string fault = hoxa::entities::proxyGraphicsFault(data_->graphics.data(), data_->graphics.size());
  // Null means that no fault was found; otherwise the caller gets its own copy of the text.
  return fault.empty() ? nullptr : hoxa__strdup(fault.c_str());
}

ErrorStatus HxDbProxyEntity::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  ExtentsContext context(extents);
  const auto measure = [&](HxGiDrawContext* target) {
    // The lookup tables are left empty because layers and linetypes do not change the box. The
    // result is not checked, so graphics that break off still give the box of what was drawn.
    hoxa::entities::drawProxyGraphics(data_->graphics.data(), data_->graphics.size(), *target, {});
    return true;
  };
  if (data_->placed) {
    hoxa::entities::drawThroughTransform(&context, data_->placement, measure);
  } else {
    measure(&context);
  }
  return extents.isEmpty() ? Hoxa::eInvalidExtents : Hoxa::eOk;
}

bool HxDbProxyEntity::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  DrawingTables tables(database());
  const hoxa::entities::ProxyTables lookup = tables.tables();
  // Set inside the lambda to tell whether the graphics were drawn to their end; an aborted picture
  // makes draw return false.
  bool complete = true;
  const auto draw = [&](HxGiDrawContext* target) {
    complete = !hoxa::entities::drawProxyGraphics(data_->graphics.data(), data_->graphics.size(), *target, lookup)
                    .aborted;
    return complete;
  };
  if (data_->placed) return hoxa::entities::drawThroughTransform(context, data_->placement, draw);
  return draw(context);
}

ErrorStatus HxDbProxyEntity::transformBy(const HxGeMatrix3d& transform) {
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  if (!transform.isAffine()) return Hoxa::eNotImplemented;
  // All values are checked before the placement changes, since one NaN or infinity would spoil
  // every later product.
  for (const auto& row : transform.m) {
    for (double value : row) {
      if (!allFinite(value)) return Hoxa::eInvalidInput;
    }
  }
  // The graphics bytes stay as they are and only the placement accumulates. The new transform
  // stands on the left so that it acts after the earlier ones: a move by 1 in x and then a scaling
  // by 2 takes x 0 to 2, while the reverse order would give 1.
  data_->placement = transform * data_->placement;
  data_->placed = true;
  return Hoxa::eOk;
}

ErrorStatus HxDbProxyEntity::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeString(data_->name.c_str());
  filer->writeInt32(static_cast<int32_t>(data_->graphics.size()));
  filer->writeBytes(data_->graphics.data(), data_->graphics.size());
  filer->writeBool(data_->placed);
  if (data_->placed) {
    // The fourth row is not written: transformBy accepts only affine transforms, for which it is
    // fixed at 0, 0, 0, 1. On reading it keeps the value of a new identity matrix.
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) filer->writeReal(data_->placement.m[row][column]);
    }
  }
  return filer->filerStatus();
}

ErrorStatus HxDbProxyEntity::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  // All values go into this local first, so a read that fails further down leaves the entity's
  // name, graphics and placement as they were.
  Data read;
  char* name = nullptr;
  // An overlong name is cut to the limit instead of failing the read, and the buffer is released
  // below on either path.
  if (filer->readString(&name) == Hoxa::eOk && name != nullptr) read.name.assign(name, strnlen(name, kMaxNameBytes));
  hoxa_free(name);
  if (read.name.empty()) read.name = "ACAD_PROXY_ENTITY";
  int32_t size = 0;
  filer->readInt32(&size);
  // The size is checked before the resize, so a damaged count cannot ask for a huge allocation or
  // turn negative into a very large unsigned number.
  if (size < 0 || static_cast<size_t>(size) > kMaxGraphicsBytes) return Hoxa::eInvalidInput;
  read.graphics.resize(static_cast<size_t>(size));
  size_t got = 0;
  // A short read is an error even if the filer reports none, since drawing would otherwise run on
  // padding zeros; a status set by the filer takes precedence.
  if (filer->readBytes(read.graphics.data(), read.graphics.size(), &got) != Hoxa::eOk || got != read.graphics.size()) {
    return filer->filerStatus() != Hoxa::eOk ? filer->filerStatus() : Hoxa::eInvalidInput;
  }
  filer->readBool(&read.placed);
  if (read.placed) {
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 4; ++column) {
        filer->readReal(&read.placement.m[row][column]);
        // The same rule as in transformBy, applied here because the values bypass it.
        if (!allFinite(read.placement.m[row][column])) return Hoxa::eInvalidInput;
      }
    }
  }
  // Several reads above do not check their own result, so the filer's status is tested once before
  // anything is taken over.
  if (filer->filerStatus() != Hoxa::eOk) return filer->filerStatus();
  *data_ = std::move(read);
  return Hoxa::eOk;
}
