/*
 * Supplies empty bodies for the notification methods of the object, entity and database reactors,
 * so a derived reactor needs code only for the events it cares about. The entity reactor is
 * registered beneath the object reactor and adds one graphics event to the inherited set, while
 * the database reactor stands apart, directly under HxRxObject. Nothing here keeps state or calls
 * another method.
 */
#include "hoxa/db_database.h"
#include "hoxa/db_entity.h"
#include "hoxa/db_object.h"

HX_RX_DEFINE_MEMBERS(HxDbObjectReactor, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxDbEntityReactor, HxDbObjectReactor, "");
HX_RX_DEFINE_MEMBERS(HxDbDatabaseReactor, HxRxObject, "");

HxDbObjectReactor::~HxDbObjectReactor() = default;
void HxDbObjectReactor::cancelled(const HxDbObject*) {}
void HxDbObjectReactor::copied(const HxDbObject*, const HxDbObject*) {}
void HxDbObjectReactor::erased(const HxDbObject*, bool) {}
void HxDbObjectReactor::goodbye(const HxDbObject*) {}
void HxDbObjectReactor::openedForModify(const HxDbObject*) {}
void HxDbObjectReactor::modified(const HxDbObject*) {}
void HxDbObjectReactor::modifyUndone(const HxDbObject*) {}
void HxDbObjectReactor::modifiedXData(const HxDbObject*) {}
void HxDbObjectReactor::unappended(const HxDbObject*) {}
void HxDbObjectReactor::reappended(const HxDbObject*) {}
// Unlike the other object events, this one passes an id and not a pointer, so a handler that needs
// the object has to open it.
void HxDbObjectReactor::objectClosed(HxDbObjectId) {}

HxDbEntityReactor::~HxDbEntityReactor() = default;
void HxDbEntityReactor::modifiedGraphics(const HxDbEntity*) {}

HxDbDatabaseReactor::~HxDbDatabaseReactor() = default;
void HxDbDatabaseReactor::objectAppended(const HxDbDatabase*, const HxDbObject*) {}
void HxDbDatabaseReactor::objectUnAppended(const HxDbDatabase*, const HxDbObject*) {}
void HxDbDatabaseReactor::objectReAppended(const HxDbDatabase*, const HxDbObject*) {}
void HxDbDatabaseReactor::objectOpenedForModify(const HxDbDatabase*, const HxDbObject*) {}
void HxDbDatabaseReactor::objectModified(const HxDbDatabase*, const HxDbObject*) {}
void HxDbDatabaseReactor::objectErased(const HxDbDatabase*, const HxDbObject*, bool) {}
void HxDbDatabaseReactor::headerSysVarChanged(const HxDbDatabase*, const char*) {}
void HxDbDatabaseReactor::goodbye(const HxDbDatabase*) {}
