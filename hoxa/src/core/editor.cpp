/*
 * Tells registered reactors about commands, expressions, system variables, saving, DXF import,
 * drawing opening, databases and quitting. Each fire method passes its arguments unchanged to the
 * matching virtual method of the reactors, in the order they were added, and returns when the last
 * has been told. The reactor methods do nothing by default, so a derived class overrides just the
 * events it needs. The list behind this allows reactors to come and go while an event is under
 * way.
 */
#include "hoxa/editor.h"

#include "core/reactor_list.h"

struct HxEditor::Reactors {
  hoxa::core::ReactorList<HxEditorReactor> list;
};

HX_RX_DEFINE_MEMBERS(HxEditorReactor, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxEditor, HxRxObject, "");

HxEditorReactor::~HxEditorReactor() = default;
void HxEditorReactor::commandWillStart(const char*) {}
void HxEditorReactor::commandEnded(const char*) {}
void HxEditorReactor::commandCancelled(const char*) {}
void HxEditorReactor::commandFailed(const char*) {}
void HxEditorReactor::expressionWillStart(const char*) {}
void HxEditorReactor::expressionEnded() {}
void HxEditorReactor::expressionCancelled() {}
void HxEditorReactor::sysVarWillChange(const char*) {}
void HxEditorReactor::sysVarChanged(const char*, int) {}
void HxEditorReactor::beginSave(HxDbDatabase*, const char*) {}
void HxEditorReactor::saveComplete(HxDbDatabase*, const char*) {}
void HxEditorReactor::beginDxfIn(HxDbDatabase*) {}
void HxEditorReactor::endDxfIn(HxDbDatabase*) {}
void HxEditorReactor::abortDxfIn(HxDbDatabase*) {}
void HxEditorReactor::beginDwgOpen(const char*) {}
void HxEditorReactor::endDwgOpen(const char*) {}
void HxEditorReactor::dwgFileOpened(HxDbDatabase*, const char*) {}
void HxEditorReactor::initialDwgFileOpenComplete(HxDbDatabase*) {}
void HxEditorReactor::databaseConstructed(HxDbDatabase*) {}
void HxEditorReactor::databaseToBeDestroyed(HxDbDatabase*) {}
void HxEditorReactor::beginQuit() {}

HxEditor::HxEditor() : reactors_(new Reactors) {}
// Frees the list but not the reactors in it, which stay their owners' property.
HxEditor::~HxEditor() { delete reactors_; }

// A null or already listed reactor is ignored without notice, so adding one twice still means one
// call for each event, and one removal is enough. The list holds the bare pointer, so a reactor
// must be removed before it is destroyed.
void HxEditor::addReactor(HxEditorReactor* reactor) { reactors_->list.add(reactor); }
void HxEditor::removeReactor(HxEditorReactor* reactor) { reactors_->list.remove(reactor); }
// Counts live entries only: a reactor removed during a notification no longer counts, though its
// emptied slot stays until the outermost notification ends.
size_t HxEditor::numReactors() const { return reactors_->list.size(); }

// Pastes the call behind "reactor->", so HX_FIRE(commandEnded(name)) runs
// reactor->commandEnded(name) for each one. The arguments are evaluated anew for each reactor, so
// they should be plain values without side effects. Capturing by reference is enough because
// notify finishes before the fire method returns.
#define HX_FIRE(call) reactors_->list.notify([&](HxEditorReactor* reactor) { reactor->call; })

void HxEditor::fireCommandWillStart(const char* name) { HX_FIRE(commandWillStart(name)); }
void HxEditor::fireCommandEnded(const char* name) { HX_FIRE(commandEnded(name)); }
void HxEditor::fireCommandCancelled(const char* name) { HX_FIRE(commandCancelled(name)); }
void HxEditor::fireCommandFailed(const char* name) { HX_FIRE(commandFailed(name)); }
void HxEditor::fireExpressionWillStart(const char* firstLine) { HX_FIRE(expressionWillStart(firstLine)); }
void HxEditor::fireExpressionEnded() { HX_FIRE(expressionEnded()); }
void HxEditor::fireExpressionCancelled() { HX_FIRE(expressionCancelled()); }
void HxEditor::fireSysVarWillChange(const char* name) { HX_FIRE(sysVarWillChange(name)); }
void HxEditor::fireSysVarChanged(const char* name, int success) { HX_FIRE(sysVarChanged(name, success)); }
void HxEditor::fireBeginSave(HxDbDatabase* db, const char* name) { HX_FIRE(beginSave(db, name)); }
void HxEditor::fireSaveComplete(HxDbDatabase* db, const char* name) { HX_FIRE(saveComplete(db, name)); }
void HxEditor::fireBeginDxfIn(HxDbDatabase* db) { HX_FIRE(beginDxfIn(db)); }
void HxEditor::fireEndDxfIn(HxDbDatabase* db) { HX_FIRE(endDxfIn(db)); }
void HxEditor::fireAbortDxfIn(HxDbDatabase* db) { HX_FIRE(abortDxfIn(db)); }
void HxEditor::fireBeginDwgOpen(const char* name) { HX_FIRE(beginDwgOpen(name)); }
void HxEditor::fireEndDwgOpen(const char* name) { HX_FIRE(endDwgOpen(name)); }
void HxEditor::fireDwgFileOpened(HxDbDatabase* db, const char* name) { HX_FIRE(dwgFileOpened(db, name)); }
void HxEditor::fireInitialDwgFileOpenComplete(HxDbDatabase* db) { HX_FIRE(initialDwgFileOpenComplete(db)); }
void HxEditor::fireDatabaseConstructed(HxDbDatabase* db) { HX_FIRE(databaseConstructed(db)); }
void HxEditor::fireDatabaseToBeDestroyed(HxDbDatabase* db) { HX_FIRE(databaseToBeDestroyed(db)); }
void HxEditor::fireBeginQuit() { HX_FIRE(beginQuit()); }

#undef HX_FIRE
