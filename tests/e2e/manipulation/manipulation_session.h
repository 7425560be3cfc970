#pragma once
// The host with the real module file on a drawing read from a file, and a
// user at the drawing window: each time the host wants input, the next step
// types a line, moves the pointer, clicks or presses a key.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/testing.h"
#include "hoxa/module_loader.h"
#include "hoxa/sysvar.h"
#include "hoxa/view.h"
#include "platform/platform.h"

namespace zentrix::testing {

namespace fs = std::filesystem;

inline const std::string kModulePath = std::string(ZX_BIN_DIR) + "/zentrix.hrx";
// Far enough for every timer of the overlay's deferred painting.
inline constexpr int kPaintSettleMs = 250;

// The drawing window's client area as the screen shows it.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<COLORREF> pixels;

  COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  COLORREF background() const { return at(width - 1, height - 1); }
  bool inked(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height && at(x, y) != background(); }
  bool inkedNear(int x, int y, int radius) const {
    for (int dy = -radius; dy <= radius; ++dy) {
      for (int dx = -radius; dx <= radius; ++dx) {
        if (inked(x + dx, y + dy)) return true;
      }
    }
    return false;
  }
  int inkedCount() const {
    int n = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) n += inked(x, y) ? 1 : 0;
    }
    return n;
  }
};

// How many inked pixels of `a` have no inked pixel of `b` within the radius.
inline int inkedApart(const Picture& a, const Picture& b, int radius) {
  int apart = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) apart += a.inked(x, y) && !b.inkedNear(x, y, radius) ? 1 : 0;
  }
  return apart;
}

class ManipulationSession : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 400;
  static constexpr int kScreenHeight = 300;

  void SetUp() override {
    config_ = fs::temp_directory_path() /
              ("zx_manipulation_e2e_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(config_);
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(kScreenWidth, kScreenHeight));
    hxcmdResetForTests();
    ASSERT_TRUE(hxcmdSetConfigFolder(config_.string()));
    host_ = hxcmdCreateHostWindows(nullptr);
    ASSERT_NE(host_, nullptr);
    hxcmdSetInputFeeder([this] {
      if (steps_.empty()) return false;
      const std::function<void()> step = std::move(steps_.front());
      steps_.pop_front();
      step();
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

  void openWithModule(const std::string& path) {
    std::string error;
    drawing_ = hxfileReadDrawing(path.c_str(), {}, nullptr, &error);
    ASSERT_NE(drawing_, nullptr) << error;
    hxdbSetCurDwg(drawing_.get());
    hxviewResetForTests();
    settle();
    module_.reset(HxModule::load(kModulePath.c_str(), &error));
    ASSERT_NE(module_, nullptr) << error;
    module_->initialize();
    module_->drawingLoaded(drawing_.get());
    settle();
  }

  // --- what the user does when the host asks for input ---------------------
  void type(const std::string& line) {
    steps_.push_back([line] { hxcmdTypeText((line + "\n").c_str()); });
  }
  void move(int x, int y) {
    steps_.push_back([x, y] { hxcmdPointerMoved(x, y); });
  }
  void pick(int x, int y) {
    steps_.push_back([x, y] { hxcmdPointerPicked(x, y); });
  }
  void key(char c) {
    steps_.push_back([c] { hxcmdTypeCharacter(c); });
  }
  // Runs when the host next waits for input, before the step after it.
  void meanwhile(std::function<void()> what) {
    steps_.push_back([this, what = std::move(what)] {
      what();
      // Something must answer this wait: the step after it.
      if (!steps_.empty()) {
        const std::function<void()> next = std::move(steps_.front());
        steps_.pop_front();
        next();
      }
    });
  }

  // Types a command; the steps queued before answer what it asks.
  void run(const std::string& command) {
    hxcmdTypeText((command + "\n").c_str());
    settle();
    steps_.clear();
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
    Picture shot;
    shot.width = client.right;
    shot.height = client.bottom;
    shot.pixels = pfScreenRegion(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    return shot;
  }
  void savePicture(const std::string& name) const {
    const fs::path path = fs::path(::testing::TempDir()) / (name + ".png");
    pfScreenSavePng(path.string());
    std::fprintf(stderr, "picture written to %s\n", path.c_str());
  }

  // --- what the host says -------------------------------------------------
  static double real(const char* name) {
    resbuf value{};
    EXPECT_EQ(hds_getvar(name, &value), RTNORM) << name;
    return value.type == RTREAL ? value.value.real : std::nan("");
  }
  static std::array<double, 3> point(const char* name) {
    resbuf value{};
    EXPECT_EQ(hds_getvar(name, &value), RTNORM) << name;
    return {value.value.point[0], value.value.point[1], value.type == RT3DPOINT ? value.value.point[2] : 0.0};
  }
  static void setInt(const char* name, int value) {
    resbuf v{};
    v.type = RTSHORT;
    v.value.int16 = static_cast<int16_t>(value);
    ASSERT_EQ(hds_setvar(name, &v), RTNORM) << name;
  }
  // Drawing units per pixel of the current viewport, measured by the host's
  // own pixel mapping.
  static double unitsPerPixel() {
    double a[3] = {0, 0, 0};
    double b[3] = {0, 0, 0};
    hxviewPixelToUser(100, 100, a);
    hxviewPixelToUser(100, 200, b);
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]) / 100.0;
  }

  // A text of the module's string table as the module finds it: from the
  // language library beside the program when there is one.
  static std::string moduleText(UINT id, const char* english) {
    std::string text = english;
    if (const HMODULE language = LoadLibrary("zxlang.dll")) {
      char loaded[256] = {};
      if (LoadString(language, id, loaded, sizeof loaded) > 0) text = loaded;
      FreeLibrary(language);
    }
    return text;
  }
  static bool printed(const std::string& text) { return hxcmdTextScreen().find(text) != std::string::npos; }

  static std::string sharedDrawing(const char* name) { return std::string(ZX_SHARED_DIR) + "/dxf/" + name; }
  static std::string sampleDrawing() { return std::string(ZX_SOURCE_DIR) + "/samples/sample.dxf"; }

  HWND host_ = nullptr;

 private:
  fs::path config_;
  std::unique_ptr<HxDbDatabase> drawing_;
  std::unique_ptr<HxModule> module_;
  std::deque<std::function<void()>> steps_;
};

}  // namespace zentrix::testing
