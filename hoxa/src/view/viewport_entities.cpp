/*
 * Moves the paper-space layout between the view state and viewport entities in the drawing.
 * Loading walks paper space and sorts the entities by number: 1 fills the paper view, 2 and up
 * become floating viewports. Storing goes through the entity id kept in each Viewport: a usable id
 * means the entity is rewritten, otherwise one is made and its id remembered for the next store.
 * Frozen layer names travel as extended data on the entity.
 */
#include "view/viewport_entities.h"

#include <cstring>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_viewport.h"
#include "hoxa/memory.h"
#include "view/space_entities.h"

namespace hoxa::view {

namespace {

// Copies just these five values; other parts of the view, such as perspective, keep what they had.
void readView(const HxDbViewport& entity, Viewport& viewport) {
  viewport.view.centre = entity.viewCenter();
  viewport.view.height = entity.viewHeight();
  viewport.view.direction = entity.viewDirection();
  viewport.view.target = entity.viewTarget();
  viewport.view.twist = entity.twistAngle();
}

// The names are copied into strings before the chain is released, so the result does not depend on
// it.
std::vector<std::string> frozenNames(const HxDbViewport& entity) {
  std::vector<std::string> names;
  resbuf* chain = entity.xData(HXDB_VIEWPORT_APPLICATION);
  for (const resbuf* r = chain; r != nullptr; r = r->next) {
    if (r->type == 1003 && r->value.text != nullptr) names.emplace_back(r->value.text);
  }
  hds_relrb(chain);
  return names;
}

// The record holds its own copy of the text, and the caller releases it with hds_relrb. Null means
// an allocation failed and nothing is left to release.
resbuf* textRecord(int type, const char* text) {
  resbuf* record = hds_newrb(type);
  if (record == nullptr) return nullptr;
  record->value.text = hoxa__strdup(text);
  if (record->value.text == nullptr) {
    hds_relrb(record);
    return nullptr;
  }
  return record;
}

// Builds the application name followed by one 1003 record for each layer. An empty list still
// writes the name alone, which replaces an earlier list. If memory runs out the partial chain is
// released and the entity is not touched.
void writeFrozen(HxDbViewport& entity, const std::vector<std::string>& names) {
  resbuf* head = textRecord(1001, HXDB_VIEWPORT_APPLICATION);
  if (head == nullptr) return;
  resbuf* tail = head;
  for (const std::string& name : names) {
    resbuf* record = textRecord(1003, name.c_str());
    if (record == nullptr) {
      hds_relrb(head);
      return;
    }
    tail->next = record;
    tail = record;
  }
  entity.setXData(head);
  hds_relrb(head);
}

void writeEntity(HxDbViewport& entity, const Viewport& viewport, bool paper) {
  double lower[2];
  double upper[2];
  if (paper) {
    // The paper's extent follows from its view and the window size, so it is computed here, not
    // read from the stored corners.
    const HxViewportInfo info = describe(viewport, HxViewportKind::kPaper);
    for (int i = 0; i < 2; ++i) {
      lower[i] = info.lower[i];
      upper[i] = info.upper[i];
    }
  } else {
    for (int i = 0; i < 2; ++i) {
      lower[i] = viewport.lower[i];
      upper[i] = viewport.upper[i];
    }
  }
  entity.setNumber(static_cast<int16_t>(viewport.number));
  // Corners (2, 1) and (6, 4) become centre (4, 2.5), width 4 and height 3; loadLayout turns them
  // back.
  entity.setCenterPoint(HxGePoint3d((lower[0] + upper[0]) / 2.0, (lower[1] + upper[1]) / 2.0, 0.0));
  entity.setWidth(upper[0] - lower[0]);
  entity.setHeight(upper[1] - lower[1]);
  entity.setViewCenter(viewport.view.centre);
  entity.setViewHeight(viewport.view.height);
  entity.setViewDirection(viewport.view.direction);
  entity.setViewTarget(viewport.view.target);
  entity.setTwistAngle(viewport.view.twist);
  if (!paper) writeFrozen(entity, viewport.frozenLayers);
}

// On false the caller still owns the entity and has to delete it.
bool appendToPaperSpace(HxDbDatabase* database, HxDbViewport* entity, HxDbObjectId& id) {
  HxDbBlockTableRecord* space = nullptr;
  if (hxdbOpenObject(space, database->paperSpaceId(), HxDb::kForWrite) != Hoxa::eOk || space == nullptr) return false;
  const bool appended = space->appendHxDbEntity(id, entity) == Hoxa::eOk;
  space->close();
  return appended;
}

}  // namespace

// Needs state.database set, and appends to floating without clearing it, so a second load into the
// same state would double the viewports.
void loadLayout(DrawingViews& state) {
  forEachEntity(state.database, true, [&state](HxDbEntity& entity) {
    const HxDbViewport* found = HxDbViewport::cast(&entity);
    if (found == nullptr) return true;
    if (found->number() == kPaperViewportNumber) {
      readView(*found, state.layout.paper);
      state.layout.paper.entityId = found->objectId();
      return true;
    }
    Viewport viewport;
    viewport.number = found->number();
    if (viewport.number < 2) return true;
    const HxGePoint3d centre = found->centerPoint();
    viewport.lower[0] = centre.x - found->width() / 2.0;
    viewport.lower[1] = centre.y - found->height() / 2.0;
    viewport.upper[0] = centre.x + found->width() / 2.0;
    viewport.upper[1] = centre.y + found->height() / 2.0;
    readView(*found, viewport);
    viewport.frozenLayers = frozenNames(*found);
    viewport.entityId = found->objectId();
    state.layout.floating.push_back(viewport);
    return true;
  });
}

void storeViewport(Viewport& viewport, bool paper) {
  HxDbDatabase* database = views().database;
  // Writing is skipped unless the views belong to the drawing that is current now.
  if (database == nullptr || database != hxdbCurDwg()) return;
  HxDbViewport* entity = nullptr;
  // An id that is null or no longer opens leads on to making a new entity.
  if (!viewport.entityId.isNull() && hxdbOpenObject(entity, viewport.entityId, HxDb::kForWrite) == Hoxa::eOk &&
      entity != nullptr) {
    writeEntity(*entity, viewport, paper);
    entity->close();
    return;
  }
  entity = new HxDbViewport();
  writeEntity(*entity, viewport, paper);
  HxDbObjectId id;
  if (!appendToPaperSpace(database, entity, id)) {
    delete entity;
    return;
  }
  // Frozen layers go in once the entity is in the drawing.
  if (!paper) writeFrozen(*entity, viewport.frozenLayers);
  // Once appended, the entity belongs to the drawing: it is closed here, not deleted.
  entity->close();
  viewport.entityId = id;
}

void storeLayout(DrawingViews& state) {
  storeViewport(state.layout.paper, true);
  for (Viewport& viewport : state.layout.floating) storeViewport(viewport, false);
}

}  // namespace hoxa::view
