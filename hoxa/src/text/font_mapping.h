#pragma once
// Every font a drawing names is drawn with the host's one stroke font. Shape
// fonts are stroke fonts of about its proportions and keep its widths;
// TrueType and OpenType fonts run narrower, so their texts are drawn
// narrowed to keep about the length their author saw, which is what a
// multiline text's width was made for.
#include <string_view>

namespace hoxa::text {

// The factor on the width of texts in the font a style names by its file
// (group 3 of a style: "txt", "romans.shx", "arial.ttf"); 1 for none.
double fontWidthScale(std::string_view fontFile);
// The same for a font a multiline text switches to: \f names a TrueType
// family, \F a font file.
double familyWidthScale(std::string_view family, bool isFile);

}  // namespace hoxa::text
