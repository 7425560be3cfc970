/*
 * Builds a list by letting the host entity draw itself into the shared capture context, which is
 * flushed while the recording is still open. Both builds get the entity through openForBuild,
 * record an empty list for an erased or invisible one, and close only what they opened themselves.
 * The general build first derives a deviation from the entity's size and the view size; the text
 * build sets none and keeps lighting off around its recording.
 */
#include "zentrix/model/captured_displays.h"

#include <GL/gl.h>

#include "hoxa/commandline.h"
#include "hoxa/db_entity.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/model/list_recording.h"
#include "zentrix/tess/geometry_capture.h"
#include "zentrix/tess/segment_count.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/view/view_state.h"

namespace zentrix {
namespace {

bool erasedOrInvisible(const HxDbEntity& entity) {
  return entity.isErased() || entity.visibility() == HxDb::kInvisible;
}

double hostViewSize() { return readRealVariable("VIEWSIZE").value_or(viewState().viewSize); }

void captureInto(const HxDbEntity& entity) {
  entity.worldDraw(&captureContext());
  flushCapture();
}

}  // namespace

void CapturedEntityDisplay::build(HxDbEntity* given) {
  bool opened = false;
  HxDbEntity* entity = openForBuild(given, opened);
  if (entity == nullptr) return;
  const RenderMode mode = viewState().mode;
  const auto recordEmpty = [&] {
    setVisible(false);
    { const ListRecording empty(*this, mode); }
    if (opened) entity->close();
  };
  if (erasedOrInvisible(*entity)) {
    recordEmpty();
    return;
  }
  HxDbExtents bounds;
  if (entity->getGeomExtents(bounds) != Hoxa::eOk) bounds.clear();
  // Extents from (0,0,0) to (3,4,0) give 5; extents the host cannot supply count as size 0.
  const double diagonal = bounds.isEmpty() ? 0.0 : (bounds.maxPoint() - bounds.minPoint()).length();
  const std::optional<double> base = deviationBaseFor(diagonal, hostViewSize());
  if (!base) {
    recordEmpty();
    return;
  }
  setExtents(bounds);
  setDeviationBase(*base);
  bool recorded = false;
  if (ListRecording recording(*this, mode); recording.isOpen()) {
    ViewState& state = viewState();
    if (state.promptClean != 0) {
      state.promptClean = 0;
      hds_printf("\n");
    }
    // A break left over from an earlier capture would otherwise mark this list dirty in the test
    // after the recording.
    captureContext().forgetBreak();
    captureInto(*entity);
    if (mode == kRender) setHasFaces(recording.surfacesEmitted());
    setVisible(true);
    recorded = true;
  }
  // Stopped half way: captured anew at the next opportunity.
  if (recorded && (hds_usrbrk() != 0 || captureContext().breakSeen())) setDirty(mode);
  if (opened) entity->close();
}

void MTextDisplay::build(HxDbEntity* given) {
  bool opened = false;
  HxDbEntity* entity = openForBuild(given, opened);
  if (entity == nullptr) return;
  const RenderMode mode = viewState().mode;
  if (erasedOrInvisible(*entity)) {
    setVisible(false);
    { const ListRecording empty(*this, mode); }
    if (opened) entity->close();
    return;
  }
  HxDbExtents bounds;
  // Missing extents do not stop a text: it is captured without them, where the general build would
  // record an empty list.
  if (entity->getGeomExtents(bounds) == Hoxa::eOk) setExtents(bounds);
  // Switched off before the list opens, so that the switch is not recorded.
  GLboolean lit = GL_FALSE;
  glGetBooleanv(GL_LIGHTING, &lit);
  if (lit == GL_TRUE) glDisable(GL_LIGHTING);
  if (ListRecording recording(*this, mode); recording.isOpen()) {
    captureInto(*entity);
    if (mode == kRender) setHasFaces(false);
    setVisible(true);
  }
  // Lighting comes back only if it was on before, so the caller's state is unchanged.
  if (lit == GL_TRUE) glEnable(GL_LIGHTING);
  if (opened) entity->close();
}

}  // namespace zentrix
