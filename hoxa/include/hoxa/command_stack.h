#pragma once
// The command stack: the host's table of commands that modules register, in
// named groups. It is the system-registry entry "HOXA_REGISTERED_COMMANDS".
// Every command has a global name (the same in every language) and a local
// name (the one users of this language type); lookups ignore case. Groups
// added later are searched first, so a module may override a command.
#include <stddef.h>

#include "hoxa/rx_object.h"

using HxRxFunctionPtr = void (*)();

// Command flags, handed to the host with each command.
enum HxEdCommandFlags : int {
  HX_CMD_MODAL = 0,        // only when no other command runs
  HX_CMD_TRANSPARENT = 1,  // may start while another command is active
  HX_CMD_USEPICKSET = 2,   // works on the current selection
};

class HxEdCommand : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxEdCommand);

 public:
  ~HxEdCommand() override;
  HxEdCommand(const HxEdCommand&) = delete;
  HxEdCommand& operator=(const HxEdCommand&) = delete;

  const char* globalName() const { return globalName_; }
  const char* localName() const { return localName_; }
  const char* groupName() const { return groupName_; }
  int commandFlags() const { return flags_; }
  HxRxFunctionPtr functionAddr() const { return handler_; }

 private:
  friend class HxEdCommandStack;
  HxEdCommand(const char* group, const char* globalName, const char* localName, int flags,
              HxRxFunctionPtr handler);
  char* groupName_;
  char* globalName_;
  char* localName_;
  int flags_;
  HxRxFunctionPtr handler_;
};

class HxEdCommandStack : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxEdCommandStack);

 public:
  HxEdCommandStack();
  ~HxEdCommandStack() override;
  HxEdCommandStack(const HxEdCommandStack&) = delete;
  HxEdCommandStack& operator=(const HxEdCommandStack&) = delete;

  // Adds a command to a group (made when new). The names are copied; a null
  // local name means the global one. eInvalidInput for a missing group,
  // global name or handler, or a name with blanks or control characters;
  // eDuplicateKey when the group already has a command of that global or
  // local name.
  Hoxa::ErrorStatus addCommand(const char* groupName, const char* globalName,
                               const char* localName, int flags, HxRxFunctionPtr handler);
  Hoxa::ErrorStatus removeCmd(const char* groupName, const char* globalName);
  // Removes a group with all its commands; eGroupNotFound when there is none.
  Hoxa::ErrorStatus removeGroup(const char* groupName);

  // Lookups across all groups, the newest group first; nullptr when unknown.
  HxEdCommand* lookupGlobalCmd(const char* name) const;
  HxEdCommand* lookupLocalCmd(const char* name) const;
  // Global names first, then local names.
  HxEdCommand* lookupCmd(const char* name) const;
  // Within one group only.
  HxEdCommand* lookupGlobalCmd(const char* groupName, const char* name) const;

  bool hasGroup(const char* groupName) const;
  size_t numGroups() const;
  // Group names, the newest first; nullptr past the end.
  const char* groupNameAt(size_t index) const;
  size_t numCommands(const char* groupName) const;
  HxEdCommand* commandAt(const char* groupName, size_t index) const;

 private:
  struct Groups;
  Groups* groups_;
};

// The registry entry, or nullptr when it is absent or of another class.
HxEdCommandStack* hxedCommandStack();
