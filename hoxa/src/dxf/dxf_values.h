#pragma once
// Text-to-value conversions for group values, independent of locale.
#include <optional>
#include <string>
#include <string_view>

namespace hoxa::dxf {

std::string_view trimBlanks(std::string_view text);
bool equalsNoCase(std::string_view a, std::string_view b);
bool startsWithNoCase(std::string_view text, std::string_view prefix);
std::string upperCase(std::string_view text);

// Both answer nothing for junk, trailing garbage, NaN and infinities.
std::optional<double> parseReal(std::string_view text);
std::optional<long long> parseInteger(std::string_view text);

// Cuts text to at most maxBytes without splitting a UTF-8 sequence.
std::string_view cutToBytes(std::string_view text, std::size_t maxBytes);

}  // namespace hoxa::dxf
