// Whole runs of the hoxa program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// An exit code of -1 means that no normal exit status was obtained.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, so the caller's own check on the content
// fails instead of this helper.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program through the shell in a folder of the test's own, named after the process id and
// the test, so that parallel tests do not meet. Scripts and drawings can therefore be given by
// bare name, and files from one run stay there for the next run of the same test.
class HoxaProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("hoxa_e2e_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process with the same id may have left a folder behind, and its files could
    // satisfy a check by mistake.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path writeScript(const std::string& name, const std::string& text) {
    fs::path path = folder / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Runs hoxa with the arguments (already quoted as needed) in the test's folder.
  ProgramRun run(const std::string& arguments, const std::string& environment = "") {
    fs::path out = folder / "stdout.txt";
    fs::path err = folder / "stderr.txt";
    // The environment text stands directly before the program, so its assignments hold for this
    // one command. Settings go to a folder inside the test's own, shared by the runs of one test.
    // Standard input is empty, so a run cannot wait for typing.
    std::string command = "cd '" + folder.string() + "' && " + environment + " '" + std::string(ZX_BIN_DIR) + "/hoxa' " + arguments +
                          " --config '" + (folder / "cfg").string() + "' </dev/null >'" + out.string() + "' 2>'" +
                          err.string() + "'";
    int status = std::system(command.c_str());
    ProgramRun result;
    // The status belongs to the shell that ran the command. If the program dies by a signal, the
    // shell may itself exit normally with 128 plus the signal number, so -1 is not the only sign
    // of a crash.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = readFile(out);
    result.err = readFile(err);
    return result;
  }

  fs::path folder;
};

TEST_F(HoxaProgram, HelpAndBadOptions) {
  ProgramRun help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--script FILE"), std::string::npos);

  // An unknown option, a size without a height, a zero size and two drawings. The last string is
  // unquoted, so the shell splits it into two arguments.
  for (const char* bad : {"--frobnicate", "--screen 12", "--screen=0x0", "one.dxf two.dxf"}) {
    ProgramRun result = run(bad);
    // Code 2 is for a bad command line; the tests below expect 1 when a script or module fails.
    EXPECT_EQ(result.exitCode, 2) << bad;
    EXPECT_NE(result.err.find("hoxa: "), std::string::npos) << bad;
  }
}

TEST_F(HoxaProgram, ScriptRunsCommandsAndPrintsTheirText) {
  // Lines starting with @ steer the script runner, and the others are typed input. The first
  // cmdecho is answered with 0, the second with a blank line that accepts the default.
  fs::path script = writeScript("session.hxs",
                                "# a session\n"
                                "cmdecho\n"
                                "0\n"
                                "@expect Enter new value for CMDECHO <1>: 0\n"
                                "cmdecho\n"
                                "\n"
                                "(nosuchfunction) \n"
                                "@echo marker\n"
                                "nosuch\n"
                                "@snapshot shot.png\n");
  ProgramRun result = run("--no-module --screen 320x200 --script '" + script.string() + "'");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("\nCommand: cmdecho\nEnter new value for CMDECHO <1>: 0\nCommand: "), std::string::npos)
      << result.out;
  // The second prompt offers 0 as its default, which shows that the first answer was stored.
  EXPECT_NE(result.out.find("<0>: "), std::string::npos);
  EXPECT_NE(result.out.find("no function definition: NOSUCHFUNCTION"), std::string::npos);
  EXPECT_NE(result.out.find("marker\n"), std::string::npos);
  EXPECT_NE(result.out.find("Unknown command \"NOSUCH\""), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(folder / "shot.png"));
}

TEST_F(HoxaProgram, ScriptErrorsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"redraw\n\n@foo bar\n", "script.hxs:3: unknown directive @foo"},
      {"redraw\n@expect never printed\n", "script.hxs:2: expected text not found: never printed"},
      {"@move 1\n", "script.hxs:1: @move needs two pixel coordinates"},
  };
  for (const Case& c : cases) {
    fs::path script = writeScript("script.hxs", c.text);
    // The bare file name matters, because the expected messages begin with the name just as it was
    // given.
    ProgramRun result = run("--no-module --script script.hxs");
    EXPECT_EQ(result.exitCode, 1) << c.text;
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  ProgramRun missing = run("--no-module --script absent.hxs");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.err.find("absent.hxs"), std::string::npos);
}

