#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"

namespace hoxa::dxf {

void readEntitiesSection(SectionContext& context, std::vector<Entity>& entities) {
  SectionCursor cursor(context.records, context.diagnostics, "ENTITIES");
  while (cursor.next()) {
    if (std::optional<Entity> entity = context.entities.read()) entities.push_back(std::move(*entity));
  }
}

}  // namespace hoxa::dxf
