#pragma once
// The pieces of the language library's resource table.
#include <span>

#include "platform/resources.h"

namespace zxlang {

std::span<const StringResource> strings();
std::span<const DialogTemplate> dialogs();
std::span<const CursorResource> cursors();

}  // namespace zxlang
