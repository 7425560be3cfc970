// The host's basic commands: repainting, system variables and help.
#include <string>

#include "cmd/engine.h"
#include "cmd/sysvar_prompt.h"
#include "cmd/text_screen.h"
#include "hoxa/command_stack.h"
#include "hoxa/commandline.h"

namespace {

int redrawCommand() {
  hds_redraw(nullptr, 1);
  return RTNORM;
}

int regenCommand() {
  hxcmd::print("\nRegenerating model.");
  hds_redraw(nullptr, 1);
  return RTNORM;
}

int setvarCommand() {
  HxPromptAnswer answer = hxcmd::Engine::instance().readAnswer("\nVariable name: ", false, false);
  if (answer.kind == HxPromptAnswer::kCancel) return RTCAN;
  if (answer.kind == HxPromptAnswer::kEnter) return RTNORM;
  // A scripted number arrives as kValue with its text form filled in, so it can be used like typed
  // text. An expression's result is refused here.
  if (answer.kind != HxPromptAnswer::kText && answer.kind != HxPromptAnswer::kValue) return RTERROR;
  return hxcmd::editSystemVariable(answer.text);
}

int helpCommand() {
  std::string text = "\nHost commands:";
  for (const std::string& name : hxcmdHostCommandNames()) text += " " + name;
  // Without a command stack the list ends after the host's own names.
  if (HxEdCommandStack* stack = hxedCommandStack()) {
    for (size_t g = 0; g < stack->numGroups(); ++g) {
      const char* group = stack->groupNameAt(g);
      text += std::string("\n") + group + ":";
      for (size_t c = 0; c < stack->numCommands(group); ++c) {
        if (HxEdCommand* command = stack->commandAt(group, c)) text += std::string(" ") + command->localName();
      }
    }
  }
  hxcmd::print(text + "\n");
  return RTNORM;
}

// The flag decides whether a name typed inside another command is accepted: runCommand refuses
// REGEN there but lets the others through.
const HxHostCommand kBasicCommands[] = {
    {"REDRAW", redrawCommand, HX_HOST_CMD_TRANSPARENT},
    {"REGEN", regenCommand, HX_HOST_CMD_MODAL},
    {"SETVAR", setvarCommand, HX_HOST_CMD_TRANSPARENT},
    {"HELP", helpCommand, HX_HOST_CMD_TRANSPARENT},
    {"?", helpCommand, HX_HOST_CMD_TRANSPARENT},
};
// Registration happens as a side effect of constructing this object during static initialisation,
// so it must stay below the table it points to. The count follows the table's size, and a new
// entry needs no other change.
const HxHostCommandRegistrar kRegisterBasicCommands(kBasicCommands, sizeof kBasicCommands / sizeof kBasicCommands[0]);

}  // namespace
