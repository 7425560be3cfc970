// A drawing read from a file, its entities chosen with zxSelect and shown by
// zxRender: the module's shaded picture lies where the host draws the
// entities, the background everywhere else; zxWireframe gives the host its
// own picture back, and in paper space zxRender is refused.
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
#include "hoxa/drawing_files.h"
#include "hoxa/module_loader.h"
#include "hoxa/view.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

const std::string kModulePath = std::string(ZX_BIN_DIR) + "/zentrix.hrx";
constexpr int kScreenWidth = 400;
constexpr int kScreenHeight = 300;
// Far enough for every timer of the overlay's deferred painting.
constexpr int kPaintSettleMs = 250;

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

// Text 29 as the module finds it: from the language library beside the
// program when there is one.
std::string paperSpaceRefusal() {
  std::string text = "\n** Command not allowed in Paper space **\n";
  if (const HMODULE language = LoadLibrary("zxlang.dll")) {
    char loaded[256] = {};
    if (LoadString(language, 29, loaded, sizeof loaded) > 0) text = loaded;
    FreeLibrary(language);
  }
  return text;
}

// The host's background: the colour of the picture's corner, where nothing
// of the test drawings lies.
COLORREF backgroundOf(const Picture& shot) { return shot.at(shot.width - 1, shot.height - 1); }

TEST_F(ShadedPicture, TheModulesPictureLiesWhereTheHostDrawsTheEntities) {
  // The host's own picture, before the module lays its overlay over it.
  openWithoutModule(sharedDrawing("gdal__ocs2wcs2.dxf"));
  run("zoom", {"e"});
  const Picture host = picture();
  const COLORREF background = backgroundOf(host);
  ASSERT_GT(host.differingFrom(background), 500) << "the host draws the drawing";

  startModule();
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  const COLORREF cleared = backgroundOf(shaded);

  // Where the host draws an entity, the module draws too (within a pixel or
  // two of rounding); circles and arcs are filled discs and bands there, so
  // the module also covers pixels the host leaves empty, but never far from
  // what the host draws.
  int hostPixels = 0;
  int covered = 0;
  int stray = 0;
  for (int y = 0; y < host.height; ++y) {
    for (int x = 0; x < host.width; ++x) {
      if (host.at(x, y) != background) {
        ++hostPixels;
        covered += shaded.near(x, y, 2, cleared);
      }
    }
  }
  for (int y = 0; y < shaded.height; ++y) {
    for (int x = 0; x < shaded.width; ++x) {
      if (shaded.at(x, y) == cleared) continue;
      // A flat circle is a disc: its middle may lie a radius away from the outline.
      stray += !host.near(x, y, 60, background);
    }
  }
  // The drawing holds kinds the module does not show yet (splines, ellipses,
  // polylines, faces, hatches, texts): only its lines, points, circles and
  // arcs are covered.
  EXPECT_GT(covered, hostPixels / 2) << covered << " of " << hostPixels;
  EXPECT_LT(stray, 50) << "pixels of the module's picture far from any entity";
  if (HasFailure()) savePicture("ocs2wcs2_render");
}

TEST_F(ShadedPicture, CurvedFacesAreLitInShadesOfTheirLayerColour) {
  openWithModule(sampleDrawing());
  run("vpoint", {"1,-1.6,0.9"});
  run("zoom", {"e"});
  const COLORREF background = backgroundOf(picture());
  run("zxSelect", {"all", ""});
  run("zxRender");
  const Picture shaded = picture();
  // The columns are round: their walls face the light at many angles, and
  // each angle gives a shade of its own.
  const std::set<COLORREF> shades(shaded.pixels.begin(), shaded.pixels.end());
  EXPECT_GE(shades.size(), 12U);
  EXPECT_GT(shaded.differingFrom(background), shaded.width * shaded.height / 20);
  if (HasFailure()) savePicture("sample_render");
}

// The overlay stays over the host's window in wireframe mode, but being
// transparent it lets the host's own picture through.
TEST_F(ShadedPicture, WireframeModeShowsTheHostsOwnPictureAgain) {
  openWithModule(sharedDrawing("gdal__ocs2wcs2.dxf"));
  run("zoom", {"e"});
  run("zxWireframe");
  const Picture host = picture();
  run("zxSelect", {"all", ""});
  run("zxRender");
  ASSERT_NE(picture().pixels, host.pixels) << "the shaded picture differs from the host's";
  run("zxWireframe");
  EXPECT_EQ(picture().pixels, host.pixels);
  if (HasFailure()) savePicture("ocs2wcs2_wireframe");
}

TEST_F(ShadedPicture, RenderingInPaperSpaceIsRefusedAndLeavesThePicture) {
  openWithModule(sharedDrawing("gdal__ocs2wcs2.dxf"));
  run("zxSelect", {"all", ""});
  run("tilemode", {"0"});
  const Picture paper = picture();
  hxcmdClearTextScreen();
  run("zxRender");
  EXPECT_NE(hxcmdTextScreen().find(paperSpaceRefusal()), std::string::npos)
      << hxcmdTextScreen();
  EXPECT_EQ(picture().pixels, paper.pixels);
}

}  // namespace
