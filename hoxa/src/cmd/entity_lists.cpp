// Entities read and edited as group-coded lists (hds_entget, hds_entmod) and
// erased or brought back by name (hds_entdel). Edits go through an ordinary
// open for write and close, so the entity's and the drawing's reactors hear
// them as they hear any command's, and the undo history keeps them.
#include "hoxa/entity_lists.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/db_point.h"
#include "hoxa/memory.h"

namespace {

// The code in a record's type decides which field of its value is used: name for -1, text for 0
// and 8, int16 for 60 and 62, point for 10, 11 and 210, real for the others here. The builder, the
// checks and the setters must agree on it.
constexpr int kName = -1;
constexpr int kKind = 0;
constexpr int kLayer = 8;
constexpr int kPoint = 10;
constexpr int kSecondPoint = 11;
constexpr int kThickness = 39;
constexpr int kRadius = 40;
constexpr int kStartAngle = 50;
constexpr int kEndAngle = 51;
constexpr int kVisibility = 60;
constexpr int kColor = 62;
constexpr int kNormal = 210;

// Builds a resbuf chain in call order and owns it until release(), so a builder that goes out of
// scope frees its list. A failure is remembered rather than reported at the call, which lets
// hds_entget add records without testing each one.
class ListBuilder {
 public:
  ~ListBuilder() { hds_relrb(head_); }
  // The list, or null (nothing kept) when a record could not be had.
  resbuf* release() {
    resbuf* list = head_;
    head_ = tail_ = nullptr;
    if (!failed_) return list;
    hds_relrb(list);
    return nullptr;
  }
  void name(const hds_name value) {
    if (resbuf* r = add(kName)) {
      r->value.name[0] = value[0];
      r->value.name[1] = value[1];
    }
  }
  void text(int code, const char* value) {
    if (resbuf* r = add(code)) {
      // The record holds its own copy, so hds_entget may free the layer name straight after. A
      // failed copy spoils the whole list, though the record is already linked in.
      r->value.text = hoxa__strdup(value != nullptr ? value : "");
      if (r->value.text == nullptr) failed_ = true;
    }
  }
  void integer(int code, int value) {
    if (resbuf* r = add(code)) r->value.int16 = static_cast<int16_t>(value);
  }
  void real(int code, double value) {
    if (resbuf* r = add(code)) r->value.real = value;
  }
  void point(int code, const HxGePoint3d& p) {
    if (resbuf* r = add(code)) {
      r->value.point[0] = p.x;
      r->value.point[1] = p.y;
      r->value.point[2] = p.z;
    }
  }
  void vector(int code, const HxGeVector3d& v) { point(code, HxGePoint3d(v.x, v.y, v.z)); }

