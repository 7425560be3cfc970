/*
 * Turns the text of single groups into numbers, points, colours and UTF-8 names. The numeric
 * conversions leave parsing to parseReal and parseInteger and end a failure in rejectValue, whose
 * SkipRecord carries the group's line so that a caller can drop one record and read on. Names take
 * another path that rejects nothing: blanks are trimmed, then decodeName copies, unescapes or
 * re-encodes the text piece by piece. No state is kept between calls.
 */
#include "dxf/dxf_fields.h"

#include <cmath>

#include "dxf/dxf_diagnostics.h"
#include "dxf/dxf_values.h"

namespace hoxa::dxf {

namespace {
constexpr std::size_t kQuotedValueBytes = 40;

// The ellipsis appears only when the cut shortened the trimmed value, so a reader of the message
// can tell a long value from a complete one.
std::string quotedValue(std::string_view value) {
  std::string shown(cutToBytes(trimBlanks(value), kQuotedValueBytes));
  return "'" + shown + (shown.size() < trimBlanks(value).size() ? "...'" : "'");
}

// Since this never returns, callers may dereference their optional right after the check. A value
// abc in group 40 of a CIRCLE gives: bad number 'abc' in group 40 of CIRCLE.
[[noreturn]] void rejectValue(const Group& group, std::string_view recordType, std::string_view what) {
  std::string message(what);
  message += " " + quotedValue(group.value) + " in group " + std::to_string(group.code);
  if (!recordType.empty()) {
    message += " of ";
    message += recordType;
  }
  throw SkipRecord{group.line, message};
}
}  // namespace

double realValue(const Group& group, std::string_view recordType) {
  if (std::optional<double> value = parseReal(group.value)) return *value;
  std::string_view text = trimBlanks(group.value);
  // Parsing has already failed here; the prefixes only choose the wording of the message.
  bool nonFinite = startsWithNoCase(text, "nan") || startsWithNoCase(text, "-nan") ||
                   startsWithNoCase(text, "inf") || startsWithNoCase(text, "-inf") ||
                   startsWithNoCase(text, "+inf");
  rejectValue(group, recordType, nonFinite ? "non-finite number" : "bad number");
}

int intValue(const Group& group, std::string_view recordType, int lowest, int highest) {
  std::optional<long long> value = parseInteger(group.value);
  if (!value) rejectValue(group, recordType, "bad integer");
  // The range is checked as long long, before narrowing: with a 32-bit int the cast alone would
  // turn 4294967297 into 1.
  if (*value < lowest || *value > highest) rejectValue(group, recordType, "integer out of range");
  return static_cast<int>(*value);
}

std::string textValue(const Group& group) { return std::string(group.value); }

namespace {

// Writes one to three bytes, enough for codes up to 0xFFFF, the most that four hexadecimal digits
// give. 0xE9 takes the middle branch: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9.
void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The length of a well-formed UTF-8 sequence at text[i], or 0.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  // Keeps the loop below inside the text when a sequence is cut off at its end.
  if (length == 0 || i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string decodeName(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    // \U+XXXX: a character by its code, as older files write what their code page lacks.
    if (text.substr(i, 3) == "\\U+" && i + 7 <= text.size()) {
      unsigned code = 0;
      bool hex = true;
      for (std::size_t k = 3; k < 7 && hex; ++k) {
        const int digit = hexDigit(text[i + k]);
        hex = digit >= 0;
        // A bad digit (-1) spoils code, but hex is then false and code is not used.
        code = code * 16 + static_cast<unsigned>(digit);
      }
      // An escape for a control character, or one with a bad digit, is not decoded: its backslash
      // is copied below as a plain byte and the rest follows as ordinary text.
      if (hex && code >= 0x20) {
        appendUtf8(out, code);
        i += 7;
        continue;
      }
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      out += text[i++];
    } else if (const std::size_t length = utf8Length(text, i)) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      // A byte of the file's single-byte code page: taken as Latin-1.
      appendUtf8(out, byte);
      ++i;
    }
  }
  return out;
}

std::string nameValue(const Group& group) { return decodeName(trimBlanks(group.value)); }

std::uint32_t trueColorValue(const Group& group, std::string_view recordType) {
  std::optional<long long> value = parseInteger(group.value);
  if (!value) rejectValue(group, recordType, "bad integer");
  // Keeps the low 24 bits and drops whatever a writer put above them. Negative input is accepted:
  // -1 becomes 0xFFFFFF.
  return static_cast<std::uint32_t>(static_cast<unsigned long long>(*value) & 0xFFFFFFu);
}

int axisOf(int code, int baseCode) {
  if (code == baseCode) return 0;
  if (code == baseCode + 10) return 1;
  if (code == baseCode + 20) return 2;
  return -1;
}

// Any axis other than 0 and 1 lands in z, even the -1 of axisOf, so callers must sort that out
// first.
void setAxis(Point3& point, int axis, double value) {
  switch (axis) {
    case 0: point.x = value; break;
    case 1: point.y = value; break;
    default: point.z = value; break;
  }
}

bool readPointGroup(const Group& group, int baseCode, Point3& point, std::string_view recordType) {
  int axis = axisOf(group.code, baseCode);
  if (axis < 0) return false;
  // The value is parsed only once the code is known to belong to the point, so a foreign group
  // cannot raise SkipRecord here. If parsing throws, point is unchanged.
  setAxis(point, axis, realValue(group, recordType));
  return true;
}

}  // namespace hoxa::dxf
