// The settings file across whole runs of the host program: made with the
// defaults at the first start, read at every start, written when the host
// closes with QUIT or END, and left alone when it cannot be read or written.
// The module's menu stands fourth in the host's menu bar, before Help:
// ZENTRIXMENU=3 once the module wrote the file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaults = "QX3DMODE=1\nQXCULLFACE=0\nQXAUTOAPPEND=1\nZENTRIXMENU=0\n";

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

struct Session {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class SettingsSession : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("zx_settings_e2e_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(config());
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path config() const { return folder_ / "cfg"; }
  fs::path settingsFile() const { return config() / "zentrix.ini"; }
  std::string settings() const { return readFile(settingsFile()); }
  void writeSettings(const std::string& text) const { std::ofstream(settingsFile(), std::ios::binary) << text; }

  // Runs the host with the module on a new drawing, typing the script.
  Session run(const std::string& script, const std::string& arguments = {}) {
    const fs::path scriptFile = folder_ / "session.hxs";
    std::ofstream(scriptFile, std::ios::binary) << script;
    const fs::path out = folder_ / "stdout.txt";
    const fs::path err = folder_ / "stderr.txt";
    const std::string command = "cd '" + folder_.string() + "' && '" + std::string(ZX_BIN_DIR) +
                                "/hoxa' --screen 320x240 --config '" + config().string() + "' --script '" +
                                scriptFile.string() + "' " + arguments + " </dev/null >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    Session session;
    session.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    session.out = readFile(out);
    session.err = readFile(err);
    return session;
  }

  fs::path folder_;
};

TEST_F(SettingsSession, TheFirstStartMakesTheDefaultFileAndQuitWritesIt) {
  Session first = run("@expect 3d Graphics\n");
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(settings(), kDefaults);

  // The mode of the moment is what QUIT keeps.
  Session second = run("zxWireframe\nquit\n");
  EXPECT_EQ(second.exitCode, 0) << second.err;
  EXPECT_EQ(settings(), "QX3DMODE=2\nQXCULLFACE=0\nQXAUTOAPPEND=1\nZENTRIXMENU=3\n");

  Session third = run("zxHide\nend\n", "--no-module");
  EXPECT_EQ(settings(), "QX3DMODE=2\nQXCULLFACE=0\nQXAUTOAPPEND=1\nZENTRIXMENU=3\n") << "no module, no writing";
}

TEST_F(SettingsSession, WhatTheFileSaysSurvivesARestart) {
  writeSettings("QX3DMODE=3\r\nQXCULLFACE=1\r\nQXAUTOAPPEND=0\r\n");
  Session session = run("quit\n");
  EXPECT_EQ(session.exitCode, 0) << session.err;
  EXPECT_EQ(settings(), "QX3DMODE=3\nQXCULLFACE=1\nQXAUTOAPPEND=0\nZENTRIXMENU=3\n");
  EXPECT_EQ(session.out.find("can not be"), std::string::npos) << session.out;
}

TEST_F(SettingsSession, EndWritesTheFileToo) {
  writeSettings("QX3DMODE=2\nQXCULLFACE=1\n");
  const std::string drawing = (folder_ / "court.hxd").string();
  Session session = run("saveas\n" + drawing + "\nzxRender\n\nend\n");
  EXPECT_EQ(session.exitCode, 0) << session.err;
  EXPECT_EQ(settings(), "QX3DMODE=1\nQXCULLFACE=1\nQXAUTOAPPEND=1\nZENTRIXMENU=3\n") << session.out;
}

TEST_F(SettingsSession, WithoutQuitOrEndTheFileIsNotWritten) {
  const std::string odd = "QX3DMODE=2\nQXAUTOAPPEND=0\n";
  writeSettings(odd);
  Session session = run("zxRender\n");
  EXPECT_EQ(session.exitCode, 0) << session.err;
  EXPECT_EQ(settings(), odd);
}

TEST_F(SettingsSession, LinesThatSetNothingAreReportedOnceAndTheGoodOnesKept) {
  writeSettings("QXCULLFACE=1\nwhat is this\n\nQX3DMODE=2\nQX3DMODE=1\n" + std::string(1 << 20, '#') + "\n");
  Session session = run("quit\n");
  EXPECT_EQ(session.exitCode, 0) << session.err;
  const std::string report = settingsFile().string() + ": lines that set nothing were ignored: 2, 5, 6\n";
  EXPECT_EQ(occurrences(session.out, report), 1u) << session.out.substr(0, 2000);
  EXPECT_EQ(settings(), "QX3DMODE=2\nQXCULLFACE=1\nQXAUTOAPPEND=1\nZENTRIXMENU=3\n");
}

TEST_F(SettingsSession, AFileThatCannotBeReadOrReplacedIsLeftAsItWas) {
  // A folder where the file should be: it cannot be located, made or replaced.
  fs::create_directories(settingsFile());
  fs::create_directories(settingsFile() / "inside");
  Session session = run("zxWireframe\nquit\n");
  EXPECT_EQ(session.exitCode, 0) << session.err;
  EXPECT_TRUE(fs::is_directory(settingsFile() / "inside"));
  for (const fs::directory_entry& entry : fs::directory_iterator(config())) {
    EXPECT_EQ(entry.path().filename().string().find("zentrix.ini."), std::string::npos)
        << "a temporary file left behind: " << entry.path();
  }
}


TEST_F(SettingsSession, ThePreferencesDialogChangesCullingAndAddingUntilTheNextStart) {
  Session ticked = run("@dialog 104 check=1028:1 check=1036:0\nzx3dVars\nquit\n");
  EXPECT_EQ(ticked.exitCode, 0) << ticked.err;
  EXPECT_EQ(settings(), "QX3DMODE=1\nQXCULLFACE=1\nQXAUTOAPPEND=0\nZENTRIXMENU=3\n");

  // The dialog opens with the switches the file gave: OK as it stands keeps
  // them, Cancel after changing the ticks keeps them too.
  Session unchanged = run("@dialog 104\nzx3dVars\n@dialog 104 check=1028:0 check=1036:1 button=2\nzx3dVars\nquit\n");
  EXPECT_EQ(unchanged.exitCode, 0) << unchanged.err;
  EXPECT_EQ(settings(), "QX3DMODE=1\nQXCULLFACE=1\nQXAUTOAPPEND=0\nZENTRIXMENU=3\n");

  Session cleared = run("@dialog 104 check=1028:0 check=1036:1\nzx3dVars\nquit\n");
  EXPECT_EQ(settings(), "QX3DMODE=1\nQXCULLFACE=0\nQXAUTOAPPEND=1\nZENTRIXMENU=3\n");
}

// The module's own texts: the language library is not on the search path.
constexpr const char* kDiscardPrompt = "\nDiscard back faces";
constexpr const char* kAppendPrompt = "Add new entities automatically to the display list";
constexpr const char* kZeroOrOne = "Requires 0 or 1 only.\n";

TEST_F(SettingsSession, WithoutCommandDialogsTheCommandLineAsks) {
  Session session = run("cmddia\n0\nzx3dVars\n2\n1\n\nquit\n");
  EXPECT_EQ(session.exitCode, 0) << session.err;
  // The host echoes the answers without a line break of its own.
  const std::string expected =
      std::string(kDiscardPrompt) + " <0>:2" + kZeroOrOne + kDiscardPrompt + " <0>:1" + kAppendPrompt + " <1>:\n";
  EXPECT_NE(session.out.find(expected), std::string::npos) << session.out;
  EXPECT_EQ(settings(), "QX3DMODE=1\nQXCULLFACE=1\nQXAUTOAPPEND=1\nZENTRIXMENU=3\n");

  // Enter keeps what is; the question shows it.
  Session kept = run("cmddia\n0\nzx3dVars\n\n0\nquit\n");
  EXPECT_NE(kept.out.find(std::string(kDiscardPrompt) + " <1>:" + kAppendPrompt + " <1>:0\n"), std::string::npos)
      << kept.out;
  EXPECT_EQ(settings(), "QX3DMODE=1\nQXCULLFACE=1\nQXAUTOAPPEND=0\nZENTRIXMENU=3\n");

  // Escape at the second question changes nothing, also not the first answer.
  Session cancelled = run("cmddia\n0\nzx3dVars\n0\n@key escape\nquit\n");
  EXPECT_EQ(cancelled.exitCode, 0) << cancelled.err;
  EXPECT_NE(cancelled.out.find(kAppendPrompt), std::string::npos) << cancelled.out;
  EXPECT_EQ(settings(), "QX3DMODE=1\nQXCULLFACE=1\nQXAUTOAPPEND=0\nZENTRIXMENU=3\n");
}

}  // namespace
