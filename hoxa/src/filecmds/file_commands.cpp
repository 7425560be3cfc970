// NEW, OPEN, RECOVER, SAVE, SAVEAS, QSAVE, QUIT and END.
#include <sys/stat.h>

#include <memory>

#include "filecmds/drawing_session.h"
#include "filecmds/file_prompts.h"
#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"

namespace hoxa::filecmds {

namespace {

constexpr const char* kUntitled = "Drawing1";

// Any failure of stat counts as absent, and a folder of that name counts as existing.
bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

int newCommand() {
  // std::function needs a copyable callable and a unique_ptr is not one, hence the shared_ptr
  // around it. The holder also deletes the database if the action never runs.
  auto next = std::make_shared<std::unique_ptr<HxDbDatabase>>(std::make_unique<HxDbDatabase>(true));
  closeCurrentDrawing();
  afterCommand([next] { bringInDrawing(std::move(*next), "", nullptr); });
  return RTNORM;
}

// OPEN refuses a DXF file cut short; RECOVER (recover set) opens what can
// be read of it, at the user's explicit request.
int openDrawing(const char* prompt, bool recover) {
  std::string typed;
  const int asked = askFileName(prompt, "", typed);
  if (asked != RTNORM) return RTCAN;
  const std::string path = findDrawingFile(typed);
  if (path.empty()) {
    hds_printf("\n** Cannot find the drawing \"%s\" **", typed.c_str());
    return RTERROR;
  }
  // The drawing is read in full before the current one is given up, so that
  // a file that cannot be read leaves everything as it was.
  HxDrawingReadOptions options;
  // The modules' objects have to wait until the new drawing is current. bringInDrawing reads them
  // through the report, which is shared so that it lives until then.
  options.deferModuleObjects = true;
  options.recoverTruncated = recover;
  auto report = std::make_shared<HxDrawingReadReport>();
  std::string error;
  auto next = std::make_shared<std::unique_ptr<HxDbDatabase>>(hxfileReadDrawing(path.c_str(), options, report.get(), &error));
  if (!*next) {
    // Stopped by the break key: the command ends cancelled, the drawing open
    // before stays.
    if (hds_usrbrk() != 0) return RTCAN;
    hds_printf("\n** Cannot open the drawing: %s **", error.c_str());
    // RECOVER itself gives no such hint, having already tried this.
    if (report->truncated && !recover) hds_printf("\nRECOVER opens what can be read of it.");
    return RTERROR;
  }
  if (report->truncated) {
    hds_printf("\nThe drawing is cut short at %s; what was read before it is opened.", report->truncation.c_str());
  } else if (recover) {
    hds_printf("\nThe drawing is whole; nothing needed recovering.");
  }
  if (!report->warnings.empty()) {
    hds_printf("\n%zu warning(s) reading %s (hoxa --info lists them)", report->warnings.size(), path.c_str());
  }
  // From here the old drawing is gone. The action runs after this function has returned, so it
  // captures the path by value and shares the other two.
  closeCurrentDrawing();
  afterCommand([next, report, path] { bringInDrawing(std::move(*next), path, report->readModuleObjects); });
  return RTNORM;
}

int openCommand() { return openDrawing("\nDrawing to open: ", false); }
int recoverCommand() { return openDrawing("\nDrawing to recover: ", true); }

// The name a save proposes: the drawing's own when it is a native file,
// else its name with the native extension.
std::string proposedName(HxDbDatabase* drawing) {
  const std::string current = drawing != nullptr ? drawing->fileName() : "";
  if (current.empty()) return std::string(kUntitled) + HX_NATIVE_DRAWING_EXTENSION;
  if (isNativeDrawingName(current)) return current;
  // The folder keeps its slash: in "/work/plan.dxf" the last one is at index 5, so the first 6
  // characters, "/work/", are taken. A name without a slash gets no folder.
  const size_t slash = current.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "" : current.substr(0, slash + 1);
  return folder + baseName(current) + HX_NATIVE_DRAWING_EXTENSION;
}

int saveTo(HxDbDatabase* drawing, const std::string& path) {
  std::string error;
  if (!hxfileSaveDrawing(drawing, path.c_str(), &error)) {
    hds_printf("\n** The drawing was not saved: %s **", error.c_str());
    return RTERROR;
  }
  // The modified flag belongs to the session, so saving some other database must not lower it. A
  // failed save returns earlier and leaves it up.
  if (drawing == hxfileSessionDrawing() || drawing == hxdbCurDwg()) markSaved();
  return RTNORM;
}

int saveAsked(const char* prompt) {
  HxDbDatabase* drawing = hxdbCurDwg();
  if (drawing == nullptr) {
    hds_printf("\n** There is no drawing to save **");
    return RTERROR;
  }
  const std::string proposed = proposedName(drawing);
  const std::string text = std::string(prompt) + " <" + proposed + ">: ";
  std::string path;
  if (askFileName(text.c_str(), proposed, path) != RTNORM) return RTCAN;
  // The extension is added before the test for an existing file, so that the question is about the
  // file that will really be written.
  if (!hasExtension(path)) path += HX_NATIVE_DRAWING_EXTENSION;
  // Saving under the drawing's own name replaces the file without asking. The comparison is of
  // text, so another spelling of the same path does ask.
  if (path != drawing->fileName() && exists(path)) {
    bool replace = false;
    const std::string question = "\n" + path + " exists already. Replace it? [Yes/No] <No>: ";
    if (askYesNo(question.c_str(), replace) != RTNORM || !replace) return RTCAN;
  }
  return saveTo(drawing, path);
}

int saveCommand() { return saveAsked("\nSave drawing as"); }
int saveAsCommand() { return saveAsked("\nSave drawing as"); }

// Saves without a question only under a native name. An untitled drawing or one from another
// format is asked for a name, and with no drawing at all saveAsked prints the message.
int quickSave() {
  HxDbDatabase* drawing = hxdbCurDwg();
  const std::string current = drawing != nullptr ? drawing->fileName() : "";
  if (drawing != nullptr && isNativeDrawingName(current)) return saveTo(drawing, current);
  return saveAsked("\nSave drawing as");
}

int qsaveCommand() { return quickSave(); }

// Asks only when there are unsaved changes. Any answer but a clear yes cancels the command and
// leaves the quit flag alone.
int quitCommand() {
  if (hxfileDrawingModified()) {
    bool discard = false;
    if (askYesNo("\nThe drawing has changes that are not saved. Discard them? [Yes/No] <No>: ", discard) != RTNORM ||
        !discard) {
      return RTCAN;
    }
  }
  setQuitRequested();
  return RTNORM;
}

// Quits only once the save has succeeded. A cancelled prompt or a failed write hands its code back
// and the session goes on.
int endCommand() {
  const int saved = quickSave();
  if (saved != RTNORM) return saved;
  setQuitRequested();
  return RTNORM;
}

const HxHostCommand kFileCommands[] = {
    {"NEW", newCommand, HX_HOST_CMD_MODAL},       {"OPEN", openCommand, HX_HOST_CMD_MODAL},
    {"RECOVER", recoverCommand, HX_HOST_CMD_MODAL},
    {"SAVE", saveCommand, HX_HOST_CMD_MODAL},     {"SAVEAS", saveAsCommand, HX_HOST_CMD_MODAL},
    {"QSAVE", qsaveCommand, HX_HOST_CMD_MODAL},   {"QUIT", quitCommand, HX_HOST_CMD_MODAL},
    {"END", endCommand, HX_HOST_CMD_MODAL},
};
// The count comes from the table, so a new row needs no other edit. The registrar stands after the
// table in the same file and is constructed during static initialization, when the rows are
// already set.
const HxHostCommandRegistrar kRegisterFileCommands(kFileCommands, sizeof kFileCommands / sizeof kFileCommands[0]);

}  // namespace

}  // namespace hoxa::filecmds
