/*
 * Drives the reading of a whole drawing. A Tokenizer feeds a RecordReader, which the section
 * readers share through SectionContext, each taking up the records where the last one stopped.
 * readSections dispatches on the section name until EOF, and readDrawing then finishes the drawing
 * with the steps that need all sections. Entities of the ENTITIES section are held in a separate
 * list until then, because sections may come in any order.
 */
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
  // Expects the name in upper case, as readSections makes it.
  return section == "THUMBNAILIMAGE" || section == "ACDSDATA";
}

// Reads sections up to EOF; false when the text ends first. lastSection
// names the last section read whole, for the message of a cut file.
bool readSections(SectionContext& context, std::vector<Entity>& entities, std::string& lastSection) {
  RecordReader& records = context.records;
  Diagnostics& diagnostics = context.diagnostics;
  while (const Record* record = records.peek()) {
    // Nothing after the EOF record is looked at.
    if (equalsNoCase(record->type, "EOF")) return true;
    if (!equalsNoCase(record->type, "SECTION")) {
      diagnostics.warn(record->line, record->type.empty()
                                         ? std::string("groups outside any section skipped")
                                         : std::string(record->type) + " outside any section skipped");
      records.consume();
      continue;
    }
    const Group* nameGroup = record->find(2);
    // Name and line are copied because record is valid only until consume, while both are needed
    // after it.
    const std::string name = nameGroup ? upperCase(trimBlanks(nameGroup->value)) : std::string();
    const std::size_t line = record->line;
    // Header variables have no code 0 between them, so they all sit in the SECTION record itself
    // and must be read before it is consumed.
    if (name == "HEADER") readHeaderSection(*record, context.drawing.header, diagnostics);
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
    // Set only after the section's reader has returned; if it throws, the name of the section
    // before stays.
    lastSection = name.empty() ? std::string("unnamed") : name;
  }
  return false;
}
}  // namespace

void readDrawing(std::string_view text, const ReadLimits& limits, Diagnostics& diagnostics,
                 Drawing& drawing, std::string& truncation) {
  Tokenizer tokenizer(text, limits.maxValueBytes, diagnostics);
  RecordReader records(tokenizer);
  EntityReader entityReader(records, diagnostics, limits);
  SectionContext context{records, diagnostics, entityReader, drawing};
  std::vector<Entity> entities;

  // Thrown outside the try block below, so an empty text fails even when recoverTruncated is set.
  if (!records.peek()) throw FatalError{1, "the file is empty"};
  std::string lastSection;
  try {
    if (!readSections(context, entities, lastSection)) {
      // The last member marks the error as a truncation, which the handler below may turn into a
      // warning; the text ended between sections here.
      throw FatalError{records.lastLine(),
                       (lastSection.empty() ? std::string("the file ends")
                                            : "the file ends after the " + lastSection + " section") +
                           " without EOF (truncated file?)",
                       true};
    }
  } catch (const FatalError& error) {
    // Errors other than a cut text always go on to the caller, whatever the limits say.
    if (!error.truncated || !limits.recoverTruncated) throw;
    // The user asked for what could be read: everything before the cut is
    // whole, the record being read when the text ended is lost.
    diagnostics.warn(error.line, error.message + "; what was read before is kept");
    // A non-empty truncation tells readDxfBuffer that the drawing is incomplete although no
    // exception reached it.
    truncation = atLine(error.line, error.message);
  }

  // Gives the entities to the drawing first, so that checkDrawing sees them in place. This also
  // runs after a recovered cut.
  assignSpaces(drawing, std::move(entities));
  checkDrawing(drawing, diagnostics);
  reportUnsupported(entityReader.unsupportedKinds(), diagnostics);
}

}  // namespace hoxa::dxf
