#include <string>

#include "dxf/dxf_fields.h"
#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"
#include "dxf/dxf_table_entries.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
bool kept(std::string_view table) {
  return table == "LAYER" || table == "STYLE" || table == "LTYPE" || table == "VPORT" ||
         table == "VIEW" || table == "BLOCK_RECORD";
}

// Standard tables whose records the model has no use for; passed over quietly.
bool knownButUnused(std::string_view table) {
  return table == "APPID" || table == "DIMSTYLE" || table == "UCS";
}

void readEntry(const Record& record, std::string_view table, Tables& tables) {
  if (table == "LAYER") {
    tables.layers.push_back(readLayerEntry(record));
  } else if (table == "STYLE") {
    tables.textStyles.push_back(readTextStyleEntry(record));
  } else if (table == "LTYPE") {
    tables.linetypes.push_back(readLinetypeEntry(record));
  } else if (table == "VPORT") {
    tables.viewports.push_back(readViewportEntry(record));
  } else if (table == "VIEW") {
    tables.views.push_back(readViewEntry(record));
  } else if (table == "BLOCK_RECORD") {
    tables.blockRecords.push_back(readBlockRecordEntry(record));
  }
}
}  // namespace

void readTablesSection(SectionContext& context) {
  SectionCursor cursor(context.records, context.diagnostics, "TABLES");
  std::string table;
  while (const Record* record = cursor.next()) {
    if (equalsNoCase(record->type, "TABLE")) {
      const Group* name = record->find(2);
      table = name ? upperCase(trimBlanks(name->value)) : std::string();
      if (table.empty()) {
        context.diagnostics.warn(record->line, "TABLE without a name skipped");
      } else if (!kept(table) && !knownButUnused(table)) {
        context.diagnostics.warn(record->line, "unknown table " + table + " skipped");
      }
    } else if (equalsNoCase(record->type, "ENDTAB")) {
      table.clear();
    } else if (table.empty()) {
      context.diagnostics.warn(record->line, std::string(record->type) + " outside a TABLE skipped");
    } else if (equalsNoCase(record->type, table)) {
      try {
        readEntry(*record, table, context.drawing.tables);
      } catch (const SkipRecord& reason) {
        context.diagnostics.warn(reason.line, reason.message + "; " + table + " entry skipped");
      }
    } else {
      context.diagnostics.warn(record->line, std::string(record->type) + " in the " + table +
                                                 " table skipped");
    }
    context.records.consume();
  }
}

}  // namespace hoxa::dxf
