// The file commands on the host's command line, with the notifications a
// module relies on in the order it relies on them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_database.h"
#include "hoxa/db_dictionary.h"
#include "hoxa/db_entities.h"
#include "hoxa/db_layer_table.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/editor.h"
#include "hoxa/host/testing.h"
#include "hoxa/module_loader.h"
#include "platform/platform.h"

namespace {

// Runs the file commands through hds_command and compares the notifications they cause with an
// expected order. The reactor, the module entry point and NotingRecord call note, which appends to
// the vector that journal points to, or drops the event while journal is null. The fixture starts
// a session with a drawing, attaches these sources and then points journal at events. A typical
// test prepares a file, clears events, runs a command and checks the journal together with the
// return code, the text screen and the current drawing.
std::vector<std::string>* journal = nullptr;

void note(const std::string& event) {
  if (journal != nullptr) journal->push_back(event);
}

// A module's record: notes when it is read and whether its drawing was the
// current one then.
class NotingRecord : public HxDbDictionary {
  HX_RX_DECLARE_MEMBERS(NotingRecord);

 public:
  Hoxa::ErrorStatus dwgInFields(HxDbDwgFiler* filer) override {
    // The base class reads first, and the note follows whatever status it gives. The pointer
    // comparison tells OPEN, where the drawing being read is already current, from INSERT, where
    // it is a database beside the current one.
    const Hoxa::ErrorStatus status = HxDbDictionary::dwgInFields(filer);
    note(std::string("record read") + (database() == hxdbCurDwg() ? " (current)" : " (not current)"));
    return status;
  }
  Hoxa::ErrorStatus dwgOutFields(HxDbDwgFiler* filer) const override {
    note("record written");
    return HxDbDictionary::dwgOutFields(filer);
  }
};
// Descriptor of NotingRecord, null until SetUp registers the class. desc and isA return it, so it
// must be set before a record is used.
HxRxClass* noting = nullptr;
HxRxClass* NotingRecord::desc() { return noting; }
HxRxClass* NotingRecord::isA() const { return noting; }

// Turns editor notifications into journal entries with the name attached, so that one vector
// comparison checks both order and arguments. The suffix (current) shows on which side of the
// switch between drawings a notification falls.
class NotingReactor : public HxEditorReactor {
 public:
  void commandWillStart(const char* name) override { note(std::string("start ") + name); }
  void commandEnded(const char* name) override { note(std::string("end ") + name); }
  void commandCancelled(const char* name) override { note(std::string("cancel ") + name); }
  void commandFailed(const char* name) override { note(std::string("fail ") + name); }
  void beginSave(HxDbDatabase*, const char* name) override { note(std::string("beginSave ") + name); }
  void saveComplete(HxDbDatabase*, const char* name) override { note(std::string("saveComplete ") + name); }
  void beginDwgOpen(const char* name) override { note(std::string("beginDwgOpen ") + name); }
  void endDwgOpen(const char* name) override { note(std::string("endDwgOpen ") + name); }
  void dwgFileOpened(HxDbDatabase* database, const char* name) override {
    note(std::string("dwgFileOpened ") + name + (database == hxdbCurDwg() ? " (current)" : ""));
  }
  void databaseConstructed(HxDbDatabase*) override { note("databaseConstructed"); }
  void databaseToBeDestroyed(HxDbDatabase* database) override {
    note(std::string("databaseToBeDestroyed") + (database == hxdbCurDwg() ? " (current)" : ""));
  }
  void beginQuit() override { note("beginQuit"); }
};

// Notes just the two drawing messages, as 'message 4' when a drawing goes and 'message 3' when one
// has arrived, so other messages cannot disturb the expected lists.
int moduleEntry(int message, void*) {
  if (message == HX_MSG_LOAD_DWG || message == HX_MSG_UNLOAD_DWG) note("message " + std::to_string(message));
  return 0;
}

// What the program does for its modules.
class ModuleDrawings : public HxDrawingListener {
 public:
  explicit ModuleDrawings(HxModule* module) : module_(module) {}
  void drawingLoaded(HxDbDatabase* database) override { module_->drawingLoaded(database); }
  void drawingUnloading(HxDbDatabase* database) override { module_->drawingUnloading(database); }

