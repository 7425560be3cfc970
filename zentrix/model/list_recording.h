#pragma once
// Recording one list of a display entity, for the lifetime of the object:
// everything the tessellation emits meanwhile lands in a new geometry record
// of the given mode, the mode is handed on to tessellation and its note of
// shaded faces cleared; when it goes, the new record replaces the entity's
// list of that mode and that mode is marked clean. Lists are recorded one
// at a time.
//
//   if (ListRecording recording(*this, mode); recording.isOpen()) {
//     ... emit the primitives ...
//     if (recording.surfacesEmitted()) ...
//   }
#include <optional>

#include "zentrix/tess/geometry_record.h"
#include "zentrix/view/render_mode.h"

namespace zentrix {

class DisplayEntity;

class ListRecording {
 public:
  ListRecording(DisplayEntity& entity, RenderMode mode);
  ~ListRecording();
  ListRecording(const ListRecording&) = delete;
  ListRecording& operator=(const ListRecording&) = delete;

  // False, with nothing opened, when there is no storage for a record: the
  // list stays as it was and dirty, and the next pass tries again.
  bool isOpen() const { return record_ != nullptr; }
  RenderMode mode() const { return mode_; }
  // Whether the primitives emitted so far include shaded faces.
  bool surfacesEmitted() const;

 private:
  DisplayEntity& entity_;
  RenderMode mode_;
  GeometryRecord* record_ = nullptr;
  std::optional<GeometryRecording> recording_;
};

}  // namespace zentrix
