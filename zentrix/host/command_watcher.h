#pragma once
// The module's editor reactor, which follows the host's commands, and its
// transaction reactor, which follows the host's transactions. Both exist once
// and are registered from module load to unload.
#include "hoxa/editor.h"
#include "hoxa/transaction.h"
#include "zentrix/host/host_memory.h"

namespace zentrix {

class CommandWatcher : public HxEditorReactor, public HostAllocated {
 public:
  CommandWatcher() = default;
};

class TransactionWatcher : public HxTransactionReactor, public HostAllocated {
 public:
  TransactionWatcher() = default;
};

// Creates both watchers and adds them to the host's editor and transaction
// manager; a service the host does not offer gets none.
void installWatchers();
// Takes both off their services and deletes them.
void removeWatchers();

CommandWatcher* commandWatcher();
TransactionWatcher* transactionWatcher();

}  // namespace zentrix
