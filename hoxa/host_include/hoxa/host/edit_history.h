#pragma once
// The undo history of a drawing: the changes of each command (or of each
// change made outside commands) form a group that U takes back and REDO
// brings again. Commands are grouped by the editor's command notifications;
// U, UNDO and REDO themselves form no group. A new change after an undo
// forgets what could be redone.
#include <stddef.h>

#include "hoxa/error_status.h"

class HxDbDatabase;

class HxEdUndoHistory {
 public:
  // The drawing's history, made on first use; it becomes the drawing's undo
  // recorder. nullptr for a null drawing.
  static HxEdUndoHistory* of(HxDbDatabase* database);

  // Groups nest; the outermost one counts.
  virtual void beginGroup(const char* name) = 0;
  virtual void endGroup() = 0;
  virtual size_t numUndoGroups() const = 0;
  virtual size_t numRedoGroups() const = 0;
  // The newest group that can be undone, or nullptr.
  virtual const char* lastGroupName() const = 0;
  // eInvalidInput when there is nothing to undo (redo).
  virtual Hoxa::ErrorStatus undo() = 0;
  virtual Hoxa::ErrorStatus redo() = 0;
  virtual void clear() = 0;

 protected:
  HxEdUndoHistory() = default;
  virtual ~HxEdUndoHistory() = default;
};
