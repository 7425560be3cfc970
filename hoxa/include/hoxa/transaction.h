#pragma once
// Transactions: a way to open many objects and close them all at once. The
// transaction manager is the system-registry entry "HxTransactionManager".
// Objects got through a transaction stay open until the outermost transaction
// ends (then they are closed, with their notifications) or is aborted (then
// every change made under it is taken back). Transactions nest.
#include <stddef.h>

#include "hoxa/db_object.h"
#include "hoxa/rx_object.h"

class HxTransactionManager;

class HxTransactionReactor : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxTransactionReactor);

 public:
  ~HxTransactionReactor() override;

  // numTransactions: active transactions, the one concerned included, at the
  // moment of the notification (after a start, before an end or abort), and
  // without it after it ended or was aborted.
  virtual void transactionStarted(int numTransactions);
  virtual void transactionAboutToEnd(int numTransactions);
  // end was called on the outermost transaction; its objects are not yet closed.
  virtual void endCalledOnOutermostTransaction(int numTransactions);
  virtual void transactionEnded(int numTransactions);
  virtual void transactionAboutToAbort(int numTransactions);
  virtual void transactionAborted(int numTransactions);
  // flushGraphics was called on the manager.
  virtual void graphicsFlushed();

 protected:
  HxTransactionReactor() = default;
};

class HxTransaction : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxTransaction);

 public:
  ~HxTransaction() override;
  HxTransaction(const HxTransaction&) = delete;
  HxTransaction& operator=(const HxTransaction&) = delete;

  // As HxTransactionManager::getObject, recorded in this transaction.
  Hoxa::ErrorStatus getObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode,
                              bool openErased = false);
  size_t numOpenedObjects() const;

 private:
  friend class HxTransactionManager;
  HxTransaction(HxTransactionManager* manager, int depth);
  struct Opened;
  HxTransactionManager* manager_;
  int depth_;
  Opened* opened_;
};

class HxTransactionManager : public HxRxObject {
  HX_RX_DECLARE_MEMBERS(HxTransactionManager);

 public:
  HxTransactionManager();
  ~HxTransactionManager() override;
  HxTransactionManager(const HxTransactionManager&) = delete;
  HxTransactionManager& operator=(const HxTransactionManager&) = delete;

  // The new innermost transaction (owned by the manager).
  HxTransaction* startTransaction();
  // eNoActiveTransaction when none is active.
  Hoxa::ErrorStatus endTransaction();
  Hoxa::ErrorStatus abortTransaction();
  int numActiveTransactions() const;
  HxTransaction* topTransaction() const;

  // Opens an object under the innermost transaction. An object the active
  // transactions already hold is handed out again (upgraded to write when
  // asked for write). eNoActiveTransaction when none is active; otherwise the
  // statuses of opening.
  Hoxa::ErrorStatus getObject(HxDbObject*& object, HxDbObjectId id, HxDb::OpenMode mode,
                              bool openErased = false);

  // Lets the host's display catch up with what changed so far: the handler set
  // by the display (if any) runs, then reactors hear graphicsFlushed.
  void flushGraphics();
  using GraphicsFlushHandler = void (*)(void* context);
  void setGraphicsFlushHandler(GraphicsFlushHandler handler, void* context);
  long graphicsFlushCount() const;

  void addReactor(HxTransactionReactor* reactor);
  void removeReactor(HxTransactionReactor* reactor);
  size_t numReactors() const;

 private:
  friend class HxTransaction;
  struct State;
  State* state_;
};

// The registry entry, or nullptr when it is absent or of another class.
HxTransactionManager* hxdbTransactionManager();
