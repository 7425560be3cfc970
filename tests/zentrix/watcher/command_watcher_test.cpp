// The command and transaction watchers as the host tells them about its
// commands, expressions, drawings and transactions, with the overlay and its
// context over the host window. What the overlay is sent or posted is
// recorded on the way in.
#include "zentrix/host/command_watcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "../window/overlay_in_host.h"
#include "hoxa/command_stack.h"
#include "hoxa/editor.h"
#include "hoxa/transaction.h"
#include "zentrix/host/command_families.h"
#include "zentrix/host/drawing_binding.h"
#include "zentrix/host/host_variables.h"
#include "zentrix/model/database_watcher.h"

namespace zentrix::testing {
namespace {

// Fires command, expression, drawing and transaction events at the host's editor and checks what
// they do to the shared command activity, the view state and the host's variables. The fixture
// installs the watchers, lets the overlay settle, then puts a recording procedure in front of the
// overlay's own, so that a test can count the refresh messages arriving there. Prompts are read
// back from the host's text screen. Many tests wrap one event pair in another, because the depth
// of running commands and expressions decides when postponed work is done.
WNDPROC overlayProcedure = nullptr;
// A window procedure is a plain function and cannot reach the fixture, so the current test's
// vector is passed through this pointer. Null means nothing is recorded and messages merely pass
// through.
std::vector<UINT>* overlayMessages = nullptr;

// Notes three kinds of message and hands every message on, noted or not, so the overlay behaves as
// it would without the recorder.
LRESULT recordOverlayMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (overlayMessages != nullptr &&
      (message == WM_PAINT || message == MSG_HIDE_REFRESH || message == MSG_SET_VISIBLE)) {
    overlayMessages->push_back(message);
  }
  return CallWindowProc(overlayProcedure, window, message, wParam, lParam);
}

// The value is narrowed to 16 bits, as the host's short setting takes it. A failed assertion
// leaves only this helper; the calling test carries on.
void setHostInteger(const char* name, int value) {
  resbuf setting{};
  setting.type = RTSHORT;
  setting.value.int16 = static_cast<std::int16_t>(value);
  ASSERT_EQ(hds_setvar(name, &setting), RTNORM) << name;
}

class CommandWatcherTest : public OverlayInHost {
 protected:
  void SetUp() override {
    OverlayInHost::SetUp();
    // A fatal assertion in the base set-up returns from that function only. Without this check the
    // lines below would run on windows that may not exist.
    if (HasFatalFailure()) return;
    installWatchers();
    // Lets the painting left over from the set-up run out before recording begins, so it does not
    // count towards a test.
    settle(250);
    // SetWindowLongPtr returns the procedure it replaces. The recorder forwards to that one, and
    // TearDown puts it back.
    overlayProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(overlay, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&recordOverlayMessage)));
    overlayMessages = &messages;
    hxcmdClearTextScreen();
  }
  // Recording stops first, as the vector belongs to this fixture, and the overlay gets its own
  // procedure back before the base class takes the window down. The null checks cover a set-up
  // that stopped early.
  void TearDown() override {
    overlayMessages = nullptr;
    if (overlay != nullptr && overlayProcedure != nullptr) {
      SetWindowLongPtr(overlay, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(overlayProcedure));
    }
    OverlayInHost::TearDown();
  }

  static HxEditor& editor() { return *hxedEditor(); }
  static void start(const char* name) { editor().fireCommandWillStart(name); }
  static void end(const char* name) { editor().fireCommandEnded(name); }

  int count(UINT message) const {
    int n = 0;
    for (UINT m : messages) n += m == message ? 1 : 0;
    return n;
  }
  // Counts the prompts that begin a new line since the text screen was last cleared. The search
  // goes on one character past each hit, so no prompt is counted twice.
  int prompts() const {
    const std::string screen = hxcmdTextScreen();
    int n = 0;
    for (size_t at = screen.find("\nCommand: "); at != std::string::npos; at = screen.find("\nCommand: ", at + 1)) ++n;
    return n;
  }

  std::vector<UINT> messages;
};

// Fields other than these three keep their defaults, and the counting test does not compare them.
CommandActivity counters(int depth, int manipulations, int zoomPans) {
  CommandActivity expected;
  expected.commandDepth = static_cast<std::int16_t>(depth);
  expected.manipulationCount = static_cast<std::int16_t>(manipulations);
  expected.hostZoomPanCount = static_cast<std::int16_t>(zoomPans);
  return expected;
}

