#pragma once
// The editor: the host's user-facing session, the system-registry entry
// "HxEditor". Modules add editor reactors to hear about commands, expressions
// of the command language, system-variable changes, saves and the life of
// drawings. The host's own code announces those events through the fire*
// calls; reactors are told in the order they were added, and a reactor may
// remove itself (or another) while being told.
#include <stddef.h>

#include "hoxa/rx_object.h"

class HxDbDatabase;

class HxEditorReactor : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxEditorReactor);

 public:
  ~HxEditorReactor() override;

  // Command names are the global names as the host runs them.
  virtual void commandWillStart(const char* commandName);
  virtual void commandEnded(const char* commandName);
  virtual void commandCancelled(const char* commandName);
  virtual void commandFailed(const char* commandName);
  // firstLine is the expression's text up to its first line end.
  virtual void expressionWillStart(const char* firstLine);
  virtual void expressionEnded();
  virtual void expressionCancelled();
  // Names in upper case. success is 1 when the new value was taken.
  virtual void sysVarWillChange(const char* variableName);
  virtual void sysVarChanged(const char* variableName, int success);
  virtual void beginSave(HxDbDatabase* database, const char* intendedFileName);
  virtual void saveComplete(HxDbDatabase* database, const char* actualFileName);
  virtual void beginDxfIn(HxDbDatabase* database);
  virtual void endDxfIn(HxDbDatabase* database);
  virtual void abortDxfIn(HxDbDatabase* database);
  virtual void beginDwgOpen(const char* fileName);
  virtual void endDwgOpen(const char* fileName);
  // A drawing read from a file is ready (after endDwgOpen).
  virtual void dwgFileOpened(HxDbDatabase* database, const char* fileName);
  // The host's first drawing of a session is ready (new or read).
  virtual void initialDwgFileOpenComplete(HxDbDatabase* database);
  virtual void databaseConstructed(HxDbDatabase* database);
  // The database is about to be destroyed; it is still intact.
  virtual void databaseToBeDestroyed(HxDbDatabase* database);
  virtual void beginQuit();

 protected:
  HxEditorReactor() = default;
};

class HxEditor : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxEditor);

 public:
  HxEditor();
  ~HxEditor() override;
  HxEditor(const HxEditor&) = delete;
  HxEditor& operator=(const HxEditor&) = delete;

  // Adding a reactor twice keeps one entry; removing an unknown one does nothing.
  void addReactor(HxEditorReactor* reactor);
  void removeReactor(HxEditorReactor* reactor);
  size_t numReactors() const;

  // For the host's own code.
  void fireCommandWillStart(const char* commandName);
  void fireCommandEnded(const char* commandName);
  void fireCommandCancelled(const char* commandName);
  void fireCommandFailed(const char* commandName);
  void fireExpressionWillStart(const char* firstLine);
  void fireExpressionEnded();
  void fireExpressionCancelled();
  void fireSysVarWillChange(const char* variableName);
  void fireSysVarChanged(const char* variableName, int success);
  void fireBeginSave(HxDbDatabase* database, const char* intendedFileName);
  void fireSaveComplete(HxDbDatabase* database, const char* actualFileName);
  void fireBeginDxfIn(HxDbDatabase* database);
  void fireEndDxfIn(HxDbDatabase* database);
  void fireAbortDxfIn(HxDbDatabase* database);
  void fireBeginDwgOpen(const char* fileName);
  void fireEndDwgOpen(const char* fileName);
  void fireDwgFileOpened(HxDbDatabase* database, const char* fileName);
  void fireInitialDwgFileOpenComplete(HxDbDatabase* database);
  void fireDatabaseConstructed(HxDbDatabase* database);
  void fireDatabaseToBeDestroyed(HxDbDatabase* database);
  void fireBeginQuit();

 private:
  struct Reactors;
  Reactors* reactors_;
};

// The registry entry, or nullptr when it is absent or of another class.
HxEditor* hxedEditor();
