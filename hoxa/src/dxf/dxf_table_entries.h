#pragma once
// Interpreters of the table records the drawing model keeps. Each throws
// SkipRecord for an unusable value.
#include "dxf/dxf_record_reader.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {

Layer readLayerEntry(const Record& record);
TextStyle readTextStyleEntry(const Record& record);
Linetype readLinetypeEntry(const Record& record);
ViewportRecord readViewportEntry(const Record& record);
View readViewEntry(const Record& record);
BlockRecord readBlockRecordEntry(const Record& record);

}  // namespace hoxa::dxf
