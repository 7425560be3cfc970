/*
 * Registers the module's commands with the host and takes them away again. One constant table
 * drives the registration row by row, and the group name shared by the rows lets removal work with
 * a single call.
 */
#include "zentrix/host/command_table.h"

#include "hoxa/memory.h"
#include "zentrix/host/display_mode_commands.h"
#include "zentrix/host/host_memory.h"
#include "zentrix/host/init_command.h"
#include "zentrix/host/preferences_command.h"
#include "zentrix/host/version_command.h"
#include "zentrix/model/scene_selection.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/view/manipulation_commands.h"

namespace zentrix {
namespace {

// The command watcher recognises some of these by their upper-cased global names, so renaming
// zxRotate, for one, also needs a change to the command family table.
constexpr CommandRow kCommands[] = {
    {"zx3dinit", 0, HX_CMD_MODAL, zx3dinit},
    {"zxRedraw", TextId::redrawCommand, HX_CMD_TRANSPARENT, zxRedraw},
    {"zxRotate", TextId::rotateCommand, HX_CMD_MODAL, zxRotate},
    {"zxRotatePt", TextId::rotatePointCommand, HX_CMD_MODAL, zxRotatePt},
    {"zxZoom", TextId::zoomCommand, HX_CMD_TRANSPARENT, zxZoom},
    {"zxPan", TextId::panCommand, HX_CMD_TRANSPARENT, zxPan},
    {"zxWireframe", TextId::wireframeCommand, HX_CMD_TRANSPARENT, zxWireframe},
    {"zxRender", TextId::renderCommand, HX_CMD_TRANSPARENT, zxRender},
    {"zxHide", TextId::hideCommand, HX_CMD_MODAL, zxHide},
    {"zx3dVer", TextId::versionCommand, HX_CMD_MODAL, zx3dVer},
    {"zx3dVars", TextId::preferencesCommand, HX_CMD_MODAL, zx3dVars},
    {"zxSelect", TextId::selectCommand, HX_CMD_USEPICKSET, zxSelect},
};

}  // namespace

std::span<const CommandRow> commandTable() { return kCommands; }

void registerModuleCommands() {
  for (const CommandRow& row : kCommands) {
    // Looked up for every row, as the host may take the service away.
    HxEdCommandStack* stack = hxedCommandStack();
    // Skips this row only; the next one asks for the stack again.
    if (stack == nullptr) continue;
    // The host keeps a copy of its own.
    const HostText localName(row.localNameId != 0 ? loadLocalName(row.localNameId) : nullptr);
    // An id of 0, as for zx3dinit, passes the global name. Otherwise the pointer comes from
    // localName, which must therefore live until addCommand() has returned.
    const char* givenLocalName = row.localNameId != 0 ? localName.get() : row.globalName;
    stack->addCommand(kCommandGroupName, row.globalName, givenLocalName, row.flags, row.handler);
  }
}

void removeModuleCommands() {
  // Without a command stack there is nothing to remove the group from.
  if (HxEdCommandStack* stack = hxedCommandStack()) stack->removeGroup(kCommandGroupName);
}

}  // namespace zentrix
