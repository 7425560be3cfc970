/*
 * Keeps the registered commands in named groups and finds them again by global or local name.
 * addCommand checks the names, creates the group when its first command arrives and puts it at the
 * front, so the searches over all groups meet the newest group first. The stack owns groups and
 * commands; the pointers its lookups return last until the command or its group is removed, or the
 * stack is destroyed. Names compare without regard to ASCII case throughout.
 */
#include "hoxa/command_stack.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "hoxa/memory.h"

using hoxa::core::equalsNoCase;

namespace {

bool isValidCommandName(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  for (const char* c = name; *c != '\0'; ++c) {
    // The cast matters where char is signed: a byte such as 0xE9 would be negative, count as below
    // the space and be refused. As it stands, only control characters, the space and 127 are
    // refused.
    if (static_cast<unsigned char>(*c) <= ' ' || *c == 127) return false;
  }
  return true;
}

struct Group {
  std::string name;
  std::vector<std::unique_ptr<HxEdCommand>> commands;
};

}  // namespace

struct HxEdCommandStack::Groups {
  // The newest group first.
  std::vector<std::unique_ptr<Group>> list;

  // Null stands for both a null name and an unknown group, so callers need only one test.
  Group* find(const char* name) const {
    if (name == nullptr) return nullptr;
    for (const auto& group : list) {
      if (equalsNoCase(group->name, name)) return group.get();
    }
    return nullptr;
  }
};

HX_RX_DEFINE_MEMBERS(HxEdCommand, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxEdCommandStack, HxRxObject, "");

HxEdCommand::HxEdCommand(const char* group, const char* globalName, const char* localName,
                         int flags, HxRxFunctionPtr handler)
    : groupName_(hoxa__strdup(group)),
      globalName_(hoxa__strdup(globalName)),
      localName_(hoxa__strdup(localName != nullptr ? localName : globalName)),
      flags_(flags),
      handler_(handler) {}

HxEdCommand::~HxEdCommand() {
  hoxa_free(groupName_);
  hoxa_free(globalName_);
  hoxa_free(localName_);
}

HxEdCommandStack::HxEdCommandStack() : groups_(new Groups) {}

HxEdCommandStack::~HxEdCommandStack() { delete groups_; }

Hoxa::ErrorStatus HxEdCommandStack::addCommand(const char* groupName, const char* globalName,
                                               const char* localName, int flags,
                                               HxRxFunctionPtr handler) {
  if (!isValidCommandName(groupName) || !isValidCommandName(globalName) || handler == nullptr)
    return Hoxa::eInvalidInput;
  if (localName != nullptr && !isValidCommandName(localName)) return Hoxa::eInvalidInput;
  const char* local = localName != nullptr ? localName : globalName;
  Group* group = groups_->find(groupName);
  if (group != nullptr) {
    // Names must be unique within a group only, global against global and local against local.
    // Another group may use the same name again, and its command then hides the older one in
    // searches over all groups.
    for (const auto& command : group->commands) {
      if (equalsNoCase(command->globalName(), globalName) || equalsNoCase(command->localName(), local))
        return Hoxa::eDuplicateKey;
    }
  }
  std::unique_ptr<HxEdCommand> command(new HxEdCommand(groupName, globalName, local, flags, handler));
  if (command->groupName_ == nullptr || command->globalName_ == nullptr || command->localName_ == nullptr)
    return Hoxa::eOutOfMemory;
  // The group is made only once the command is complete, so a failed call leaves no empty group
  // behind.
  if (group == nullptr) {
    auto created = std::make_unique<Group>();
    created->name = groupName;
    group = created.get();
    groups_->list.insert(groups_->list.begin(), std::move(created));
  }
  group->commands.push_back(std::move(command));
  return Hoxa::eOk;
}

Hoxa::ErrorStatus HxEdCommandStack::removeCmd(const char* groupName, const char* globalName) {
  Group* group = groups_->find(groupName);
  if (group == nullptr) return Hoxa::eGroupNotFound;
  auto& commands = group->commands;
  auto found = std::find_if(commands.begin(), commands.end(), [&](const auto& command) {
    return globalName != nullptr && equalsNoCase(command->globalName(), globalName);
  });
  if (found == commands.end()) return Hoxa::eCommandNotFound;
  // The group stays even when this was its last command: it still counts in numGroups, and a
  // command added later finds it in its old place in the search order.
  commands.erase(found);
  return Hoxa::eOk;
}

Hoxa::ErrorStatus HxEdCommandStack::removeGroup(const char* groupName) {
  auto& list = groups_->list;
  auto found = std::find_if(list.begin(), list.end(), [&](const auto& group) {
    return groupName != nullptr && equalsNoCase(group->name, groupName);
  });
  if (found == list.end()) return Hoxa::eGroupNotFound;
  // Destroys the group's commands as well, so pointers to them from earlier lookups end here.
  list.erase(found);
  return Hoxa::eOk;
}

// Groups are searched from newest to oldest, and commands within a group in the order they were
// added.
HxEdCommand* HxEdCommandStack::lookupGlobalCmd(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& group : groups_->list) {
    for (const auto& command : group->commands) {
      if (equalsNoCase(command->globalName(), name)) return command.get();
    }
  }
  return nullptr;
}

HxEdCommand* HxEdCommandStack::lookupLocalCmd(const char* name) const {
  if (name == nullptr) return nullptr;
  for (const auto& group : groups_->list) {
    for (const auto& command : group->commands) {
      if (equalsNoCase(command->localName(), name)) return command.get();
    }
  }
  return nullptr;
}

HxEdCommand* HxEdCommandStack::lookupCmd(const char* name) const {
  // Global names win across all groups: a global name in the oldest group is found before an equal
  // local name in the newest.
  HxEdCommand* command = lookupGlobalCmd(name);
  return command != nullptr ? command : lookupLocalCmd(name);
}

HxEdCommand* HxEdCommandStack::lookupGlobalCmd(const char* groupName, const char* name) const {
  Group* group = groups_->find(groupName);
  if (group == nullptr || name == nullptr) return nullptr;
  for (const auto& command : group->commands) {
    if (equalsNoCase(command->globalName(), name)) return command.get();
  }
  return nullptr;
}

bool HxEdCommandStack::hasGroup(const char* groupName) const { return groups_->find(groupName) != nullptr; }

size_t HxEdCommandStack::numGroups() const { return groups_->list.size(); }

const char* HxEdCommandStack::groupNameAt(size_t index) const {
  // Index 0 is the newest group, so adding a group moves the others up by one and removing one can
  // move them down. An index past the end gives null.
  return index < groups_->list.size() ? groups_->list[index]->name.c_str() : nullptr;
}

size_t HxEdCommandStack::numCommands(const char* groupName) const {
  Group* group = groups_->find(groupName);
  return group == nullptr ? 0 : group->commands.size();
}

HxEdCommand* HxEdCommandStack::commandAt(const char* groupName, size_t index) const {
  Group* group = groups_->find(groupName);
  return (group == nullptr || index >= group->commands.size()) ? nullptr : group->commands[index].get();
}
