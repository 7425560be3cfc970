#include "zentrix/model/block_displays.h"

#include <cmath>
#include <memory>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_block_reference.h"
#include "hoxa/db_attributes.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dimension.h"
#include "zentrix/geom/vector_angles.h"
#include "zentrix/host/open_object.h"
#include "zentrix/model/display_scene.h"
#include "zentrix/model/list_recording.h"
#include "zentrix/tess/gl_emit.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/frame_batch.h"

namespace zentrix {
namespace {

// Definitions being built or drawn, innermost last. Nesting deeper than the
// host draws is left out here too; a cycle ends where it meets itself.
std::vector<HxDbObjectId>& enteredBlocks() {
  static std::vector<HxDbObjectId> blocks;
  return blocks;
}

bool mayEnter(HxDbObjectId blockId) {
  const std::vector<HxDbObjectId>& entered = enteredBlocks();
  if (entered.size() >= static_cast<std::size_t>(HxDbBlockReference::kMaxNesting)) return false;
  for (const HxDbObjectId& id : entered) {
    if (id == blockId) return false;
  }
  return true;
}

// Entities drawn for the outermost reference being drawn: past the host's
// budget the rest is left out, as the host leaves it out of its picture, so
// that a few blocks standing for millions of entities cannot stall a frame.
int64_t& drawnForReference() {
  static int64_t drawn = 0;
  return drawn;
}

// Inside a definition, built or drawn, vertices are block coordinates: the
// scene's display origin is left out of them, as every reference's placement
// already leaves it out.
class EnteredBlock {
 public:
  explicit EnteredBlock(HxDbObjectId blockId) : blockCoordinates_(HxGePoint3d(0.0, 0.0, 0.0)) {
    enteredBlocks().push_back(blockId);
  }
  ~EnteredBlock() { enteredBlocks().pop_back(); }
  EnteredBlock(const EnteredBlock&) = delete;
  EnteredBlock& operator=(const EnteredBlock&) = delete;

 private:
  EmitOffsetScope blockCoordinates_;
};

// A placement as the lists being drawn need it: its translation less the
// emit offset, in double (the scene's display origin at the top, nothing
// inside a definition).
std::array<double, 16> relativeToEmitOffset(std::array<double, 16> placement) {
  const HxGePoint3d& offset = emitOffset();
  placement[12] -= offset.x;
  placement[13] -= offset.y;
  placement[14] -= offset.z;
  return placement;
}

HxGePoint3d basePointOf(HxDbObjectId blockId) {
  HxDbObject* object = nullptr;
  if (hxdbOpenHxDbObject(object, blockId, HxDb::kForRead) != Hoxa::eOk) return {0, 0, 0};
  HxGePoint3d base(0, 0, 0);
  if (const HxDbBlockTableRecord* record = HxDbBlockTableRecord::cast(object)) base = record->origin();
  object->close();
  return base;
}

void detachChildren(DisplayEntityList& list) {
  list.forEach([](DisplayEntity& child) {
    if (!child.detachFromHost()) hds_printf("\nERROR REACTOR NOT REMOVED");
  });
  list.clear();
}

}  // namespace

std::array<double, 16> blockPlacement(const HxGeMatrix3d& m, const HxGePoint3d& b) {
  std::array<double, 16> gl{};
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) gl[column * 4 + row] = m.m[row][column];
  }
  for (int row = 0; row < 3; ++row) {
    gl[12 + row] = m.m[row][3] - (m.m[row][0] * b.x + m.m[row][1] * b.y + m.m[row][2] * b.z);
  }
  return gl;
}

std::array<double, 16> dimensionRotation(const HxGeVector3d& normal) {
  HxGeVector3d n = normal;
  const double length = n.length();
  if (length > 0.0) n = n / length;
  const HxGeVector3d x = arbitraryAxis(n);
  HxGeVector3d y = n.crossProduct(x);
  const double yLength = y.length();
  if (yLength > 0.0) y = y / yLength;
  return {x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, n.x, n.y, n.z, 0, 0, 0, 0, 1};
}

// Definitions.

BlockDefinitionDisplay::BlockDefinitionDisplay(HxDbObjectId blockId) { setObjectId(blockId); }

BlockDefinitionDisplay::~BlockDefinitionDisplay() {
  children_.clear();
  nestedReferences_.clear();
}

