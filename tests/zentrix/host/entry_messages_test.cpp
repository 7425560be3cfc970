// The entry point's answers and what the module does with messages it
// ignores or functions it does not know.
#include <gtest/gtest.h>

#include <string>

#include "tests/zentrix/host/module_in_host.h"

namespace zentrix {
namespace {

class EntryMessages : public testing::ModuleInHost {
 protected:
  // What the host can see of the module between two messages.
  struct Snapshot {
    size_t commandsInGroup;
    size_t drawingReactors;
    size_t editorReactors;
    bool sceneFunctionDefined;
    bool overlayVisible;
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot snapshot() {
    return {commands().numCommands(testing::kCommandGroup), drawing().numReactors(), editorReactors(),
            hxcmdIsFunctionDefined("qx3dSSet"), overlay() != nullptr && IsWindowVisible(overlay()) != 0};
  }
};

TEST_F(EntryMessages, EveryMessageIsAnsweredWithZero) {
  loadModule();
  for (int message : {1, 3, 5, 4, 6, 7, 8, 42, -1}) {
    SCOPED_TRACE(message);
    EXPECT_EQ(module().send(message, &drawing()), 0);
  }
  EXPECT_EQ(module().send(2, nullptr), 0);
}

TEST_F(EntryMessages, MessagesSixToEightChangeNothing) {
  startModule();
  const Snapshot before = snapshot();
  hxcmdClearTextScreen();
  for (int message : {6, 7, 8}) module().send(message, &drawing());
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(hxcmdTextScreen(), "");
}

TEST_F(EntryMessages, AFunctionCodeTheModuleDoesNotKnowDoesNothing) {
  startModule();
  {
    HxDefunScope scope(module().entryPoint());
    ASSERT_EQ(hds_defun("probe", 2), RTNORM);
  }
  const Snapshot before = snapshot();
  hxcmdClearTextScreen();
  hxcmdTypeText("(probe) ");
  EXPECT_EQ(snapshot(), before);
  // No value comes back: the host prints the echo and a fresh prompt only.
  EXPECT_EQ(hxcmdTextScreen().find("error"), std::string::npos) << hxcmdTextScreen();
  EXPECT_EQ(hxcmdTextScreen().find("nil"), std::string::npos) << hxcmdTextScreen();
}

TEST_F(EntryMessages, TheModulesFunctionsCanBeCalled) {
  startModule();
  for (const char* call : {"(qx3dSSet) ", "(zx3dhide) "}) {
    SCOPED_TRACE(call);
    hxcmdClearTextScreen();
    hxcmdTypeText(call);
    EXPECT_EQ(hxcmdTextScreen().find("error"), std::string::npos) << hxcmdTextScreen();
  }
}

}  // namespace
}  // namespace zentrix
