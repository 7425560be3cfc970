// Reading and editing the text of profile files.
#include "resources/profile_text.h"

#include <cstddef>
#include <vector>

namespace pf::profile {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

namespace {

enum class LineKind { Blank, Comment, Section, Key, Other };

struct Line {
  std::string_view text;    // without its ending
  std::string_view ending;  // "\n" or "\r\n"; on the last line also "\r" or empty
  LineKind kind = LineKind::Other;
  std::string_view name;    // section or key name, trimmed
  std::string_view value;   // trimmed, for key lines
};

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

Line classify(std::string_view text, std::string_view ending) {
  Line line;
  line.text = text;
  line.ending = ending;
  const std::string_view body = trimmed(text);
  if (body.empty()) {
    line.kind = LineKind::Blank;
  } else if (body.front() == ';') {
    line.kind = LineKind::Comment;
  } else if (body.front() == '[') {
    line.kind = LineKind::Section;
    std::string_view name = body.substr(1);
    const auto close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    line.name = trimmed(name);
  } else if (const auto equals = body.find('='); equals != std::string_view::npos) {
    line.kind = LineKind::Key;
    line.name = trimmed(body.substr(0, equals));
    line.value = trimmed(body.substr(equals + 1));
  }
  return line;
}

std::vector<Line> splitLines(std::string_view content) {
  std::vector<Line> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    const auto newline = content.find('\n', start);
    const std::size_t end = newline == std::string_view::npos ? content.size() : newline;
    std::size_t textEnd = end;
    // A carriage return ends a line only with the line feed after it, or at
    // the very end of the file, where it cannot start anything new.
    if (textEnd > start && content[textEnd - 1] == '\r') --textEnd;
    const std::size_t next = newline == std::string_view::npos ? content.size() : newline + 1;
    lines.push_back(classify(content.substr(start, textEnd - start), content.substr(textEnd, next - textEnd)));
    start = next;
  }
  return lines;
}

std::string_view lineEndingOf(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    if (!line.ending.empty() && line.ending.back() == '\n') return line.ending;
  }
  return "\n";
}

// Before anything is added after the last line it needs a real line ending.
// A bare carriage return there ended the line only because nothing followed;
// it stays, with a line feed after it, so that the line's text reads as it did
// (replacing it would let a carriage return inside the text become the end).
void terminateLastLine(std::vector<Line>& lines, std::string_view ending) {
  if (lines.empty()) return;
  Line& last = lines.back();
  if (last.ending.empty()) {
    last.ending = ending;
  } else if (last.ending == "\r") {
    last.ending = "\r\n";
  }
}

// Calls visit(index) for every key line named `key` inside sections named `section`.
template <typename Visit>
void forEachKey(const std::vector<Line>& lines, std::string_view section, std::string_view key, Visit visit) {
  section = trimmed(section);
  key = trimmed(key);
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (line.kind == LineKind::Section) {
      inSection = sameName(line.name, section);
    } else if (inSection && line.kind == LineKind::Key && sameName(line.name, key)) {
      if (!visit(i)) return;
    }
  }
}

std::string joined(const std::vector<Line>& lines) {
  std::string out;
  for (const Line& line : lines) {
    out.append(line.text);
    out.append(line.ending);
  }
  return out;
}

}  // namespace

std::optional<std::string> findValue(std::string_view content, std::string_view section,
                                     std::string_view key) {
  const std::vector<Line> lines = splitLines(content);
  std::optional<std::string> found;
  forEachKey(lines, section, key, [&](std::size_t i) {
    found = std::string(lines[i].value);
    return false;
  });
  return found;
}

std::string withValue(std::string_view content, std::string_view section, std::string_view key,
                      std::string_view value) {
  std::vector<Line> lines = splitLines(content);
  const std::string_view ending = lineEndingOf(lines);
  section = trimmed(section);
  key = trimmed(key);
  const std::string keyLine = std::string(key) + "=" + std::string(value);
  std::optional<std::size_t> existing;
  forEachKey(lines, section, key, [&](std::size_t i) {
    existing = i;
    return false;
  });
  if (existing) {
    lines[*existing].text = keyLine;
    return joined(lines);
  }

  std::optional<std::size_t> header;
  for (std::size_t i = 0; i < lines.size() && !header; ++i) {
    if (lines[i].kind == LineKind::Section && sameName(lines[i].name, section)) header = i;
  }
  std::string out;
  if (!header) {
    terminateLastLine(lines, ending);
    out = joined(lines);
    out.append("[").append(section).append("]").append(ending);
    out.append(keyLine).append(ending);
    return out;
  }
  // After the section's last line that is not blank, so blank lines that set
  // sections apart stay where they are.
  std::size_t insertAfter = *header;
  for (std::size_t i = *header + 1; i < lines.size() && lines[i].kind != LineKind::Section; ++i) {
    if (lines[i].kind != LineKind::Blank) insertAfter = i;
  }
  if (insertAfter + 1 == lines.size()) terminateLastLine(lines, ending);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.append(lines[i].text).append(lines[i].ending);
    if (i == insertAfter) out.append(keyLine).append(ending);
  }
  return out;
}

std::string withoutKey(std::string_view content, std::string_view section, std::string_view key) {
  std::vector<Line> lines = splitLines(content);
  std::vector<bool> drop(lines.size(), false);
  forEachKey(lines, section, key, [&](std::size_t i) {
    drop[i] = true;
    return true;
  });
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (drop[i]) continue;
    out.append(lines[i].text);
    out.append(lines[i].ending);
  }
  return out;
}

std::string withoutSection(std::string_view content, std::string_view section) {
  section = trimmed(section);
  std::vector<Line> lines = splitLines(content);
  std::string out;
  bool removing = false;
  bool removed = false;
  for (const Line& line : lines) {
    if (line.kind == LineKind::Section) {
      removing = !removed && sameName(line.name, section);
      if (removing) removed = true;
    }
    if (removing) continue;
    out.append(line.text);
    out.append(line.ending);
  }
  return out;
}

}  // namespace pf::profile
