#pragma once
// The text of profile (.ini) files: "[section]" lines, "key=value" lines,
// ';' comment lines. Names compare without case; blanks (spaces, tabs) around
// names and values do not count; lines end in LF or CRLF. The first
// occurrence of a key in any section of that name is the one that counts.
#include <optional>
#include <string>
#include <string_view>

namespace pf::profile {

// Names and values without the blanks around them, as the file is read.
std::string_view trimmed(std::string_view text);

std::optional<std::string> findValue(std::string_view content, std::string_view section,
                                     std::string_view key);

// Section and key names given to these are trimmed first.
// The content with the key set to `value` (the key's first occurrence is
// rewritten, else it is added at the end of the first section of that name,
// else the section is appended). New lines take the file's line ending.
std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value);
// The content without any occurrence of the key in sections of that name.
std::string withoutKey(std::string_view content, std::string_view section, std::string_view key);
// The content without the first section of that name (header to next header).
std::string withoutSection(std::string_view content, std::string_view section);

}  // namespace pf::profile
