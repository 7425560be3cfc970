#pragma once
// The module's editor reactor, which follows the host's commands, and its
// transaction reactor, which follows the host's transactions. Both exist once
// and are registered from module load to unload. What they keep lives in
// CommandActivity (zentrix/host/command_activity.h).
#include <string>

#include "hoxa/editor.h"
#include "hoxa/transaction.h"
#include "zentrix/host/host_memory.h"

namespace zentrix {

class CommandWatcher : public HxEditorReactor, public HostAllocated {
 public:
  CommandWatcher() = default;

  void commandWillStart(const char* commandName) override;
  void commandEnded(const char* commandName) override;
  void commandCancelled(const char* commandName) override;
  void commandFailed(const char* commandName) override;
  void expressionWillStart(const char* firstLine) override;
  void expressionEnded() override;
  void expressionCancelled() override;
  void dwgFileOpened(HxDbDatabase* database, const char* fileName) override;
  void databaseToBeDestroyed(HxDbDatabase* database) override;
  void beginSave(HxDbDatabase* database, const char* intendedFileName) override;
  void sysVarChanged(const char* variableName, int success) override;
};

class TransactionWatcher : public HxTransactionReactor, public HostAllocated {
 public:
  TransactionWatcher() = default;

  void transactionStarted(int numTransactions) override;
  void transactionAborted(int numTransactions) override;
  void endCalledOnOutermostTransaction(int numTransactions) override;
};

// Creates both watchers and adds them to the host's editor and transaction
// manager; a service the host does not offer gets none.
void installWatchers();
// Takes both off their services and deletes them.
void removeWatchers();

CommandWatcher* commandWatcher();
TransactionWatcher* transactionWatcher();

// What runs when the host begins to save a drawing: the drawing record writes
// the shown entities into it. Null (the start) means nothing runs.
using SavePreparation = void (*)(HxDbDatabase* database, const char* intendedFileName);
void setSavePreparation(SavePreparation preparation);

// The name the watcher compares: the global name, in upper case, of the
// command the host's command stack knows by that global or local name;
// otherwise the name as given. Empty for null.
std::string normaliseCommandName(const char* commandName);

}  // namespace zentrix