 private:
  HxModule* module_;
};

class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(640, 480));
    hxcmdResetForTests();
    ASSERT_NE(hxcmdCreateHostWindows(nullptr), nullptr);
    hxfileResetForTests();
    // The class must be known before a file holding such a record is read. The function passed in
    // makes the empty record that dwgInFields then fills.
    noting = newHxRxClass("NotingRecord", "HxDbDictionary", 1, [] { return static_cast<HxRxObject*>(new NotingRecord()); },
                          "NOTINGRECORD", "\"Test\"");
    std::string pattern = (std::filesystem::temp_directory_path() / "hoxa-filecmds-XXXXXX").string();
    folder = ::mkdtemp(pattern.data());
    std::string error;
    ASSERT_TRUE(hxfileStartSession(nullptr, nullptr, &error)) << error;
    module.reset(HxModule::fromEntryPoint("test", moduleEntry));
    // The session drawing was loaded before the listener is attached, so the module is told of it
    // by hand. Later drawings reach it through ModuleDrawings.
    module->drawingLoaded(hxfileSessionDrawing());
    moduleDrawings = std::make_unique<ModuleDrawings>(module.get());
    hxfileAddDrawingListener(moduleDrawings.get());
    hxedEditor()->addReactor(&reactor);
    // Set last, so that neither the session's start nor the message just sent to the module
    // appears in events.
    journal = &events;
  }

  // The journal is switched off first, so taking things down notes nothing, and the reactor and
  // listener are detached before the objects behind them go. NotingRecord is unregistered after
  // the file state is reset, because the session's drawing may hold such records.
  void TearDown() override {
    journal = nullptr;
    hxedEditor()->removeReactor(&reactor);
    hxfileRemoveDrawingListener(moduleDrawings.get());
    module.reset();
    hxfileResetForTests();
    hxrxRemoveClass("NotingRecord");
    hxcmdDestroyHostWindows();
    hxcmdResetForTests();
    pfResetForTests();
    std::filesystem::remove_all(folder);
  }

  std::string path(const std::string& name) const { return (folder / name).string(); }

  // A saved drawing with a line on layer WALLS and a module record.
  std::string savedDrawing(const std::string& name) {
    // A database of its own, apart from the session's drawing. Saving it notes 'record written'
    // because the journal is already on, so tests that compare events clear them after calling
    // this.
    HxDbDatabase database(true);
    HxDbLayerTable* layers = nullptr;
    EXPECT_EQ(database.getLayerTable(layers, HxDb::kForWrite), Hoxa::eOk);
    auto* walls = new HxDbLayerTableRecord();
    walls->setName("WALLS");
    HxDbObjectId wallsId;
    // add fills in wallsId, which the line needs for its layer, so the layer has to be made first.
    // The objects created here are closed but not deleted once they have been added.
    EXPECT_EQ(layers->add(wallsId, walls), Hoxa::eOk);
    walls->close();
    layers->close();
    HxDbBlockTableRecord* model = nullptr;
    EXPECT_EQ(hxdbOpenObject(model, database.modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
    auto* line = new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(4, 0, 0));
    line->setLayer(wallsId);
    EXPECT_EQ(model->appendHxDbEntity(line), Hoxa::eOk);
    line->close();
    model->close();
    HxDbDictionary* named = nullptr;
    EXPECT_EQ(database.getNamedObjectsDictionary(named, HxDb::kForWrite), Hoxa::eOk);
    auto* record = new NotingRecord();
    HxDbObjectId id;
    EXPECT_EQ(named->setAt("Noting", record, id), Hoxa::eOk);
    record->close();
    named->close();
    const std::string file = path(name);
    std::string error;
    EXPECT_TRUE(hxfileSaveDrawing(&database, file.c_str(), &error)) << error;
    return file;
  }

  std::filesystem::path folder;
  std::unique_ptr<HxModule> module;
  std::unique_ptr<ModuleDrawings> moduleDrawings;
  NotingReactor reactor;
  std::vector<std::string> events;
};

