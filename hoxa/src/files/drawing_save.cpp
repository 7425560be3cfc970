// Saving a database as a native drawing file, as the host announces a save.
#include "files/atomic_file.h"
#include "files/native_writer.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/editor.h"

bool hxfileSaveDrawing(HxDbDatabase* database, const char* path, std::string* error) {
  if (database == nullptr) {
    if (error) *error = "there is no drawing to save";
    return false;
  }
  if (path == nullptr || *path == '\0') {
    if (error) *error = "no file name";
    return false;
  }
  HxEditor* editor = hxedEditor();
  // Reactors may still add to the drawing (a module's own record) before
  // anything is written.
  if (editor != nullptr) editor->fireBeginSave(database, path);
  std::vector<uint8_t> bytes;
  std::string message;
  if (!hoxa::files::encodeNativeDrawing(*database, bytes, &message) ||
      !hoxa::files::writeFileAtomically(path, bytes, &message)) {
    if (error) *error = std::string(path) + ": " + message;
    return false;
  }
  database->setFileName(path);
  if (editor != nullptr) editor->fireSaveComplete(database, path);
  return true;
}

void hxfileSetSaveProgressHookForTests(std::function<bool(size_t written, size_t total)> hook) {
  hoxa::files::setWriteProgressHook(std::move(hook));
}
