// HIDE, REGENALL and REDRAWALL: the host's own picture redone, with hidden
// lines taken out or put back.
#include <cstring>

#include "display/display_commands.h"
#include "hoxa/commandline.h"
#include "hoxa/editor.h"
#include "hoxa/sysvar.h"
#include "platform/platform.h"
#include "view/view_session.h"

namespace hoxa::display {

namespace {

void repaintNow() {
  if (HWND drawing = hdsw_hoxaDocWnd()) {
    InvalidateRect(drawing, nullptr, FALSE);
    UpdateWindow(drawing);
  }
}

int hideCommand() {
  // Silhouettes of curved surfaces would follow DISPSILH; the host's faces
  // are all flat, so their edges are their silhouettes either way.
  int16_t silhouettes = 0;
  HxSysVarRegistry::instance().getInt16("DISPSILH", silhouettes);
  hxcmdPrint("\nRegenerating model.");
  view::currentViewport().hiddenLines = true;
  repaintNow();
  return RTNORM;
}

int regenAllCommand() {
  hxcmdPrint("\nRegenerating model.");
  view::dropHiddenLines();
  repaintNow();
  return RTNORM;
}

int redrawAllCommand() {
  repaintNow();
  return RTNORM;
}

// REGEN belongs to the command line's basic commands; it still ends HIDE's picture.
class RegenerationWatcher : public HxEditorReactor {
 public:
  void commandWillStart(const char* name) override {
    if (name != nullptr && std::strcmp(name, "REGEN") == 0) view::dropHiddenLines();
  }
};

const HxHostCommand kDisplayCommands[] = {
    {"HIDE", hideCommand, HX_HOST_CMD_MODAL},
    {"REGENALL", regenAllCommand, HX_HOST_CMD_MODAL},
    {"REDRAWALL", redrawAllCommand, HX_HOST_CMD_TRANSPARENT},
};
const HxHostCommandRegistrar kRegisterDisplay(kDisplayCommands, 3);

}  // namespace

void watchRegeneration() {
  static RegenerationWatcher* watcher = nullptr;
  HxEditor* editor = hxedEditor();
  if (editor == nullptr) return;
  if (watcher == nullptr) watcher = new RegenerationWatcher();
  editor->addReactor(watcher);
}

}  // namespace hoxa::display