// Events: "+NAME" start, "-NAME" end, "xNAME" cancel, "!NAME" failure,
// "(TEXT" expression start, ")" expression end, "#" expression cancelled.
struct CountingCase {
  const char* what;
  std::vector<std::string> events;
  CommandActivity expected;
};

// Each case starts from fresh counters, so one that leaves commands open does not spill into the
// next. For example, ZXROTATE and then ZOOM give depth 2 with one manipulation and one host zoom;
// ending ZOOM leaves depth 1, the manipulation still counted and the zoom back at 0. Ends without
// a start must leave the counters at 0, not take them below.
TEST_F(CommandWatcherTest, CountersFollowStartsEndsCancelsAndFailures) {
  const CountingCase cases[] = {
      {"zoom nested in a module rotation", {"+ZXROTATE", "+ZOOM"}, counters(2, 1, 1)},
      {"zoom ended inside the rotation", {"+ZXROTATE", "+ZOOM", "-ZOOM"}, counters(1, 1, 0)},
      {"both ended", {"+ZXROTATE", "+ZOOM", "-ZOOM", "-ZXROTATE"}, counters(0, 0, 0)},
      {"module pan cancelled", {"+ZXPAN", "xZXPAN"}, counters(0, 0, 0)},
      {"host pan failed", {"+PAN", "!PAN"}, counters(0, 0, 0)},
      {"ends without starts", {"-ZXZOOM", "-ZOOM", "xPAN", "!ZXROTATEPT", ")", "#"}, counters(0, 0, 0)},
      {"expressions count in the depth only", {"(C:FOO)", "+ZOOM"}, counters(2, 0, 1)},
      {"expression ended", {"(C:FOO)", ")"}, counters(0, 0, 0)},
      {"expression cancelled", {"+LINE", "(C:FOO)", "#"}, counters(1, 0, 0)},
      {"names compare exactly", {"+zoom", "+ZxPan"}, counters(2, 0, 0)},
  };
  for (const CountingCase& c : cases) {
    commandActivity() = CommandActivity();
    for (const std::string& event : c.events) {
      const char* name = event.c_str() + 1;
      switch (event[0]) {
        case '+': start(name); break;
        case '-': end(name); break;
        case 'x': editor().fireCommandCancelled(name); break;
        case '!': editor().fireCommandFailed(name); break;
        // The whole event is passed on, since the opening parenthesis is both the marker and part
        // of the expression's text.
        case '(': editor().fireExpressionWillStart(event.c_str()); break;
        case ')': editor().fireExpressionEnded(); break;
        case '#': editor().fireExpressionCancelled(); break;
        default: FAIL() << event;
      }
    }
    const CommandActivity& got = commandActivity();
    EXPECT_EQ(got.commandDepth, c.expected.commandDepth) << c.what;
    EXPECT_EQ(got.manipulationCount, c.expected.manipulationCount) << c.what;
    EXPECT_EQ(got.hostZoomPanCount, c.expected.hostZoomPanCount) << c.what;
  }
}

