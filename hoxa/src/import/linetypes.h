#pragma once
// The file's linetypes: the LTYPE table into the drawing's linetype table,
// and the names entities and layers give into records.
#include <string>
#include <vector>

#include "hoxa/host/dxf_import.h"
#include "import/import_context.h"

namespace hoxa::import {

// Each linetype of the table as a record with its dash elements; shapes and
// texts embedded in a pattern are not kept (their places stay gaps).
void importLinetypes(const std::vector<hoxa::dxf::Linetype>& linetypes, HxDbDatabase& database,
                     ImportContext& context);

// The record of that name (any case); null for an empty name and for names
// the drawing does not define (counted: they draw by layer).
HxDbObjectId linetypeNamed(ImportContext& context, const std::string& name);

}  // namespace hoxa::import
