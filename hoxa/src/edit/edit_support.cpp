/*
 * Copies entities, adds new ones to the current space and collects the user's selection for the
 * editing commands. The two functions that write to the database share one ownership rule: until
 * appendHxDbEntity succeeds the entity belongs to them, and every failure deletes it; after that
 * the database owns it and they only close it. The block record is opened for writing just before
 * the append and closed before its status is tested.
 */
#include "edit/edit_support.h"

#include "hoxa/db_block_table.h"
#include "hoxa/db_meshes.h"
#include "hoxa/db_polylines.h"
#include "hoxa/hds.h"
#include "hoxa/selection_set.h"
#include "hoxa/view.h"
#include "entities/sub_entities.h"

namespace hoxa::edit {

namespace {

// The viewport number of paper space itself in a layout.
constexpr int kPaperSpaceViewport = 1;

// The caller owns the result. A clone of another type than Entity is deleted here, and null is
// returned for it as for a clone that was not made.
template <typename Entity>
Entity* cloneOf(const HxDbEntity& original) {
  HxRxObject* made = original.clone();
  Entity* copy = Entity::cast(made);
  if (copy == nullptr) delete made;
  return copy;
}

// A clone starts without sub-entities; each is cloned in turn and handed to
// the copy, which takes them into the database with itself.
template <typename Owner, typename Append>
bool copySubEntities(const HxDbEntity& original, HxDbEntity& copy, Append append) {
  const auto* from = Owner::cast(&original);
  auto* to = Owner::cast(&copy);
  // An entity of another kind has nothing to copy and counts as success. This lets
  // copyAllSubEntities join the four kinds with && and go on until one fails.
  if (from == nullptr || to == nullptr) return true;
  bool complete = true;
  hoxa::entities::visitSubEntities(*from, [&](const HxDbEntity& subEntity) {
    if (!append(*to, subEntity)) complete = false;
    return complete;
  });
  return complete;
}

template <typename Vertex, typename Owner>
bool appendVertexCopy(Owner& owner, const HxDbEntity& subEntity) {
  Vertex* vertex = cloneOf<Vertex>(subEntity);
  if (vertex == nullptr) return false;
  if (owner.appendVertex(vertex) == Hoxa::eOk) return true;
  // A vertex the owner did not take still belongs to this function.
  delete vertex;
  return false;
}

bool copyAllSubEntities(const HxDbEntity& original, HxDbEntity& copy) {
  return copySubEntities<HxDb2dPolyline>(original, copy, appendVertexCopy<HxDb2dVertex, HxDb2dPolyline>) &&
         copySubEntities<HxDb3dPolyline>(original, copy, appendVertexCopy<HxDb3dPolylineVertex, HxDb3dPolyline>) &&
         copySubEntities<HxDbPolygonMesh>(original, copy,
                                          appendVertexCopy<HxDbPolygonMeshVertex, HxDbPolygonMesh>) &&
         copySubEntities<HxDbPolyFaceMesh>(original, copy, [](HxDbPolyFaceMesh& mesh, const HxDbEntity& subEntity) {
           // A poly-face mesh mixes vertices with face records, and each kind has its own append
           // method, so the type is tested for every sub-entity.
           if (HxDbFaceRecord::cast(&subEntity) != nullptr) {
             HxDbFaceRecord* face = cloneOf<HxDbFaceRecord>(subEntity);
             if (face != nullptr && mesh.appendFaceRecord(face) == Hoxa::eOk) return true;
             delete face;
             return false;
           }
           return appendVertexCopy<HxDbPolyFaceMeshVertex>(mesh, subEntity);
         });
}

}  // namespace

// The copy joins the block that holds the original, which need not be the current space. id may be
// null and is written only on success.
Hoxa::ErrorStatus copyEntity(const HxDbEntity& original, const HxGeMatrix3d& transform, HxDbObjectId* id) {
  HxDbEntity* copy = cloneOf<HxDbEntity>(original);
  if (copy == nullptr) return Hoxa::eNotImplemented;
  if (!copyAllSubEntities(original, *copy)) {
    delete copy;
    return Hoxa::eOutOfMemory;
  }
  // Transformed after its sub-entities are attached and before it enters the database, so a failed
  // transform needs only the delete below.
  Hoxa::ErrorStatus status = copy->transformBy(transform);
  HxDbBlockTableRecord* owner = nullptr;
  if (status == Hoxa::eOk) status = hxdbOpenObject(owner, original.ownerId(), HxDb::kForWrite);
  if (status != Hoxa::eOk) {
    delete copy;
    return status;
  }
  HxDbObjectId added;
  status = owner->appendHxDbEntity(added, copy);
  owner->close();
  if (status != Hoxa::eOk) {
    delete copy;
    return status;
  }
  copy->close();
  if (id != nullptr) *id = added;
  return Hoxa::eOk;
}

// Takes over the entity in every case: it ends up closed in the database or deleted. Callers pass
// a new object, set its properties beforehand and learn of a failure only from the status.
Hoxa::ErrorStatus appendToCurrentSpace(HxDbEntity* entity, HxDbObjectId* id) {
  HxDbDatabase* db = hxdbCurDwg();
  if (db == nullptr) {
    delete entity;
    return Hoxa::eNoDatabase;
  }
  // In a layout the floating viewports show model space; only paper space
  // itself draws on the paper.
  const bool paper = !hxviewTileMode() && hxviewCurrentViewport() == kPaperSpaceViewport;
  HxDbBlockTableRecord* space = nullptr;
  Hoxa::ErrorStatus status =
      hxdbOpenObject(space, paper ? db->paperSpaceId() : db->modelSpaceId(), HxDb::kForWrite);
  if (status != Hoxa::eOk) {
    delete entity;
    return status;
  }
  // New entities take the drawing's current linetype scale.
  resbuf scale{};
  // Set before the append, while the entity is still held here. If the variable cannot be read as
  // a real, the entity keeps the scale it has.
  if (db->getHeaderVar("CELTSCALE", &scale) == RTNORM && scale.type == RTREAL) entity->setLinetypeScale(scale.value.real);
  HxDbObjectId added;
  status = space->appendHxDbEntity(added, entity);
  space->close();
  if (status != Hoxa::eOk) {
    delete entity;
    return status;
  }
  entity->close();
  if (id != nullptr) *id = added;
  return Hoxa::eOk;
}

int selectEntities(std::vector<HxDbObjectId>& ids) {
  ids.clear();
  hds_name set;
  const int status = hds_ssget(nullptr, nullptr, nullptr, nullptr, set);
  // No selection set was obtained, so there is none to free, and ids stays empty.
  if (status != RTNORM) return status;
  long length = 0;
  hds_sslength(set, &length);
  for (long i = 0; i < length; ++i) {
    hds_name entity;
    HxDbObjectId id;
    // Members that cannot be turned into an id are left out, so ids may be shorter than the set,
    // or even empty with RTNORM.
    if (hds_ssname(set, i, entity) == RTNORM && hxdbGetObjectId(id, entity) == Hoxa::eOk) ids.push_back(id);
  }
  hds_ssfree(set);
  return RTNORM;
}

}  // namespace hoxa::edit
