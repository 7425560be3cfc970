// Host-callable functions typed as expressions, the prompts' answers, raw
// pointer input and the file search.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "command_line_fixture.h"
#include "hoxa/hds.h"
#include "hoxa/memory.h"

namespace {

// Checks functions typed as expressions, the answers of the hds prompts, raw pointer and key
// input, and the file search. testEntry stands in for a module: a typed call such as (fn) reaches
// it as message 5, it chooses by function code and hands a value back through the hds_ret calls,
// and that value answers the open prompt or is printed at the command line. Defining a function
// needs a live HxDefunScope, which ties it to the entry point. The prompt tests take their input
// from a feeder that is asked whenever a prompt has nothing left to read.
int promptStatus = 0;
int promptValue = 0;
std::vector<int> invokedCodes;
HxPromptAnswer selectionAnswer;

int testEntry(int message, void*) {
  if (message != 5) return 0;
  // Recorded before the switch, so a test can see which function was called even if it returns no
  // value.
  invokedCodes.push_back(hds_getfuncode());
  switch (hds_getfuncode()) {
    case 7:
      hds_retint(42);
      break;
    case 8:
      hds_retvoid();
      break;
    case 9: {
      // Two different numbers, so that the selection test can see both halves of the name arrive
      // in order.
      hds_name set = {5, 6};
      hds_retname(set, RTPICKS);
      break;
    }
    case 10: {
      const resbuf* args = hds_getargs();
      // The argument list may be null, so that is tested before the type; 21 gives 42, and a
      // missing or differently typed argument gives -1.
      hds_retint(args != nullptr && args->type == RTSHORT ? args->value.int16 * 2 : -1);
      break;
    }
  }
  return 0;
}

void promptingCommand() { promptStatus = hds_getint("\nValue: ", &promptValue); }

// Types the pre-selection into the window before asking, as the module does.
void selectingCommand() {
  // Sent while the command is already running, so the expression waits in the input until the
  // selection prompt below reads it.
  for (char c : std::string("(qx3dsset) ")) SendMessage(hdsw_hoxaDocWnd(), WM_CHAR, c, 0x001E0001);
  selectionAnswer = hxcmdReadAnswer("\nSelect objects: ", true, false);
}

class Expressions : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    promptStatus = promptValue = 0;
    invokedCodes.clear();
    // The scope ends with SetUp; a test that defines or undefines functions opens another.
    HxDefunScope scope(testEntry);
    ASSERT_EQ(hds_defun("fn", 7), RTNORM);
    ASSERT_EQ(hds_defun("vd", 8), RTNORM);
    // Defined in mixed case but typed in lower case by selectingCommand, so the lookup has to
    // ignore case.
    ASSERT_EQ(hds_defun("qx3dSSet", 9), RTNORM);
    ASSERT_EQ(hds_defun("twice", 10), RTNORM);
    addCommand("zxAsk", "ZxAsk", HX_CMD_MODAL, promptingCommand);
    addCommand("zxSel", "ZxSel", HX_CMD_MODAL, selectingCommand);
  }
};

TEST_F(Expressions, FunctionTypedAtAPromptAnswersIt) {
  // The value 42 answers the prompt by itself, with no Enter after it.
  type("zxAsk (fn) ");
  EXPECT_EQ(promptStatus, RTNORM);
  EXPECT_EQ(promptValue, 42);
  EXPECT_EQ(invokedCodes, std::vector<int>{7});
  EXPECT_EQ(reactor.events,
            (std::vector<std::string>{"start zxAsk", "expr (fn)", "expr end", "end zxAsk"}));
}

TEST_F(Expressions, ValuelessExpressionLetsThePromptGoOn) {
  // A void result is no answer: the prompt stays open and reads the 5.
  type("zxAsk (vd) 5\r");
  EXPECT_EQ(promptValue, 5);
  EXPECT_EQ(invokedCodes, std::vector<int>{8});
}

