/*
 * A test derives from OverlayInHost, puts squares into the scene with addSquare, sends messages or
 * asks for a frame, and reads the outcome from the text log the squares append to, from the
 * composed screen's pixels or from the module's own state. The clock is virtual, so delays are
 * stepped through with settle or pfAdvanceClock instead of being waited for. The module's state is
 * shared by the whole process, which is why SetUp resets it before building on it and TearDown
 * resets it again. Scene and log belong to the fixture, and the module gets only a pointer to the
 * scene.
 */
#pragma once
// The host with its windows, views and an empty drawing, and the module's
// window subsystem brought up over it as initialisation and attaching would:
// the host window subclassed, the overlay with its OpenGL context, shown and
// active in render mode. A scene of flat squares can be handed in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <GL/gl.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hoxa/commandline.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/view.h"
#include "platform/platform.h"
#include "zentrix/host/command_activity.h"
#include "zentrix/host/module_state.h"
#include "zentrix/host/module_wide_state.h"
#include "zentrix/view/projection.h"
#include "zentrix/view/view_state.h"
#include "zentrix/window/background_color.h"
#include "zentrix/window/host_window_subclass.h"
#include "zentrix/window/overlay_messages.h"
#include "zentrix/window/overlay_window.h"
#include "zentrix/window/rendering_context.h"
#include "zentrix/window/scene_walk.h"

namespace zentrix::testing {

// A square in the world's XY plane that counts its draws and rebuilds.
class TestEntity : public SceneEntity {
 public:
  explicit TestEntity(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}

  bool isGone() const override { return gone; }
  bool isDirty(RenderMode mode) const override { return dirty[mode]; }
  void draw() override {
    log_->push_back("draw " + name_);
    glColor3f(color[0], color[1], color[2]);
    glBegin(GL_QUADS);
    glVertex3d(corner[0], corner[1], 0);
    glVertex3d(corner[0] + size, corner[1], 0);
    glVertex3d(corner[0] + size, corner[1] + size, 0);
    glVertex3d(corner[0], corner[1] + size, 0);
    glEnd();
  }
  // Only the current mode's flag is cleared, and before the hook runs, so a hook that asks about
  // this square already finds it up to date.
  void rebuild() override {
    log_->push_back("build " + name_);
    dirty[viewState().mode] = false;
    if (onRebuild) onRebuild();
  }
  // Returning false plays an entity the host will not let go of, which a purge then has to leave
  // in the list.
  bool detachFromHost() override {
    log_->push_back("detach " + name_);
    return detachable;
  }
  void deleteLists() override { log_->push_back("delete lists " + name_); }

  bool gone = false;
  bool dirty[kRenderModeCount] = {false, false, false};
  bool detachable = true;
  float color[3] = {1, 0, 0};
  double corner[2] = {0, 0};
  double size = 1;
  // A plain function pointer, so a lambda given here cannot capture; a test passes data through
  // statics.
  void (*onRebuild)() = nullptr;

 private:
  // Borrowed from the fixture, whose log is declared after the scene and so is destroyed before
  // the squares. A square must therefore not write to it while being destroyed.
  std::vector<std::string>* log_;
  std::string name_;
};

// Owns the squares and keeps a single cursor for them, so two walks cannot be nested: a second
// rewind() would restart the first.
class TestSceneList : public SceneEntityList {
 public:
  void rewind() override { cursor_ = 0; }
  SceneEntity* next() override { return cursor_ < entities.size() ? entities[cursor_++].get() : nullptr; }
  // Destroys the square as well, so the pointer is dead afterwards. A pointer that is not in the
  // list changes nothing.
  void remove(SceneEntity* entity) override {
    for (std::size_t i = 0; i < entities.size(); ++i) {
      if (entities[i].get() != entity) continue;
      entities.erase(entities.begin() + static_cast<std::ptrdiff_t>(i));
      // Keeps a running walk from skipping a square. After next() has returned index 1 the cursor
      // is 2; erasing index 1 moves the third square down to 1, and the cursor has to follow it.
      if (cursor_ > i) --cursor_;
      return;
    }
  }
  std::vector<std::unique_ptr<TestEntity>> entities;

