#pragma once
// The module's twelve commands, registered with the host's command stack in
// one group, in this order.
#include <span>

#include "hoxa/command_stack.h"
#include "platform/types.h"

namespace zentrix {

inline constexpr const char* kCommandGroupName = "Zentrix_COMMANDS";

struct CommandRow {
  const char* globalName;
  // The local name's number in the string table; 0: the global name serves.
  UINT localNameId;
  // Handed to the host unchanged (HxEdCommandFlags).
  int flags;
  HxRxFunctionPtr handler;
};

std::span<const CommandRow> commandTable();

// Adds every row to the group. A row finds no command stack, or a local name
// that cannot be loaded, and goes on: the former adds nothing, the latter
// adds the command without a local name.
void registerModuleCommands();
// Removes the whole group.
void removeModuleCommands();

}  // namespace zentrix
