/*
 * Runs nested transactions over database objects: they are opened through getObject, recorded by
 * the transaction that opened them, and closed or cancelled together. The manager keeps the
 * running transactions on a stack, the innermost last. Ending an inner one passes its objects
 * outward and ending the outermost closes them, while aborting settles the innermost one's own
 * objects at once. Reactors hear of each step before and after, with depths counted from 1.
 */
#include "hoxa/transaction.h"

#include <memory>
#include <vector>

#include "core/reactor_list.h"
#include "hoxa/db_database.h"

using Hoxa::ErrorStatus;

HX_RX_DEFINE_MEMBERS(HxTransactionReactor, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxTransaction, HxRxObject, "");
HX_RX_DEFINE_MEMBERS(HxTransactionManager, HxRxObject, "");

HxTransactionReactor::~HxTransactionReactor() = default;
void HxTransactionReactor::transactionStarted(int) {}
void HxTransactionReactor::transactionAboutToEnd(int) {}
void HxTransactionReactor::endCalledOnOutermostTransaction(int) {}
void HxTransactionReactor::transactionEnded(int) {}
void HxTransactionReactor::transactionAboutToAbort(int) {}
void HxTransactionReactor::transactionAborted(int) {}
void HxTransactionReactor::graphicsFlushed() {}

struct HxTransaction::Opened {
  // Objects in the order they were got, each opened once by this transaction.
  std::vector<HxDbObject*> objects;
};

struct HxTransactionManager::State {
  std::vector<std::unique_ptr<HxTransaction>> stack;
  hoxa::core::ReactorList<HxTransactionReactor> reactors;
  GraphicsFlushHandler flushHandler = nullptr;
  void* flushContext = nullptr;
  long flushCount = 0;

};

HxTransaction::HxTransaction(HxTransactionManager* manager, int depth)
    : manager_(manager), depth_(depth), opened_(new Opened) {}

// Frees the record only. The objects in it are neither closed nor cancelled here; endTransaction
// and abortTransaction do that first, or pass them outward.
HxTransaction::~HxTransaction() { delete opened_; }

size_t HxTransaction::numOpenedObjects() const { return opened_->objects.size(); }

ErrorStatus HxTransaction::getObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode, bool openErased) {
  // Cleared first, so the caller's pointer is null after any failure.
  object = nullptr;
  HxDbObject* found = nullptr;
  // An object some active transaction holds is handed out again.
  for (const auto& transaction : manager_->state_->stack) {
    for (HxDbObject* held : transaction->opened_->objects) {
      // The whole stack is searched, since an outer transaction may hold the object. It is not
      // recorded a second time, so it will be closed just once, by whichever transaction has it on
      // its list.
      if (held->objectId() == id) found = held;
    }
  }
  if (found != nullptr) {
    if (found->isErased() && !openErased) return Hoxa::eWasErased;
    // An object got for reading is raised to writing on demand; one already writable is returned
    // as it is, even to a caller who asks only to read.
    if (mode == HxDb::kForWrite && !found->isWriteEnabled()) {
      ErrorStatus status = found->upgradeOpen();
      if (status != Hoxa::eOk) return status;
    }
    object = found;
    return Hoxa::eOk;
  }
  ErrorStatus status = hxdbOpenHxDbObject(found, id, mode, openErased);
  if (status != Hoxa::eOk) return status;
  // Recorded only after a successful open, so the lists never hold an object that was not opened.
  opened_->objects.push_back(found);
  object = found;
  return Hoxa::eOk;
}

HxTransactionManager::HxTransactionManager() : state_(new State) {}
HxTransactionManager::~HxTransactionManager() { delete state_; }

HxTransaction* HxTransactionManager::startTransaction() {
  const int depth = static_cast<int>(state_->stack.size()) + 1;
  // Pushed before the reactors are told, so they already see the new transaction on top. The
  // manager owns it; the returned pointer lasts until the transaction is ended or aborted.
  state_->stack.emplace_back(new HxTransaction(this, depth));
  HxTransaction* transaction = state_->stack.back().get();
  state_->reactors.notify([&](HxTransactionReactor* reactor) { reactor->transactionStarted(depth); });
  return transaction;
}

