#pragma once
// Copying an object's fields from one database into another: every item of
// a memory filer is written again to another filer, with each object
// identifier passed through a mapping.
#include <functional>

#include "hoxa/db_filer.h"

namespace hoxa::files {

using IdMapping = std::function<HxDbObjectId(HxDbObjectId)>;

// from is read from its first items on; its read position is left at the end.
void copyFilerItems(HxDbMemoryFiler& from, HxDbDwgFiler& to, const IdMapping& mapId);

}  // namespace hoxa::files
