// The hoxa program driven through its X11 window, on a virtual X server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "desktop_user.h"
#include "hoxa_process.h"
#include "png_pixels.h"
#include "xvfb_server.h"

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kOrange = 0x000080FF;  // what the probe module paints, as 0x00BBGGRR

fs::path makeTestFolder() {
  const fs::path folder = fs::temp_directory_path() /
                          ("hoxa_window_" + std::to_string(::getpid()) + "_" +
                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::vector<std::string> windowArguments(const fs::path& script) {
  return {"--window", "--screen", "320x240", "--module", std::string(ZX_BIN_DIR) + "/probe_module.hrx",
          "--script", script.string()};
}

TEST(InteractiveWindowWithoutDisplay, FailsWithAClearMessage) {
  const fs::path folder = makeTestFolder();
  for (const std::string display : {"", ":4999"}) {
    HoxaProcess hoxa(folder, {"--window", "--no-module"}, display);
    EXPECT_EQ(hoxa.waitForExit(), 1) << "DISPLAY=" << display;
    EXPECT_NE(hoxa.errors().find("hoxa: --window: "), std::string::npos) << hoxa.errors();
    EXPECT_EQ(hoxa.output().find("Command: "), std::string::npos) << "the session must not start";
  }
  HoxaProcess withValue(folder, {"--window=yes"}, "");
  EXPECT_EQ(withValue.waitForExit(), 2);
  fs::remove_all(folder);
}

class InteractiveWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!server.start(why)) GTEST_SKIP() << why;
    folder = makeTestFolder();
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }

  fs::path writeScript(const std::string& text) {
    const fs::path path = folder / "session.hxs";
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // The user waits for the host's answer before doing the next thing.
  void expectOutput(HoxaProcess& hoxa, const std::string& text) {
    ASSERT_TRUE(hoxa.waitForOutput(text)) << "no \"" << text << "\" in:\n"
                                          << hoxa.output() << "\nerrors:\n"
                                          << hoxa.errors();
  }

  XvfbServer server;
  fs::path folder;
};

TEST_F(InteractiveWindow, ScriptFirstThenTheUserTypesPointsAndSeesTheScreen) {
  // The script leaves (probe) waiting for pointer input: the window answers it.
  HoxaProcess hoxa(folder, windowArguments(writeScript("@echo [scripted]\n(probe)\n")), server.display());
  DesktopUser user;
  ASSERT_TRUE(user.connect(server.display()));
  ASSERT_TRUE(user.findHoxaWindow()) << hoxa.errors();
  EXPECT_EQ(user.windowWidth(), 320);
  EXPECT_EQ(user.windowHeight(), 240);
  expectOutput(hoxa, "[scripted]");
  expectOutput(hoxa, "[probing]");

  // Window pixels are screen pixels.
  user.moveTo(60, 70);
  expectOutput(hoxa, "[move 60,70]");
  user.click(1, 80, 90);
  expectOutput(hoxa, "[move 80,90][pick 80,90]");
  user.click(3, 100, 110);
  expectOutput(hoxa, "[right 100,110]");
  user.type("a");
  expectOutput(hoxa, "[key 97]");
  user.pressKey("Escape");
  expectOutput(hoxa, "[cancel]\nCommand: ");

  // Typed at the command line, with a mistake taken back. The timer it sets
  // fires with no further input: the window waits only until it is due.
  user.type("(tickk");
  user.pressKey("BackSpace");
  user.type(")");
  user.pressKey("Return");
  expectOutput(hoxa, "(tick)");
  expectOutput(hoxa, "[tick]");

  user.type("(paint)");
  user.pressKey("Return");
  expectOutput(hoxa, "[painted ");
  const std::string output = hoxa.output();
  int left = -1, top = -1, width = 0, height = 0;
  ASSERT_EQ(std::sscanf(output.c_str() + output.find("[painted "), "[painted %d,%d %dx%d]", &left, &top, &width,
                        &height),
            4);
  PngPixels screen;
  ASSERT_TRUE(readPngPixels((folder / "painted.png").string(), screen));
  ASSERT_EQ(screen.width, 320);
  ASSERT_EQ(screen.height, 240);
  ASSERT_EQ(screen.pixels[static_cast<std::size_t>(top * screen.width + left)], kOrange);

  // The picture catches up with the screen, all of it.
  std::vector<std::uint32_t> shown;
  for (int attempt = 0; attempt < 1000 && shown != screen.pixels; ++attempt) {
    shown = user.look();
    if (shown != screen.pixels) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_EQ(shown.size(), screen.pixels.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < shown.size(); ++i) differing += shown[i] != screen.pixels[i] ? 1 : 0;
  EXPECT_EQ(differing, 0u) << "pixel at the painted corner shows " << std::hex
                           << shown[static_cast<std::size_t>(top * screen.width + left)];
  EXPECT_EQ(user.windowTitle().rfind("hoxa - Command:", 0), 0u) << user.windowTitle();

  // QUIT typed in the window ends the program as at the end of a script.
  user.type("quit");
  user.pressKey("Return");
  EXPECT_EQ(hoxa.waitForExit(), 0) << hoxa.errors();
  EXPECT_NE(hoxa.output().find("[unloaded]"), std::string::npos);
}

// The view height the host printed for the n-th "viewsize" typed.
double printedViewSize(const std::string& output, int n) {
  std::size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = output.find("VIEWSIZE = ", at);
    if (at == std::string::npos) return -1;
    at += 11;
  }
  return std::atof(output.c_str() + at);
}

