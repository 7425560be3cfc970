/*
 * Checks the notifications of the editor and the transaction manager, and what transactions do to
 * opened objects. Recording reactors write each callback down as a line of text, so both the
 * content and the order of calls can be compared. The editor and the manager belong to the whole
 * process, while the reactors are locals of a test; each must be removed before it goes out of
 * scope. The last test opens a layer through nested transactions and reads its colour back to see
 * which changes survived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/editor.h"
#include "hoxa/transaction.h"

namespace {

// Can remove itself from the editor in the middle of a notification, the case where a loop over
// the reactors could skip the next one or use a stale position.
struct RecordingEditorReactor : HxEditorReactor {
  std::vector<std::string> heard;
  HxEditor* removeSelfFrom = nullptr;
  void commandWillStart(const char* name) override {
    heard.push_back(std::string("start ") + name);
    if (removeSelfFrom != nullptr) removeSelfFrom->removeReactor(this);
  }
  void commandEnded(const char* name) override { heard.push_back(std::string("end ") + name); }
  void expressionWillStart(const char* line) override { heard.push_back(std::string("expr ") + line); }
};

TEST(Editor, TellsReactorsInOrderAndSurvivesRemovalDuringNotification) {
  HxEditor* editor = hxedEditor();
  ASSERT_NE(editor, nullptr);
  // Host areas keep reactors of their own on the editor; count only ours.
  const auto othersBefore = editor->numReactors();
  RecordingEditorReactor leaving;
  RecordingEditorReactor staying;
  leaving.removeSelfFrom = editor;
  editor->addReactor(&leaving);
  editor->addReactor(&staying);
  // Adding the same reactor twice must have no effect: each event is heard once, and a single
  // removal is enough.
  editor->addReactor(&staying);
  editor->fireCommandWillStart("LINE");
  editor->fireCommandEnded("LINE");
  editor->fireExpressionWillStart("(C:RENDER)");
  editor->removeReactor(&staying);
  editor->fireCommandEnded("ZOOM");
  // It left during its first callback, so the later events do not reach it, while the reactor
  // added after it still hears that same event.
  EXPECT_EQ(leaving.heard, (std::vector<std::string>{"start LINE"}));
  EXPECT_EQ(staying.heard, (std::vector<std::string>{"start LINE", "end LINE", "expr (C:RENDER)"}));
  EXPECT_EQ(editor->numReactors(), othersBefore);
}

struct RecordingTransactionReactor : HxTransactionReactor {
  std::vector<std::string> heard;
  void transactionStarted(int n) override { heard.push_back("start " + std::to_string(n)); }
  void endCalledOnOutermostTransaction(int n) override { heard.push_back("outermost " + std::to_string(n)); }
  void transactionEnded(int n) override { heard.push_back("end " + std::to_string(n)); }
  void transactionAborted(int n) override { heard.push_back("abort " + std::to_string(n)); }
  void graphicsFlushed() override { heard.push_back("flush"); }
};

TEST(TransactionManager, AnnouncesNestingAndFlushes) {
  HxTransactionManager* manager = hxdbTransactionManager();
  ASSERT_NE(manager, nullptr);
  RecordingTransactionReactor reactor;
  manager->addReactor(&reactor);
  manager->startTransaction();
  manager->startTransaction();
  EXPECT_EQ(manager->numActiveTransactions(), 2);
  EXPECT_EQ(manager->abortTransaction(), Hoxa::eOk);
  EXPECT_EQ(manager->endTransaction(), Hoxa::eOk);
  // With nothing active, ending is an error and announces nothing, so no entry for it appears in
  // the list below.
  EXPECT_EQ(manager->endTransaction(), Hoxa::eNoActiveTransaction);
  const long flushes = manager->graphicsFlushCount();
  manager->flushGraphics();
  EXPECT_EQ(manager->graphicsFlushCount(), flushes + 1);
  manager->removeReactor(&reactor);
  // The number is the count of active transactions: 2 after the second start, 1 after the abort.
  // Ending the outermost is announced while it still counts (1), then again once it is over (0).
  EXPECT_EQ(reactor.heard,
            (std::vector<std::string>{"start 1", "start 2", "abort 1", "outermost 1", "end 0", "flush"}));
}

TEST(TransactionManager, EndClosesWhatItOpenedAndAbortTakesChangesBack) {
  HxDbDatabase db;
  HxTransactionManager* manager = hxdbTransactionManager();
  HxDbObjectId layerId;
  {
    HxDbLayerTable* table = nullptr;
    ASSERT_EQ(db.getLayerTable(table, HxDb::kForRead), Hoxa::eOk);
    ASSERT_EQ(table->getAt("0", layerId), Hoxa::eOk);
    table->close();
  }
  // Opens the layer afresh and closes it at once, so the answer comes from the stored object and
  // nothing stays open between transactions.
  auto colorOfLayer = [&] {
    HxDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(hxdbOpenObject(layer, layerId, HxDb::kForRead), Hoxa::eOk);
    const int16_t index = layer->color().colorIndex();
    layer->close();
    return index;
  };

  manager->startTransaction();
  HxDbObject* object = nullptr;
  ASSERT_EQ(manager->getObject(object, layerId, HxDb::kForRead), Hoxa::eOk);
  HxDbObject* again = nullptr;
  ASSERT_EQ(manager->getObject(again, layerId, HxDb::kForWrite), Hoxa::eOk) << "held objects are upgraded";
  EXPECT_EQ(again, object);
  ASSERT_EQ(HxDbLayerTableRecord::cast(object)->setColor(HxCmColor(3)), Hoxa::eOk);
  manager->abortTransaction();
  // The change to 3 was made inside the aborted transaction, so the earlier colour 7 is back.
  EXPECT_EQ(colorOfLayer(), 7);

  manager->startTransaction();
  ASSERT_EQ(manager->getObject(object, layerId, HxDb::kForWrite), Hoxa::eOk);
  HxDbLayerTableRecord::cast(object)->setColor(HxCmColor(5));
  manager->startTransaction();
  ASSERT_EQ(manager->getObject(again, layerId, HxDb::kForWrite), Hoxa::eOk);
  // Ends only the inner transaction, though it also asked for the layer; the outer one had it
  // first and still holds it for writing.
  manager->endTransaction();
  EXPECT_TRUE(object->isWriteEnabled()) << "inner end leaves objects open for the outer transaction";
  manager->endTransaction();
  // Colour 5 was set in the outer transaction, and it stays because both levels were ended, not
  // aborted.
  EXPECT_EQ(colorOfLayer(), 5);
}

}  // namespace