TEST_F(Expressions, AtTheCommandLineTheValueIsShown) {
  send("(TWICE 21) ");
  EXPECT_NE(hxcmdTextScreen().find("(TWICE 21)\n42\nCommand: "), std::string::npos);
  send("(nope)\r");
  EXPECT_NE(hxcmdTextScreen().find("no function definition: NOPE"), std::string::npos);
  send("(fn (x)) ");
  EXPECT_NE(hxcmdTextScreen().find("nested lists"), std::string::npos);
  // The nested list leaves no event at all, since it is refused while being read, whereas the
  // unknown function is announced first and then cancelled.
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"expr (TWICE 21)", "expr end", "expr (nope)", "expr cancel"}));
}

TEST_F(Expressions, ExpressionTypedBeforeASelectionPromptIsItsPreselection) {
  send("zxSel ");
  ASSERT_EQ(selectionAnswer.kind, HxPromptAnswer::kExpression);
  ASSERT_NE(selectionAnswer.value, nullptr);
  EXPECT_EQ(selectionAnswer.value->type, RTPICKS);
  EXPECT_EQ(selectionAnswer.value->value.name[0], 5);
  EXPECT_EQ(selectionAnswer.value->value.name[1], 6);
  // The global outlives the test, so its answer is dropped before TearDown resets the host.
  selectionAnswer = HxPromptAnswer{};
}

TEST_F(Expressions, UndefinedFunctionsAreGone) {
  {
    HxDefunScope scope(testEntry);
    // The code has to match as well as the name, so 99 removes nothing.
    EXPECT_EQ(hds_undef("fn", 99), RTERROR);
    EXPECT_EQ(hds_undef("FN", 7), RTNORM);
  }
  EXPECT_FALSE(hxcmdIsFunctionDefined("fn"));
  EXPECT_EQ(hds_defun("outside", 1), RTERROR);  // no module is defining now
  // Removes whatever is still defined for this entry point, without naming the functions.
  hxcmdUndefineAll(testEntry);
  EXPECT_FALSE(hxcmdIsFunctionDefined("twice"));
  EXPECT_EQ(hds_retint(1), RTERROR);  // not inside a call
  EXPECT_EQ(hds_getfuncode(), -1);
}

using Prompts = CommandLineTest;

TEST_F(Prompts, InitgetFlagsAndKeywords) {
  int value = 0;
  // The flags refuse 0 and then -2, each refusal asks the feeder for another chunk, and 5 passes.
  feedChunks({"0\r", "-2\r", "5\r"});
  hds_initget(HDS_RSG_NOZERO | HDS_RSG_NONEG, nullptr);
  EXPECT_EQ(hds_getint("\nN: ", &value), RTNORM);
  EXPECT_EQ(value, 5);

  feedChunks({"\r", "y\r"});
  hds_initget(HDS_RSG_NONULL, "Yes No");
  // A keyword typed at a number prompt is reported by the status alone; its full spelling has to
  // be fetched with hds_getinput.
  EXPECT_EQ(hds_getint("\nN: ", &value), RTKWORD);
  char keyword[HDS_MAX_STRING + 1];
  hds_getinput(keyword);
  EXPECT_STREQ(keyword, "Yes");

  feedChunks({"\r"});
  EXPECT_EQ(hds_getint("\nN: ", &value), RTNONE);  // initget was for one prompt only

  feedChunks({"maybe\r", "n\r"});
  hds_initget(0, "Yes No");
  EXPECT_EQ(hds_getkword("\nY/N: ", keyword), RTNORM);
  EXPECT_STREQ(keyword, "No");
  EXPECT_EQ(hds_getkword("\nY/N: ", keyword), RTERROR);  // no keywords given

  hds_real real = 0;
  feedChunks({"2.5\r"});
  EXPECT_EQ(hds_getreal("\nR: ", &real), RTNORM);
  EXPECT_DOUBLE_EQ(real, 2.5);
}