 private:
  std::size_t cursor_ = 0;
};

class OverlayInHost : public ::testing::Test {
 protected:
  static constexpr int kScreenWidth = 320;
  static constexpr int kScreenHeight = 240;

  void SetUp() override {
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfSetDisplayBitsPerPixel(displayBits()));
    ASSERT_TRUE(pfScreenInit(kScreenWidth, kScreenHeight));
    hxcmdResetForTests();
    resetModuleState();
    // Process id and test name keep tests that run side by side out of each other's configuration.
    configFolder = std::filesystem::temp_directory_path() /
                   ("zx_overlay_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(configFolder);
    ASSERT_TRUE(hxcmdSetConfigFolder(configFolder.string()));
    writeHostConfiguration();
    host = hxcmdCreateHostWindows(nullptr);
    ASSERT_NE(host, nullptr);
    hxdbSetCurDwg(&drawing);
    hxviewResetForTests();
    hxviewInstall();
    pfPumpMessages();

    setHostDrawingWindow(host);
    setSceneLists(&scene, nullptr);
    subclassHostWindow();
    createRenderingContext();
    overlay = overlayWindow();
    ASSERT_NE(overlay, nullptr);
    resetViewTransient();
    readViewFromHost();
    ShowWindow(overlay, SW_SHOW);
    SendMessage(overlay, MSG_SET_VISIBLE, 1, 0);
    viewState().activateOverlay(1);
    updateProjection();
    // The clock does not move here, so a paint that was put off by a timer is still to come. Tests
    // that count frames let it pass and clear the log first.
    settle();
  }

  void TearDown() override {
    // The context goes first, while overlay and scene are still in place, because destroying it
    // calls deleteLists() on the entities. The scene is withdrawn only after that.
    destroyRenderingContext();
    unsubclassHostWindow();
    destroyOverlayWindow();
    setSceneLists(nullptr, nullptr);
    resetModuleState();
    hxcmdSetDialogActive(false);
    hxcmdDestroyHostWindows();
    hxdbSetCurDwg(nullptr);
    hxcmdResetForTests();
    pfResetForTests();
    std::filesystem::remove_all(configFolder);
  }

  virtual int displayBits() const { return 32; }
  // The host's background; "hoxa.ini" is written before the host starts.
  virtual std::string hostBackground() const { return "0 0 80"; }

  void writeHostConfiguration() {
    std::filesystem::create_directories(configFolder);
    const std::string ini = (configFolder / "hoxa.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("Drawing Window", "Background", hostBackground().c_str(), ini.c_str()));
  }

  // Lets queued messages, paints and due timers run, then time pass.
  static void settle(unsigned milliseconds = 0) {
    // Emptying the queue first lets timers started by waiting messages count from now; the second
    // pump handles what the expired timers left behind.
    pfPumpMessages();
    if (milliseconds > 0) {
      pfAdvanceClock(milliseconds);
      pfPumpMessages();
    }
  }

  // The reference stays good while more squares are added, since the vector holds pointers, and
  // ends when the square is removed from the scene.
  TestEntity& addSquare(const std::string& name, double x, double y, double size) {
    scene.entities.push_back(std::make_unique<TestEntity>(&log, name));
    TestEntity& entity = *scene.entities.back();
    entity.corner[0] = x;
    entity.corner[1] = y;
    entity.size = size;
    return entity;
  }

  // Counts squares drawn since the log was last cleared, not frames: one frame with two drawable
  // squares gives 2.
  int draws() const {
    int count = 0;
    for (const std::string& line : log) count += line.rfind("draw ", 0) == 0 ? 1 : 0;
    return count;
  }

  // The overlay's place in the host window's client area.
  RECT overlayRect() const {
    RECT r{};
    GetWindowRect(overlay, &r);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ScreenToClient(host, &topLeft);
    ScreenToClient(host, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
  }

  // A client pixel of the host window as the composed screen shows it.
  COLORREF hostPixel(int x, int y) const {
    POINT p{x, y};
    ClientToScreen(host, &p);
    return pfScreenPixel(p.x, p.y);
  }

  std::filesystem::path configFolder;
  HxDbDatabase drawing{true};
  HWND host = nullptr;
  HWND overlay = nullptr;
  TestSceneList scene;
  std::vector<std::string> log;
};

}  // namespace zentrix::testing
