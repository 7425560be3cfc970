#pragma once
// Walking the entities of model space or paper space of a drawing.
#include <functional>

#include "hoxa/db_extents.h"

class HxDbDatabase;
class HxDbEntity;

namespace hoxa::view {

// Calls visit with each entity that is not erased, open for read; false when
// the space cannot be opened. visit returns false to stop.
bool forEachEntity(HxDbDatabase* database, bool paperSpace, const std::function<bool(HxDbEntity&)>& visit);
// The union of the extents of the space's entities (empty when none has any).
HxDbExtents spaceExtents(HxDbDatabase* database, bool paperSpace);

}  // namespace hoxa::view
