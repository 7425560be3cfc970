#pragma once
// Where the module's menu stands in the host's menu bar.
namespace zentrix {

// The position (from 0) of the first top-level item of the host frame's menu
// bar whose text begins like the module's menu name; 0 without a menu bar or
// such an item.
int findMenuPosition();

}  // namespace zentrix
