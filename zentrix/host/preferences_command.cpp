/*
 * Lets the user change two preferences, in a dialog or at two command-line prompts, as CMDDIA
 * decides. The prompts gather both answers before applying either, so cancelling at the second
 * also discards the first.
 */
#include "zentrix/host/preferences_command.h"

#include <optional>
#include <string>

#include "hoxa/commandline.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/settings/face_culling.h"
#include "zentrix/settings/preferences_dialog.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

// Asks for 0 or 1 with the current value shown and kept on Enter; nothing
// when the user cancels or the prompt fails.
std::optional<int> askZeroOrOne(UINT promptId, int current) {
  const std::string prompt = std::string(loadText(promptId)) + (current != 0 ? " <1>:" : " <0>:");
  for (;;) {
    int answer = current;
    const int status = hds_getint(prompt.c_str(), &answer);
    if (status == RTCAN || status == RTERROR) return std::nullopt;
    if (status == RTNONE) return current;
    // Any other integer, such as 2 or -1, falls through to the reminder and the prompt is shown
    // again.
    if (answer == 0 || answer == 1) return answer;
    hds_printf("%s", loadText(TextId::zeroOrOneOnly));
  }
}

void askOnCommandLine() {
  const std::optional<int> discard = askZeroOrOne(TextId::discardBackFacesPrompt, backFaceCullingOn() ? 1 : 0);
  if (!discard) return;
  const std::optional<int> append = askZeroOrOne(TextId::autoAppendPrompt, viewState().autoAppend != 0 ? 1 : 0);
  if (!append) return;
  applyPreferences(*discard == 1, *append == 1);
}

}  // namespace

void zx3dVars() {
  // An unreadable CMDDIA ends the command with nothing asked; any value but 1, such as 0, leads to
  // the prompts.
  const std::optional<int> commandDialogs = readIntegerVariable("CMDDIA");
  if (!commandDialogs) return;
  if (*commandDialogs == 1) {
    ViewState& view = viewState();
    view.preferencesDialogOpen = 1;
    runPreferencesDialog();
    view.preferencesDialogOpen = 0;
    return;
  }
  askOnCommandLine();
}

}  // namespace zentrix
