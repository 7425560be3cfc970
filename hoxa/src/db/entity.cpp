#include "hoxa/db_entity.h"

#include "db/db_internal.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_MEMBERS(HxDbEntity, HxDbObject, "ENTITY");

HxDbEntity::HxDbEntity() : color_(HxCmColor::kByLayer), visibility_(HxDb::kVisible) {}
HxDbEntity::~HxDbEntity() = default;

HxDbObjectId HxDbEntity::blockId() const { return ownerId(); }
HxDbObjectId HxDbEntity::layerId() const { return layerId_; }

char* HxDbEntity::layer() const {
  HxDbObject* record = hoxa::db::peek(layerId_);
  if (record == nullptr) return nullptr;
  return hoxa__strdup(hoxa::db::recordName(record));
}

ErrorStatus HxDbEntity::setLayer(const char* layerName) {
  if (layerName == nullptr) return Hoxa::eInvalidInput;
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
  if (!HxDbLayerTableRecord::cast(hoxa::db::peek(layerId))) return Hoxa::eNotThatKindOfClass;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  layerId_ = layerId;
  return Hoxa::eOk;
}

uint16_t HxDbEntity::colorIndex() const { return static_cast<uint16_t>(color_.colorIndex()); }

ErrorStatus HxDbEntity::setColorIndex(uint16_t colorIndex) {
  if (colorIndex > 256) return Hoxa::eInvalidInput;
  return setColor(HxCmColor(static_cast<int16_t>(colorIndex)));
}

HxCmColor HxDbEntity::color() const { return color_; }

namespace {

// In a record the colour index carries this bit when the colour's red, green
// and blue follow as the class's first 32-bit integer; records without a
// true colour read as before.
constexpr int16_t kTrueColourFollows = 0x4000;

}  // namespace

ErrorStatus HxDbEntity::setColor(const HxCmColor& color) {
  if (color.colorIndex() < 0 || color.colorIndex() > 256) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  color_ = color;
  return Hoxa::eOk;
}

HxDb::Visibility HxDbEntity::visibility() const { return visibility_; }

ErrorStatus HxDbEntity::setVisibility(HxDb::Visibility visibility) {
  if (visibility != HxDb::kVisible && visibility != HxDb::kInvisible) return Hoxa::eInvalidInput;
  if (!assertWriteEnabled()) return Hoxa::eNotOpenForWrite;
  visibility_ = visibility;
  return Hoxa::eOk;
}

ErrorStatus HxDbEntity::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  return Hoxa::eInvalidExtents;
}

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
  filer->writeInt16(static_cast<int16_t>(color_.colorIndex() | (trueColour ? kTrueColourFollows : 0)));
  if (trueColour) filer->writeInt32(static_cast<int32_t>(color_.trueColor()));
  filer->writeInt16(static_cast<int16_t>(visibility_));
  return filer->filerStatus();
}

ErrorStatus HxDbEntity::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbObject::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readObjectId(&layerId_);
  int16_t index = HxCmColor::kByLayer;
  filer->readInt16(&index);
  const bool trueColour = (index & kTrueColourFollows) != 0;
  index = static_cast<int16_t>(index & ~kTrueColourFollows);
  color_ = (index >= 0 && index <= 256) ? HxCmColor(index) : HxCmColor();
  if (trueColour) {
    int32_t rgb = 0;
    filer->readInt32(&rgb);
    color_.setTrueColor(static_cast<uint32_t>(rgb));
  }
  int16_t visibility = 0;
  filer->readInt16(&visibility);
  visibility_ = visibility == HxDb::kInvisible ? HxDb::kInvisible : HxDb::kVisible;
  return filer->filerStatus();
}