void BlockDefinitionDisplay::build(HxDbEntity*) {
  detachChildren(children_);
  detachChildren(nestedReferences_);
  HxDbObject* object = nullptr;
  const Hoxa::ErrorStatus status = hxdbOpenHxDbObject(object, objectId(), HxDb::kForRead);
  if (status == Hoxa::eWasErased) setGone(true);
  if (status != Hoxa::eOk) return;
  const ClosedOnExit closeRecord(object);
  const HxDbBlockTableRecord* record = HxDbBlockTableRecord::cast(object);
  if (record == nullptr) return;
  {
    const EnteredBlock entered(objectId());
    // Left however the walk ends, storage refused part way included.
    struct Entered {
      bool& flag;
      explicit Entered(bool& f) : flag(f) { flag = true; }
      ~Entered() { flag = false; }
    } inside(entered_);
    HxDbBlockTableRecordIterator* opened = nullptr;
    if (record->newIterator(opened, true, true) == Hoxa::eOk && opened != nullptr) {
      const std::unique_ptr<HxDbBlockTableRecordIterator> iterator(opened);
      for (; !iterator->done(); iterator->step(true, true)) {
        HxDbEntity* entity = nullptr;
        if (iterator->getEntity(entity, HxDb::kForRead) != Hoxa::eOk) continue;
        const ClosedOnExit closeEntity(entity);
        displayScene().addBlockChild(*this, entity);
      }
    }
  }
  markClean(viewState().mode);
}

bool BlockDefinitionDisplay::detachFromHost() {
  const auto detachChild = [](DisplayEntity& child) { child.detachFromHost(); };
  children_.forEach(detachChild);
  nestedReferences_.forEach(detachChild);
  return detachReactor();
}

void BlockDefinitionDisplay::deleteLists() {
  children_.deleteListsOfAll();
  nestedReferences_.deleteListsOfAll();
}

void BlockDefinitionDisplay::draw() {
  ViewState& state = viewState();
  if (state.suspended() || entered_ || !mayEnter(objectId())) return;
  const RenderMode mode = state.mode;
  if (isDirty(mode) && rebuildAllowed()) {
    state.suspend();
    setRebuildAllowed(false);
    build(nullptr);
    setRebuildAllowed(true);
    state.resume();
  }
  if (enteredBlocks().empty()) drawnForReference() = 0;
  const EnteredBlock entered(objectId());
  entered_ = true;
  const auto drawChild = [](DisplayEntity& child) {
    if (child.isGone() || drawnForReference() >= HxDbBlockReference::kMaxExpansion) return;
    ++drawnForReference();
    child.draw();
  };
  children_.forEach(drawChild);
  nestedReferences_.forEach(drawChild);
  entered_ = false;
}

void ensureBlockDefinition(HxDbObjectId blockId) {
  if (!mayEnter(blockId)) return;
  DisplayEntityList& cache = displayScene().blockDefinitions();
  if (DisplayEntity* found = cache.find(blockId)) {
    if (found->isDirty(viewState().mode)) found->build(nullptr);
    return;
  }
  auto* definition = new BlockDefinitionDisplay(blockId);
  if (definition == nullptr) return;
  // The cache owns it before it is built: a build refused storage leaves a
  // dirty definition, built again when next asked for. A reactor the record
  // could not take leaves nothing attached.
  try {
    definition->attachToBlockRecord(blockId);
  } catch (...) {
    delete definition;
    throw;
  }
  cache.append(definition);
  definition->build(nullptr);
}

void drawBlockDefinition(HxDbObjectId blockId) {
  DisplayEntity* found = displayScene().blockDefinitions().find(blockId);
  if (found != nullptr && !found->isGone()) found->draw();
}

// References.

BlockReferenceDisplay::~BlockReferenceDisplay() { attributes_.clear(); }

void BlockReferenceDisplay::deleteLists() {
  attributes_.deleteListsOfAll();
  DisplayEntity::deleteLists();
}

bool BlockReferenceDisplay::detachFromHost() {
  attributes_.forEach([](DisplayEntity& attribute) { attribute.detachFromHost(); });
  return detachReactor();
}

namespace {

// The visible attributes of the reference, each a display entity of its own.
void collectAttributes(const HxDbBlockReference& reference, DisplayEntityList& into) {
  detachChildren(into);
  const std::unique_ptr<HxDbObjectIterator> iterator(reference.attributeIterator());
  if (iterator == nullptr) return;
  for (; !iterator->done(); iterator->step()) {
    HxDbEntity* entity = nullptr;
    if (hxdbOpenHxDbEntity(entity, iterator->objectId(), HxDb::kForRead) != Hoxa::eOk) continue;
    const ClosedOnExit closeEntity(entity);
    const HxDbAttribute* attribute = HxDbAttribute::cast(entity);
    if (attribute != nullptr && !attribute->isInvisible()) {
      if (DisplayEntity* shown = displayScene().makeAttached(entity)) into.append(shown);
    }
  }
}

}  // namespace

