#pragma once
// The module's menu "&3D Graphics" in the host's menu bar: one item per
// command the user starts, named as the command line knows it.
namespace zentrix {

// Adds the menu (or makes it again); nothing without a host menu bar.
void addModuleMenu();
void removeModuleMenu();

}  // namespace zentrix
