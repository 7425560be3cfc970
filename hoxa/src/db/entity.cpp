/*
 * Holds the properties shared by drawn objects: layer, colour, linetype with its scale, and
 * visibility. Each setter checks its argument first and calls assertWriteEnabled second, so a bad
 * value begins no modification and the snapshot is taken before the field changes. The setters by
 * name look up a record id and hand it to the setters by id. The filing methods add these fields
 * after those of HxDbObject, with two flag bits in the colour index announcing the optional ones.
 */
#include "hoxa/db_entity.h"

#include <cmath>

#include "db/db_internal.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_linetype_table.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_MEMBERS(HxDbEntity, HxDbObject, "ENTITY");

HxDbEntity::HxDbEntity() : color_(HxCmColor::kByLayer), linetypeScale_(1.0), visibility_(HxDb::kVisible) {}
HxDbEntity::~HxDbEntity() = default;

HxDbObjectId HxDbEntity::blockId() const { return ownerId(); }
HxDbObjectId HxDbEntity::layerId() const { return layerId_; }

// Returns a copy of the record's name for the caller to free, or null when the layer id leads to
// no object.
char* HxDbEntity::layer() const {
  HxDbObject* record = hoxa::db::peek(layerId_);
  if (record == nullptr) return nullptr;
  return hoxa__strdup(hoxa::db::recordName(record));
}

ErrorStatus HxDbEntity::setLayer(const char* layerName) {
  if (layerName == nullptr) return Hoxa::eInvalidInput;
  // An entity in no database yet has its layer name looked up in the current drawing.
  HxDbDatabase* db = database() != nullptr ? database() : hxdbCurDwg();
  if (db == nullptr) return Hoxa::eNoDatabase;
  auto* table = HxDbLayerTable::cast(hoxa::db::peek(db->layerTableId()));
  if (table == nullptr) return Hoxa::eNoDatabase;
  HxDbObjectId id = hoxa::db::findRecordId(*table, layerName, false);
  if (id.isNull()) return Hoxa::eKeyNotFound;
  return setLayer(id);
}

ErrorStatus HxDbEntity::setLayer(HxDbObjectId layerId) {
  if (layerId.isNull()) return Hoxa::eNullObjectId;
  // Ids of any class share one type, so the class is checked here to keep, say, a linetype record
  // from becoming the layer.
  if (!HxDbLayerTableRecord::cast(hoxa::db::peek(layerId))) return Hoxa::eNotThatKindOfClass;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  layerId_ = layerId;
  return Hoxa::eOk;
}

uint16_t HxDbEntity::colorIndex() const { return static_cast<uint16_t>(color_.colorIndex()); }

ErrorStatus HxDbEntity::setColorIndex(uint16_t colorIndex) {
  // Must come before the cast to a signed type, where 40000 would turn into -25536.
  if (colorIndex > 256) return Hoxa::eInvalidInput;
  return setColor(HxCmColor(static_cast<int16_t>(colorIndex)));
}

HxCmColor HxDbEntity::color() const { return color_; }

namespace {

// In a record the colour index carries this bit when the colour's red, green
// and blue follow as the class's first 32-bit integer; records without a
// true colour read as before.
constexpr int16_t kTrueColourFollows = 0x4000;
// And this bit when the linetype follows the layer among the identifiers and
// its scale comes as the class's first real.
constexpr int16_t kLinetypeFollows = 0x2000;

}  // namespace

ErrorStatus HxDbEntity::setColor(const HxCmColor& color) {
  if (color.colorIndex() < 0 || color.colorIndex() > 256) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  color_ = color;
  return Hoxa::eOk;
}

HxDbObjectId HxDbEntity::linetypeId() const { return linetypeId_; }

ErrorStatus HxDbEntity::setLinetype(HxDbObjectId linetypeId) {
  // The null id is accepted and clears the linetype; any other must lead to a linetype record.
  if (!linetypeId.isNull() && !HxDbLinetypeTableRecord::cast(hoxa::db::peek(linetypeId))) {
    return Hoxa::eNotThatKindOfClass;
  }
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  linetypeId_ = linetypeId;
  return Hoxa::eOk;
}

