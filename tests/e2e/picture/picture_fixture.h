#pragma once
// The host with the real module file on the platform's screen: a drawing
// read from a file and made current, commands typed with their answers, the
// painting let settle on the virtual clock, and the drawing window's picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/testing.h"
#include "hoxa/module_loader.h"
#include "hoxa/view.h"
#include "platform/platform.h"

namespace zentrix::e2e {

namespace fs = std::filesystem;

inline const std::string kModulePath = std::string(ZX_BIN_DIR) + "/zentrix.hrx";
inline constexpr int kScreenWidth = 400;
inline constexpr int kScreenHeight = 300;
// Far enough for every timer of the overlay's deferred painting.
inline constexpr int kPaintSettleMs = 250;

// The drawing window's client area as the screen shows it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool near(int x, int y, int radius, COLORREF background) const {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        const int px = x + dx;
        const int py = y + dy;
        if (px >= 0 && py >= 0 && px < width && py < height && at(px, py) != background) return true;
      }
    }
    return false;
  }
  int differingFrom(COLORREF background) const {
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](COLORREF c) { return c != background; }));
  }
};

class ShadedPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = fs::temp_directory_path() / ("zx_picture_e2e_" + std::to_string(::getpid()));
    fs::create_directories(config_);
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(kScreenWidth, kScreenHeight));
    hxcmdResetForTests();
    ASSERT_TRUE(hxcmdSetConfigFolder(config_.string()));
    host_ = hxcmdCreateHostWindows(nullptr);
    ASSERT_NE(host_, nullptr);
    hxcmdSetInputFeeder([this] {
      if (answers_.empty()) return false;
      hxcmdTypeText((answers_.front() + "\n").c_str());
      answers_.erase(answers_.begin());
      return true;
    });
  }

  void TearDown() override {
    module_.reset();
    hxcmdSetInputFeeder(nullptr);
    hxviewResetForTests();
    hxdbSetCurDwg(nullptr);
    drawing_.reset();
    hxcmdDestroyHostWindows();
    hxcmdResetForTests();
    pfResetForTests();
    fs::remove_all(config_);
  }

  // Reads the drawing, makes it current and starts the module on it, as a
  // host opening a drawing given on its command line does.
  void openWithModule(const std::string& path) {
    openWithoutModule(path);
    startModule();
  }
  void openWithoutModule(const std::string& path) {
    std::string error;
    drawing_ = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
    ASSERT_NE(drawing_, nullptr) << error;
    hxdbSetCurDwg(drawing_.get());
    hxviewResetForTests();
    settle();
  }
  void startModule() {
    std::string error;
    module_.reset(HxModule::load(kModulePath.c_str(), &error));
    ASSERT_NE(module_, nullptr) << error;
    module_->initialize();
    module_->drawingLoaded(drawing_.get());
    settle();
  }

  // Types a command with the answers its prompts get, and lets the painting settle.
  void run(const std::string& command, std::vector<std::string> answers = {}) {
    answers_ = std::move(answers);
    hxcmdTypeText((command + "\n").c_str());
    settle();
  }

  static void settle() {
    pfPumpMessages();
    pfAdvanceClock(kPaintSettleMs);
    pfPumpMessages();
  }

  Picture picture() const {
    RECT client{};
    GetClientRect(host_, &client);
    POINT origin{0, 0};
    ClientToScreen(host_, &origin);
    const RECT area{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
    Picture shot;
    shot.width = client.right;
    shot.height = client.bottom;
    shot.pixels = pfScreenRegion(area);
    return shot;
  }

  void savePicture(const std::string& name) const {
    const fs::path path = fs::path(::testing::TempDir()) / (name + ".png");
    pfScreenSavePng(path.string());
    std::fprintf(stderr, "picture written to %s\n", path.c_str());
  }

  static std::string sharedDrawing(const char* name) { return std::string(ZX_SHARED_DIR) + "/dxf/" + name; }
  static std::string sampleDrawing() { return std::string(ZX_SOURCE_DIR) + "/samples/sample.dxf"; }

  HWND host_ = nullptr;
  fs::path config_;
  std::unique_ptr<HxDbDatabase> drawing_;
  std::unique_ptr<HxModule> module_;
  std::vector<std::string> answers_;
};

// The host's background: the colour of the picture's corner, where nothing
// of the test drawings lies.
inline COLORREF backgroundOf(const Picture& shot) { return shot.at(shot.width - 1, shot.height - 1); }

}  // namespace zentrix::e2e
