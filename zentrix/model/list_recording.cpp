#include "zentrix/model/list_recording.h"

#include <GL/gl.h>

#include "zentrix/debug_check.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/tess/tess_state.h"

namespace zentrix {

namespace {

bool listOpen = false;

}  // namespace

ListRecording::ListRecording(DisplayEntity& entity, RenderMode mode) : entity_(entity), mode_(mode) {
  ZX_DEBUG_CHECK(!listOpen, "a display list was recorded while another is open");
  std::uint32_t& name = entity_.listNames_[mode_];
  if (name == 0) name = glGenLists(1);
  if (name == 0) return;
  // The tessellation decides by these what it emits for the list.
  setTessellationMode(mode_);
  clearSurfacesEmitted();
  glNewList(name, GL_COMPILE);
  listOpen = true;
  open_ = true;
}

ListRecording::~ListRecording() {
  if (!open_) return;
  glEndList();
  listOpen = false;
  entity_.dirty_[mode_] = 0;
}

bool ListRecording::surfacesEmitted() const { return open_ && zentrix::surfacesEmitted(); }

}  // namespace zentrix
