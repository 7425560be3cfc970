#pragma once
// The session's drawing as the file commands replace it, in the order a
// host announces it: the old drawing's modules hear it go and the editor's
// reactors that its database is about to be destroyed; once the command has
// ended (and the modules have let go of the old drawing), the new one
// comes: databaseConstructed, for a file beginDwgOpen, the objects of
// modules' classes read into it while it is current, endDwgOpen, the
// modules hear it come, and dwgFileOpened.
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HxDbDatabase;

namespace hoxa::filecmds {

// Tells listeners and reactors, then deletes the drawing if the session
// owns it. No drawing is current afterwards.
void closeCurrentDrawing();

using ModuleObjectsReader = std::function<void(std::vector<std::string>& warnings)>;
// fileName empty: a new drawing.
void bringInDrawing(std::unique_ptr<HxDbDatabase> drawing, const std::string& fileName,
                    const ModuleObjectsReader& readModuleObjects);

// Runs once every editor reactor has heard the end (or cancel, or failure)
// of the command now running; at once when there is no editor.
void afterCommand(std::function<void()> action);

void setQuitRequested();
void markSaved();

}  // namespace hoxa::filecmds