void BlockReferenceDisplay::build(HxDbEntity* given) {
  bool opened = false;
  HxDbEntity* entity = openForBuild(given, opened);
  if (entity == nullptr) return;
  if (HxDbBlockReference::cast(entity) == nullptr) {
    redispatch(*this, entity);
    if (opened) entity->close();
    return;
  }
  const HxDbBlockReference& reference = *HxDbBlockReference::cast(entity);
  // Its own list stays empty; it only has to exist for the mode.
  { const ListRecording empty(*this, viewState().mode); }
  blockId_ = reference.blockTableRecord();
  placement_ = blockPlacement(reference.blockTransform(), basePointOf(blockId_));
  columns_ = rows_ = 1;
  columnStep_ = rowStep_ = HxGeVector3d(0, 0, 0);
  if (const HxDbMInsertBlock* array = HxDbMInsertBlock::cast(entity)) {
    columns_ = array->columns();
    rows_ = array->rows();
    // Offsets grow linearly with the row and the column.
    columnStep_ = array->copyOffset(0, 1);
    rowStep_ = array->copyOffset(1, 0);
  }
  const bool visible = !entity->isErased() && entity->visibility() != HxDb::kInvisible;
  setVisible(visible);
  if (visible) {
    HxDbExtents bounds;
    if (entity->getGeomExtents(bounds) == Hoxa::eOk) setExtents(bounds);
    collectAttributes(reference, attributes_);
  } else {
    detachChildren(attributes_);
  }
  if (opened) entity->close();
  if (visible) ensureBlockDefinition(blockId_);
}

void BlockReferenceDisplay::drawCopy(const HxGeVector3d& offset) const {
  std::array<double, 16> copy = relativeToEmitOffset(placement_);
  copy[12] += offset.x;
  copy[13] += offset.y;
  copy[14] += offset.z;
  pushFrameTransform();
  multiplyFrameTransform(copy.data());
  drawBlockDefinition(blockId_);
  popFrameTransform();
}

void BlockReferenceDisplay::draw() {
  if (!prepareDraw()) return;
  ColorStack& colors = displayScene().colorStack();
  colors.push();
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) drawCopy(columnStep_ * column + rowStep_ * row);
  }
  // Every copy of an array shows the attributes too, as the host draws them.
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) drawAttributesOfCopy(columnStep_ * column + rowStep_ * row);
  }
  colors.pop();
}

// The attributes lie in world coordinates, where the first copy has them;
// by-block ones take the reference's colour like the block's own entities.
void BlockReferenceDisplay::drawAttributesOfCopy(const HxGeVector3d& offset) {
  const bool moved = offset.x != 0.0 || offset.y != 0.0 || offset.z != 0.0;
  if (moved) {
    std::array<double, 16> shift{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset.x, offset.y, offset.z, 1};
    pushFrameTransform();
    multiplyFrameTransform(shift.data());
  }
  attributes_.forEach([](DisplayEntity& attribute) {
    if (!attribute.isGone()) attribute.draw();
  });
  if (moved) popFrameTransform();
}

// Dimensions.

void DimensionDisplay::build(HxDbEntity* given) {
  bool opened = false;
  HxDbEntity* entity = openForBuild(given, opened);
  if (entity == nullptr) return;
  if (HxDbDimension::cast(entity) == nullptr) {
    redispatch(*this, entity);
    if (opened) entity->close();
    return;
  }
  const HxDbDimension& dimension = *HxDbDimension::cast(entity);
  // Its own list stays empty; it only has to exist for the mode.
  { const ListRecording empty(*this, viewState().mode); }
  blockId_ = dimension.dimBlockId();
  normal_ = dimension.normal();
  blockPosition_ = dimension.dimBlockPosition();
  const bool visible = !entity->isErased() && entity->visibility() != HxDb::kInvisible;
  setVisible(visible);
  if (visible) {
    HxDbExtents bounds;
    if (entity->getGeomExtents(bounds) == Hoxa::eOk) setExtents(bounds);
  }
  if (opened) entity->close();
  if (visible && !blockId_.isNull()) ensureBlockDefinition(blockId_);
}

void DimensionDisplay::draw() {
  if (!prepareDraw()) return;
  ColorStack& colors = displayScene().colorStack();
  const std::array<double, 16> rotation = dimensionRotation(normal_);
  const HxGePoint3d& offset = emitOffset();
  pushFrameTransform();
  translateFrameTransform(blockPosition_.x - offset.x, blockPosition_.y - offset.y, blockPosition_.z - offset.z);
  multiplyFrameTransform(rotation.data());
  colors.push();
  drawBlockDefinition(blockId_);
  colors.pop();
  popFrameTransform();
}

}  // namespace zentrix
