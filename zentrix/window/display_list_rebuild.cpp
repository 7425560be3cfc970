#include "zentrix/window/display_list_rebuild.h"

#include "hoxa/commandline.h"
#include "platform/cursor.h"
#include "platform/messages.h"
#include "zentrix/host/module_state.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/host_window_subclass.h"
#include "zentrix/window/scene_walk.h"

namespace zentrix {
namespace {

void refreshHostCursor() {
  const HWND host = hostDrawingWindow();
  if (host == nullptr) return;
  SendMessage(host, WM_SETCURSOR, reinterpret_cast<WPARAM>(host), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void purgeAndRebuild(SceneEntityList& scene, RenderMode mode) {
  const ListWalk walk(scene);
  while (SceneEntity* entity = scene.next()) {
    if (entity->isGone()) {
      // One whose reactor cannot come off stays, undrawn, until the scene is cleared.
      if (entity->detachFromHost()) scene.remove(entity);
    } else if (entity->isDirty(mode) && hds_usrbrk() == 0) {
      // Once the user has pressed the break key the rest stays dirty, to be
      // recorded by a later rebuild or frame.
      entity->rebuild();
    }
  }
}

}  // namespace

void rebuildDisplayLists() {
  ViewState& state = viewState();
  if (state.suspended()) return;
  state.suspend();
  // Circles are segmented for the view the host shows now, not for the one
  // read when the drawing was attached or last painted.
  readViewFromHost();
  state.promptClean = 1;
  const HCURSOR previousCursor = moduleCursor();
  setModuleCursor(LoadCursor(nullptr, IDC_WAIT));
  ShowCursor(TRUE);
  refreshHostCursor();

  if (SceneEntityList* scene = sceneList()) purgeAndRebuild(*scene, state.mode);

  setModuleCursor(previousCursor);
  refreshHostCursor();
  state.resume();
}

}  // namespace zentrix
