#pragma once
// Copying the model space of one database into another as a block.
#include <string>
#include <vector>

#include "hoxa/db_object_id.h"

class HxDbDatabase;

namespace hoxa::files {

// Defines block blockName in target from source's model space (base point:
// source's INSBASE). Layers, text styles and named blocks that target has
// are used as they are; the others, and anonymous blocks under new names,
// are copied with the entities they own.
bool defineBlockFromDatabase(HxDbDatabase& source, HxDbDatabase& target, const std::string& blockName,
                             HxDbObjectId* blockId, std::vector<std::string>& warnings, std::string* error);

}  // namespace hoxa::files
