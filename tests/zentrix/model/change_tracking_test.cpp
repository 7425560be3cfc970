// The overlay follows the drawing as the user edits it: host commands change
// entities, the database watcher and the entity reactors only mark, and the
// end of the outermost command rebuilds what changed, once.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "hoxa/editor.h"
#include "hoxa/entity_lists.h"
#include "hoxa/host/edit_history.h"
#include "model_fixture.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/command_watcher.h"
#include "zentrix/model/database_watcher.h"
#include "zentrix/model/display_entity.h"
#include "zentrix/model/display_entity_reactor.h"
#include "zentrix/tess/geometry_record.h"

namespace zentrix::testing {
namespace {

// This is a running total, so tests take the value before a step and compare the difference, not
// the number itself.
int listsRecorded() { return static_cast<int>(geometryRecordsMade()); }

// Heard before the module's own watchers: how many lists had been recorded
// when the host reported a change or the end of a command.
class BuildSpy : public HxDbDatabaseReactor, public HxEditorReactor {
 public:
  void objectAppended(const HxDbDatabase*, const HxDbObject*) override { note(); }
  void objectModified(const HxDbDatabase*, const HxDbObject*) override { note(); }
  void objectErased(const HxDbDatabase*, const HxDbObject*, bool) override { note(); }
  // Holds the count at the latest command end only. The initial -1 stands for no command ended
  // yet.
  void commandEnded(const char*) override { atEnd = listsRecorded(); }

  // The three database callbacks all append here, so the vector holds one count per reported
  // change, in order, until a test clears it.
  void note() { duringCommand.push_back(listsRecorded()); }
  std::vector<int> duringCommand;
  int atEnd = -1;
};

// The fixture puts one line in the scene and then attaches the watchers, so that later edits reach
// the display only through notifications. Tests drive the host and compare the scene, the recorded
// lists and the stale flag.
class ChangeTracking : public ModelTest {
 protected:
  // The spy registers before installWatchers() and createDatabaseWatcher(). That order lets it
  // read the count before the module rebuilds at the end of a command; registered later, atEnd
  // would already include the rebuilt lists.
  void SetUp() override {
    ModelTest::SetUp();
    drawing().addReactor(&spy_);
    hxedEditor()->addReactor(&spy_);
    ViewState& state = viewState();
    // The mode is set before the line is admitted, so the first list is recorded for kRender, the
    // mode in which the tests look for dirty lists.
    state.mode = kRender;
    state.overlayActive = 1;
    // Shown as a selection shows it, before the module watches the drawing.
    shownLine_ = add(new HxDbLine({0, 0, 0}, {4, 0, 0}));
    displayScene().addEntityById(shownLine_, true);
    addToSceneSet(shownLine_);
    hxdbGetHdsName(shownName_, shownLine_);
    installWatchers();
    createDatabaseWatcher();
  }
  // The spy is a member of the fixture, so both reactor lists must let go of it before it is
  // destroyed, and before the base class takes the drawing down. The editing table also calls this
  // in mid-test, so it has to pair exactly with SetUp().
  void TearDown() override {
    hxedEditor()->removeReactor(&spy_);
    drawing().removeReactor(&spy_);
    ModelTest::TearDown();
  }

  // Chains the words into a list of string buffers and passes them to the host as one command. The
  // words are taken by value because the buffers point into them, and they must live until
  // hds_cmd() returns. At least one word is required, since size() - 1 picks the last buffer.
  static int run(std::vector<std::string> words) {
    // One spare element keeps &values[i + 1] valid for the last word. With three words,
    // values[2].next first points at values[3] and is then cut to null below.
    std::vector<resbuf> values(words.size() + 1);
    for (size_t i = 0; i < words.size(); ++i) {
      values[i].type = RTSTR;
      values[i].value.text = words[i].data();
      values[i].next = &values[i + 1];
    }
    values[words.size() - 1].next = nullptr;
    return hds_cmd(values.data());
  }

  // Made afresh on each call from the current identifier, because SetUp() adds a new line each
  // time.
  std::string shown() const { return pickAnswer(shownLine_); }

