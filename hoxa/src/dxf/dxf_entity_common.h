#pragma once
// The fields all entities share, split from the kind-specific groups.
#include <vector>

#include "dxf/dxf_record_reader.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

// Fills common from the record and leaves in body the groups that only the
// entity's kind can interpret. Reactor and dictionary groups (102 "{...}"),
// subclass markers and extended data never reach body; nor does anything
// after an embedded object (101), whose groups would repeat the entity's codes.
// Throws SkipRecord for an unusable common value.
void readEntityCommon(const Record& record, EntityCommon& common, std::vector<Group>& body);

// Thickness (39) and extrusion (210/220/230), for the kinds that have them.
bool readThickness(const Group& group, EntityCommon& common);
bool readExtrusion(const Group& group, EntityCommon& common);

}  // namespace hoxa::dxf
