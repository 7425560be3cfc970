// The host replaces its drawing under the loaded module file: a session that
// started without a drawing file opens one, or makes a new one, and the
// module's commands then work on the drawing that is current.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/drawing_files.h"
#include "hoxa/host/testing.h"
#include "hoxa/module_loader.h"
#include "hoxa/view.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

const std::string kModulePath = std::string(ZX_BIN_DIR) + "/zentrix.hrx";
// Far enough for every timer of the overlay's deferred painting.
constexpr int kPaintSettleMs = 250;

// Tells the module of the drawings the session brings in and lets go, as the
// host program does.
class ModuleDrawings : public HxDrawingListener {
 public:
  explicit ModuleDrawings(HxModule* module) : module_(module) {}
  void drawingLoaded(HxDbDatabase* database) override { module_->drawingLoaded(database); }
  void drawingUnloading(HxDbDatabase* database) override { module_->drawingUnloading(database); }

 private:
  HxModule* module_;
};

class DrawingReplacement : public ::testing::Test {
 protected:
  void SetUp() override {
    config_ = fs::temp_directory_path() / ("zx_watcher_open_" + std::to_string(::getpid()));
    fs::create_directories(config_);
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(400, 300));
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
    std::string error;
    ASSERT_TRUE(hxfileStartSession(nullptr, nullptr, &error)) << error;
    module_.reset(HxModule::load(kModulePath.c_str(), &error));
    ASSERT_NE(module_, nullptr) << error;
    module_->initialize();
    module_->drawingLoaded(hxfileSessionDrawing());
    listener_ = std::make_unique<ModuleDrawings>(module_.get());
    hxfileAddDrawingListener(listener_.get());
    settle();
  }

  void TearDown() override {
    if (listener_) hxfileRemoveDrawingListener(listener_.get());
    module_.reset();
    hxcmdSetInputFeeder(nullptr);
    // The views are reset while their drawing still exists.
    hxviewResetForTests();
    hxfileEndSession();
    hxcmdDestroyHostWindows();
    hxfileResetForTests();
    hxcmdResetForTests();
    pfResetForTests();
    fs::remove_all(config_);
  }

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

  // Pixels of the drawing window's client area unlike its lower right corner,
  // where nothing of the sample lies.
  int shadedPixels() const {
    RECT client{};
    GetClientRect(host_, &client);
    POINT origin{0, 0};
    ClientToScreen(host_, &origin);
    const std::vector<COLORREF> pixels =
        pfScreenRegion(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    if (pixels.empty()) return 0;
    const COLORREF background = pixels.back();
    return static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [&](COLORREF c) { return c != background; }));
  }

  static std::string sampleDrawing() { return std::string(ZX_SOURCE_DIR) + "/samples/sample.dxf"; }

  HWND host_ = nullptr;
  fs::path config_;
  std::unique_ptr<HxModule> module_;
  std::unique_ptr<ModuleDrawings> listener_;
  std::vector<std::string> answers_;
};

TEST_F(DrawingReplacement, AnOpenedDrawingIsShownShaded) {
  HxDbDatabase* empty = hxdbCurDwg();
  run("open", {sampleDrawing()});
  ASSERT_NE(hxdbCurDwg(), empty) << hxcmdTextScreen();
  run("zoom", {"e"});
  const int hostPicture = shadedPixels();
  ASSERT_GT(hostPicture, 0) << "the host draws the sample";
  run("zxSelect", {"all", ""});
  run("zxRender");
  const int shaded = shadedPixels();
  EXPECT_GT(shaded, hostPicture) << "the walls and columns are filled";
  EXPECT_GT(shaded, 400 * 300 / 40) << hxcmdTextScreen();
}

// NEW after OPEN: the module lets go of the sample and shows nothing of it
// over the empty drawing; opening the sample again shows it again.
TEST_F(DrawingReplacement, NewAndOpenAgainFollowTheCurrentDrawing) {
  run("open", {sampleDrawing()});
  run("zoom", {"e"});
  run("zxSelect", {"all", ""});
  run("zxRender");
  ASSERT_GT(shadedPixels(), 400 * 300 / 40);

  run("new", {"y"});
  run("zxRender");
  EXPECT_EQ(shadedPixels(), 0) << hxcmdTextScreen();

  run("open", {sampleDrawing()});
  run("zoom", {"e"});
  run("zxSelect", {"all", ""});
  run("zxRender");
  EXPECT_GT(shadedPixels(), 400 * 300 / 40) << hxcmdTextScreen();
}

}  // namespace
