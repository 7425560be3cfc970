#pragma once
// The sub-entity list of polylines and meshes.
#include <vector>

#include "hoxa/db_database.h"
#include "hoxa/db_polylines.h"

struct HxDbSubEntityOwner::List {
  std::vector<HxDbObjectId> ids;
  // Appended while the owner was outside a database; they enter it with the
  // owner. Owned here until then.
  std::vector<HxDbEntity*> pending;
  HxDbObjectId sequenceEnd;

  ~List() {
    for (HxDbEntity* entity : pending) delete entity;
  }
};

namespace hoxa::entities {

// forEachSubEntity with a lambda.
template <typename Visit>
bool visitSubEntities(const HxDbSubEntityOwner& owner, Visit visit) {
  return owner.forEachSubEntity(
      [](const HxDbEntity& subEntity, void* data) { return (*static_cast<Visit*>(data))(subEntity); }, &visit);
}

}  // namespace hoxa::entities