TEST_F(Prompts, TextsAndPoints) {
  char text[HDS_MAX_STRING + 1];
  feedChunks({"two words\r"});
  // The first argument decides whether a space belongs to the text: with 1 only Enter ends it,
  // with 0 the answer stops at "two".
  EXPECT_EQ(hds_getstring(1, "\nText: ", text), RTNORM);
  EXPECT_STREQ(text, "two words");
  feedChunks({"two words\r"});
  EXPECT_EQ(hds_getstring(0, "\nText: ", text), RTNORM);
  EXPECT_STREQ(text, "two");

  hds_point base = {1, 1, 1};
  hds_point point;
  // The @ adds to the base point, 1+2 and 1+3, and the z that was not typed stays at the base's 1.
  feedChunks({"@2,3\r"});
  EXPECT_EQ(hds_getpoint(base, "\nPoint: ", point), RTNORM);
  EXPECT_DOUBLE_EQ(point[0], 3);
  EXPECT_DOUBLE_EQ(point[1], 4);
  EXPECT_DOUBLE_EQ(point[2], 1);

  hxcmdSetPixelToUser([](int x, int y, double p[3]) {
    p[0] = x / 10.0;
    p[1] = y / 10.0;
    p[2] = 0;
  });
  // The pick at pixel 30,40 goes through the conversion above and answers as 3,4 without an Enter.
  hxcmdSetInputFeeder([] {
    hxcmdPointerPicked(30, 40);
    return true;
  });
  EXPECT_EQ(hds_getpoint(nullptr, "\nPoint: ", point), RTNORM);
  EXPECT_DOUBLE_EQ(point[0], 3);
  EXPECT_DOUBLE_EQ(point[1], 4);
}

TEST_F(Prompts, RawInputFollowsThePointerOnlyWhenTracking) {
  hxcmdSetPixelToUser([](int x, int y, double p[3]) {
    p[0] = x;
    p[1] = y;
    p[2] = 0;
  });
  // Shared with the feeder, so the count carries over from one hds_grread call to the next and
  // each request moves on by one step.
  auto step = std::make_shared<int>(0);
  hxcmdSetInputFeeder([step] {
    switch ((*step)++) {
      case 0: hxcmdPointerMoved(1, 2); return true;
      case 1: hxcmdPointerPicked(3, 4); return true;
      case 2: hxcmdTypeCharacter('\r'); return true;
      case 3: hxcmdTypeCharacter(27); return true;
      default: return false;
    }
  });
  int type = 0;
  resbuf result{};
  // Bit 1 turns on tracking, so the pointer's move alone is enough to return, as type 5.
  ASSERT_EQ(hds_grread(1, &type, &result), RTNORM);
  EXPECT_EQ(type, 5);
  EXPECT_DOUBLE_EQ(result.value.point[1], 2);
  ASSERT_EQ(hds_grread(0, &type, &result), RTNORM);
  EXPECT_EQ(type, 3);
  EXPECT_DOUBLE_EQ(result.value.point[0], 3);
  // A key comes back as type 2 with its character code, 13 for Enter.
  ASSERT_EQ(hds_grread(8, &type, &result), RTNORM);
  EXPECT_EQ(type, 2);
  EXPECT_EQ(result.value.int16, 13);
  EXPECT_EQ(hds_grread(15, &type, &result), RTCAN);
  EXPECT_EQ(hds_grread(15, &type, &result), RTCAN);  // nothing left
}

TEST(Environment, ConfigurationFolderAndFileSearch) {
  namespace fs = std::filesystem;
  fs::path folder = fs::temp_directory_path() / ("hoxa_cmd_env_" + std::to_string(::getpid()));
  fs::remove_all(folder);
  // The parent was just removed, so this call has to create both levels of the path.
  ASSERT_TRUE(hxcmdSetConfigFolder((folder / "cfg").string()));
  EXPECT_TRUE(fs::is_directory(folder / "cfg"));
  char* config = hds_agetenv("HOXACFG");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(fs::path(config), fs::absolute(folder / "cfg"));
  // The string belongs to the caller and is released with the host's own function.
  hoxa_free(config);

  std::ofstream(folder / "cfg" / "hoxa.ini") << "[x]\n";
  char found[512];
  EXPECT_EQ(hds_findfile("hoxa.ini", found, sizeof found), RTNORM);
  EXPECT_EQ(fs::path(found), fs::absolute(folder / "cfg" / "hoxa.ini"));
  // One buffer serves as name and result, so the search must not overwrite the name before it has
  // finished reading it.
  EXPECT_EQ(hds_findfile(found, found, sizeof found), RTNORM);
  EXPECT_EQ(hds_findfile("missing.ini", found, sizeof found), RTERROR);
  EXPECT_EQ(hds_findfile("hoxa.ini", found, 4), RTERROR);  // does not fit
  fs::remove_all(folder);
}

}  // namespace
