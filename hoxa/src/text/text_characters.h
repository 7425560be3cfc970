#pragma once
// The characters of a text line: the escapes of single-line texts decoded
// (%%d degree, %%p plus-minus, %%c diameter, %%% percent, %%nnn a character
// by its decimal code, \U+XXXX by its hexadecimal code, %%u, %%o and %%k
// switching underline, overline and strike-through), bytes read as UTF-8
// where they form it and as Latin-1 where they do not.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hoxa::text {

enum Decoration : std::uint8_t {
  kUnderline = 1,
  kOverline = 2,
  kStrike = 4,
};

struct TextCharacter {
  std::uint32_t code = 0;
  std::uint8_t decorations = 0;  // Decoration bits
  bool operator==(const TextCharacter&) const = default;
};

using TextCharacters = std::vector<TextCharacter>;

// One character of text at i as UTF-8 or Latin-1: its code and its length.
struct CodePoint {
  std::uint32_t code;
  std::size_t length;
};
CodePoint readCodePoint(std::string_view text, std::size_t i);
// A \U+XXXX escape at i (four hexadecimal digits, either case); length 0 when none.
CodePoint readUnicodeEscape(std::string_view text, std::size_t i);

// raw: no escapes, every character as it stands. Control characters are left out.
TextCharacters decodeTextLine(std::string_view text, bool raw = false);

// The characters written back as a text string that decodes to them again:
// printable ASCII as it is, every other character (and '%' and '\') as
// \U+XXXX. Decorations are not written; the caller draws them.
std::string encodeCharacters(const TextCharacters& characters);

}  // namespace hoxa::text
