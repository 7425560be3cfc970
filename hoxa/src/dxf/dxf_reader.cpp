#include "dxf/dxf_reader.h"

#include <string>

#include "dxf/dxf_drawing_checks.h"
#include "dxf/dxf_entity_reader.h"
#include "dxf/dxf_record_reader.h"
#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"
#include "dxf/dxf_tokenizer.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
// Sections DXF defines that hold nothing the model keeps.
bool knownButUnused(std::string_view section) {
  return section == "THUMBNAILIMAGE" || section == "ACDSDATA";
}
}  // namespace

void readDrawing(std::string_view text, const ReadLimits& limits, Diagnostics& diagnostics,
                 Drawing& drawing) {
  Tokenizer tokenizer(text, limits.maxValueBytes, diagnostics);
  RecordReader records(tokenizer);
  EntityReader entityReader(records, diagnostics, limits);
  SectionContext context{records, diagnostics, entityReader, drawing};
  std::vector<Entity> entities;

  if (!records.peek()) throw FatalError{1, "the file is empty"};
  bool endSeen = false;
  while (const Record* record = records.peek()) {
    if (equalsNoCase(record->type, "EOF")) {
      endSeen = true;
      break;
    }
    if (!equalsNoCase(record->type, "SECTION")) {
      diagnostics.warn(record->line, record->type.empty()
                                         ? std::string("groups outside any section skipped")
                                         : std::string(record->type) + " outside any section skipped");
      records.consume();
      continue;
    }
    const Group* nameGroup = record->find(2);
    const std::string name = nameGroup ? upperCase(trimBlanks(nameGroup->value)) : std::string();
    const std::size_t line = record->line;
    if (name == "HEADER") readHeaderSection(*record, drawing.header, diagnostics);
    records.consume();

    if (name == "HEADER") {
      skipSection(records, diagnostics, name);
    } else if (name == "CLASSES") {
      readClassesSection(context);
    } else if (name == "TABLES") {
      readTablesSection(context);
    } else if (name == "BLOCKS") {
      readBlocksSection(context);
    } else if (name == "ENTITIES") {
      readEntitiesSection(context, entities);
    } else if (name == "OBJECTS") {
      readObjectsSection(context);
    } else {
      if (!knownButUnused(name)) {
        diagnostics.warn(line, name.empty() ? std::string("SECTION without a name skipped")
                                            : "unknown section " + name + " skipped");
      }
      skipSection(records, diagnostics, name.empty() ? std::string("unnamed") : name);
    }
  }
  if (!endSeen) diagnostics.warn(records.lastLine(), "no EOF at the end of the file");

  assignSpaces(drawing, std::move(entities));
  checkDrawing(drawing, diagnostics);
  reportUnsupported(entityReader.unsupportedKinds(), diagnostics);
}

}  // namespace hoxa::dxf
