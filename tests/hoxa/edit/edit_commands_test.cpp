/*
 * Runs editing commands on one line, drawn from 0,0 to 4,0 in SetUp, and checks both the result
 * and the exact order of the notifications it causes. An entity reactor on the line and a database
 * reactor on the drawing write into one shared log, so the order between the two is tested as
 * well. A test clears the log before a step whose notifications it compares. Undo is reached both
 * through the U, UNDO and REDO commands and directly through HxEdUndoHistory. Later tests cover
 * entity lists, layers, circles and block references.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_curves.h"
#include "hoxa/db_database.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/entity_lists.h"
#include "hoxa/host/edit_history.h"
#include "hoxa/host/testing.h"
#include "hoxa/selection_set.h"

namespace {

using Log = std::vector<std::string>;

// Turns each callback into one word in the log. It keeps a reference, so the log must outlive it.
class EntityWatcher : public HxDbEntityReactor {
 public:
  explicit EntityWatcher(Log& log) : log_(log) {}
  void copied(const HxDbObject*, const HxDbObject*) override { log_.push_back("copied"); }
  void erased(const HxDbObject*, bool erasing) override { log_.push_back(erasing ? "erased" : "unerased"); }
  void unappended(const HxDbObject*) override { log_.push_back("unappended"); }
  void reappended(const HxDbObject*) override { log_.push_back("reappended"); }
  void openedForModify(const HxDbObject*) override { log_.push_back("openedForModify"); }
  void modified(const HxDbObject*) override { log_.push_back("modified"); }
  void modifyUndone(const HxDbObject*) override { log_.push_back("modifyUndone"); }
  void modifiedGraphics(const HxDbEntity*) override { log_.push_back("modifiedGraphics"); }
  void objectClosed(HxDbObjectId) override { log_.push_back("objectClosed"); }

 private:
  Log& log_;
};

// Writes to the same log as EntityWatcher, with a "db " prefix that keeps the two sources apart:
// "erased" followed by "db erased" shows that the line's reactor is told before the drawing's.
class DrawingWatcher : public HxDbDatabaseReactor {
 public:
  explicit DrawingWatcher(Log& log) : log_(log) {}
  void objectAppended(const HxDbDatabase*, const HxDbObject*) override { log_.push_back("db appended"); }
  void objectModified(const HxDbDatabase*, const HxDbObject*) override { log_.push_back("db modified"); }
  void objectUnAppended(const HxDbDatabase*, const HxDbObject*) override { log_.push_back("db unappended"); }
  void objectReAppended(const HxDbDatabase*, const HxDbObject*) override { log_.push_back("db reappended"); }
  void objectErased(const HxDbDatabase*, const HxDbObject*, bool erasing) override {
    log_.push_back(erasing ? "db erased" : "db unerased");
  }

 private:
  Log& log_;
};

class EditCommands : public ::testing::Test {
 protected:
  // The member order matters: the log is built first because both watchers bind to it. The
  // database comes after the watchers and is therefore destroyed before them.
  Log log;
  EntityWatcher entityWatcher{log};
  DrawingWatcher drawingWatcher{log};
  HxDbDatabase db;
  // Stays usable after the line is erased, so tests can ask it isErased() and open the line again.
  HxDbObjectId lineId;
  hds_name line;

  void SetUp() override {
    hxcmdResetForTests();
    hxssResetForTests();
    hxdbSetCurDwg(&db);
    // Starts the history empty, so that the LINE command below is its only group.
    // UndoingTheLineCommandTakesTheLineAway counts on that.
    HxEdUndoHistory::of(&db)->clear();
    ASSERT_EQ(hds_command(RTSTR, "LINE", RTSTR, "0,0", RTSTR, "4,0", RTSTR, "", 0), RTNORM);
    HxDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(hxdbOpenObject(space, db.modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
    HxDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    ASSERT_FALSE(iterator->done());
    // The first entity in model space is the line just drawn, as nothing else has been added to
    // this new database.
    iterator->getEntityId(lineId);
    delete iterator;
    space->close();
    hxdbGetHdsName(line, lineId);
    // The watchers are attached only after the line exists, and the log is cleared last, so a test
    // starts without entries from drawing or from this open and close.
    HxDbLine* opened = open(HxDb::kForNotify);
    opened->addReactor(&entityWatcher);
    opened->close();
    db.addReactor(&drawingWatcher);
    log.clear();
  }
  void TearDown() override {
    db.removeReactor(&drawingWatcher);
    HxDbLine* opened = nullptr;
    // The last argument admits an erased line, so the reactor comes off whatever state a test left
    // it in. The call is made directly because the open() helper would report a failed open as a
    // test failure.
    if (hxdbOpenObject(opened, lineId, HxDb::kForNotify, true) == Hoxa::eOk) {
      opened->removeReactor(&entityWatcher);
      opened->close();
    }
    hxcmdResetForTests();
    hxdbSetCurDwg(nullptr);
  }
  // The caller must close what it gets. EXPECT is used because ASSERT can only stand in a function
  // that returns void. An erased line opens only when the caller passes true for erased.
  HxDbLine* open(HxDb::OpenMode mode, bool erased = false) {
    HxDbLine* opened = nullptr;
    EXPECT_EQ(hxdbOpenObject(opened, lineId, mode, erased), Hoxa::eOk);
    return opened;
  }
  double startX() {
    HxDbLine* opened = open(HxDb::kForRead);
    const double x = opened->startPoint().x;
    opened->close();
    return x;
  }
};

TEST_F(EditCommands, MoveTellsTheLineAndTheDrawing) {
  const double to[3] = {5, 1, 0};
  const double from[3] = {0, 0, 0};
  // The empty string ends the selection, and the two points follow. The line moves by to minus
  // from, which is 5,1, so its start goes from x 0 to x 5.
  ASSERT_EQ(hds_command(RTSTR, "MOVE", RTENAME, line, RTSTR, "", RT3DPOINT, from, RT3DPOINT, to, 0), RTNORM);
  EXPECT_EQ(log, (Log{"openedForModify", "modified", "modifiedGraphics", "db modified", "objectClosed"}));
  EXPECT_EQ(startX(), 5);
  // U puts it back, with the notifications of a restoring close.
  log.clear();
  ASSERT_EQ(hds_command(RTSTR, "U", 0), RTNORM);
  // Differs from the forward move only in its first entry: "modifyUndone" stands where
  // "openedForModify" was.
  EXPECT_EQ(log, (Log{"modifyUndone", "modified", "modifiedGraphics", "db modified", "objectClosed"}));
  EXPECT_EQ(startX(), 0);
  ASSERT_EQ(hds_command(RTSTR, "REDO", 0), RTNORM);
  EXPECT_EQ(startX(), 5);
}

TEST_F(EditCommands, EraseThenUndoUnerases) {
  ASSERT_EQ(hds_command(RTSTR, "ERASE", RTENAME, line, RTSTR, "", 0), RTNORM);
  // The erase is reported inside an ordinary modification: first the opening, then the erase to
  // line and drawing, then the usual modified entries and the close.
  EXPECT_EQ(log, (Log{"openedForModify", "erased", "db erased", "modified", "modifiedGraphics", "db modified",
                      "objectClosed"}));
  EXPECT_TRUE(lineId.isErased());
  log.clear();
  ASSERT_EQ(hds_command(RTSTR, "U", 0), RTNORM);
  EXPECT_FALSE(lineId.isErased());
  EXPECT_EQ(log, (Log{"modifyUndone", "unerased", "db unerased", "modified", "modifiedGraphics", "db modified",
                      "objectClosed"}));
  ASSERT_EQ(hds_command(RTSTR, "REDO", 0), RTNORM);
  EXPECT_TRUE(lineId.isErased());
  // REDO has just erased the line again, so OOPS is tested on an erase that was undone and redone.
  ASSERT_EQ(hds_command(RTSTR, "OOPS", 0), RTNORM);
  EXPECT_FALSE(lineId.isErased());
}

// No command runs here. A plain open for write, a change and a close give the same notifications
// as MOVE and still leave a step that undo() can take back, from x 2 to x 0.
TEST_F(EditCommands, EditingThroughTheInterfaceIsUndoneToo) {
  HxDbLine* opened = open(HxDb::kForWrite);
  opened->transformBy(HxGeMatrix3d::translation({2, 0, 0}));
  opened->close();
  EXPECT_EQ(log, (Log{"openedForModify", "modified", "modifiedGraphics", "db modified", "objectClosed"}));
  ASSERT_EQ(HxEdUndoHistory::of(&db)->undo(), Hoxa::eOk);
  EXPECT_EQ(startX(), 0);
}

TEST_F(EditCommands, UndoingTheLineCommandTakesTheLineAway) {
  // The line of SetUp is the history's only group.
  ASSERT_EQ(HxEdUndoHistory::of(&db)->numUndoGroups(), 1u);
  EXPECT_STREQ(HxEdUndoHistory::of(&db)->lastGroupName(), "LINE");
  // The number is how many groups to take back; one is all there is.
  ASSERT_EQ(hds_command(RTSTR, "UNDO", RTSHORT, 1, 0), RTNORM);
  EXPECT_TRUE(lineId.isErased());
  // The line is erased by the undo, and those who show it hear so.
  EXPECT_EQ(log, (Log{"unappended", "db unappended", "erased", "db erased", "objectClosed"}));
  log.clear();
  ASSERT_EQ(hds_command(RTSTR, "REDO", 0), RTNORM);
  EXPECT_FALSE(lineId.isErased());
  // Mirrors the undo entry by entry. Neither list has "openedForModify" or "modified", because the
  // line's appending is taken back or repeated, not its data changed.
  EXPECT_EQ(log, (Log{"reappended", "db reappended", "unerased", "db unerased", "objectClosed"}));
}

TEST_F(EditCommands, RotateScaleAndChangeTellTheLineAsMoveDoes) {
  const Log changed{"openedForModify", "modified", "modifiedGraphics", "db modified", "objectClosed"};
  // Turning by 90 degrees about 0,0 takes the end from 4,0 to 0,4. The sine and cosine are not
  // exact in floating point, hence the tolerance below.
  ASSERT_EQ(hds_command(RTSTR, "ROTATE", RTENAME, line, RTSTR, "", RTSTR, "0,0", RTREAL, 90.0, 0), RTNORM);
  EXPECT_EQ(log, changed);
  HxDbLine* opened = open(HxDb::kForRead);
  EXPECT_NEAR(opened->endPoint().x, 0.0, 1e-12);
  EXPECT_NEAR(opened->endPoint().y, 4.0, 1e-12);
  opened->close();
  log.clear();
  ASSERT_EQ(hds_command(RTSTR, "SCALE", RTENAME, line, RTSTR, "", RTSTR, "0,0", RTREAL, 0.5, 0), RTNORM);
  EXPECT_EQ(log, changed);
  // CHANGE moves the end nearer the point; its properties are CHPROP's.
  log.clear();
  // After scaling by 0.5 the line runs from 0,0 to 0,2. The point 1,3 is about 1.41 from the end
  // and 3.16 from the start, so the end moves there and the start stays.
  ASSERT_EQ(hds_command(RTSTR, "CHANGE", RTENAME, line, RTSTR, "", RTSTR, "1,3", 0), RTNORM);
  EXPECT_EQ(log, changed);
  ASSERT_EQ(hds_command(RTSTR, "CHANGE", RTENAME, line, RTSTR, "", RTSTR, "P", RTSTR, "c", RTSTR, "2", RTSTR, "", 0),
            RTNORM);
  opened = open(HxDb::kForRead);
  EXPECT_NEAR(opened->endPoint().x, 1.0, 1e-12);
  EXPECT_NEAR(opened->endPoint().y, 3.0, 1e-12);
  EXPECT_NEAR(opened->startPoint().x, 0.0, 1e-12);
  EXPECT_EQ(opened->colorIndex(), 2);
  opened->close();
}

TEST_F(EditCommands, CopyAndMirrorMakeNewEntitiesTheOriginalHearsOf) {
  // One base point and two second points make two copies, 3 and 6 above the original; the empty
  // answer ends the series.
  ASSERT_EQ(hds_command(RTSTR, "COPY", RTENAME, line, RTSTR, "", RTSTR, "0,0", RTSTR, "0,3", RTSTR, "0,6", RTSTR, "",
                        0),
            RTNORM);
  // Each copy is appended to model space, whose record then closes changed.
  const Log copied{"copied", "db appended", "db modified", "objectClosed"};
  Log twice = copied;
  twice.insert(twice.end(), copied.begin(), copied.end());
  // The original is reported as copied but never as modified, and the whole sequence comes once
  // for each copy.
  EXPECT_EQ(log, twice);
  EXPECT_EQ(startX(), 0);
  hds_name last;
  ASSERT_EQ(hds_entlast(last), RTNORM);
  resbuf* copy = hds_entget(last);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->next->value.text, "LINE");
  // The third node after the head is group 10, the start point, and point[1] is its y. The last
  // entity is the second copy, so y is 6.
  EXPECT_EQ(copy->next->next->next->value.point[1], 6.0);
  hds_relrb(copy);
  // Mirrored about y = 1 and the source erased: the image is a new line.
  log.clear();
  ASSERT_EQ(hds_command(RTSTR, "MIRROR", RTENAME, line, RTSTR, "", RTSTR, "0,1", RTSTR, "4,1", RTSTR, "Y", 0), RTNORM);
  EXPECT_TRUE(lineId.isErased());
  ASSERT_EQ(hds_entlast(last), RTNORM);
  copy = hds_entget(last);
  ASSERT_NE(copy, nullptr);
  // A start at y 0 mirrored about y 1 lands at 2 * 1 - 0 = 2.
  EXPECT_EQ(copy->next->next->next->value.point[1], 2.0);
  hds_relrb(copy);
  // Undone, the copies go and the line comes back.
  ASSERT_EQ(hds_command(RTSTR, "U", 0), RTNORM);
  EXPECT_FALSE(lineId.isErased());
}

TEST_F(EditCommands, EntityListsReadEditAndEraseThroughOrdinaryOpens) {
  resbuf* list = hds_entget(line);
  ASSERT_NE(list, nullptr);
  std::vector<int> codes;
  for (resbuf* r = list; r != nullptr; r = r->next) codes.push_back(r->type);
  // Fixes the order of the list, which the chains of next in this test and the copy test depend
  // on.
  EXPECT_EQ(codes, (std::vector<int>{-1, 0, 8, 10, 11, 39, 210}));
  EXPECT_STREQ(list->next->next->value.text, "0");

  // A layer that does not exist refuses the whole list.
  resbuf* layer = list->next->next;
  // The list's own text is kept aside and put back before hds_relrb gets the list, so the literal
  // is never released with it.
  char* saved = layer->value.text;
  layer->value.text = const_cast<char*>("NOSUCH");
  // The new x is set before the refused call, so a start still at 0 shows that nothing of the list
  // was applied. The same x 9 takes effect once the layer is valid again.
  list->next->next->next->value.point[0] = 9;
  log.clear();
  EXPECT_EQ(hds_entmod(list), RTERROR);
  EXPECT_TRUE(log.empty());
  layer->value.text = saved;
  EXPECT_EQ(startX(), 0);

  log.clear();
  ASSERT_EQ(hds_entmod(list), RTNORM);
  hds_relrb(list);
  EXPECT_EQ(log, (Log{"openedForModify", "modified", "modifiedGraphics", "db modified", "objectClosed"}));
  EXPECT_EQ(startX(), 9);
  ASSERT_EQ(HxEdUndoHistory::of(&db)->undo(), Hoxa::eOk);
  EXPECT_EQ(startX(), 0);

  log.clear();
  // hds_entdel works as a switch: this call erases the line and the second one brings it back. In
  // between, hds_entget and hds_entlast do not find it.
  ASSERT_EQ(hds_entdel(line), RTNORM);
  EXPECT_TRUE(lineId.isErased());
  EXPECT_EQ(hds_entget(line), nullptr);
  hds_name none;
  EXPECT_EQ(hds_entlast(none), RTERROR);
  ASSERT_EQ(hds_entdel(line), RTNORM);
  EXPECT_FALSE(lineId.isErased());
  // The log is not cleared between the two calls, so it holds both sequences. The lookups in
  // between add nothing.
  EXPECT_EQ(log, (Log{"openedForModify", "erased", "db erased", "modified", "modifiedGraphics", "db modified",
                      "objectClosed", "openedForModify", "unerased", "db unerased", "modified", "modifiedGraphics",
                      "db modified", "objectClosed"}));
  // A name of zeros asks for the first entity. The line is the only one, so the next step from it
  // fails.
  const hds_name nothing = {0, 0};
  hds_name first;
  ASSERT_EQ(hds_entnext(nothing, first), RTNORM);
  EXPECT_EQ(first[0], line[0]);
  hds_name second;
  EXPECT_EQ(hds_entnext(first, second), RTERROR);
}

TEST_F(EditCommands, ChpropAndLayer) {
  // The answers create WALLS, give it colour 3, freeze it and turn it off; the empty one ends the
  // command.
  ASSERT_EQ(hds_command(RTSTR, "LAYER", RTSTR, "n", RTSTR, "WALLS", RTSTR, "c", RTSTR, "3", RTSTR, "WALLS", RTSTR, "f",
                        RTSTR, "WALLS", RTSTR, "off", RTSTR, "WALLS", RTSTR, "", 0),
            RTNORM);
  HxDbLayerTable* table = nullptr;
  ASSERT_EQ(db.getLayerTable(table, HxDb::kForRead), Hoxa::eOk);
  HxDbLayerTableRecord* walls = nullptr;
  ASSERT_EQ(table->getAt("WALLS", walls, HxDb::kForRead), Hoxa::eOk);
  // The table can be closed while the record found through it stays open; the record has its own
  // close.
  table->close();
  EXPECT_TRUE(walls->isFrozen());
  EXPECT_TRUE(walls->isOff());
  EXPECT_EQ(walls->color().colorIndex(), 3);
  const HxDbObjectId wallsId = walls->objectId();
  walls->close();

  // WALLS is frozen and off by now, and the line can still be put on it.
  ASSERT_EQ(hds_command(RTSTR, "CHPROP", RTENAME, line, RTSTR, "", RTSTR, "c", RTSTR, "5", RTSTR, "la", RTSTR,
                        "WALLS", RTSTR, "", 0),
            RTNORM);
  HxDbLine* opened = open(HxDb::kForRead);
  EXPECT_EQ(opened->colorIndex(), 5);
  EXPECT_EQ(opened->layerId(), wallsId);
  opened->close();
}

TEST_F(EditCommands, CircleAndBlockReference) {
  ASSERT_EQ(hds_command(RTSTR, "CIRCLE", RTSTR, "1,1", RTREAL, 2.0, 0), RTNORM);
  // The name must exist as a block: the same command fails here and succeeds once DOOR has been
  // added.
  EXPECT_EQ(hds_command(RTSTR, "BLOCKREF", RTSTR, "NOSUCH", 0), RTERROR);
  HxDbBlockTable* table = nullptr;
  ASSERT_EQ(db.getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
  auto* block = new HxDbBlockTableRecord();
  // The record is named before it is added. After that it is closed, not deleted, since the table
  // has taken it in.
  block->setName("DOOR");
  table->add(block);
  block->close();
  table->close();
  ASSERT_EQ(hds_command(RTSTR, "BLOCKREF", RTSTR, "DOOR", RTSTR, "3,4", RTREAL, 2.0, RTREAL, 90.0, 0), RTNORM);
  hds_name last;
  ASSERT_EQ(hds_ssget("L", nullptr, nullptr, nullptr, last), RTNORM);
  hds_name entity;
  hds_ssname(last, 0, entity);
  HxDbObjectId id;
  hxdbGetObjectId(id, entity);
  // The circle was the newest entity before BLOCKREF, so the class name shows that the command
  // really added one.
  EXPECT_STREQ(id.objectClass()->name(), "HxDbBlockReference");
}

}  // namespace
