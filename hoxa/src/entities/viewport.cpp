// Paper-space viewports and the layers frozen in them.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "entities/entity_support.h"
#include "hoxa/db_database.h"
#include "hoxa/db_filer.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_viewport.h"
#include "hoxa/memory.h"

using Hoxa::ErrorStatus;
using hoxa::entities::allFinite;
using hoxa::entities::change;

HX_RX_DEFINE_CREATABLE(HxDbViewport, HxDbEntity, "VIEWPORT");

namespace {

// NaN, infinities, zero and negative values all fail. The setters use this to refuse a size, and
// dwgInFields uses it to replace one.
bool positive(double v) { return allFinite(v) && v > 0.0; }

// Opens the record only long enough to copy the name, and copies before close() so that the result
// does not depend on the open record. An empty string stands for every failure: an id that does
// not open as a layer, getName() failing, or a null name.
std::string layerName(HxDbObjectId layerId) {
  HxDbLayerTableRecord* layer = nullptr;
  if (hxdbOpenObject(layer, layerId, HxDb::kForRead) != Hoxa::eOk) return {};
  const char* name = nullptr;
  std::string copy = layer->getName(name) == Hoxa::eOk && name != nullptr ? name : "";
  layer->close();
  return copy;
}

// Upper and lower case count as the same name. A record without text matches nothing, so callers
// need not test for null first.
bool sameName(const char* a, const std::string& b) {
  return a != nullptr && ::strcasecmp(a, b.c_str()) == 0;
}

}  // namespace

HxDbViewport::HxDbViewport() = default;
HxDbViewport::~HxDbViewport() = default;

int16_t HxDbViewport::number() const { return number_; }
HxGePoint3d HxDbViewport::centerPoint() const { return center_; }
double HxDbViewport::width() const { return width_; }
double HxDbViewport::height() const { return height_; }
HxGePoint2d HxDbViewport::viewCenter() const { return viewCenter_; }
double HxDbViewport::viewHeight() const { return viewHeight_; }
HxGeVector3d HxDbViewport::viewDirection() const { return viewDirection_; }
HxGePoint3d HxDbViewport::viewTarget() const { return viewTarget_; }
double HxDbViewport::twistAngle() const { return twist_; }
bool HxDbViewport::isOn() const { return on_; }

// Zero is accepted, negative numbers are not. As in the other setters, the check and the
// assignment are both handed to change(), whose status is the answer.
ErrorStatus HxDbViewport::setNumber(int16_t number) { return change(*this, number >= 0, [&] { number_ = number; }); }
ErrorStatus HxDbViewport::setCenterPoint(const HxGePoint3d& center) {
  return change(*this, allFinite(center), [&] { center_ = center; });
}
ErrorStatus HxDbViewport::setWidth(double width) { return change(*this, positive(width), [&] { width_ = width; }); }
ErrorStatus HxDbViewport::setHeight(double height) {
  return change(*this, positive(height), [&] { height_ = height; });
}
ErrorStatus HxDbViewport::setViewCenter(const HxGePoint2d& center) {
  return change(*this, allFinite(center.x) && allFinite(center.y), [&] { viewCenter_ = center; });
}
ErrorStatus HxDbViewport::setViewHeight(double height) {
  return change(*this, positive(height), [&] { viewHeight_ = height; });
}
ErrorStatus HxDbViewport::setViewDirection(const HxGeVector3d& direction) {
  // A zero vector has no direction and is refused. Other lengths are stored as given, without
  // normalizing.
  return change(*this, allFinite(direction) && direction.length() > 0.0, [&] { viewDirection_ = direction; });
}
ErrorStatus HxDbViewport::setViewTarget(const HxGePoint3d& target) {
  return change(*this, allFinite(target), [&] { viewTarget_ = target; });
}
ErrorStatus HxDbViewport::setTwistAngle(double angle) {
  return change(*this, allFinite(angle), [&] { twist_ = angle; });
}
ErrorStatus HxDbViewport::setOn(bool on) {
  return change(*this, true, [&] { on_ = on; });
}

// The frozen state is no field of the viewport. It lives in the extended data of
// HXDB_VIEWPORT_APPLICATION, where each 1003 record holds a layer's name, so the match is by name
// and not by id. An id that yields no name counts as not frozen.
bool HxDbViewport::isLayerFrozenInViewport(HxDbObjectId layerId) const {
  const std::string name = layerName(layerId);
  if (name.empty()) return false;
  resbuf* chain = xData(HXDB_VIEWPORT_APPLICATION);
  bool frozen = false;
  for (resbuf* record = chain; record != nullptr && !frozen; record = record->next) {
    frozen = record->type == 1003 && sameName(record->value.text, name);
  }
  // The loop can stop early at a match, but the release starts from the kept head, so the whole
  // chain goes.
  hds_relrb(chain);
  return frozen;
}

namespace {

// Rewrites the viewport's list with the name added or taken out.
ErrorStatus rewriteFrozenList(HxDbViewport& viewport, const std::string& name, bool freeze) {
  // The names are copied out so that the old chain can be released before the new one is built.
  std::vector<std::string> names;
  resbuf* chain = viewport.xData(HXDB_VIEWPORT_APPLICATION);
  for (resbuf* record = chain; record != nullptr; record = record->next) {
    // The name is left out whether it is being added or removed, which keeps the list free of
    // duplicates: freezing "walls" in the list Walls, Doors gives Doors, walls.
    if (record->type == 1003 && record->value.text != nullptr && !sameName(record->value.text, name)) {
      names.emplace_back(record->value.text);
    }
  }
  hds_relrb(chain);
  if (freeze) names.push_back(name);
  // The application's name in a 1001 record leads the chain and the layer names follow it. When
  // the last name is taken out, the chain is this record alone.
  resbuf* head = hds_newrb(1001);
  if (head == nullptr || (head->value.text = hoxa__strdup(HXDB_VIEWPORT_APPLICATION)) == nullptr) {
    hds_relrb(head);
    return Hoxa::eOutOfMemory;
  }
  resbuf* tail = head;
  for (const std::string& n : names) {
    resbuf* record = hds_newrb(1003);
    if (record == nullptr || (record->value.text = hoxa__strdup(n.c_str())) == nullptr) {
      // The new record is not linked to the chain yet, so it has to be released apart from the
      // head.
      hds_relrb(record);
      hds_relrb(head);
      return Hoxa::eOutOfMemory;
    }
    tail->next = record;
    tail = record;
  }
  // The chain still belongs to this function after the call and is released whatever the status.
  const ErrorStatus status = viewport.setXData(head);
  hds_relrb(head);
  return status;
}

}  // namespace

