/*
 * Converts between text strings and lists of character codes with decoration bits. Decoding walks
 * the string once, trying at each position a \U+ escape, then a %% code, then a plain UTF-8 or
 * Latin-1 character; raw text goes straight to the last. Codes that are not printable are dropped
 * on the way. Decoration state belongs to one call, so each decoded line starts undecorated.
 */
#include "text/text_characters.h"

#include <cstdio>

#include "text/stroke_font.h"

namespace hoxa::text {

namespace {

constexpr std::uint32_t kDegree = 176;
constexpr std::uint32_t kPlusMinus = 177;
constexpr std::uint32_t kDiameter = 8709;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Leaves out the control ranges below 32 and from 0x80 to 0x9F, and so also stray bytes in that
// upper range that were read as Latin-1.
bool printable(std::uint32_t code) { return code >= 32 && code != 127 && !(code >= 0x80 && code < 0xA0); }

}  // namespace

// The caller must keep i below text.size(). The length returned is at least 1, so a loop that adds
// it moves on even over malformed bytes.
CodePoint readCodePoint(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  std::uint32_t code = 0;
  // Leads 0xC0 and 0xC1 could only begin overlong forms, and those from 0xF5 up would exceed
  // 0x10FFFF.
  if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
    code = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    code = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
    code = lead & 0x07u;
  }
  if (length == 0 || i + length > text.size()) return {lead, 1};
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if ((next & 0xC0u) != 0x80u) return {lead, 1};
    // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233.
    code = (code << 6) | (next & 0x3Fu);
  }
  // Overlong forms and surrogates are not UTF-8: the lead byte as Latin-1.
  const std::uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || (code >= 0xD800 && code < 0xE000) || code > 0x10FFFF) return {lead, 1};
  return {code, length};
}

CodePoint readUnicodeEscape(std::string_view text, std::size_t i) {
  // The size test comes first so that the indexing after it, up to i + 6, stays within the text.
  if (i + 7 > text.size() || text[i] != '\\' || (text[i + 1] != 'U' && text[i + 1] != 'u') || text[i + 2] != '+') {
    return {0, 0};
  }
  std::uint32_t code = 0;
  for (std::size_t k = 3; k < 7; ++k) {
    const int digit = hexDigit(text[i + k]);
    if (digit < 0) return {0, 0};
    code = code * 16 + static_cast<std::uint32_t>(digit);
  }
  return {code, 7};
}

TextCharacters decodeTextLine(std::string_view text, bool raw) {
  TextCharacters out;
  out.reserve(text.size());
  std::uint8_t decorations = 0;
  const auto add = [&](std::uint32_t code) {
    if (printable(code)) out.push_back({code, decorations});
  };
  for (std::size_t i = 0; i < text.size();) {
    if (!raw) {
      if (const CodePoint escape = readUnicodeEscape(text, i); escape.length != 0) {
        add(escape.code);
        i += escape.length;
        continue;
      }
      // A "%%" that ends the text has no third character, so it falls through and is read as two
      // ordinary percent signs.
      if (text[i] == '%' && i + 2 < text.size() && text[i + 1] == '%') {
        const char c = text[i + 2];
        std::uint8_t toggle = 0;
        switch (c) {
          case 'd': case 'D': add(kDegree); i += 3; continue;
          case 'p': case 'P': add(kPlusMinus); i += 3; continue;
          case 'c': case 'C': add(kDiameter); i += 3; continue;
          case '%': add('%'); i += 3; continue;
          case 'u': case 'U': toggle = kUnderline; break;
          case 'o': case 'O': toggle = kOverline; break;
          case 'k': case 'K': toggle = kStrike; break;
          default: break;
        }
        if (toggle != 0) {
          // Each occurrence flips its bit, so a second %%u ends the underline, and the three
          // decorations can overlap freely.
          decorations ^= toggle;
          i += 3;
          continue;
        }
        if (isDigit(c)) {
          std::uint32_t code = 0;
          std::size_t digits = 0;
          // At most three digits are taken: "%%1765" gives character 176 followed by a plain 5,
          // while "%%65" gives 65.
          while (digits < 3 && i + 2 + digits < text.size() && isDigit(text[i + 2 + digits])) {
            code = code * 10 + static_cast<std::uint32_t>(text[i + 2 + digits] - '0');
            ++digits;
          }
          add(code);
          i += 2 + digits;
          continue;
        }
        // "%%" before any other character: the character as it stands.
        i += 2;
        continue;
      }
    }
    const CodePoint point = readCodePoint(text, i);
    add(point.code);
    i += point.length;
  }
  return out;
}

std::string encodeCharacters(const TextCharacters& characters) {
  std::string out;
  out.reserve(characters.size());
  for (const TextCharacter& c : characters) {
    // '%' and '\' are escaped so that they cannot begin a code when the string is decoded again.
    if (c.code >= 32 && c.code < 127 && c.code != '%' && c.code != '\\') {
      out += static_cast<char>(c.code);
      continue;
    }
    // The escape has room for four hexadecimal digits only, so a code above 0xFFFF is written as
    // the replacement character.
    const std::uint32_t code = c.code <= 0xFFFF ? c.code : kReplacementCode;
    // Seven characters of escape and the terminating null fill this exactly.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\U+%04X", static_cast<unsigned>(code));
    out += escape;
  }
  return out;
}

}  // namespace hoxa::text
