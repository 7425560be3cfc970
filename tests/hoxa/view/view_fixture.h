/*
 * Builds the host from the platform upward, so that commands typed by a test act on real view
 * state, and takes it apart again afterwards. The static helpers go through the system variable
 * registry and hds_trans; when a call fails they record it and still return a value, so the test
 * runs on.
 */
#pragma once
// A host with its windows on a small screen, an empty current drawing and
// fresh views, plus short ways to run view commands and read the view
// variables.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "hoxa/commandline.h"
#include "hoxa/coordinates.h"
#include "hoxa/db_database.h"
#include "hoxa/host/testing.h"
#include "hoxa/sysvar.h"
#include "hoxa/view.h"
#include "platform/platform.h"

class ViewFixture : public ::testing::Test {
 protected:
  // The order matters: the screen has to exist before the windows, and db is current before the
  // views are reset and installed.
  void SetUp() override {
    pfResetForTests();
    pfUseVirtualClock(true);
    ASSERT_TRUE(pfScreenInit(640, 480));
    hxcmdResetForTests();
    // The process id and the test name keep tests that run side by side from sharing a folder, and
    // whatever an earlier run left there is removed.
    configFolder = std::filesystem::temp_directory_path() /
                   ("hoxa_views_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(configFolder);
    ASSERT_TRUE(hxcmdSetConfigFolder(configFolder.string()));
    drawing = hxcmdCreateHostWindows(nullptr);
    ASSERT_NE(drawing, nullptr);
    hxdbSetCurDwg(&db);
    hxviewResetForTests();
    hxviewInstall();
    // Handles the messages that creating the windows has queued, so that they do not arrive in the
    // middle of a test.
    pfPumpMessages();
  }

  void TearDown() override {
    hxcmdDestroyHostWindows();
    // Cleared while db still exists, since members are destroyed after TearDown.
    hxdbSetCurDwg(nullptr);
    hxcmdResetForTests();
    pfResetForTests();
    std::filesystem::remove_all(configFolder);
  }

  static HxGePoint3d pointVar(const char* name) {
    double p[3] = {0, 0, 0};
    EXPECT_TRUE(HxSysVarRegistry::instance().getPoint(name, p)) << name;
    return {p[0], p[1], p[2]};
  }
  static double realVar(const char* name) {
    double value = 0;
    EXPECT_TRUE(HxSysVarRegistry::instance().getReal(name, value)) << name;
    return value;
  }
  static int intVar(const char* name) {
    int16_t value = 0;
    EXPECT_TRUE(HxSysVarRegistry::instance().getInt16(name, value)) << name;
    return value;
  }

  // hds_trans between two coordinate-system codes.
  static HxGePoint3d trans(const HxGePoint3d& p, int from, int to, int disp = 0) {
    resbuf f{};
    f.type = RTSHORT;
    f.value.int16 = static_cast<int16_t>(from);
    resbuf t{};
    t.type = RTSHORT;
    t.value.int16 = static_cast<int16_t>(to);
    const double in[3] = {p.x, p.y, p.z};
    double out[3] = {0, 0, 0};
    // A disp other than 0 marks the numbers as a displacement, to which the origins are not
    // applied.
    EXPECT_EQ(hds_trans(in, &f, &t, disp, out), RTNORM);
    return {out[0], out[1], out[2]};
  }

  std::filesystem::path configFolder;
  HxDbDatabase db;
  HWND drawing = nullptr;
};

// Evaluates actual once, as it is often a call. The name p_ keeps clear of a caller's own p in the
// expected values, and the do-while makes the macro a single statement.
#define EXPECT_POINT_NEAR(actual, ex, ey, ez, tolerance) \
  do {                                                   \
    const HxGePoint3d p_ = (actual);                     \
    EXPECT_NEAR(p_.x, (ex), (tolerance));                \
    EXPECT_NEAR(p_.y, (ey), (tolerance));                \
    EXPECT_NEAR(p_.z, (ez), (tolerance));                \
  } while (0)