TEST(CommandFamilies, EachNameIsListedOnceInUpperCaseAndFoundUnderItsFamily) {
  std::set<std::string> seen;
  std::set<CommandFamily> families;
  for (const CommandFamilyEntry& entry : commandFamilyTable()) {
    const std::string name = entry.name;
    EXPECT_TRUE(seen.insert(name).second) << name << " is listed twice";
    EXPECT_EQ(name.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << name;
    EXPECT_NE(entry.family, CommandFamily::kOther) << name;
    EXPECT_EQ(commandFamily(name), entry.family) << name;
    families.insert(entry.family);
  }
  // The value of kDrawingView serves as the number of families. That works while kOther is 0 and
  // kDrawingView is the last of consecutive values, so a family added after it would upset this
  // check.
  EXPECT_EQ(families.size(), static_cast<size_t>(CommandFamily::kDrawingView)) << "a family without a name";
  // A different case, an empty name, a longer name and a mere beginning of a name all miss: the
  // lookup takes whole names only.
  for (const char* other : {"LINE", "zoom", "", "ZOOMX", "ZO"}) EXPECT_EQ(commandFamily(other), CommandFamily::kOther) << other;
}

// Whatever a command does to the overlay, once it is over the watcher's
// counters and flags are back where they were, however it stopped.
TEST_F(CommandWatcherTest, EveryKnownCommandLeavesTheCountersAsItFoundThem) {
  const struct {
    const char* how;
    // The lambdas capture nothing and so convert to plain function pointers; they reach the editor
    // through the static accessor.
    void (*stop)(const char* name);
  } stops[] = {{"ended", [](const char* name) { editor().fireCommandEnded(name); }},
               {"cancelled", [](const char* name) { editor().fireCommandCancelled(name); }},
               {"failed", [](const char* name) { editor().fireCommandFailed(name); }}};
  for (const CommandFamilyEntry& entry : commandFamilyTable()) {
    for (const auto& stop : stops) {
      SCOPED_TRACE(std::string(entry.name) + " " + stop.how);
      // Starting afresh for each pair of command and ending ties a counter left behind to the
      // command that left it.
      commandActivity() = CommandActivity();
      start(entry.name);
      EXPECT_EQ(commandActivity().commandDepth, 1);
      stop.stop(entry.name);
      const CommandActivity& got = commandActivity();
      EXPECT_EQ(got.commandDepth, 0);
      EXPECT_EQ(got.manipulationCount, 0);
      EXPECT_EQ(got.hostZoomPanCount, 0);
      EXPECT_EQ(got.insertRunning, 0);
      EXPECT_EQ(got.ucsIconSuppressed, 0);
      // The two idle flags rest at 1, the opposite of the running and suppressed flags above,
      // which rest at 0.
      EXPECT_EQ(got.replayIdle, 1);
      EXPECT_EQ(got.qxModeIdle, 1);
    }
  }
}

// The stack knows "drehen" as the local name of "zxRotate", and the result is that global name in
// upper case. A name the stack does not know comes back untouched, its case included. A command
// may therefore start under its local name and end under its global one, and the manipulation
// count still returns to 0.
TEST_F(CommandWatcherTest, NamesAreNormalisedThroughTheCommandStack) {
  auto noop = [] {};
  ASSERT_EQ(hxedCommandStack()->addCommand("WATCH_TEST", "zxRotate", "drehen", HX_CMD_MODAL, +noop), Hoxa::eOk);
  EXPECT_EQ(normaliseCommandName("drehen"), "ZXROTATE");
  EXPECT_EQ(normaliseCommandName("ZXROTATE"), "ZXROTATE");
  EXPECT_EQ(normaliseCommandName("unknownThing"), "unknownThing");
  start("drehen");
  EXPECT_EQ(commandActivity().manipulationCount, 1);
  end("zxrotate");
  EXPECT_EQ(commandActivity().manipulationCount, 0);
  hxedCommandStack()->removeGroup("WATCH_TEST");
}

// The refresh a nested view command asks for waits for the outermost end,
// then happens once, in hidden-line mode as the hidden-line refresh.
TEST_F(CommandWatcherTest, RefreshWaitsForTheOutermostCommandAndFollowsTheMode) {
  for (const RenderMode mode : {kRender, kHiddenLine}) {
    viewState().mode = mode;
    viewState().activateOverlay(1);
    messages.clear();
    hxcmdClearTextScreen();
    start("LINE");
    start("ZOOM");
    end("ZOOM");
    // ZOOM ended at depth 1, inside LINE, so it only leaves the overlay marked as stale.
    EXPECT_EQ(viewState().overlayStale, 1) << mode;
    EXPECT_EQ(prompts(), 0) << mode;
    EXPECT_TRUE(messages.empty()) << mode;
    // LINE asks for no refresh of its own; its end brings the depth to 0 and so carries out what
    // ZOOM left pending. One refresh message arrives, of the kind the mode calls for, and one
    // prompt is printed.
    end("LINE");
    EXPECT_EQ(viewState().overlayStale, 0) << mode;
    EXPECT_EQ(viewState().projectionDirty, 1) << mode;
    EXPECT_EQ(prompts(), 1) << mode;
    EXPECT_EQ(count(MSG_HIDE_REFRESH), mode == kHiddenLine ? 1 : 0) << mode;
    EXPECT_EQ(count(WM_PAINT), mode == kHiddenLine ? 0 : 1) << mode;
  }
}

TEST_F(CommandWatcherTest, ViewCommandsRefreshOnlyAnActiveOverlay) {
  // The host's flush count keeps growing, so it is compared with its value before the command and
  // not with a fixed number.
  const long flushesBefore = hxdbTransactionManager()->graphicsFlushCount();
  start("VPOINT");
  end("VPOINT");
  EXPECT_EQ(prompts(), 1);
  EXPECT_EQ(count(WM_PAINT), 1);
  EXPECT_EQ(hxdbTransactionManager()->graphicsFlushCount(), flushesBefore + 1);

  viewState().activateOverlay(0);
  // Cleared by hand, so that the check for 0 below speaks of the second VPOINT alone.
  viewState().projectionDirty = 0;
  hxcmdClearTextScreen();
  messages.clear();
  start("VPOINT");
  end("VPOINT");
  EXPECT_EQ(prompts(), 0);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(viewState().projectionDirty, 0);
}

// The overlay is activated again for each case because the end of a command does not undo the
// deactivation. Lower-case "redraw" is not recognised and leaves the overlay active.
TEST_F(CommandWatcherTest, CommandsThatRepaintTheWholeDisplayDeactivateTheOverlay) {
  struct Case {
    const char* name;
    bool staysActive;
  };
  for (const Case& c : {Case{"REDRAW", false}, Case{"REDRAWALL", false}, Case{"SHADE", false}, Case{"HIDE", false},
                        Case{"PREFERENCES", false}, Case{"NEW", false}, Case{"QUIT", false}, Case{"ZOOM", true},
                        Case{"LAYER", true}, Case{"redraw", true}}) {
    viewState().activateOverlay(1);
    start(c.name);
    end(c.name);
    EXPECT_EQ(viewState().overlayActive, c.staysActive ? 1 : 0) << c.name;
    EXPECT_EQ(commandActivity().commandDepth, 0) << c.name;
  }
}

struct UcsEnding {
  const char* what;
  void (*finish)(HxEditor&);
};

// The icon's value is 3 beforehand, so getting 3 back shows that the saved value is restored and
// not just some visible setting. LINE around UCS keeps the depth at 1 when UCS stops, and the icon
// must stay at 0 until LINE ends too.
TEST_F(CommandWatcherTest, UcsInRenderModeHidesTheHostIconUntilTheOutermostCommandIsOver) {
  const UcsEnding endings[] = {
      {"ended", [](HxEditor& e) { e.fireCommandEnded("UCS"); }},
      {"cancelled", [](HxEditor& e) { e.fireCommandCancelled("UCS"); }},
      {"failed", [](HxEditor& e) { e.fireCommandFailed("UCS"); }},
  };
  for (const UcsEnding& ending : endings) {
    setHostInteger("UCSICON", 3);
    start("LINE");
    start("UCS");
    EXPECT_EQ(readIntegerVariable("UCSICON"), 0) << ending.what;
    EXPECT_EQ(commandActivity().ucsIconSuppressed, 1) << ending.what;
    ending.finish(editor());
    EXPECT_EQ(readIntegerVariable("UCSICON"), 0) << ending.what << ": still inside LINE";
    end("LINE");
    EXPECT_EQ(readIntegerVariable("UCSICON"), 3) << ending.what;
    EXPECT_EQ(commandActivity().ucsIconSuppressed, 0) << ending.what;
    EXPECT_EQ(commandActivity().commandDepth, 0) << ending.what;
  }
}

TEST_F(CommandWatcherTest, ARefreshingEndRestoresTheIconOnceAndLeavesLaterSettingsAlone) {
  setHostInteger("UCSICON", 3);
  start("UCS");
  EXPECT_EQ(readIntegerVariable("UCSICON"), 0);
  // Makes the end of UCS go through a refresh as well, which must not keep the icon from being
  // restored.
  viewState().markOverlayStale(1);
  end("UCS");
  EXPECT_EQ(readIntegerVariable("UCSICON"), 3);
  EXPECT_EQ(commandActivity().ucsIconSuppressed, 0);
  // The suppression is over by now. If its flag were still set, the end of LINE would write the
  // saved 3 over this 0.
  setHostInteger("UCSICON", 0);
  start("LINE");
  end("LINE");
  EXPECT_EQ(readIntegerVariable("UCSICON"), 0) << "the user's own setting stays";
}

// Three reasons to leave the icon alone: the mode is hidden-line, a manipulation is already
// running around UCS, or the icon is 0 to begin with. In the last case there is nothing to
// restore, so the suppressed flag stays 0.
TEST_F(CommandWatcherTest, UcsLeavesTheIconAloneOutsideRenderModeOrWithTheIconOff) {
  setHostInteger("UCSICON", 1);
  viewState().mode = kHiddenLine;
  start("UCS");
  EXPECT_EQ(readIntegerVariable("UCSICON"), 1);
  end("UCS");

  viewState().mode = kRender;
  start("ZXROTATE");
  start("UCS");
  EXPECT_EQ(readIntegerVariable("UCSICON"), 1) << "a manipulation turns the icon itself";
  end("UCS");
  end("ZXROTATE");

  setHostInteger("UCSICON", 0);
  start("UCS");
  EXPECT_EQ(commandActivity().ucsIconSuppressed, 0);
  end("UCS");
  EXPECT_EQ(readIntegerVariable("UCSICON"), 0);
}

// The expression's text is compared whole and with its case, so "(c:render)" does not count as the
// render expression.
TEST_F(CommandWatcherTest, OnlyTheRenderAndReplayExpressionsDeactivateTheOverlay) {
  for (const char* expression : {"(C:RENDER)", "(C:REPLAY)", "(C:OTHER)", "(c:render)"}) {
    viewState().activateOverlay(1);
    editor().fireExpressionWillStart(expression);
    const bool deactivates = std::string(expression) == "(C:RENDER)" || std::string(expression) == "(C:REPLAY)";
    EXPECT_EQ(viewState().overlayActive, deactivates ? 0 : 1) << expression;
    editor().fireExpressionEnded();
  }
}

// The first end brings the depth from 2 to 1 and must wait; the second reaches 0 and repaints.
// Unlike a command's refresh, this one prints no prompt.
TEST_F(CommandWatcherTest, ExpressionEndRefreshesAStaleOverlayAtTheOutermostLevel) {
  editor().fireExpressionWillStart("(C:A)");
  editor().fireExpressionWillStart("(C:B)");
  viewState().markOverlayStale(1);
  editor().fireExpressionEnded();
  EXPECT_TRUE(messages.empty());
  editor().fireExpressionEnded();
  EXPECT_EQ(viewState().overlayStale, 0);
  EXPECT_EQ(count(WM_PAINT), 1);
  EXPECT_EQ(prompts(), 0);
}

// The host announces the old drawing's end during OPEN and destroys it; the
// module lets go of it when the command is over and takes the new one when it
// is opened.
TEST_F(CommandWatcherTest, OpenDetachesOnlyAfterTheDrawingWasAnnouncedGone) {
  auto old = std::make_unique<HxDbDatabase>(true);
  hxdbSetCurDwg(old.get());
  attachToDrawing();
  ASSERT_TRUE(attachedToDrawing());
  viewState().activateOverlay(1);

  start("OPEN");
  EXPECT_FALSE(overlayVisibleFlag()) << "hidden while the command runs";
  end("OPEN");
  EXPECT_TRUE(attachedToDrawing()) << "no destroyed notification: nothing is detached";
  EXPECT_TRUE(overlayVisibleFlag());

  viewState().activateOverlay(1);
  start("OPEN");
  // The module is attached to the old database at this point, so news about the fixture's own
  // drawing must not make it let go.
  editor().fireDatabaseToBeDestroyed(&drawing);
  end("OPEN");
  EXPECT_TRUE(attachedToDrawing()) << "another database going away is not the drawing";

  viewState().activateOverlay(1);
  start("OPEN");
  // The order is that of the host: the announcement comes first, then the drawing stops being
  // current and is destroyed, all before OPEN ends. By that end the old database no longer exists,
  // so the detaching must not touch it.
  editor().fireDatabaseToBeDestroyed(old.get());
  hxdbSetCurDwg(nullptr);
  old.reset();
  end("OPEN");
  EXPECT_FALSE(attachedToDrawing());
  EXPECT_FALSE(overlayVisibleFlag());
  EXPECT_EQ(commandActivity().drawingGoingAway, 0);
  EXPECT_EQ(commandActivity().overlayHiddenByWatcher, 0);
  // None of the three OPEN commands above prints a prompt, whether or not the drawing went away.
  EXPECT_EQ(prompts(), 0);

  hxdbSetCurDwg(&drawing);
  editor().fireDwgFileOpened(&drawing, "next.dxf");
  EXPECT_TRUE(attachedToDrawing());
  EXPECT_TRUE(overlayVisibleFlag());
  removeDatabaseWatcher();
}

// The overlay is marked as stale beforehand, which at another command's outermost end would lead
// to a refresh and a prompt.
TEST_F(CommandWatcherTest, QuitSkipsTheRefresh) {
  viewState().markOverlayStale(1);
  start("QUIT");
  end("QUIT");
  EXPECT_EQ(viewState().overlayActive, 0);
  EXPECT_EQ(prompts(), 0);
}

TEST_F(CommandWatcherTest, OnlyATakenTilemodeChangeMarksTheViewStale) {
  struct Change {
    const char* name;
    int success;
    bool marks;
  };
  for (const Change& change : {Change{"TILEMODE", 1, true}, Change{"TILEMODE", 0, false}, Change{"UCSICON", 1, false}}) {
    viewState().activateOverlay(1);
    // Both marks are cleared after the activation, so only the variable's change can set them
    // again. A success of 0 is a change the host refused.
    viewState().overlayStale = 0;
    viewState().projectionDirty = 0;
    editor().fireSysVarChanged(change.name, change.success);
    EXPECT_EQ(viewState().overlayStale, change.marks ? 1 : 0) << change.name << change.success;
    EXPECT_EQ(viewState().projectionDirty, change.marks ? 1 : 0) << change.name << change.success;
  }
}

TEST_F(CommandWatcherTest, InsertIsRunningUntilItEndsOrStops) {
  for (void (*stop)(HxEditor&, const char*) :
       {+[](HxEditor& e, const char* n) { e.fireCommandEnded(n); },
        +[](HxEditor& e, const char* n) { e.fireCommandCancelled(n); }}) {
    for (const char* name : {"INSERT", "XREF"}) {
      start(name);
      EXPECT_EQ(commandActivity().insertRunning, 1) << name;
      stop(editor(), name);
      EXPECT_EQ(commandActivity().insertRunning, 0) << name;
    }
  }
}

// The nested ZOOM ends at depth 1, so its end must not bring the overlay back in the middle of the
// replay.
TEST_F(CommandWatcherTest, ReplayKeepsTheOverlayHiddenUntilItEnds) {
  start("QXREPLAY");
  EXPECT_FALSE(overlayVisibleFlag());
  start("ZOOM");
  end("ZOOM");
  EXPECT_FALSE(overlayVisibleFlag()) << "restored only once the replay is over";
  end("QXREPLAY");
  EXPECT_TRUE(overlayVisibleFlag());
}

// Kept at file scope so that the save preparation can write to them without capturing anything.
HxDbDatabase* savedDatabase = nullptr;
std::string savedName;

// The first save arrives before a preparation is set and must simply pass. Only the second name is
// recorded.
TEST_F(CommandWatcherTest, SaveBeginsRunTheSavePreparationWhenOneIsSet) {
  editor().fireBeginSave(&drawing, "ignored.hxd");
  setSavePreparation([](HxDbDatabase* database, const char* name) {
    savedDatabase = database;
    savedName = name;
  });
  editor().fireBeginSave(&drawing, "kept.hxd");
  EXPECT_EQ(savedDatabase, &drawing);
  EXPECT_EQ(savedName, "kept.hxd");
}

// The flag reads 1 when no transaction is open. Of two nested transactions only the outer one's
// end sets it back, and an abort counts as an end.
TEST_F(CommandWatcherTest, TransactionsOpenAndCloseTheFlag) {
  HxTransactionManager& manager = *hxdbTransactionManager();
  manager.startTransaction();
  manager.startTransaction();
  EXPECT_EQ(commandActivity().noTransactionOpen, 0);
  ASSERT_EQ(manager.endTransaction(), Hoxa::eOk);
  EXPECT_EQ(commandActivity().noTransactionOpen, 0) << "the outer one is still open";
  ASSERT_EQ(manager.endTransaction(), Hoxa::eOk);
  EXPECT_EQ(commandActivity().noTransactionOpen, 1);
  manager.startTransaction();
  ASSERT_EQ(manager.abortTransaction(), Hoxa::eOk);
  EXPECT_EQ(commandActivity().noTransactionOpen, 1);
}

// The counts are taken while the watchers are installed, and each service must then lose exactly
// one reactor. The ZOOM fired afterwards shows that its start no longer reaches the counters.
TEST_F(CommandWatcherTest, WatchersComeOffTheHostsServices) {
  const size_t editorReactors = editor().numReactors();
  const size_t transactionReactors = hxdbTransactionManager()->numReactors();
  removeWatchers();
  EXPECT_EQ(editor().numReactors(), editorReactors - 1);
  EXPECT_EQ(hxdbTransactionManager()->numReactors(), transactionReactors - 1);
  EXPECT_EQ(commandWatcher(), nullptr);
  start("ZOOM");
  EXPECT_EQ(commandActivity().hostZoomPanCount, 0);
}

}  // namespace
}  // namespace zentrix::testing