 private:
  resbuf* add(int code) {
    resbuf* r = hds_newrb(code);
    if (r == nullptr) {
      failed_ = true;
      return nullptr;
    }
    (tail_ != nullptr ? tail_->next : head_) = r;
    tail_ = r;
    return r;
  }
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
  bool failed_ = false;
};

HxGePoint3d pointOf(const resbuf& r) { return {r.value.point[0], r.value.point[1], r.value.point[2]}; }
HxGeVector3d vectorOf(const resbuf& r) { return {r.value.point[0], r.value.point[1], r.value.point[2]}; }

// Adds the codes particular to the kind. An entity of none of these kinds gets nothing here, so
// its list ends with the common codes.
void describeKind(const HxDbEntity& entity, ListBuilder& list) {
  if (const auto* line = HxDbLine::cast(&entity)) {
    list.point(kPoint, line->startPoint());
    list.point(kSecondPoint, line->endPoint());
    list.real(kThickness, line->thickness());
    list.vector(kNormal, line->normal());
  } else if (const auto* circle = HxDbCircle::cast(&entity)) {
    list.point(kPoint, circle->center());
    list.real(kRadius, circle->radius());
    list.real(kThickness, circle->thickness());
    list.vector(kNormal, circle->normal());
  } else if (const auto* arc = HxDbArc::cast(&entity)) {
    list.point(kPoint, arc->center());
    list.real(kRadius, arc->radius());
    list.real(kStartAngle, arc->startAngle());
    list.real(kEndAngle, arc->endAngle());
    list.real(kThickness, arc->thickness());
    list.vector(kNormal, arc->normal());
  } else if (const auto* point = HxDbPoint::cast(&entity)) {
    list.point(kPoint, point->position());
    list.real(kThickness, point->thickness());
  }
}

// The kind's own codes; false when the entity refused a value.
bool applyKind(HxDbEntity& entity, const resbuf& r) {
  const int code = r.type;
  using Hoxa::eOk;
  if (auto* line = HxDbLine::cast(&entity)) {
    if (code == kPoint) return line->setStartPoint(pointOf(r)) == eOk;
    if (code == kSecondPoint) return line->setEndPoint(pointOf(r)) == eOk;
    if (code == kThickness) return line->setThickness(r.value.real) == eOk;
    if (code == kNormal) return line->setNormal(vectorOf(r)) == eOk;
  } else if (auto* circle = HxDbCircle::cast(&entity)) {
    if (code == kPoint) return circle->setCenter(pointOf(r)) == eOk;
    if (code == kRadius) return circle->setRadius(r.value.real) == eOk;
    if (code == kThickness) return circle->setThickness(r.value.real) == eOk;
    if (code == kNormal) return circle->setNormal(vectorOf(r)) == eOk;
  } else if (auto* arc = HxDbArc::cast(&entity)) {
    if (code == kPoint) return arc->setCenter(pointOf(r)) == eOk;
    if (code == kRadius) return arc->setRadius(r.value.real) == eOk;
    if (code == kStartAngle) return arc->setStartAngle(r.value.real) == eOk;
    if (code == kEndAngle) return arc->setEndAngle(r.value.real) == eOk;
    if (code == kThickness) return arc->setThickness(r.value.real) == eOk;
    if (code == kNormal) return arc->setNormal(vectorOf(r)) == eOk;
  } else if (auto* point = HxDbPoint::cast(&entity)) {
    if (code == kPoint) return point->setPosition(pointOf(r)) == eOk;
    if (code == kThickness) return point->setThickness(r.value.real) == eOk;
  }
  // A code the kind has no use for counts as applied. So a list from hds_entget can come back with
  // its kind name (0) still in it, and a positive radius (40) sent to a line changes nothing yet
  // does not fail the edit.
  return true;
}

// An erased layer counts as missing. The table is closed whether or not the name was found.
bool layerExists(HxDbDatabase* drawing, const char* name, HxDbObjectId& id) {
  HxDbLayerTable* table = nullptr;
  if (drawing == nullptr || name == nullptr || drawing->getLayerTable(table, HxDb::kForRead) != Hoxa::eOk) return false;
  const bool found = table->getAt(name, id) == Hoxa::eOk && !id.isErased();
  table->close();
  return found;
}

// Values checked before the entity is even opened, so that a bad list leaves
// it as it was and its reactors hear nothing.
bool listIsAcceptable(HxDbDatabase* drawing, const resbuf* list) {
  for (const resbuf* r = list; r != nullptr; r = r->next) {
    HxDbObjectId layer;
    // The layer must already exist in the entity's own drawing; an edit does not create it.
    if (r->type == kLayer && !layerExists(drawing, r->value.text, layer)) return false;
    // 256 passes, while 257 or -1 refuses the whole list. The lower bound also keeps the cast to
    // uint16_t in hds_entmod from turning a negative number into a large one.
    if (r->type == kColor && (r->value.int16 < 0 || r->value.int16 > 256)) return false;
    // The negated comparison refuses NaN along with zero and negatives. It applies to code 40
    // whatever the entity's kind.
    if (r->type == kRadius && !(r->value.real > 0.0)) return false;
  }
  return true;
}

void collectLive(HxDbObjectId spaceId, std::vector<HxDbObjectId>& found) {
  HxDbBlockTableRecord* space = nullptr;
  if (hxdbOpenObject(space, spaceId, HxDb::kForRead) != Hoxa::eOk) return;
  HxDbBlockTableRecordIterator* iterator = nullptr;
  if (space->newIterator(iterator) == Hoxa::eOk) {
    for (; !iterator->done(); iterator->step()) {
      HxDbObjectId id;
      if (iterator->getEntityId(id) == Hoxa::eOk && !id.isErased()) found.push_back(id);
    }
    // The iterator belongs to this function once newIterator succeeds, and it goes before the
    // record it walks is closed.
    delete iterator;
  }
  space->close();
}

// The live entities of model and paper space, oldest first. Nothing but the
// two records is opened, so no entity's reactors hear of the search.
std::vector<HxDbObjectId> spaceEntities() {
  std::vector<HxDbObjectId> found;
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) return found;
  collectLive(drawing->modelSpaceId(), found);
  collectLive(drawing->paperSpaceId(), found);
  // Merges the two spaces into one order: model handles 20 and 25 with paper handle 22 give 20,
  // 22, 25. hds_entlast takes the back and hds_entnext steps through, so both depend on this sort.
  std::sort(found.begin(), found.end(),
            [](HxDbObjectId a, HxDbObjectId b) { return a.handle() < b.handle(); });
  return found;
}

int nameOf(HxDbObjectId id, hds_name result) {
  return hxdbGetHdsName(result, id) == Hoxa::eOk ? RTNORM : RTERROR;
}

}  // namespace

