/*
 * Shows the module's switches in a modal dialog and carries the answers back. The dialog procedure
 * fills the controls once, before the window appears, and nothing is changed until OK sends both
 * check boxes through applyPreferences. That function needs no dialog, so other callers get the
 * same effect from it. The new values go only into the running state here; writing the file is
 * left to other code.
 */
#include "zentrix/settings/preferences_dialog.h"

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "hoxa/commandline.h"
#include "platform/platform.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/module_version.h"
#include "zentrix/host/overlay_requests.h"
#include "zentrix/resources/resource_ids.h"
#include "zentrix/resources/resource_instance.h"
#include "zentrix/resources/text_loader.h"
#include "zentrix/settings/face_culling.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/gl_vendor.h"

namespace zentrix {
namespace {

constexpr const char* kHelpFile = "prxh.hlp";

namespace Control = PreferencesControl;

void fillDialog(HWND dialog) {
  SetDlgItemText(dialog, Control::versionText, kVersionText);
  // glGetString needs a current rendering context, so that is tested first. Without one, or with a
  // vendor other than kOwnBoardVendor, the field keeps the text of the dialog template.
  if (!vendorFlags().otherVendor && wglGetCurrentContext() != nullptr) {
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    if (vendor != nullptr && std::strcmp(vendor, kOwnBoardVendor) == 0) {
      SetDlgItemText(dialog, Control::vendorText, vendor);
    }
  }
  CheckDlgButton(dialog, Control::discardBackFaces, backFaceCullingOn() ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, Control::autoAppend, viewState().autoAppend != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void applyDialog(HWND dialog) {
  applyPreferences(IsDlgButtonChecked(dialog, Control::discardBackFaces) == BST_CHECKED,
                   IsDlgButtonChecked(dialog, Control::autoAppend) == BST_CHECKED);
}

void openHelp() {
  std::vector<char> found(4096);
  // When the search fails the bare name is passed on, which leaves WinHelp to look for the file
  // itself.
  const char* file = hds_findfile(kHelpFile, found.data(), found.size()) == RTNORM ? found.data() : kHelpFile;
  char keyword[kMaxTextLength + 1];
  std::strncpy(keyword, loadText(TextId::preferencesCommand), sizeof keyword - 1);
  keyword[sizeof keyword - 1] = '\0';
  WinHelp(hostDrawingWindow(), file, HELP_KEY, reinterpret_cast<ULONG_PTR>(keyword));
}

INT_PTR preferencesProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      fillDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case Control::ok:
          applyDialog(dialog);
          EndDialog(dialog, IDOK);
          return TRUE;
        case Control::cancel:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case Control::help:
          openHelp();
          return TRUE;
        // FALSE hands the message back to the dialog manager for its default handling.
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

void applyPreferences(bool discardBackFaces, bool autoAppend) {
  // Compared before the setter runs, because afterwards the old choice is gone. With culling off
  // and the box checked this is true and an active overlay is redrawn; a change of automatic
  // adding alone redraws nothing.
  const bool changed = discardBackFaces != backFaceCullingOn();
  setBackFaceCulling(discardBackFaces);
  ViewState& view = viewState();
  view.autoAppend = autoAppend ? 1 : 0;
  if (changed && view.overlayActive != 0) {
    invalidateOverlay();
  }
}

void runPreferencesDialog() {
  DialogBoxParam(resourceInstance(), DialogId::preferences, hostDrawingWindow(), &preferencesProcedure, 0);
}

}  // namespace zentrix
