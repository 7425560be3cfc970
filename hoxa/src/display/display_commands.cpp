// HIDE, REGENALL and REDRAWALL: the host's own picture redone, with hidden
// lines taken out or put back.
#include "hoxa/commandline.h"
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
  // Stopped by the break key: the view stays as it was, and the next
  // picture is whole again; this one shows what was drawn until then.
  if (hds_usrbrk() != 0) view::currentViewport().hiddenLines = false;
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

const HxHostCommand kDisplayCommands[] = {
    {"HIDE", hideCommand, HX_HOST_CMD_MODAL},
    {"REGENALL", regenAllCommand, HX_HOST_CMD_MODAL},
    {"REDRAWALL", redrawAllCommand, HX_HOST_CMD_TRANSPARENT},
};
const HxHostCommandRegistrar kRegisterDisplay(kDisplayCommands, 3);

}  // namespace

}  // namespace hoxa::display
