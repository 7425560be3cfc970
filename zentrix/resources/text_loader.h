#pragma once
// Texts of the string table, loaded by number from the resource instance.
// A text is at most kMaxTextLength characters; longer ones are cut.
#include "platform/types.h"
#include "zentrix/resources/resource_instance.h"

namespace zentrix {

inline constexpr int kMaxTextLength = 255;

// Loads into one buffer shared by every call: the text stays valid only until
// the next loadText, so use it at once. A missing text gives "".
const char* loadText(UINT id);

// Loads into a block of the host allocator that the caller releases with
// hoxa_free. A missing text, or storage refused, gives null.
char* loadLocalName(UINT id);

}  // namespace zentrix