ErrorStatus HxDbEntity::setLinetype(const char* linetypeName) {
  if (linetypeName == nullptr) return Hoxa::eInvalidInput;
  HxDbDatabase* db = database() != nullptr ? database() : hxdbCurDwg();
  if (db == nullptr) return Hoxa::eNoDatabase;
  auto* table = HxDbLinetypeTable::cast(hoxa::db::peek(db->linetypeTableId()));
  if (table == nullptr) return Hoxa::eNoDatabase;
  HxDbObjectId id = hoxa::db::findRecordId(*table, linetypeName, false);
  if (id.isNull()) return Hoxa::eKeyNotFound;
  return setLinetype(id);
}

double HxDbEntity::linetypeScale() const { return linetypeScale_; }

ErrorStatus HxDbEntity::setLinetypeScale(double scale) {
  // Refuses NaN, infinities, zero and negative scales.
  if (!std::isfinite(scale) || !(scale > 0.0)) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  linetypeScale_ = scale;
  return Hoxa::eOk;
}

HxDb::Visibility HxDbEntity::visibility() const { return visibility_; }

ErrorStatus HxDbEntity::setVisibility(HxDb::Visibility visibility) {
  if (visibility != HxDb::kVisible && visibility != HxDb::kInvisible) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  visibility_ = visibility;
  return Hoxa::eOk;
}

// The base class has no geometry to measure, so the extents come back cleared along with an error
// status.
ErrorStatus HxDbEntity::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  return Hoxa::eInvalidExtents;
}

// Keeps a layer that belongs to the database the entity joins. A null layer or one from another
// database is replaced by that database's layer "0"; from another database the id would lead
// outside this one.
void HxDbEntity::subAppended(HxDbDatabase* database) {
  if (!layerId_.isNull() && layerId_.databaseSerial() == database->serial()) return;
  auto* table = HxDbLayerTable::cast(hoxa::db::peek(database->layerTableId()));
  if (table != nullptr) layerId_ = hoxa::db::findRecordId(*table, "0", false);
}

ErrorStatus HxDbEntity::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbObject::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeObjectId(layerId_, HxDb::kHardPointerRef);
  const bool trueColour = color_.hasTrueColor();
  // The id and the scale are filed as a pair, so a scale other than 1.0 sets the bit even when the
  // id is null.
  const bool linetype = !linetypeId_.isNull() || linetypeScale_ != 1.0;
  // Indexes up to 256 stay clear of both bits. Index 7 with a true colour and a linetype is
  // written as 7 + 0x4000 + 0x2000 = 0x6007, and the reader gets 7 back by masking.
  filer->writeInt16(static_cast<int16_t>(color_.colorIndex() | (trueColour ? kTrueColourFollows : 0) |
                                         (linetype ? kLinetypeFollows : 0)));
  if (trueColour) filer->writeInt32(static_cast<int32_t>(color_.trueColor()));
  if (linetype) {
    filer->writeObjectId(linetypeId_, HxDb::kHardPointerRef);
    filer->writeReal(linetypeScale_);
  }
  filer->writeInt16(static_cast<int16_t>(visibility_));
  return filer->filerStatus();
}

ErrorStatus HxDbEntity::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbObject::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  // From here the reads must mirror dwgOutFields step by step, as the filer carries no field
  // names.
  filer->readObjectId(&layerId_);
  int16_t index = HxCmColor::kByLayer;
  filer->readInt16(&index);
  const bool trueColour = (index & kTrueColourFollows) != 0;
  const bool linetype = (index & kLinetypeFollows) != 0;
  // The flag bits have to go before the range test, or every flagged index would fail it and fall
  // back to the default colour.
  index = static_cast<int16_t>(index & ~(kTrueColourFollows | kLinetypeFollows));
  color_ = (index >= 0 && index <= 256) ? HxCmColor(index) : HxCmColor();
  if (trueColour) {
    int32_t rgb = 0;
    filer->readInt32(&rgb);
    color_.setTrueColor(static_cast<uint32_t>(rgb));
  }
  // Reset even when no linetype follows, so that cancel also removes a linetype or scale that was
  // set after the snapshot was taken.
  linetypeId_ = HxDbObjectId::kNull;
  linetypeScale_ = 1.0;
  if (linetype) {
    filer->readObjectId(&linetypeId_);
    double scale = 1.0;
    filer->readReal(&scale);
    linetypeScale_ = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
  }
  int16_t visibility = 0;
  filer->readInt16(&visibility);
  // Any value other than kInvisible reads as visible, so the field holds only the two values
  // setVisibility accepts.
  visibility_ = visibility == HxDb::kInvisible ? HxDb::kInvisible : HxDb::kVisible;
  return filer->filerStatus();
}
