#pragma once
// Drawing files, for the host's own code: reading a drawing (the host's
// native drawing file or an ASCII DXF file, told apart by their contents)
// into a new database, saving a database as a native drawing file, making a
// block of another drawing file, and the session's current drawing as the
// file commands (NEW, OPEN, SAVE, QSAVE, SAVEAS, QUIT, END, INSERT) replace
// and save it. The native format is described in docs/native-format.md.
#include <stddef.h>
#include <stdint.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/db_object_id.h"

class HxDbDatabase;

enum class HxDrawingFormat { kUnknown, kNative, kDxf, kBinaryDxf };

// The file name extension of native drawings.
inline constexpr const char* HX_NATIVE_DRAWING_EXTENSION = ".hxd";

// What reading a drawing found besides the drawing itself.
struct HxDrawingReadReport {
  HxDrawingFormat format = HxDrawingFormat::kUnknown;
  // "line N: ..." for DXF files; notes on left-out or stored objects for
  // native ones.
  std::vector<std::string> warnings;
  // DXF entities of kinds the host has no entity for, by DXF type name, and
  // where they were: "model", "paper" or "blocks". They are not imported.
  std::map<std::string, std::map<std::string, size_t>> skippedEntities;
  // Native files: objects by class name, with the application that defined
  // the class ("Hoxa" for the host's own).
  struct ClassCount {
    std::string application;
    size_t objects = 0;
    bool registered = true;  // false: kept as stored records
  };
  std::map<std::string, ClassCount> classes;
  // Set when the read was asked to defer the objects of modules' classes:
  // reads them (once), adding their warnings to the vector given.
  std::function<void(std::vector<std::string>& warnings)> readModuleObjects;
  // A DXF file that ends before its EOF, refused or (when asked) recovered;
  // truncation: "line N: ..." where it ends.
  bool truncated = false;
  std::string truncation;
};

// By the first bytes of a file.
HxDrawingFormat hxfileDetectFormat(const void* data, size_t size);

struct HxDrawingReadOptions {
  // Called once, before objects of classes registered by modules read their
  // fields: the drawing is complete apart from them. Opening a drawing makes
  // it current here, so that a module's object finds the drawing it is read
  // into.
  std::function<void(HxDbDatabase&)> beforeModuleObjects;
  // Leaves the objects of modules' classes to the report's readModuleObjects,
  // so that the drawing can be read before the one it replaces goes.
  bool deferModuleObjects = false;
  // A DXF file cut short before its EOF is refused; with this set (the
  // user's RECOVER, or hoxa --recover) what was read before the cut opens,
  // and the report's truncation says where the file ends.
  bool recoverTruncated = false;
};

// A new database holding the drawing, or nullptr with a message in *error
// (a missing or unreadable file, a file of another kind, a damaged or newer
// native file, a DXF file the reader refuses). A refused file leaves no
// database behind.
std::unique_ptr<HxDbDatabase> hxfileReadDrawing(const char* path, const HxDrawingReadOptions& options,
                                                HxDrawingReadReport* report, std::string* error);
// The same from bytes in memory (name is used in messages only).
std::unique_ptr<HxDbDatabase> hxfileReadDrawingBytes(const void* data, size_t size, const char* name,
                                                     const HxDrawingReadOptions& options,
                                                     HxDrawingReadReport* report, std::string* error);

// Saves the database as a native drawing file, atomically: the editor's
// reactors hear beginSave (with path) before any object is written, the
// bytes go to a temporary file in the same folder, are flushed and renamed
// over path, and saveComplete follows. On failure (false, with a message)
// the file that was at path before is untouched. The database takes path as
// its file name.
bool hxfileSaveDrawing(HxDbDatabase* database, const char* path, std::string* error);

// For tests: called as the bytes of a save are written, with the bytes
// written so far and the total; answering false makes the save fail there.
void hxfileSetSaveProgressHookForTests(std::function<bool(size_t written, size_t total)> hook);

// Defines block blockName in target from the model space of the drawing in
// path, with the drawing's INSBASE as base point. Layers, text styles and
// named blocks that target has already are used as they are; the others, and
// anonymous blocks (under new names), are copied. Objects of modules' classes
// in the file read themselves while the file is read. false with a message
// when the file cannot be read or target has a block of that name.
bool hxfileDefineBlockFromDrawing(HxDbDatabase* target, const char* path, const char* blockName,
                                  HxDbObjectId* blockId, HxDrawingReadReport* report, std::string* error);

// What a drawing holds, as hoxa --info shows it. Entities are counted by
// their DXF type name (sub-entities such as vertices are not counted). Paper
// space gathers every layout's entities; blocks are the other block records.
struct HxDrawingSummary {
  std::map<std::string, size_t> modelSpace;
  std::map<std::string, size_t> paperSpace;
  std::map<std::string, size_t> blocks;
  std::vector<std::string> layers;
  std::vector<std::string> blockNames;  // without the layouts' records
  std::vector<std::string> layouts;     // "Model" first, then by tab order
  // Block references of model and paper space, and the copies of their
  // blocks they place (an array reference places rows times columns).
  size_t blockReferences = 0;
  size_t copiesPlaced = 0;
  // Objects outside the tables and spaces: by class name.
  std::map<std::string, size_t> otherObjects;
  // Blocks that model or paper space place which nest deeper than
  // HxDbBlockReference::kMaxNesting or expand past kMaxExpansion entities:
  // name and why; they are drawn only in part.
  std::vector<std::pair<std::string, std::string>> blocksBeyondLimits;
};
HxDrawingSummary hxfileSummarize(HxDbDatabase* database);

// --- the session's drawing ---------------------------------------------------
// Hears drawings come and go: the program forwards these to its modules as
// entry messages 3 and 4.
class HxDrawingListener {
 public:
  virtual ~HxDrawingListener();
  virtual void drawingLoaded(HxDbDatabase* database) = 0;
  virtual void drawingUnloading(HxDbDatabase* database) = 0;
};
void hxfileAddDrawingListener(HxDrawingListener* listener);
void hxfileRemoveDrawingListener(HxDrawingListener* listener);

// Starts the session with a new drawing, or the one read from path, made
// current and owned by the session. The editor's reactors hear
// databaseConstructed, for a file beginDwgOpen, endDwgOpen and
// dwgFileOpened, and then initialDwgFileOpenComplete. Listeners added
// afterwards are not told of this drawing. false with a message (and no
// drawing) when the file cannot be read. The objects of modules' classes
// (and of classes not registered yet) wait for
// hxfileReadSessionModuleObjects, as the modules start after the drawing.
// recoverTruncated opens what can be read of a cut DXF file.
bool hxfileStartSession(const char* path, HxDrawingReadReport* report, std::string* error,
                        bool recoverTruncated = false);
// Reads the waiting objects into the session's drawing, now current: those
// of classes the modules have registered by now are made by their modules,
// the rest are kept as stored records. Runs once; its warnings are added to
// *warnings (when given).
void hxfileReadSessionModuleObjects(std::vector<std::string>* warnings);
// The session's drawing (nullptr before the start and after the end).
HxDbDatabase* hxfileSessionDrawing();
// Closes the session's drawing: listeners hear drawingUnloading, the
// editor's reactors databaseToBeDestroyed, then it is deleted.
void hxfileEndSession();
// QUIT or END has ended the session's work; the program stops reading input.
bool hxfileQuitRequested();
// Changes made to the session's drawing since it was read or last saved.
bool hxfileDrawingModified();
// Back to no session (the drawing, if any, deleted without notifications).
void hxfileResetForTests();