  // Display entities of the identifier that are still there.
  static std::vector<DisplayEntity*> displaysOf(HxDbObjectId id) {
    // A vector rather than a single pointer lets a test notice an entity shown twice: its size
    // would be 2.
    std::vector<DisplayEntity*> found;
    for (DisplayEntity* entity : sceneEntities()) {
      if (entity->objectId() == id && !entity->isGone()) found.push_back(entity);
    }
    return found;
  }
  // Unlike displaysOf(), this does not skip entities that are gone, so a dead display left in the
  // scene raises the count and fails the table.
  std::vector<DisplayEntity*> others() const {
    std::vector<DisplayEntity*> found;
    for (DisplayEntity* entity : sceneEntities()) {
      if (entity->objectId() != shownLine_) found.push_back(entity);
    }
    return found;
  }

  BuildSpy spy_;
  HxDbObjectId shownLine_;
  hds_name shownName_{0, 0};
};

// One row of the table: the commands to run in turn and how many displays must exist afterwards.
// Each pair of counts is indexed by the automatic adding switch, first on, then off.
struct EditCase {
  const char* what;
  std::vector<std::vector<std::string>> commands;
  // With automatic adding on, then off.
  int shownLine[2];
  // Displays of entities other than the fixture's line. LINE through 10,10, 12,10 and 12,14 draws
  // two segments, hence {2, 0}: two with adding on, none with it off.
  int newEntities[2];
};

// Runs every row twice, with adding on and off. ERASE followed by OOPS shows the difference: the
// erased display is gone, so the returning line is admitted like a new one, giving 1 with adding
// on and 0 with it off. A moved line keeps its display, so MOVE expects 1 in both.
TEST_F(ChangeTracking, EditingCommandsLeaveTheSceneAsTheDrawingIsAtTheirEnd) {
  // A placeholder in the table, replaced just before a command runs, because the line that it
  // stands for does not exist until that row's SetUp().
  const std::string pick = "#SHOWN";
  const EditCase cases[] = {
      {"LINE", {{"LINE", "10,10", "12,10", "12,14", ""}}, {1, 1}, {2, 0}},
      {"CIRCLE", {{"CIRCLE", "5,5", "2"}}, {1, 1}, {1, 0}},
      {"ERASE", {{"ERASE", pick, ""}}, {0, 0}, {0, 0}},
      {"ERASE, OOPS", {{"ERASE", pick, ""}, {"OOPS"}}, {1, 0}, {0, 0}},
      {"ERASE, U", {{"ERASE", pick, ""}, {"U"}}, {1, 0}, {0, 0}},
      {"ERASE, U, REDO", {{"ERASE", pick, ""}, {"U"}, {"REDO"}}, {0, 0}, {0, 0}},
      {"MOVE", {{"MOVE", pick, "", "0,0", "1,2"}}, {1, 1}, {0, 0}},
      {"COPY twice", {{"COPY", pick, "", "0,0", "0,3", "0,6", ""}}, {1, 1}, {2, 0}},
      {"ROTATE", {{"ROTATE", pick, "", "0,0", "90"}}, {1, 1}, {0, 0}},
      {"SCALE", {{"SCALE", pick, "", "0,0", "2"}}, {1, 1}, {0, 0}},
      {"MIRROR keeping the source", {{"MIRROR", pick, "", "0,1", "4,1", "N"}}, {1, 1}, {1, 0}},
      {"MIRROR erasing the source", {{"MIRROR", pick, "", "0,1", "4,1", "Y"}}, {0, 0}, {1, 0}},
      {"CHPROP colour and layer", {{"CHPROP", pick, "", "Color", "5", "LAyer", "RED", ""}}, {1, 1}, {0, 0}},
      {"CHANGE point", {{"CHANGE", pick, "", "5,1"}}, {1, 1}, {0, 0}},
      {"CHANGE properties", {{"CHANGE", pick, "", "P", "Color", "3", ""}}, {1, 1}, {0, 0}},
      {"LINE, U", {{"LINE", "10,10", "12,10", ""}, {"U"}}, {1, 1}, {0, 0}},
      {"LINE, U, REDO", {{"LINE", "10,10", "12,10", ""}, {"U"}, {"REDO"}}, {1, 1}, {1, 0}},
      {"LAYER colour", {{"LAYER", "Color", "4", "0", ""}}, {1, 1}, {0, 0}},
  };
  for (const int autoAppend : {1, 0}) {
    for (const EditCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (autoAppend != 0 ? ", adding on" : ", adding off"));
      // The framework has already run SetUp() once, so each row first takes that state down and
      // builds a new one. The last row's state is left for the framework's own TearDown().
      TearDown();
      SetUp();
      // Set after SetUp() so that preparing the fixture cannot overwrite it.
      viewState().autoAppend = autoAppend;
      const int side = autoAppend != 0 ? 0 : 1;
      // The command is copied, since the placeholder is replaced in place and the table row is
      // needed again for the second pass.
      for (std::vector<std::string> command : c.commands) {
        for (std::string& word : command) {
          if (word == pick) word = shown();
        }
        // Taken per command, not per row: in ERASE, U the rebuild at the end of one command must
        // not count against the next.
        const int before = listsRecorded();
        spy_.duringCommand.clear();
        ASSERT_EQ(run(command), RTNORM) << command.front();
        // Nothing is tessellated while the command changes the drawing.
        for (int seen : spy_.duringCommand) EXPECT_EQ(seen, before) << command.front();
        // The spy hears the end of the command before the module does, so an unchanged count here
        // means that the rebuild had not yet begun.
        EXPECT_EQ(spy_.atEnd, before) << command.front();
      }
      EXPECT_THAT(displaysOf(shownLine_), ::testing::SizeIs(c.shownLine[side]));
      EXPECT_THAT(others(), ::testing::SizeIs(c.newEntities[side]));
      // Everything left is built for the mode, nothing gone remains, and the
      // scene set names every entity shown.
      const std::vector<long> members = sceneSetMembers();
      // These checks hold for every row, whatever its counts: each display left is alive, clean
      // for kRender, open to rebuilding and listed in the scene set by its handle.
      for (DisplayEntity* entity : sceneEntities()) {
        EXPECT_FALSE(entity->isGone());
        EXPECT_FALSE(entity->isDirty(kRender));
        EXPECT_TRUE(entity->rebuildAllowed());
        EXPECT_THAT(members, ::testing::Contains(static_cast<long>(entity->objectId().handle())));
      }
      EXPECT_EQ(viewState().overlayStale, 0);
    }
  }
}

TEST_F(ChangeTracking, AMovedEntityIsTessellatedOnceAtTheEndWithItsNewGeometry) {
  DisplayEntity* display = displaysOf(shownLine_).front();
  const int before = listsRecorded();
  ASSERT_EQ(run({"MOVE", shown(), "", "0,0", "0,5"}), RTNORM);
  // Exactly one more list: the move is rebuilt once, and only for the current mode.
  EXPECT_EQ(listsRecorded(), before + 1);
  // The same object is still there, so the move rebuilt the display in place instead of replacing
  // it.
  EXPECT_EQ(displaysOf(shownLine_).front(), display);
  // The line lay on y = 0 and was moved by 0,5, so its lowest y becomes 5.
  EXPECT_DOUBLE_EQ(display->extents().minPoint().y, 5.0);
  // CHPROP takes the new colour and layer into the display entity.
  ASSERT_EQ(run({"CHPROP", shown(), "", "Color", "5", "LAyer", "RED", ""}), RTNORM);
  EXPECT_EQ(display->colorIndex(), 5);
  EXPECT_EQ(display->layerId(), redLayer());
}

// Opens the entity directly, without a command around it, so no rebuild at a command's end hides
// the marks that the reactor leaves.
TEST_F(ChangeTracking, TheReactorFollowsTheHostsOpenState) {
  DisplayEntity* display = displaysOf(shownLine_).front();
  HxDbLine* line = nullptr;
  ASSERT_EQ(hxdbOpenObject(line, shownLine_, HxDb::kForWrite), Hoxa::eOk);
  line->setEndPoint({8, 0, 0});
  // Between the change and the close the host holds the line open. Rebuilding is therefore barred,
  // and the lists only become dirty at close(), when the new geometry can be read.
  EXPECT_FALSE(display->rebuildAllowed());
  EXPECT_FALSE(display->isDirty(kRender));
  line->close();
  EXPECT_TRUE(display->rebuildAllowed());
  for (RenderMode mode : {kWireframe, kRender, kHiddenLine}) EXPECT_TRUE(display->isDirty(mode));
  EXPECT_EQ(viewState().overlayStale, 1);

  // Erasing frees the lists at once; un-erasing clears gone again.
  ASSERT_EQ(hxdbOpenObject(line, shownLine_, HxDb::kForWrite), Hoxa::eOk);
  line->erase(true);
  EXPECT_TRUE(display->isGone());
  // Checked while the line is still open: the list is freed by the erase itself, not by the close.
  EXPECT_EQ(display->listName(kRender), 0u);
  line->erase(false);
  EXPECT_FALSE(display->isGone());
  line->close();

  // A reactor heard for an object that answers to another identifier moves
  // the display entity over to it.
  const HxDbObjectId other = add(new HxDbLine({0, 0, 0}, {1, 0, 0}));
  HxDbLine* otherLine = nullptr;
  ASSERT_EQ(hxdbOpenObject(otherLine, other, HxDb::kForRead), Hoxa::eOk);
  // The notification is called by hand with a different line, which gives the display an object
  // whose identifier is not its own.
  display->reactor()->modifiedGraphics(otherLine);
  otherLine->close();
  EXPECT_EQ(display->objectId(), other);
  // The reactor itself still sits on the line it was put on.
  display->setObjectId(shownLine_);

  // Null is passed on purpose: the display must be marked gone without reading the object.
  display->reactor()->goodbye(nullptr);
  EXPECT_TRUE(display->isGone());
  EXPECT_FALSE(display->isVisible());
  EXPECT_FALSE(display->rebuildAllowed());
}

// Adds entities in places that the scene must ignore, then checks that its single display is still
// alone. The layer made while adding is off must reach the layer cache all the same.
TEST_F(ChangeTracking, OnlyModelSpaceEntitiesAreAdmittedAndLayersAlways) {
  // Paper space, a block definition, and model space with adding off.
  add(new HxDbLine({0, 0, 0}, {1, 1, 0}), drawing().paperSpaceId());
  HxDbBlockTable* table = nullptr;
  ASSERT_EQ(drawing().getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
  auto* block = new HxDbBlockTableRecord();
  block->setName("DOOR");
  HxDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Hoxa::eOk);
  // The new record is closed before the line is added to it by identifier.
  block->close();
  table->close();
  add(new HxDbLine({0, 0, 0}, {1, 1, 0}), blockId);
  viewState().autoAppend = 0;
  add(new HxDbLine({0, 0, 0}, {1, 1, 0}));
  ASSERT_EQ(run({"LAYER", "New", "WALLS", ""}), RTNORM);
  // Only the fixture's line remains: the paper space line, the block's line and the model space
  // line with adding off were all turned away.
  EXPECT_THAT(sceneEntities(), ::testing::SizeIs(1));
  HxDbObjectId walls;
  ASSERT_TRUE(moduleLayerCache()->layerIdByName("WALLS", walls));
  EXPECT_TRUE(moduleLayerCache()->contains(walls));

  // Detached, the module hears nothing of new entities.
  viewState().autoAppend = 1;
  // Adding is switched on again first, so the detached watcher alone explains why the next line
  // stays out.
  removeDatabaseWatcher();
  add(new HxDbLine({0, 0, 0}, {1, 1, 0}));
  EXPECT_THAT(sceneEntities(), ::testing::SizeIs(1));
}

// A display refers to its layer by identifier, and the cache holds the state. The state is looked
// up again after each command instead of trusting an earlier pointer.
TEST_F(ChangeTracking, LayerChangesShowWithoutARebuild) {
  const int before = listsRecorded();
  const LayerState* zero = moduleLayerCache()->lookup(displaysOf(shownLine_).front()->layerId());
  ASSERT_NE(zero, nullptr);
  ASSERT_EQ(run({"LAYER", "Color", "3", "0", "OFF", "0", ""}), RTNORM);
  zero = moduleLayerCache()->lookup(displaysOf(shownLine_).front()->layerId());
  EXPECT_EQ(zero->colorIndex, 3);
  EXPECT_EQ(zero->shown, 0);
  ASSERT_EQ(run({"LAYER", "ON", "0", "Freeze", "0", ""}), RTNORM);
  // Turned on but frozen still counts as not shown; the layer needs to be both on and thawed
  // before the value returns to 1.
  EXPECT_EQ(moduleLayerCache()->lookup(displaysOf(shownLine_).front()->layerId())->shown, 0);
  ASSERT_EQ(run({"LAYER", "Thaw", "0", ""}), RTNORM);
  EXPECT_EQ(moduleLayerCache()->lookup(displaysOf(shownLine_).front()->layerId())->shown, 1);
  EXPECT_EQ(listsRecorded(), before);
}

// Entity list calls are not commands themselves, so the test fires the start and end of a command
// around them. The rebuild must wait for that end.
TEST_F(ChangeTracking, EditsThroughEntityListsShowAtTheEndOfTheCommandThatMadeThem) {
  DisplayEntity* display = displaysOf(shownLine_).front();
  resbuf* list = hds_entget(shownName_);
  ASSERT_NE(list, nullptr);
  for (resbuf* r = list; r != nullptr; r = r->next) {
    // Group 11 carries the end point of a line. Raising its y from 0 to 3 gives the extents a
    // highest y of 3.
    if (r->type == 11) r->value.point[1] = 3.0;
  }
  const int before = listsRecorded();
  hxedEditor()->fireCommandWillStart("MODULECOMMAND");
  ASSERT_EQ(hds_entmod(list), RTNORM);
  // The list came from hds_entget() and is released by its caller once hds_entmod() has used it.
  hds_relrb(list);
  EXPECT_EQ(listsRecorded(), before);
  hxedEditor()->fireCommandEnded("MODULECOMMAND");
  EXPECT_EQ(listsRecorded(), before + 1);
  EXPECT_DOUBLE_EQ(display->extents().maxPoint().y, 3.0);

  hxedEditor()->fireCommandWillStart("MODULECOMMAND");
  ASSERT_EQ(hds_entdel(shownName_), RTNORM);
  hxedEditor()->fireCommandEnded("MODULECOMMAND");
  EXPECT_THAT(displaysOf(shownLine_), ::testing::IsEmpty());
  EXPECT_THAT(sceneEntities(), ::testing::IsEmpty());
  // Brought back, it is admitted again (automatic adding is on).
  hxedEditor()->fireCommandWillStart("MODULECOMMAND");
  // hds_entdel() works as a toggle: called on an erased entity, it brings the entity back.
  ASSERT_EQ(hds_entdel(shownName_), RTNORM);
  hxedEditor()->fireCommandEnded("MODULECOMMAND");
  EXPECT_THAT(displaysOf(shownLine_), ::testing::SizeIs(1));
}

// Stands for the shared definition of a block: a display entity on the block
// table record, kept in the scene's definition cache.
class DefinitionStandIn : public DisplayEntity {
 public:
  // Counts calls instead of recording a list, so the test can prove that no build took place.
  void build(HxDbEntity*) override { builds++; }
  int builds = 0;
};

TEST_F(ChangeTracking, AChangedBlockRecordLeavesItsDefinitionDirtyUntilTheRecordCloses) {
  HxDbBlockTable* table = nullptr;
  ASSERT_EQ(drawing().getBlockTable(table, HxDb::kForWrite), Hoxa::eOk);
  auto* block = new HxDbBlockTableRecord();
  block->setName("DOOR");
  HxDbObjectId blockId;
  ASSERT_EQ(table->add(blockId, block), Hoxa::eOk);
  block->close();
  table->close();
  // A refused attachment must leave no reactor behind, which the null check confirms.
  DefinitionStandIn notABlock;
  EXPECT_FALSE(notABlock.attachToBlockRecord(shownLine_)) << "a line is no block record";
  EXPECT_EQ(notABlock.reactor(), nullptr);
  auto* definition = new DefinitionStandIn();
  ASSERT_TRUE(definition->attachToBlockRecord(blockId));
  // Rebuilding is allowed and every mode is clean before the record is opened, so the states seen
  // later can only come from the notifications.
  definition->setRebuildAllowed(true);
  displayScene().blockDefinitions().append(definition);
  for (RenderMode mode : {kWireframe, kRender, kHiddenLine}) definition->setDirty(mode);

  HxDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(hxdbOpenObject(record, blockId, HxDb::kForWrite), Hoxa::eOk);
  ASSERT_EQ(record->appendHxDbEntity(new HxDbLine({0, 0, 0}, {1, 0, 0})), Hoxa::eOk);
  // Appending to the record counts as a change to it, so rebuilding is barred until the record
  // closes, just as for an entity held open.
  EXPECT_FALSE(definition->rebuildAllowed());
  record->close();
  EXPECT_TRUE(definition->rebuildAllowed());
  EXPECT_TRUE(definition->isDirty(kRender));
  EXPECT_EQ(viewState().overlayStale, 1);
  EXPECT_EQ(definition->builds, 0) << "nothing is built in a notification";
  // A line of the block is no model-space entity: nothing new in the scene.
  EXPECT_THAT(sceneEntities(), ::testing::SizeIs(1));
  // Cleared, the definition takes its reactor off the record.
  displayScene().clear();
  ASSERT_EQ(hxdbOpenObject(record, blockId, HxDb::kForRead), Hoxa::eOk);
  // Reopening the record for reading shows from the host's side that the definition's reactor is
  // off.
  EXPECT_EQ(record->numReactors(), 0u);
  record->close();
}

}  // namespace
}  // namespace zentrix::testing
