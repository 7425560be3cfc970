#include "zentrix/model/list_recording.h"

#include "zentrix/model/display_entity.h"
#include "zentrix/tess/tess_state.h"
#include "zentrix/window/frame_batch.h"

namespace zentrix {

ListRecording::ListRecording(DisplayEntity& entity, RenderMode mode) : entity_(entity), mode_(mode) {
  record_ = new GeometryRecord();
  if (record_ == nullptr) return;
  // The tessellation decides by these what it emits for the list.
  setTessellationMode(mode_);
  clearSurfacesEmitted();
  recording_.emplace(*record_);
}

ListRecording::~ListRecording() {
  if (record_ == nullptr) return;
  recording_.reset();
  if (record_->failed()) {
    // Incomplete: the old list stays, dirty, for the next pass.
    delete record_;
    return;
  }
  retireGeometryRecord(entity_.geometry_[mode_]);
  entity_.geometry_[mode_] = record_;
  entity_.dirty_[mode_] = 0;
}

bool ListRecording::surfacesEmitted() const { return record_ != nullptr && zentrix::surfacesEmitted(); }

}  // namespace zentrix