// Both tests come before the list is touched. The layer is tested first, so a bad id answers
// eNotThatKindOfClass even when the viewport is not open for write.
ErrorStatus HxDbViewport::freezeLayerInViewport(HxDbObjectId layerId) {
  const std::string name = layerName(layerId);
  if (name.empty()) return Hoxa::eNotThatKindOfClass;
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  return rewriteFrozenList(*this, name, true);
}

// Thawing a layer that is not in the list is no error: the same names are written back and the
// status of that write is returned.
ErrorStatus HxDbViewport::thawLayerInViewport(HxDbObjectId layerId) {
  const std::string name = layerName(layerId);
  if (name.empty()) return Hoxa::eNotThatKindOfClass;
  if (!isWriteEnabled()) return Hoxa::eNotOpenForWrite;
  return rewriteFrozenList(*this, name, false);
}

// Two opposite corners are enough for an upright box. With centre (5, 4), width 6 and height 2
// they are (2, 3) and (8, 5), both at the centre's z.
ErrorStatus HxDbViewport::getGeomExtents(HxDbExtents& extents) const {
  extents.clear();
  extents.addPoint(center_ - HxGeVector3d(width_ / 2, height_ / 2, 0));
  extents.addPoint(center_ + HxGeVector3d(width_ / 2, height_ / 2, 0));
  return Hoxa::eOk;
}

bool HxDbViewport::worldDraw(HxGiDrawContext* context) const {
  if (context == nullptr) return false;
  const double w = width_ / 2;
  const double h = height_ / 2;
  // Four corners need five points, because the polyline closes only by returning to its first one.
  HxGePoint3d border[5] = {center_ + HxGeVector3d(-w, -h, 0), center_ + HxGeVector3d(w, -h, 0),
                           center_ + HxGeVector3d(w, h, 0), center_ + HxGeVector3d(-w, h, 0),
                           center_ + HxGeVector3d(-w, -h, 0)};
  return context->geometry()->polyline(5, border) != 0;
}

ErrorStatus HxDbViewport::transformBy(const HxGeMatrix3d& transform) {
  // The paper box stays upright: moves and uniform scaling only.
  const HxGeVector3d x = transform.applyToVector(HxGeVector3d(1, 0, 0));
  const HxGeVector3d y = transform.applyToVector(HxGeVector3d(0, 1, 0));
  // The images of the two axes show what the transform does in the plane. A quarter turn sends x
  // to (0, 1, 0) and fails on x.y; a half turn or a mirror in x makes x.x negative; unequal
  // scaling makes x.x and y.y differ.
  if (std::fabs(x.y) > 1e-12 || std::fabs(y.x) > 1e-12 || !(x.x > 0.0) || std::fabs(x.x - y.y) > 1e-12) {
    return Hoxa::eNotImplemented;
  }
  // One factor serves both sizes because the test above made x.x and y.y equal: scaling by 2 turns
  // a 3 by 2 box into 6 by 4. The view fields stay, since they describe what is looked at and not
  // the box on the paper.
  return change(*this, true, [&] {
    center_.transformBy(transform);
    width_ *= x.x;
    height_ *= x.x;
  });
}

// The order of the writes is the format. dwgInFields reads the same sequence, so a field added
// here needs the same place there. Single writes are not checked; filerStatus() answers for them
// together.
ErrorStatus HxDbViewport::dwgOutFields(HxDbDwgFiler* filer) const {
  ErrorStatus status = HxDbEntity::dwgOutFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->writeInt16(number_);
  filer->writePoint3d(center_);
  filer->writeReal(width_);
  filer->writeReal(height_);
  filer->writePoint2d(viewCenter_);
  filer->writeReal(viewHeight_);
  filer->writeVector3d(viewDirection_);
  filer->writePoint3d(viewTarget_);
  filer->writeReal(twist_);
  filer->writeBool(on_);
  return filer->filerStatus();
}

ErrorStatus HxDbViewport::dwgInFields(HxDbDwgFiler* filer) {
  ErrorStatus status = HxDbEntity::dwgInFields(filer);
  if (status != Hoxa::eOk) return status;
  filer->readInt16(&number_);
  filer->readPoint3d(&center_);
  filer->readReal(&width_);
  filer->readReal(&height_);
  filer->readPoint2d(&viewCenter_);
  filer->readReal(&viewHeight_);
  filer->readVector3d(&viewDirection_);
  filer->readPoint3d(&viewTarget_);
  filer->readReal(&twist_);
  filer->readBool(&on_);
  // Reading bypasses the setters, so their rule for sizes is applied here. A stored width of 0
  // becomes 1.0 and the drawing still loads, instead of being refused for one bad size.
  if (!positive(width_)) width_ = 1.0;
  if (!positive(height_)) height_ = 1.0;
  if (!positive(viewHeight_)) viewHeight_ = 1.0;
  return filer->filerStatus();
}
