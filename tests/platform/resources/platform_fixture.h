#pragma once
// Every test starts from a fresh platform on the virtual clock.
#include <gtest/gtest.h>

#include "platform/platform.h"

class FreshPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    pfResetForTests();
    pfScreenInit(800, 600);
    pfUseVirtualClock(true);
  }
  void TearDown() override {
    pfResetForTests();
    pfUseVirtualClock(false);
  }
};