extern "C" {

// Returns a new list that the caller must free with hds_relrb, or null when the name does not
// resolve, the entity will not open or a record could not be had. The name goes first because
// hds_entmod requires it at the head.
resbuf* hds_entget(const hds_name name) {
  HxDbObjectId id;
  HxDbEntity* entity = nullptr;
  if (name == nullptr || hxdbGetObjectId(id, name) != Hoxa::eOk ||
      hxdbOpenHxDbEntity(entity, id, HxDb::kForRead) != Hoxa::eOk)
    return nullptr;
  ListBuilder list;
  list.name(name);
  const HxRxClass* kind = entity->isA();
  list.text(kKind, kind != nullptr && kind->dxfName() != nullptr ? kind->dxfName() : "");
  char* layer = entity->layer();
  list.text(kLayer, layer != nullptr ? layer : "0");
  hoxa_free(layer);
  // Colour is listed only when it is not by-layer, visibility only when the entity is invisible.
  // hds_entmod leaves a property alone when its code is missing, so dropping record 62 from a list
  // does not reset the colour.
  if (entity->colorIndex() != HxCmColor::kByLayer) list.integer(kColor, entity->colorIndex());
  if (entity->visibility() == HxDb::kInvisible) list.integer(kVisibility, 1);
  describeKind(*entity, list);
  entity->close();
  return list.release();
}

// Checks the list, opens for write, then applies the records in order until one is refused. Of two
// records with the same code the later wins: 62 with 1 and then 62 with 3 leaves colour 3.
int hds_entmod(const resbuf* list) {
  if (list == nullptr || list->type != kName) return RTERROR;
  HxDbObjectId id;
  HxDbEntity* entity = nullptr;
  // The order of these tests matters: the id must be resolved before its database is asked for,
  // and the list must pass before the open for write.
  if (hxdbGetObjectId(id, list->value.name) != Hoxa::eOk || !listIsAcceptable(id.database(), list->next) ||
      hxdbOpenHxDbEntity(entity, id, HxDb::kForWrite) != Hoxa::eOk)
    return RTERROR;
  bool applied = true;
  for (const resbuf* r = list->next; r != nullptr && applied; r = r->next) {
    if (r->type == kLayer) {
      applied = entity->setLayer(r->value.text) == Hoxa::eOk;
    } else if (r->type == kColor) {
      applied = entity->setColorIndex(static_cast<uint16_t>(r->value.int16)) == Hoxa::eOk;
    } else if (r->type == kVisibility) {
      // Exactly 1 hides the entity; any other value, 0 included, shows it.
      applied = entity->setVisibility(r->value.int16 == 1 ? HxDb::kInvisible : HxDb::kVisible) == Hoxa::eOk;
    } else {
      applied = applyKind(*entity, *r);
    }
  }
  // A value the entity refused takes back what the list changed before it.
  if (!applied) {
    entity->cancel();
    return RTERROR;
  }
  entity->close();
  return RTNORM;
}

// A toggle: a live entity is erased, an erased one brought back. The true given to the open admits
// erased entities, without which nothing could be brought back.
int hds_entdel(const hds_name name) {
  HxDbObjectId id;
  HxDbEntity* entity = nullptr;
  if (name == nullptr || hxdbGetObjectId(id, name) != Hoxa::eOk ||
      hxdbOpenHxDbEntity(entity, id, HxDb::kForWrite, true) != Hoxa::eOk)
    return RTERROR;
  const Hoxa::ErrorStatus status = entity->erase(!entity->isErased());
  entity->close();
  return status == Hoxa::eOk ? RTNORM : RTERROR;
}

int hds_entlast(hds_name result) {
  if (result == nullptr) return RTERROR;
  // With no live entity the result stays zero, a name hds_entnext reads as a request for the first
  // one.
  result[0] = result[1] = 0;
  const std::vector<HxDbObjectId> entities = spaceEntities();
  return entities.empty() ? RTERROR : nameOf(entities.back(), result);
}

int hds_entnext(const hds_name name, hds_name result) {
  if (result == nullptr) return RTERROR;
  result[0] = result[1] = 0;
  const std::vector<HxDbObjectId> entities = spaceEntities();
  HxDbObjectId after;
  const bool fromStart = name == nullptr || (name[0] == 0 && name[1] == 0);
  if (!fromStart && hxdbGetObjectId(after, name) != Hoxa::eOk) return RTERROR;
  bool passed = fromStart;
  // passed turns true at the entity equal to after, and the next round returns. With handles 20,
  // 22 and 25, the name of 20 gives 22 and the name of 25 gives RTERROR. An erased entity is not
  // in the list, so its name gives RTERROR too.
  for (HxDbObjectId id : entities) {
    if (passed) return nameOf(id, result);
    passed = id == after;
  }
  return RTERROR;
}

}  // extern "C"