TEST_F(HoxaProgram, LoadsTheModuleAndSendsItsMessages) {
  fs::path script = writeScript("module.hxs", "(modfn) \n");
  ProgramRun result = run("--module '" + std::string(ZX_BIN_DIR) + "/hoxa_test_module_current.hrx' --script module.hxs");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // The tags are searched as one unbroken string, so this checks their order and that nothing is
  // printed between them.
  EXPECT_NE(result.out.find("[ptp][version][entry 1][window][entry 3][drawing]"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("[entry 5]\n300"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("[entry 4][entry 2]"), std::string::npos) << result.out;

  // The same script is used again, so the different outcome comes from the module alone.
  ProgramRun refused = run("--module '" + std::string(ZX_BIN_DIR) + "/hoxa_test_module_old.hrx' --script module.hxs");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("host interface"), std::string::npos) << refused.err;
}

TEST_F(HoxaProgram, StartsOnADrawingAndShowsItShadedAsRunShDoes) {
  const std::string samples = std::string(ZX_SOURCE_DIR) + "/samples/";
  ProgramRun result = run("--screen 640x480 --script '" + samples + "tour.hxs' --snapshot shot.png '" + samples +
                          "sample.dxf'");
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  EXPECT_NE(result.out.find("30 found"), std::string::npos) << "every entity of the drawing is shown\n" << result.out;
  const std::string png = readFile(folder / "shot.png");
  // The size is asserted first, because a PNG signature takes 8 bytes and substr would throw on an
  // empty file. The letters PNG sit at bytes 1 to 3, after a non-text byte.
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

// Four lamp posts and two arrays of planters, of four and three copies.
TEST_F(HoxaProgram, InfoCountsTheReferencesAndTheCopiesTheyPlace) {
  ProgramRun info = run("--info '" + std::string(ZX_SOURCE_DIR) + "/samples/sample.dxf'");
  ASSERT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("  INSERT                   6\n"), std::string::npos) << info.out;
  // Four single posts give 4 copies and the two arrays 4 + 3, so 6 references place 11 copies.
  EXPECT_NE(info.out.find("\nblock references: 6 (11 copies placed)\n"), std::string::npos) << info.out;
}

TEST_F(HoxaProgram, TheManipulationTourWritesAPictureOfEachStep) {
  const std::string samples = std::string(ZX_SOURCE_DIR) + "/samples/";
  ProgramRun result = run("--screen 640x480 --script '" + samples + "manipulation_tour.hxs' '" + samples +
                          "sample.dxf'");
  ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
  // These names must match the pictures the tour script writes, in the order it writes them, since
  // each is compared with the one before it.
  const char* const steps[] = {"tour-0-start",  "tour-1-turned", "tour-2-zoomed", "tour-3-panned",
                               "tour-4-turned-about-a-corner", "tour-5-host-wireframe"};
  // Empty at first, so the first picture has nothing to equal. Later ones are compared byte for
  // byte with their predecessor only; a view that returns after two steps would pass.
  std::string previous;
  for (const char* step : steps) {
    const std::string png = readFile(folder / (std::string(step) + ".png"));
    ASSERT_GE(png.size(), 8u) << step;
    EXPECT_EQ(png.substr(1, 3), "PNG") << step;
    EXPECT_NE(png, previous) << step << " shows the view the step before showed";
    previous = png;
  }
}

TEST_F(HoxaProgram, ADrawingThatCannotBeReadStopsTheStart) {
  // The section is never closed and the end-of-file mark is absent, so the file exists but cannot
  // be read as a whole drawing.
  writeScript("broken.dxf", "0\nSECTION\n2\nENTITIES\n");
  ProgramRun broken = run("broken.dxf");
  EXPECT_NE(broken.exitCode, 0);
  EXPECT_NE(broken.err.find("cannot open drawing broken.dxf"), std::string::npos) << broken.err;
  ProgramRun missing = run("nowhere.dxf");
  EXPECT_NE(missing.exitCode, 0);
  EXPECT_NE(missing.err.find("cannot find drawing nowhere.dxf"), std::string::npos) << missing.err;
}

// The module's record class lives in the module: a drawing holding such a
// record must be gone before the module is unloaded, however the session ends.
TEST_F(HoxaProgram, ADrawingHoldingTheModulesRecordEndsTheSessionCleanly) {
  const std::string drawing = zxtest::sharedDir() + "/dxf/gdal__3d.dxf";
  // Three ways to end: quitting with a confirmation, the end command, and a script that simply
  // runs out.
  for (const char* ending : {"quit\nyes\n", "end\n", ""}) {
    writeScript("save.hxs", std::string("zxSelect\nall\n\nsaveas\nshown.hxd\n") + ending);
    // Without this, the file from the previous ending would pass the check below even if this run
    // saved nothing.
    fs::remove(folder / "shown.hxd");
    ProgramRun saved = run("--script save.hxs '" + drawing + "'");
    EXPECT_EQ(saved.exitCode, 0) << "ending: " << ending << "\n" << saved.err << saved.out;
    ASSERT_TRUE(fs::is_regular_file(folder / "shown.hxd"));

    // The saved drawing is loaded in two ways, here as the start drawing and below with open
    // inside a running session, since the order of loading and teardown differs.
    writeScript("reopen.hxs", std::string("zxSelect\n\n") + ending);
    ProgramRun reopened = run("--script reopen.hxs shown.hxd");
    EXPECT_EQ(reopened.exitCode, 0) << "ending: " << ending << "\n" << reopened.err << reopened.out;

    writeScript("open.hxs", std::string("open\nshown.hxd\nzxSelect\n\n") + ending);
    ProgramRun opened = run("--script open.hxs");
    EXPECT_EQ(opened.exitCode, 0) << "ending: " << ending << "\n" << opened.err << opened.out;
  }
}

// A user who shows everything, saves and starts again on the saved drawing
// (or opens it) finds everything pre-selected, with nothing of another
// drawing among it.
TEST_F(HoxaProgram, TheShownSetSurvivesSavingAndStartingOnTheSavedDrawing) {
  const std::string drawing = zxtest::sharedDir() + "/dxf/three-dxf__demo.dxf";
  writeScript("save.hxs", "zxSelect\nall\n\nsaveas\nshown.hxd\n");
  ProgramRun saved = run("--script save.hxs '" + drawing + "'");
  ASSERT_EQ(saved.exitCode, 0) << saved.err << saved.out;
  // The leading newline keeps a count such as 140 from matching. The rest of the test relies on
  // 40, so a different count stops it here.
  ASSERT_NE(saved.out.find("\n40 found"), std::string::npos) << saved.out;

  // The blank line after zxSelect answers its selection prompt without picking anything, so what
  // is found must come from the saved set. It is asked twice, on the start drawing and after open.
  writeScript("reopen.hxs", "zxSelect\n\nopen\nshown.hxd\nzxSelect\n\n");
  ProgramRun reopened = run("--script reopen.hxs shown.hxd");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.err << reopened.out;
  const std::string preselected = "Select objects: (qx3dsset)\n40 found\n";
  const size_t first = reopened.out.find(preselected);
  EXPECT_NE(first, std::string::npos) << reopened.out;
  // Searching from just past the first match demands a second one. If the first was not found,
  // npos + 1 wraps to 0 and this search fails as well.
  EXPECT_NE(reopened.out.find(preselected, first + 1), std::string::npos) << "after OPEN\n" << reopened.out;
  EXPECT_EQ(reopened.out.find("failed"), std::string::npos) << reopened.out;
  EXPECT_EQ(reopened.err.find("warning"), std::string::npos) << reopened.err;
}

// The module speaks its own language; the example language library is used
// only when the user puts it on the library search path.
TEST_F(HoxaProgram, TheModuleSpeaksItsOwnTextsUnlessTheLanguageLibraryIsAskedFor) {
  // Setting tilemode to 0 leaves model space, where zxRender is refused. The refusal is an
  // ordinary message, so the run still exits with 0.
  writeScript("paper.hxs", "tilemode\n0\nzxRender\n");
  ProgramRun english = run("--script paper.hxs");
  ASSERT_EQ(english.exitCode, 0) << english.err << english.out;
  EXPECT_NE(english.out.find("\n** Command not allowed in Paper space **\n"), std::string::npos) << english.out;

  // Only the library search path differs from the run above, so the changed text must come from
  // the language library.
  ProgramRun german = run("--script paper.hxs", "LD_LIBRARY_PATH='" + zxtest::langDir() + "'");
  ASSERT_EQ(german.exitCode, 0) << german.err << german.out;
  EXPECT_NE(german.out.find("\n** Befehl im Papierbereich nicht erlaubt **\n"), std::string::npos) << german.out;
}

// A DXF of blocks B0 … B(levels-1), each placing the next fan times; the last
// holds one line; model space places B0.
std::string blockTreeDxf(int levels, int fan) {
  // The last block is reached through levels - 1 steps of fan references, so B0 expands to fan to
  // the power of levels - 1 lines. With 3 levels and a fan of 2 that is 4 lines, while the text
  // grows only with levels times fan.
  std::string dxf = "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < levels; ++i) {
    dxf += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
    if (i + 1 == levels) {
      dxf += "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
    } else {
      for (int f = 0; f < fan; ++f) {
        // Copies are set 0.5 apart and halved in x and y, so the references within a block do not
        // simply coincide.
        dxf += "0\nINSERT\n8\n0\n2\nB" + std::to_string(i + 1) + "\n10\n" + std::to_string(f * 0.5) +
               "\n20\n0.01\n30\n0\n41\n0.5\n42\n0.5\n43\n1\n";
      }
    }
    dxf += "0\nENDBLK\n";
  }
  return dxf + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n";
}