ErrorStatus HxTransactionManager::endTransaction() {
  auto& stack = state_->stack;
  if (stack.empty()) return Hoxa::eNoActiveTransaction;
  const int depth = static_cast<int>(stack.size());
  state_->reactors.notify([&](HxTransactionReactor* reactor) { reactor->transactionAboutToEnd(depth); });
  std::unique_ptr<HxTransaction> ending = std::move(stack.back());
  if (depth == 1) {
    state_->reactors.notify([&](HxTransactionReactor* reactor) { reactor->endCalledOnOutermostTransaction(depth); });
    // Closing sends each object's notifications, newest open first.
    auto& objects = ending->opened_->objects;
    // Objects taken over from inner transactions are in this list too, so their close has waited
    // until now.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) (*it)->close();
  } else {
    // The outer transaction takes over what the inner one opened.
    auto& outer = stack[stack.size() - 2]->opened_->objects;
    // Appending keeps the order: if the outer one got A and the inner one B and C, the list
    // becomes A, B, C and is later closed as C, B, A.
    for (HxDbObject* object : ending->opened_->objects) outer.push_back(object);
  }
  stack.pop_back();
  // Reports how many transactions remain: ending the inner of two announces 2 beforehand and 1
  // here.
  state_->reactors.notify([&](HxTransactionReactor* reactor) { reactor->transactionEnded(depth - 1); });
  return Hoxa::eOk;
}

ErrorStatus HxTransactionManager::abortTransaction() {
  auto& stack = state_->stack;
  if (stack.empty()) return Hoxa::eNoActiveTransaction;
  const int depth = static_cast<int>(stack.size());
  state_->reactors.notify([&](HxTransactionReactor* reactor) { reactor->transactionAboutToAbort(depth); });
  std::unique_ptr<HxTransaction> aborting = std::move(stack.back());
  // Taken off the stack before its objects are settled, so whatever cancel or close sets off sees
  // only the outer transactions.
  stack.pop_back();
  auto& objects = aborting->opened_->objects;
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    HxDbObject* object = *it;
    // Only objects open for writing can have changes to drop; those open for reading are simply
    // closed. Objects that an outer transaction opened are not on this list and stay open.
    if (object->isWriteEnabled()) {
      object->cancel();
    } else {
      object->close();
    }
  }
  state_->reactors.notify([&](HxTransactionReactor* reactor) { reactor->transactionAborted(depth - 1); });
  return Hoxa::eOk;
}

int HxTransactionManager::numActiveTransactions() const { return static_cast<int>(state_->stack.size()); }

HxTransaction* HxTransactionManager::topTransaction() const {
  return state_->stack.empty() ? nullptr : state_->stack.back().get();
}

ErrorStatus HxTransactionManager::getObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode,
                                            bool openErased) {
  object = nullptr;
  HxTransaction* top = topTransaction();
  if (top == nullptr) return Hoxa::eNoActiveTransaction;
  return top->getObject(object, id, mode, openErased);
}

void HxTransactionManager::flushGraphics() {
  // Counts requests, whether or not a handler is installed. The handler runs before the reactors,
  // so they are told once the flush has been carried out.
  ++state_->flushCount;
  if (state_->flushHandler != nullptr) state_->flushHandler(state_->flushContext);
  state_->reactors.notify([](HxTransactionReactor* reactor) { reactor->graphicsFlushed(); });
}

// The context is handed back to the handler untouched; a null handler turns that step off.
void HxTransactionManager::setGraphicsFlushHandler(GraphicsFlushHandler handler, void* context) {
  state_->flushHandler = handler;
  state_->flushContext = context;
}

long HxTransactionManager::graphicsFlushCount() const { return state_->flushCount; }

void HxTransactionManager::addReactor(HxTransactionReactor* reactor) { state_->reactors.add(reactor); }
void HxTransactionManager::removeReactor(HxTransactionReactor* reactor) { state_->reactors.remove(reactor); }
size_t HxTransactionManager::numReactors() const { return state_->reactors.size(); }
