/*
 * Turns the records of the BLOCKS section into the drawing's block list: a header opens a block,
 * the entities after it are collected into it, and ENDBLK closes it. The pointer current carries
 * the state: null outside a block, otherwise the block receiving entities, which is a throwaway
 * one when the header was unusable. A block joins the drawing only when it is finished, so the
 * list follows file order.
 */
#include <string>

#include "dxf/dxf_fields.h"
#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
Block readBlockHeader(const Record& record) {
  Block block;
  block.line = record.line;
  bool inBraces = false;
  for (const Group& group : record.groups) {
    if (group.code >= 1000) break;
    if (group.code == 102) {
      // A 102 group opens with '{' and closes with '}'; what lies between is skipped, so that a
      // 330 in there is not taken for the block record's handle.
      inBraces = trimBlanks(group.value).starts_with('{');
      continue;
    }
    if (inBraces || readPointGroup(group, 10, block.basePoint, "BLOCK")) continue;
    switch (group.code) {
      case 2: block.name = nameValue(group); break;
      case 3:
        // The name from code 3 is only a fallback: it fills an empty name, and a code 2 that comes
        // later still replaces it.
        if (block.name.empty()) block.name = nameValue(group);
        break;
      case 5: block.handle = nameValue(group); break;
      case 330: block.blockRecordHandle = nameValue(group); break;
      case 8: block.layer = nameValue(group); break;
      case 70: block.flags = intValue(group, "BLOCK"); break;
      case 1: block.xrefPath = textValue(group); break;
      case 4: block.description = textValue(group); break;
      default: break;
    }
  }
  if (block.name.empty()) throw SkipRecord{record.line, "BLOCK without a name"};
  return block;
}
}  // namespace

void readBlocksSection(SectionContext& context) {
  SectionCursor cursor(context.records, context.diagnostics, "BLOCKS");
  std::vector<Block>& blocks = context.drawing.blocks;
  // Entities of a block that could not be kept are read and dropped with it.
  Block discarded;
  Block* current = nullptr;
  auto finish = [&] {
    if (current && current != &discarded) blocks.push_back(std::move(*current));
    current = nullptr;
  };
  Block open;

  while (const Record* record = cursor.next()) {
    if (equalsNoCase(record->type, "BLOCK")) {
      if (current) {
        context.diagnostics.warn(record->line, "BLOCK " + current->name + " without ENDBLK");
        finish();
      }
      try {
        // The assignment replaces every field, so nothing remains of the block that finish() moved
        // out.
        open = readBlockHeader(*record);
        current = &open;
      } catch (const SkipRecord& reason) {
        context.diagnostics.warn(reason.line, reason.message + "; BLOCK skipped");
        discarded = Block{};
        current = &discarded;
      }
      context.records.consume();
    } else if (equalsNoCase(record->type, "ENDBLK")) {
      if (!current) context.diagnostics.warn(record->line, "ENDBLK without BLOCK");
      finish();
      context.records.consume();
    } else if (!current) {
      // Copied first, because read() moves the record stream on before the warning is written.
      const std::size_t line = record->line;
      if (context.entities.read()) context.diagnostics.warn(line, "entity outside a BLOCK skipped");
    } else if (std::optional<Entity> entity = context.entities.read()) {
      current->entities.push_back(std::move(*entity));
    }
  }
  // The section ended inside a block: what was read of it is kept, as for a missing ENDBLK further
  // up.
  if (current) {
    context.diagnostics.warn(current->line, "BLOCK " + current->name + " without ENDBLK");
    finish();
  }
}

}  // namespace hoxa::dxf
