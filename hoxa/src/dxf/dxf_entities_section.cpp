#include <algorithm>
#include <cstring>
#include <new>

#include "dxf/dxf_section_cursor.h"
#include "dxf/dxf_sections.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {

std::string_view takeLine(std::string_view& text) {
  const void* newline = std::memchr(text.data(), '\n', text.size());
  const std::size_t length =
      newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - text.data()) : text.size();
  const std::string_view line = text.substr(0, length);
  text.remove_prefix(newline != nullptr ? length + 1 : length);
  return line;
}

// About how many entities the section holds: its records up to the next
// section boundary, less those read with their owner. Only a hint for
// reserving room, so that the list of a large drawing is not moved again
// and again as it grows; a text that is no group pairs counts short.
std::size_t entitiesAhead(std::string_view text) {
  std::size_t count = 0;
  while (!text.empty()) {
    const std::string_view code = trimBlanks(takeLine(text));
    const std::string_view value = trimBlanks(takeLine(text));
    if (code != "0") continue;
    if (equalsNoCase(value, "ENDSEC") || equalsNoCase(value, "SECTION") || equalsNoCase(value, "EOF")) break;
    if (equalsNoCase(value, "VERTEX") || equalsNoCase(value, "SEQEND") || equalsNoCase(value, "ATTRIB")) continue;
    ++count;
  }
  return count;
}

// No entity is written in fewer bytes than this (a type name and a few groups).
constexpr std::size_t kLeastEntityBytes = 16;

void reserveFor(std::vector<Entity>& entities, std::string_view text) {
  const std::size_t ahead = std::min(entitiesAhead(text) + 1, text.size() / kLeastEntityBytes + 1);
  try {
    entities.reserve(entities.size() + ahead);
  } catch (const std::bad_alloc&) {
    // The list grows as it goes instead; running out of storage then is an error.
  }
}

}  // namespace

void readEntitiesSection(SectionContext& context, std::vector<Entity>& entities) {
  reserveFor(entities, context.records.unreadText());
  SectionCursor cursor(context.records, context.diagnostics, "ENTITIES");
  while (cursor.next()) {
    if (std::optional<Entity> entity = context.entities.read()) entities.push_back(std::move(*entity));
  }
}

}  // namespace hoxa::dxf