TEST_F(InteractiveWindow, TheModulesZoomFollowsTheMouseAndHandsTheViewToTheHost) {
  const fs::path script = writeScript("zxSelect\nall\n\nzxRender\n@advance 250\nviewsize\nzxZoom\n");
  HoxaProcess hoxa(folder,
                   {"--window", "--screen", "320x240", "--script", script.string(),
                    std::string(ZX_SOURCE_DIR) + "/samples/sample.dxf"},
                   server.display());
  DesktopUser user;
  ASSERT_TRUE(user.connect(server.display()));
  ASSERT_TRUE(user.findHoxaWindow()) << hoxa.errors();
  expectOutput(hoxa, "zxZoom\n\n");
  // The reference point, then the pointer moves down: the overlay zooms out
  // on the screen before the second click.
  std::vector<std::uint32_t> before;
  for (int attempt = 0; attempt < 100 && before.empty(); ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    before = user.look();
  }
  // A hand moves in many small steps; the host window lets a few of them
  // pass unseen while the overlay waits to paint.
  user.click(1, 160, 120);
  for (int y = 122; y <= 160; y += 2) {
    user.moveTo(160, y);
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
  bool followed = false;
  for (int attempt = 0; attempt < 500 && !followed; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    followed = user.look() != before;
  }
  EXPECT_TRUE(followed) << "the window shows the overlay following the pointer";
  user.click(1, 160, 160);
  user.type("viewsize");
  user.pressKey("Return");
  for (int attempt = 0; attempt < 500 && printedViewSize(hoxa.output(), 1) < 0; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_GT(printedViewSize(hoxa.output(), 1), printedViewSize(hoxa.output(), 0)) << hoxa.output();
  user.closeWindow();
  EXPECT_EQ(hoxa.waitForExit(), 0) << hoxa.errors();
  EXPECT_EQ(hoxa.errors().find("refused"), std::string::npos) << "the zoom cursor is one the server takes";
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The module's preferences dialog opens in the window and is answered there:
// a check box by a click, the next by Tab and Space, OK by Enter; opened
// again, Escape leaves everything as it is.
TEST_F(InteractiveWindow, TheUserAnswersTheModulesDialogInTheWindow) {
  HoxaProcess hoxa(folder, {"--window", "--screen", "640x480", "--script", writeScript("@echo [ready]\n").string()},
                   server.display());
  DesktopUser user;
  ASSERT_TRUE(user.connect(server.display()));
  ASSERT_TRUE(user.findHoxaWindow()) << hoxa.errors();
  expectOutput(hoxa, "[ready]");

  // The dialog (215 x 109 units, 2 x 1.625 pixels each, under a 20-pixel
  // caption) is centred on the screen; its first check box lies 7 units
  // across and 9 down, 140 by 10 units, its 10-pixel square on the left.
  const int clientLeft = (640 - 430) / 2;
  const int clientTop = (480 - 197) / 2 + 20;
  const int boxY = clientTop + 15 + 8;
  const int firstBoxTextX = clientLeft + 14 + 140;
  // Inside the square's frame, clear of the tick.
  const int squareWhiteX = clientLeft + 14 + 1;
  const int squareWhiteY = clientTop + 15 + 3 + 1;
  auto waitForDialog = [&](bool shown) {
    for (int attempt = 0; attempt < 500; ++attempt) {
      const std::vector<std::uint32_t> picture = user.look();
      const std::size_t at = static_cast<std::size_t>(squareWhiteY * 640 + squareWhiteX);
      const bool white = picture.size() == 640u * 480u && picture[at] == 0x00FFFFFFu;
      if (white == shown) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  };

  user.type("zx3dVars");
  user.pressKey("Return");
  ASSERT_TRUE(waitForDialog(true)) << "the dialog shows in the window\n" << hoxa.output() << hoxa.errors();
  user.click(1, firstBoxTextX, boxY);
  user.pressKey("Tab");
  user.pressKey("space");
  user.pressKey("Return");
  ASSERT_TRUE(waitForDialog(false)) << "OK closes it";

  user.type("zx3dVars");
  user.pressKey("Return");
  ASSERT_TRUE(waitForDialog(true));
  user.pressKey("space");
  user.pressKey("Escape");
  ASSERT_TRUE(waitForDialog(false)) << "Escape closes it";

  user.type("quit");
  user.pressKey("Return");
  EXPECT_EQ(hoxa.waitForExit(), 0) << hoxa.errors();
  const std::string settings = fileText(folder / "cfg" / "zentrix.ini");
  EXPECT_NE(settings.find("QXCULLFACE=1\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("QXAUTOAPPEND=0\n"), std::string::npos) << settings;
}

TEST_F(InteractiveWindow, ClosingTheWindowCancelsTheWaitingPromptAndEndsCleanly) {
  HoxaProcess hoxa(folder, windowArguments(writeScript("(probe)\n")), server.display());
  DesktopUser user;
  ASSERT_TRUE(user.connect(server.display()));
  ASSERT_TRUE(user.findHoxaWindow()) << hoxa.errors();
  expectOutput(hoxa, "[probing]");
  user.closeWindow();
  EXPECT_EQ(hoxa.waitForExit(), 0) << hoxa.errors();
  const std::string output = hoxa.output();
  EXPECT_NE(output.find("[cancel]"), std::string::npos) << output;
  EXPECT_NE(output.find("[unloaded]"), std::string::npos) << output;
}

TEST_F(InteractiveWindow, FailingScriptEndsTheProgramWithoutWaitingForTheUser) {
  HoxaProcess hoxa(folder, windowArguments(writeScript("@expect nothing like this\n")), server.display());
  EXPECT_EQ(hoxa.waitForExit(), 1);
  EXPECT_NE(hoxa.errors().find("expected text not found"), std::string::npos) << hoxa.errors();
}

}  // namespace

// Blocks B0 … B24, each placing the next twice, the last one line: a
// reference draws the budget's 100,000 lines. Model space places B0 300
// times on layer HEAVY, which is off, so the first picture is quick.
std::string heavyDrawing() {
  std::string dxf =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n0\nLAYER\n2\nHEAVY\n70\n0\n62\n-1\n6\nCONTINUOUS\n"
      "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < 25; ++i) {
    dxf += "0\nBLOCK\n2\nB" + std::to_string(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
    if (i == 24) {
      dxf += "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
    } else {
      for (int f = 0; f < 2; ++f) dxf += "0\nINSERT\n8\n0\n2\nB" + std::to_string(i + 1) + "\n10\n0\n20\n0\n30\n0\n";
    }
    dxf += "0\nENDBLK\n";
  }
  dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int r = 0; r < 300; ++r) dxf += "0\nINSERT\n8\nHEAVY\n2\nB0\n10\n" + std::to_string(r % 20) + "\n20\n0\n30\n0\n";
  return dxf + "0\nENDSEC\n0\nEOF\n";
}

// Escape pressed in the window while the host draws a picture of minutes
// stops it and cancels the prompt that waited; the command line goes on.
TEST_F(InteractiveWindow, EscapeInTheWindowStopsALongPicture) {
  const fs::path drawing = folder / "heavy.dxf";
  std::ofstream(drawing, std::ios::binary) << heavyDrawing();
  HoxaProcess hoxa(folder,
                   {"--window", "--no-module", "--screen", "320x240", "--script", writeScript("@echo [ready]\n").string(),
                    drawing.string()},
                   server.display());
  DesktopUser user;
  ASSERT_TRUE(user.connect(server.display()));
  ASSERT_TRUE(user.findHoxaWindow()) << hoxa.errors();
  expectOutput(hoxa, "[ready]");

  // Turning the layer on makes the picture long; it is drawn while LAYER
  // waits for its next option.
  user.type("layer");
  user.pressKey("Return");
  user.type("on");
  user.pressKey("Return");
  user.type("HEAVY");
  user.pressKey("Return");
  expectOutput(hoxa, "Block B0 expands to more than 100000 entities");
  user.pressKey("Escape");
  expectOutput(hoxa, "*Cancel*\nCommand: ");

  user.type("viewsize");
  user.pressKey("Return");
  expectOutput(hoxa, "VIEWSIZE = ");
  user.closeWindow();
  EXPECT_EQ(hoxa.waitForExit(), 0) << hoxa.errors();
}