TEST_F(HoxaProgram, BlocksNestedDeepOrExpandingToMillionsAreDrawnWithinTheLimits) {
  struct Case {
    const char* file;
    int levels;
    int fan;
    const char* report;
  };
  // Each case crosses one limit alone: 5000 levels with a fan of 1 hold a single line, and 25
  // levels stay below the depth of 32.
  const Case cases[] = {
      {"deep.dxf", 5000, 1, "B0 is nested deeper than 32 blocks"},
      // 2^24 lines from 4 KB.
      {"wide.dxf", 25, 2, "B0 expands to more than 100000 entities"},
  };
  // Several commands that draw the view follow one another, which gives the report a chance to be
  // repeated.
  writeScript("look.hxs", "zoom\ne\nhide\nregenall\n");
  for (const Case& c : cases) {
    writeScript(c.file, blockTreeDxf(c.levels, c.fan));
    ProgramRun info = run(std::string("--info ") + c.file);
    // Going over a limit is reported but is no error: both the info run and the session must exit
    // with 0.
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("block limits: 32 deep, 100000 entities a reference"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("drawn in part:\n  B0 "), std::string::npos) << info.out;
    ProgramRun session = run(std::string("--no-module --script look.hxs ") + c.file);
    EXPECT_EQ(session.exitCode, 0) << c.file << "\n" << session.err;
    const std::string said = std::string("Block ") + c.report + "; the rest of it is left out.";
    const size_t first = session.out.find(said);
    EXPECT_NE(first, std::string::npos) << session.out;
    // No second match may follow the first, although the view is drawn more than once.
    EXPECT_EQ(session.out.find(said, first + 1), std::string::npos) << "said once\n" << session.out;
  }
}

}  // namespace
