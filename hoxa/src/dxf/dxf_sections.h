#pragma once
// Readers of the sections of a drawing. Each starts after the SECTION record
// (the header's variables are groups of that record) and returns after the
// section's end.
#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_entity_reader.h"
#include "dxf/dxf_record_reader.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

struct SectionContext {
  RecordReader& records;
  Diagnostics& diagnostics;
  EntityReader& entities;
  Drawing& drawing;
};

void readHeaderSection(const Record& section, HeaderVariables& header, Diagnostics& diagnostics);
void readClassesSection(SectionContext& context);
void readTablesSection(SectionContext& context);
void readBlocksSection(SectionContext& context);
// Entities go to entities in file order; spaces are sorted out once the whole file is read.
void readEntitiesSection(SectionContext& context, std::vector<Entity>& entities);
void readObjectsSection(SectionContext& context);

}  // namespace hoxa::dxf
