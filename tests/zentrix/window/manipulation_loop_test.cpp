// The manipulation loops on the host's raw input, with the module's window
// subsystem over the host: one frame per pointer move, and on the module's
// own graphics board none for a move that changes nothing; the command's
// cursor while the pointer is followed.
#include <deque>
#include <functional>

#include "overlay_in_host.h"
#include "zentrix/view/manipulation_loops.h"
#include "zentrix/window/gl_vendor.h"

namespace zentrix::testing {
namespace {

class ManipulationLoop : public OverlayInHost {
 protected:
  void SetUp() override {
    OverlayInHost::SetUp();
    contextVendor_ = vendorFlags();
    addSquare("square", -1, -1, 2);
    hxcmdSetInputFeeder([this] {
      if (steps_.empty()) return false;
      const std::function<void()> step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
  }
  void TearDown() override {
    hxcmdSetInputFeeder(nullptr);
    setVendorFlags(contextVendor_);
    OverlayInHost::TearDown();
  }

  void move(int x, int y) {
    steps_.push_back([x, y] { hxcmdPointerMoved(x, y); });
  }
  void pick(int x, int y) {
    steps_.push_back([x, y] { hxcmdPointerPicked(x, y); });
  }
  // The frames drawn and the cursor shown up to the click that ends the loop.
  void countFramesBeforeTheEnd(int& frames, UINT& cursor) {
    steps_.push_back([this, &frames, &cursor] {
      frames = draws();
      cursor = CursorResourceId(moduleCursor());
      hxcmdPointerPicked(150, 150);
    });
  }

  std::deque<std::function<void()>> steps_;
  VendorFlags contextVendor_;
};

TEST_F(ManipulationLoop, TheOwnBoardSkipsFramesOfMovesThatChangeNothing) {
  const struct {
    const char* name;
    void (*loop)();
    bool ownBoard;
    int frames;
    UINT cursor;
  } cases[] = {
      {"zoom", zoomInteractively, false, 4, 108},
      {"zoom", zoomInteractively, true, 2, 108},
      {"pan", panInteractively, false, 4, 107},
      {"pan", panInteractively, true, 2, 107},
      {"rotation", [] { rotateInteractively(HxGePoint3d(0, 0, 0), false); }, false, 4, 110},
      {"rotation", [] { rotateInteractively(HxGePoint3d(0, 0, 0), false); }, true, 2, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.ownBoard ? " on the own board" : ""));
    VendorFlags flags;
    flags.ownBoardDriver = c.ownBoard;
    setVendorFlags(flags);
    log.clear();
    int frames = -1;
    UINT cursor = 0;
    // The same pixel twice, twice over: only the first of each changes.
    pick(150, 150);
    move(160, 140);
    move(160, 140);
    move(170, 130);
    move(170, 130);
    countFramesBeforeTheEnd(frames, cursor);
    c.loop();
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(cursor, c.cursor) << "the manipulation's cursor while dragging";
    EXPECT_EQ(viewState().angleA, 0.0) << "the turn is handed over and dropped";
    EXPECT_EQ(moduleCursor(), nullptr) << "the host has its cursor back";
    EXPECT_TRUE(hostPaintEnabled());
    EXPECT_TRUE(IsWindowVisible(host));
  }
}

}  // namespace
}  // namespace zentrix::testing
