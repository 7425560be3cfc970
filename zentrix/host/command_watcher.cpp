#include "zentrix/host/command_watcher.h"

namespace zentrix {
namespace {

CommandWatcher* editorWatcher = nullptr;
TransactionWatcher* transactionsWatcher = nullptr;

}  // namespace

void installWatchers() {
  if (editorWatcher == nullptr) editorWatcher = new CommandWatcher();
  if (transactionsWatcher == nullptr) transactionsWatcher = new TransactionWatcher();
  if (HxEditor* editor = hxedEditor(); editor != nullptr && editorWatcher != nullptr) {
    editor->addReactor(editorWatcher);
  }
  if (HxTransactionManager* manager = hxdbTransactionManager();
      manager != nullptr && transactionsWatcher != nullptr) {
    manager->addReactor(transactionsWatcher);
  }
}

void removeWatchers() {
  if (HxEditor* editor = hxedEditor(); editor != nullptr && editorWatcher != nullptr) {
    editor->removeReactor(editorWatcher);
  }
  if (HxTransactionManager* manager = hxdbTransactionManager();
      manager != nullptr && transactionsWatcher != nullptr) {
    manager->removeReactor(transactionsWatcher);
  }
  delete editorWatcher;
  editorWatcher = nullptr;
  delete transactionsWatcher;
  transactionsWatcher = nullptr;
}

CommandWatcher* commandWatcher() { return editorWatcher; }
TransactionWatcher* transactionWatcher() { return transactionsWatcher; }

}  // namespace zentrix
