#pragma once
// The module's own resources: its string table, dialogs and cursors. They
// serve whenever no language library could be loaded.
#include <span>

#include "platform/resources.h"

namespace zentrix {

// What the module file publishes to the platform.
const ResourceTable& moduleResourceTable();

// The pieces of that table, each kept in a source file of its own.
std::span<const StringResource> moduleStrings();
std::span<const DialogTemplate> moduleDialogs();
std::span<const CursorResource> moduleCursors();

}  // namespace zentrix