TEST_F(FileCommandsTest, OpenReplacesTheDrawingInAHostsOrder) {
  const std::string file = savedDrawing("opened.hxd");
  HxDbDatabase* before = hxdbCurDwg();
  events.clear();
  ASSERT_EQ(hds_command(RTSTR, "OPEN", RTSTR, file.c_str(), 0), RTNORM) << hxcmdTextScreen();
  // 'end OPEN' comes before the new database is built: the command ends with the old drawing gone,
  // and reading starts after it. The record is read while the new drawing is already current, and
  // the module gets its load message before dwgFileOpened.
  EXPECT_EQ(events, (std::vector<std::string>{
                        "start OPEN", "message 4", "databaseToBeDestroyed (current)", "end OPEN",
                        "databaseConstructed", "beginDwgOpen " + file, "record read (current)", "endDwgOpen " + file,
                        "message 3", "dwgFileOpened " + file + " (current)"}));
  HxDbDatabase* after = hxdbCurDwg();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(after, hxfileSessionDrawing());
  EXPECT_STREQ(after->fileName(), file.c_str());
  EXPECT_EQ(hxfileSummarize(after).modelSpace.at("LINE"), 1u);
  EXPECT_FALSE(hxfileDrawingModified());
}

TEST_F(FileCommandsTest, OpenOfAFileThatCannotBeReadKeepsTheDrawing) {
  const std::string file = path("broken.hxd");
  std::ofstream(file) << "HXDWG\r\n\x1A not really";
  struct Case {
    std::string typed;
    const char* message;
  };
  // The first path exists with content that cannot be read, the second was never created, and the
  // two have to give different messages.
  const Case cases[] = {{file, "Cannot open the drawing"}, {path("absent"), "Cannot find the drawing"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HxDbDatabase* before = hxdbCurDwg();
    events.clear();
    hxcmdClearTextScreen();
    EXPECT_EQ(hds_command(RTSTR, "OPEN", RTSTR, c.typed.c_str(), 0), RTERROR);
    // No 'message 4' and no databaseToBeDestroyed: the file is found unusable before the open
    // drawing is given up.
    EXPECT_EQ(events, (std::vector<std::string>{"start OPEN", "fail OPEN"}));
    EXPECT_EQ(hxdbCurDwg(), before);
    EXPECT_NE(hxcmdTextScreen().find(c.message), std::string::npos) << hxcmdTextScreen();
  }
}

// The break key stops reading a large DXF file; the drawing open before stays.
TEST_F(FileCommandsTest, OpenStoppedByTheBreakKeyKeepsTheDrawing) {
  const std::string file = path("large.dxf");
  {
    // The inner block closes the stream, so the whole file is written before OPEN reads it. Eight
    // groups of two lines for 20000 entities, with four lines before and four after, make 320008
    // lines.
    std::ofstream out(file);
    out << "0\nSECTION\n2\nENTITIES\n";
    for (int i = 0; i < 20000; ++i) out << "0\nLINE\n8\n0\n10\n" << i << "\n20\n0\n30\n0\n11\n" << i << "\n21\n1\n31\n0\n";
    out << "0\nENDSEC\n0\nEOF\n";
  }
  HxDbDatabase* before = hxdbCurDwg();
  events.clear();
  pfInjectKeystroke('\x1b');
  EXPECT_EQ(hds_command(RTSTR, "OPEN", RTSTR, file.c_str(), 0), RTCAN);
  // A break counts as a cancel, not a failure: RTCAN instead of RTERROR, and *Cancel* without an
  // error message.
  EXPECT_EQ(events, (std::vector<std::string>{"start OPEN", "cancel OPEN"}));
  EXPECT_EQ(hxdbCurDwg(), before);
  EXPECT_TRUE(hxcmdTextScreen().ends_with("*Cancel*")) << hxcmdTextScreen();
  EXPECT_EQ(hxcmdTextScreen().find("Cannot open"), std::string::npos) << hxcmdTextScreen();

  pfPumpMessages();
  events.clear();
  ASSERT_EQ(hds_command(RTSTR, "OPEN", RTSTR, file.c_str(), 0), RTNORM) << hxcmdTextScreen();
  EXPECT_EQ(hxfileSummarize(hxdbCurDwg()).modelSpace.at("LINE"), 20000u);
}

TEST_F(FileCommandsTest, CutDrawingIsRefusedByOpenAndRecoveredOnRequest) {
  const std::string file = path("cut.dxf");
  std::ofstream(file) << "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0\n11\n5\n0\nENDSEC\n";
  HxDbDatabase* before = hxdbCurDwg();
  hxcmdClearTextScreen();
  EXPECT_EQ(hds_command(RTSTR, "OPEN", RTSTR, file.c_str(), 0), RTERROR);
  EXPECT_EQ(hxdbCurDwg(), before);
  EXPECT_NE(hxcmdTextScreen().find("the file ends after the ENTITIES section without EOF (truncated file?)"),
            std::string::npos)
      << hxcmdTextScreen();
  EXPECT_NE(hxcmdTextScreen().find("RECOVER opens what can be read of it."), std::string::npos);

  events.clear();
  hxcmdClearTextScreen();
  ASSERT_EQ(hds_command(RTSTR, "RECOVER", RTSTR, file.c_str(), 0), RTNORM) << hxcmdTextScreen();
  EXPECT_NE(hxcmdTextScreen().find("The drawing is cut short at line 12: the file ends after the ENTITIES section"),
            std::string::npos)
      << hxcmdTextScreen();
  ASSERT_NE(hxdbCurDwg(), before);
  EXPECT_EQ(hxfileSummarize(hxdbCurDwg()).modelSpace.at("LINE"), 1u);
  EXPECT_EQ(events.front(), "start RECOVER");
  EXPECT_NE(std::find(events.begin(), events.end(), "end RECOVER"), events.end());
}

TEST_F(FileCommandsTest, NewGivesAnEmptyDrawingAfterTheOldOneWent) {
  events.clear();
  ASSERT_EQ(hds_command(RTSTR, "NEW", 0), RTNORM);
  // The same order as for OPEN, but with no file there are no beginDwgOpen, endDwgOpen or
  // dwgFileOpened entries.
  EXPECT_EQ(events, (std::vector<std::string>{"start NEW", "message 4", "databaseToBeDestroyed (current)", "end NEW",
                                              "databaseConstructed", "message 3"}));
  ASSERT_NE(hxdbCurDwg(), nullptr);
  EXPECT_TRUE(hxfileSummarize(hxdbCurDwg()).modelSpace.empty());
}

TEST_F(FileCommandsTest, SaveAnnouncesItselfAndQuickSaveReusesTheName) {
  HxDbDictionary* named = nullptr;
  ASSERT_EQ(hxdbCurDwg()->getNamedObjectsDictionary(named, HxDb::kForWrite), Hoxa::eOk);
  // The record makes the drawing count as modified and gives the save something to note between
  // beginSave and saveComplete.
  auto* record = new NotingRecord();
  HxDbObjectId id;
  ASSERT_EQ(named->setAt("Noting", record, id), Hoxa::eOk);
  record->close();
  named->close();
  EXPECT_TRUE(hxfileDrawingModified());

  const std::string typed = path("saved");  // the extension is added
  const std::string file = typed + HX_NATIVE_DRAWING_EXTENSION;
  events.clear();
  ASSERT_EQ(hds_command(RTSTR, "SAVEAS", RTSTR, typed.c_str(), 0), RTNORM) << hxcmdTextScreen();
  EXPECT_EQ(events, (std::vector<std::string>{"start SAVEAS", "beginSave " + file, "record written",
                                              "saveComplete " + file, "end SAVEAS"}));
  EXPECT_STREQ(hxdbCurDwg()->fileName(), file.c_str());
  EXPECT_FALSE(hxfileDrawingModified());

  events.clear();
  // No name is passed: QSAVE takes the one that SAVEAS left in the drawing, and its notifications
  // carry the same path.
  ASSERT_EQ(hds_command(RTSTR, "QSAVE", 0), RTNORM);
  EXPECT_EQ(events, (std::vector<std::string>{"start QSAVE", "beginSave " + file, "record written",
                                              "saveComplete " + file, "end QSAVE"}));
  std::string error;
  EXPECT_TRUE(hxfileReadDrawing(file.c_str(), {}, nullptr, &error)) << error;
}

TEST_F(FileCommandsTest, SaveOverAnotherFileAsksFirst) {
  const std::string other = savedDrawing("other.hxd");
  // The file holds a line, a layer and a record that the session's drawing lacks, so a change of
  // size shows that it was overwritten.
  const auto before = std::filesystem::file_size(other);
  EXPECT_EQ(hds_command(RTSTR, "SAVE", RTSTR, other.c_str(), RTSTR, "No", 0), RTCAN);
  EXPECT_EQ(std::filesystem::file_size(other), before);
  EXPECT_EQ(hds_command(RTSTR, "SAVE", RTSTR, other.c_str(), RTSTR, "Yes", 0), RTNORM);
  EXPECT_NE(std::filesystem::file_size(other), before);
}

TEST_F(FileCommandsTest, InsertReadsTheDrawingsRecordsWhileItRunsAndPlacesABlock) {
  const std::string file = savedDrawing("door.hxd");
  events.clear();
  // Answers to the prompts in order: file, insertion point, X scale, Y scale and rotation. The
  // angle is typed in degrees and stored in radians, so 90 becomes about 1.5708.
  ASSERT_EQ(hds_command(RTSTR, "INSERT", RTSTR, file.c_str(), RTSTR, "10,20", RTSTR, "2", RTSTR, "", RTSTR, "90", 0),
            RTNORM)
      << hxcmdTextScreen();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.front(), "start INSERT");
  EXPECT_EQ(events.back(), "end INSERT");
  // The file is read into a database that is not the current one, and this happens between 'start
  // INSERT' and 'end INSERT', so a module meets its records while the command is active.
  EXPECT_NE(std::find(events.begin(), events.end(), "record read (not current)"), events.end());

  HxDrawingSummary summary = hxfileSummarize(hxdbCurDwg());
  EXPECT_EQ(summary.modelSpace.at("INSERT"), 1u);
  EXPECT_EQ(summary.blocks.at("LINE"), 1u);
  // The block takes the file's name without folder and extension, so door.hxd becomes door. Its
  // line lands in the block and not in model space, and its layer comes along.
  EXPECT_EQ(summary.blockNames, std::vector<std::string>{"door"});
  EXPECT_NE(std::find(summary.layers.begin(), summary.layers.end(), "WALLS"), summary.layers.end());

  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, hxdbCurDwg()->modelSpaceId(), HxDb::kForRead), Hoxa::eOk);
  HxDbBlockTableRecordIterator* it = nullptr;
  ASSERT_EQ(model->newIterator(it), Hoxa::eOk);
  HxDbEntity* entity = nullptr;
  // Model space was empty before, so the iterator's first entity must be the block reference. The
  // caller closes the entity and deletes the iterator.
  ASSERT_EQ(it->getEntity(entity, HxDb::kForRead), Hoxa::eOk);
  auto* reference = HxDbBlockReference::cast(entity);
  ASSERT_NE(reference, nullptr);
  EXPECT_DOUBLE_EQ(reference->position().x, 10.0);
  EXPECT_DOUBLE_EQ(reference->position().y, 20.0);
  EXPECT_DOUBLE_EQ(reference->scaleFactors().y, 2.0);  // Enter takes the X scale
  EXPECT_NEAR(reference->rotation(), 3.14159265358979 / 2, 1e-12);
  entity->close();
  delete it;
  model->close();

  // The second time the block is there already and the file is not read.
  events.clear();
  ASSERT_EQ(hds_command(RTSTR, "INSERT", RTSTR, "door", RTSTR, "0,0", RTSTR, "", RTSTR, "", RTSTR, "", 0), RTNORM);
  EXPECT_EQ(std::count(events.begin(), events.end(), "record read (not current)"), 0);
  EXPECT_EQ(hxfileSummarize(hxdbCurDwg()).modelSpace.at("INSERT"), 2u);
}

TEST_F(FileCommandsTest, QuitAsksAboutChangesAndEndSavesFirst) {
  // The added line is an unsaved change, which is what makes QUIT ask.
  HxDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(hxdbOpenObject(model, hxdbCurDwg()->modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
  auto* line = new HxDbLine(HxGePoint3d(0, 0, 0), HxGePoint3d(1, 1, 0));
  ASSERT_EQ(model->appendHxDbEntity(line), Hoxa::eOk);
  line->close();
  model->close();

  EXPECT_EQ(hds_command(RTSTR, "QUIT", RTSTR, "", 0), RTCAN);
  EXPECT_FALSE(hxfileQuitRequested());

  const std::string file = path("ended.hxd");
  events.clear();
  ASSERT_EQ(hds_command(RTSTR, "END", RTSTR, file.c_str(), 0), RTNORM) << hxcmdTextScreen();
  // The save is complete before beginQuit. There is no 'record written' because this drawing holds
  // no NotingRecord.
  EXPECT_EQ(events, (std::vector<std::string>{"start END", "beginSave " + file, "saveComplete " + file, "beginQuit",
                                              "end END"}));
  EXPECT_TRUE(hxfileQuitRequested());
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
