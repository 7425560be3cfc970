/*
 * Fills the drawing's tables from the TABLES section. The loop is a small state machine whose
 * state is the upper-case name of the open table, empty between tables. A record whose type equals
 * that name goes to readEntry, which has it interpreted and then appended, in most cases through
 * keepNamed. An unusable entry costs only itself, because SkipRecord is caught for each record and
 * the loop goes on.
 */
#include <string>

#include "dxf/dxf_fields.h"
#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"
#include "dxf/dxf_table_entries.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
// Expects an upper-case name. The list must agree with the branches of readEntry: a table named
// here without a branch there would lose its entries without a warning.
bool kept(std::string_view table) {
  return table == "LAYER" || table == "STYLE" || table == "LTYPE" || table == "VPORT" ||
         table == "VIEW" || table == "BLOCK_RECORD";
}

// Standard tables whose records the model has no use for; passed over quietly.
bool knownButUnused(std::string_view table) {
  return table == "APPID" || table == "DIMSTYLE" || table == "UCS";
}

// Appends the entry unless it has no name or repeats one (names compare without case).
template <class Entry>
void keepNamed(Entry entry, std::vector<Entry>& entries, const Record& record, std::string_view table,
               bool unique, Diagnostics& diagnostics) {
  if (entry.name.empty()) {
    diagnostics.warn(record.line, std::string(table) + " entry without a name skipped");
    return;
  }
  if (unique) {
    // The first entry wins: after "Walls", an entry "WALLS" is reported and dropped. The scan is
    // linear, so the cost of a table grows with the square of its size.
    for (const Entry& known : entries) {
      if (equalsNoCase(known.name, entry.name)) {
        diagnostics.warn(record.line, "second " + std::string(table) + " entry " + entry.name + " skipped");
        return;
      }
    }
  }
  entries.push_back(std::move(entry));
}

void readEntry(const Record& record, std::string_view table, Tables& tables, Diagnostics& diagnostics) {
  if (table == "LAYER") {
    keepNamed(readLayerEntry(record), tables.layers, record, table, true, diagnostics);
  } else if (table == "STYLE") {
    // Shape files appear as styles without a name; they are kept.
    TextStyle style = readTextStyleEntry(record);
    // keepNamed would reject the empty name, so these go straight in and are not checked for
    // duplicates. A shape file that does have a name takes the normal way.
    if (style.shapeFile() && style.name.empty()) {
      tables.textStyles.push_back(std::move(style));
    } else {
      keepNamed(std::move(style), tables.textStyles, record, table, true, diagnostics);
    }
  } else if (table == "LTYPE") {
    keepNamed(readLinetypeEntry(record), tables.linetypes, record, table, true, diagnostics);
  } else if (table == "VPORT") {
    // Tiled configurations repeat a name once per viewport.
    keepNamed(readViewportEntry(record), tables.viewports, record, table, false, diagnostics);
  } else if (table == "VIEW") {
    keepNamed(readViewEntry(record), tables.views, record, table, true, diagnostics);
  } else if (table == "BLOCK_RECORD") {
    keepNamed(readBlockRecordEntry(record), tables.blockRecords, record, table, true, diagnostics);
  }
}
}  // namespace

void readTablesSection(SectionContext& context) {
  SectionCursor cursor(context.records, context.diagnostics, "TABLES");
  std::string table;
  while (const Record* record = cursor.next()) {
    if (equalsNoCase(record->type, "TABLE")) {
      const Group* name = record->find(2);
      // A TABLE that follows without an ENDTAB simply replaces the open table.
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
      // Entries of unused and unknown tables get here too, but readEntry has no branch for them
      // and does nothing, so the warning at their TABLE record is not repeated for each entry.
      try {
        readEntry(*record, table, context.drawing.tables, context.diagnostics);
      } catch (const SkipRecord& reason) {
        context.diagnostics.warn(reason.line, reason.message + "; " + table + " entry skipped");
      }
    } else {
      context.diagnostics.warn(record->line, std::string(record->type) + " in the " + table +
                                                 " table skipped");
    }
    // Every branch above ends here, the caught SkipRecord included; without this step next() would
    // return the same record for ever.
    context.records.consume();
  }
}

}  // namespace hoxa::dxf
