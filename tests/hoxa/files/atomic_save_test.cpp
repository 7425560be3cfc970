// A save that fails or is killed half way leaves the previous file intact
// and readable.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files_test_support.h"
#include "hoxa/db_block_table.h"
#include "hoxa/db_entities.h"
#include "hoxa/host/drawing_files.h"

namespace {

// A drawing large enough that its file is written in several chunks.
std::unique_ptr<HxDbDatabase> largeDrawing() {
  // The 5000 added lines also set this drawing apart from the sample, 5002 lines in model space
  // against 2, so a wrongly replaced file is noticed.
  auto database = makeSampleDrawing();
  HxDbBlockTableRecord* model = nullptr;
  EXPECT_EQ(hxdbOpenObject(model, database->modelSpaceId(), HxDb::kForWrite), Hoxa::eOk);
  for (int i = 0; i < 5000; ++i) {
    auto* line = new HxDbLine(HxGePoint3d(i, 0, 0), HxGePoint3d(i, 1, 0));
    EXPECT_EQ(model->appendHxDbEntity(line), Hoxa::eOk);
    line->close();
  }
  model->close();
  return database;
}

// Keeps a good file at path and its bytes in before, so that a test can disturb a save and then
// call expectPreviousFileIntact.
class AtomicSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(hxfileSaveDrawing(makeSampleDrawing().get(), path.c_str(), &error)) << error;
    before = fileBytes(path);
  }
  // Without this the hook would outlast its test, and one of the hooks captures a local variable
  // by reference.
  void TearDown() override { hxfileSetSaveProgressHookForTests(nullptr); }

  void expectPreviousFileIntact() {
    EXPECT_EQ(fileBytes(path), before);
    std::string error;
    auto reread = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
    ASSERT_TRUE(reread) << error;
    EXPECT_EQ(hxfileSummarize(reread.get()).modelSpace.at("LINE"), 2u);
  }

  // Declared before path, whose initializer calls it; members are initialized in this order.
  TempFolder folder;
  const std::string path = folder.path("drawing.hxd");
  std::vector<uint8_t> before;
};

TEST_F(AtomicSaveTest, FailureHalfWayLeavesTheOldFileAndNoTemporaryFile) {
  bool stopped = false;
  hxfileSetSaveProgressHookForTests([&](size_t written, size_t total) {
    // Returning false stops the save. With a total of 100, 49 bytes written let it go on (98) and
    // 50 stop it (100).
    stopped = written * 2 >= total;
    return !stopped;
  });
  std::string error;
  EXPECT_FALSE(hxfileSaveDrawing(largeDrawing().get(), path.c_str(), &error));
  EXPECT_TRUE(stopped);
  EXPECT_NE(error.find("stopped"), std::string::npos) << error;
  expectPreviousFileIntact();
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"drawing.hxd"});
}

TEST_F(AtomicSaveTest, ProcessKilledHalfWayLeavesTheOldFileReadable) {
  auto drawing = largeDrawing();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must end in this block, by the kill or by _exit. Going on would run the rest of the
  // test and its clean-up a second time.
  if (child == 0) {
    // fork gave the child its own memory, so this hook is not set in the parent, whose save below
    // runs to its end.
    hxfileSetSaveProgressHookForTests([](size_t written, size_t total) {
      if (written * 2 >= total) ::kill(::getpid(), SIGKILL);
      return true;
    });
    hxfileSaveDrawing(drawing.get(), path.c_str(), nullptr);
    ::_exit(0);  // not reached when the kill came
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed";
  expectPreviousFileIntact();
  // SIGKILL cannot be caught, so the temporary file stays beside drawing.hxd.
  EXPECT_EQ(folder.entries().size(), 2u) << "the killed save left no temporary file";

  // The next save clears up what the killed one left.
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(drawing.get(), path.c_str(), &error)) << error;
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"drawing.hxd"});
}

TEST_F(AtomicSaveTest, TemporaryFileOfAWriterStillAtWorkIsLeftAlone) {
  // Three similar names: a temporary file of this drawing, one of another drawing, and a file that
  // shares the prefix but not the hoxa-save part.
  const std::string busy = folder.path(".drawing.hxd.hoxa-save-Ab12Cd");
  const std::string otherDrawings = folder.path(".other.hxd.hoxa-save-Ab12Cd");
  const std::string usersOwn = folder.path(".drawing.hxd.backup");
  for (const std::string& name : {busy, otherDrawings, usersOwn}) {
    const int fd = ::open(name.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  const int held = ::open(busy.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // A flock lock belongs to the open file, so the save meets it as a conflict even within one
  // process. Closing held releases it, and the next save then removes that file while the other
  // two stay.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  std::string error;
  ASSERT_TRUE(hxfileSaveDrawing(makeSampleDrawing().get(), path.c_str(), &error)) << error;
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{".drawing.hxd.backup", ".drawing.hxd.hoxa-save-Ab12Cd", ".other.hxd.hoxa-save-Ab12Cd",
                                       "drawing.hxd"}));
  ::close(held);
  ASSERT_TRUE(hxfileSaveDrawing(makeSampleDrawing().get(), path.c_str(), &error)) << error;
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{".drawing.hxd.backup", ".other.hxd.hoxa-save-Ab12Cd", "drawing.hxd"}));
}

TEST_F(AtomicSaveTest, SaveIntoAMissingFolderFailsCleanly) {
  std::string error;
  // The save does not make the absent folder but reports that it cannot create its file there.
  EXPECT_FALSE(hxfileSaveDrawing(makeSampleDrawing().get(), folder.path("absent/drawing.hxd").c_str(), &error));
  EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
