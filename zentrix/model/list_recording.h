#pragma once
// Recording one display list of a display entity, for the lifetime of the
// object: it opens the entity's list of the given mode (naming it first if
// need be), hands the mode on to tessellation and clears its note of shaded
// faces; when it goes, it ends the list and marks that mode's list clean.
// Lists are recorded one at a time.
//
//   if (ListRecording recording(*this, mode); recording.isOpen()) {
//     ... emit the primitives ...
//     if (recording.surfacesEmitted()) ...
//   }
#include "zentrix/view/render_mode.h"

namespace zentrix {

class DisplayEntity;

class ListRecording {
 public:
  ListRecording(DisplayEntity& entity, RenderMode mode);
  ~ListRecording();
  ListRecording(const ListRecording&) = delete;
  ListRecording& operator=(const ListRecording&) = delete;

  // False, with nothing opened, when OpenGL has no list name to give: the
  // list stays dirty and the next pass tries again.
  bool isOpen() const { return open_; }
  RenderMode mode() const { return mode_; }
  // Whether the primitives emitted so far include shaded faces.
  bool surfacesEmitted() const;

 private:
  DisplayEntity& entity_;
  RenderMode mode_;
  bool open_ = false;
};

}  // namespace zentrix
