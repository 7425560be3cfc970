// Commands typed into the drawing window, prompts, transparency, hds_command
// and the announcements to editor reactors.
#include <gtest/gtest.h>

#include <functional>

#include "command_line_fixture.h"
#include "hoxa/hds.h"
#include "hoxa/sysvar.h"

namespace {

// Types commands into the drawing window and checks what ran, what the prompts returned and what
// the reactor heard. The command handlers are plain functions without arguments, so they leave
// their results in these globals, which SetUp clears before each test. With send, a command runs
// inside the call that delivers its ending character; type queues the whole text first, so a
// prompt opened by the command can read what follows the name. hds_command is the third way in and
// passes the answers as arguments.
int runs = 0;
int promptStatus = 0;
int promptValue = 0;
int depthSeen = 0;
int cmdActiveSeen = 0;
int commandStatus = 0;

void countingCommand() { ++runs; }
void promptingCommand() { promptStatus = hds_getint("\nValue: ", &promptValue); }
// Both readings are taken while the command is running, because CMDACTIVE's low bits are clear
// again once the outer command has ended.
void depthCommand() {
  depthSeen = hxcmdCommandDepth();
  int16_t active = 0;
  HxSysVarRegistry::instance().getInt16("CMDACTIVE", active);
  cmdActiveSeen = active;
}
// The arguments are pairs of a type code and a value, closed by a single 0: first the command's
// name, then the answer to its prompt.
void commandCallingCommand() { commandStatus = hds_command(RTSTR, "zxAsk", RTSTR, "33", 0); }

int int16Variable(const char* name) {
  // None of the tests expects -1, so a value that was never filled in shows up as a mismatch.
  int16_t value = -1;
  HxSysVarRegistry::instance().getInt16(name, value);
  return value;
}

class TypedCommands : public CommandLineTest {
 protected:
  void SetUp() override {
    CommandLineTest::SetUp();
    runs = promptStatus = promptValue = depthSeen = cmdActiveSeen = commandStatus = 0;
    // The local name differs from the global one on purpose, so that a test can tell which of the
    // two a typed word matched.
    addCommand("zxTest", "Probe", HX_CMD_MODAL, countingCommand);
    addCommand("zxAsk", "ZxAsk", HX_CMD_MODAL, promptingCommand);
    // Only this command carries the transparent flag, which lets it run at another command's
    // prompt.
    addCommand("zxDepth", "ZxDepth", HX_CMD_TRANSPARENT, depthCommand);
  }
};

TEST_F(TypedCommands, CompletedWordRunsInsideTheCharacterThatEndsIt) {
  send("._zxtest");
  EXPECT_EQ(runs, 0);
  send(" ");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"start zxTest", "end zxTest"}));
  // The ten characters are the newline and the nine of the prompt with its trailing space.
  EXPECT_EQ(hxcmdTextScreen().substr(hxcmdTextScreen().size() - 10), "\nCommand: ");
  EXPECT_TRUE(hxcmdIsIdle());
}

TEST_F(TypedCommands, NamesAreFoundByGlobalAndLocalNameInAnyCase) {
  struct Case {
    const char* typed;
    int runs;
  };
  // A leading underscore restricts the search to global names: "probe" runs the command by its
  // local name, while "_probe" finds nothing.
  const Case cases[] = {{"ZXTEST ", 1}, {"probe\r", 1}, {"_zxTest ", 1}, {"_probe ", 0}, {"'._ZXTEST ", 1}};
  for (const Case& c : cases) {
    runs = 0;
    send(c.typed);
    EXPECT_EQ(runs, c.runs) << c.typed;
  }
  EXPECT_NE(hxcmdTextScreen().find("Unknown command \"PROBE\""), std::string::npos);
}

TEST_F(TypedCommands, UnknownCommandIsReportedAndNotAnnounced) {
  send("nosuch ");
  EXPECT_NE(hxcmdTextScreen().find("Unknown command \"NOSUCH\""), std::string::npos);
  EXPECT_TRUE(reactor.events.empty());
}

TEST_F(TypedCommands, HostCommandsAreAnnouncedInUpperCase) {
  send("redraw ");
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"start REDRAW", "end REDRAW"}));
}

TEST_F(TypedCommands, TransparentCommandAtAPromptRunsAtDepthTwo) {
  // The first chunk runs zxDepth inside the open prompt; the prompt then runs dry again and gets
  // 12 from the second.
  feedChunks({"'zxDepth ", "12\r"});
  send("zxAsk ");
  EXPECT_EQ(depthSeen, 2);
  EXPECT_EQ(cmdActiveSeen & 3, 3);
  EXPECT_EQ(promptStatus, RTNORM);
  EXPECT_EQ(promptValue, 12);
  EXPECT_EQ(reactor.events,
            (std::vector<std::string>{"start zxAsk", "start zxDepth", "end zxDepth", "end zxAsk"}));
  EXPECT_EQ(int16Variable("CMDACTIVE") & 3, 0);
}

TEST_F(TypedCommands, TypedAheadInputWaitsForThePrompt) {
  type("zxAsk 'zxDepth 7\r");
  EXPECT_EQ(depthSeen, 2);
  EXPECT_EQ(promptValue, 7);
}

TEST_F(TypedCommands, ModalCommandIsRefusedInsideAnother) {
  type("zxAsk 'zxTest 5\r");
  EXPECT_EQ(runs, 0);
  // The refusal does not end the outer prompt, which goes on to read 5.
  EXPECT_EQ(promptValue, 5);
  EXPECT_NE(hxcmdTextScreen().find("cannot be used inside another command"), std::string::npos);
}

TEST_F(TypedCommands, EscapeAndExhaustedInputCancelThePrompt) {
  // Escape throws away the 1 already typed and cancels the command together with its prompt.
  type("zxAsk 1\x1b");
  EXPECT_EQ(promptStatus, RTCAN);
  EXPECT_EQ(reactor.events, (std::vector<std::string>{"start zxAsk", "cancel zxAsk"}));
  reactor.events.clear();
  send("zxAsk ");  // nothing more to read: cancelled, not waiting for ever
  EXPECT_EQ(promptStatus, RTCAN);
  EXPECT_EQ(reactor.events.back(), "cancel zxAsk");
}

TEST_F(TypedCommands, BadPromptAnswerIsAskedAgain) {
  // The x is no number and 99999 is beyond the 16-bit range, so both are refused and 4 is the
  // first answer accepted.
  type("zxAsk x 99999 4\r");
  EXPECT_EQ(promptStatus, RTNORM);
  EXPECT_EQ(promptValue, 4);
}

TEST_F(TypedCommands, HdsCommandAnswersPromptsWithItsValues) {
  struct Case {
    std::function<int()> call;
    int status;
    int promptStatus;
    int value;
  };
  // With no answer left in the arguments the prompt is cancelled, not left waiting for the
  // keyboard. A transparent name among the answers runs on its own and the next value, 23, still
  // reaches the prompt. A list that does not begin with a command name as a string is an error and
  // nothing runs.
  const Case cases[] = {
      {[] { return hds_command(RTSTR, "zxAsk", RTSTR, "21", 0); }, RTNORM, RTNORM, 21},
      {[] { return hds_command(RTSTR, "_zxAsk", RTSHORT, 22, 0); }, RTNORM, RTNORM, 22},
      {[] { return hds_command(RTSTR, "zxAsk", RTSTR, "", 0); }, RTNORM, RTNONE, 0},
      {[] { return hds_command(RTSTR, "zxAsk", 0); }, RTCAN, RTCAN, 0},
      {[] { return hds_command(RTSTR, "nosuch", 0); }, RTERROR, 0, 0},
      {[] { return hds_command(RTSTR, "zxAsk", RTSTR, "'zxDepth", RTSTR, "23", 0); }, RTNORM, RTNORM, 23},
      {[] { return hds_command(RTREAL, 1.0, 0); }, RTERROR, 0, 0},
      {[] { return hds_command(4242, 0); }, RTERROR, 0, 0},
  };
  int index = 0;
  for (const Case& c : cases) {
    // Cleared for each case, so an expected prompt status of 0 proves that the prompting handler
    // was not entered.
    promptStatus = promptValue = 0;
    EXPECT_EQ(c.call(), c.status) << index;
    EXPECT_EQ(promptStatus, c.promptStatus) << index;
    EXPECT_EQ(promptValue, c.value) << index;
    ++index;
  }
  EXPECT_EQ(depthSeen, 2);
}

TEST_F(TypedCommands, HdsCommandInsideACommandRunsNested) {
  addCommand("zxCaller", "ZxCaller", HX_CMD_MODAL, commandCallingCommand);
  send("zxcaller ");
  EXPECT_EQ(commandStatus, RTNORM);
  EXPECT_EQ(promptValue, 33);
  EXPECT_EQ(reactor.events,
            (std::vector<std::string>{"start zxCaller", "start zxAsk", "end zxAsk", "end zxCaller"}));
}

TEST_F(TypedCommands, SystemVariableNamesShowAndSetValues) {
  // Fixes the starting value, as the prompt text checked below shows it between angle brackets.
  HxSysVarRegistry::instance().setInt16Internal("CMDECHO", 1);
  type("cmdecho\r0\r");
  EXPECT_EQ(int16Variable("CMDECHO"), 0);
  EXPECT_NE(hxcmdTextScreen().find("Enter new value for CMDECHO <1>: "), std::string::npos);
  // The second Enter answers the prompt with nothing, which keeps the current value 0.
  type("CMDECHO\r\r");
  EXPECT_EQ(int16Variable("CMDECHO"), 0);
  // The answer abc is refused and the question repeated, so 1 is taken as the second try.
  type("setvar\rcmdecho\rabc\r1\r");
  EXPECT_EQ(int16Variable("CMDECHO"), 1);
  EXPECT_NE(hxcmdTextScreen().find("not accepted"), std::string::npos);
  send("cmdactive\r");
  // The value is 1 and not 0 because the command that displays it is itself active.
  EXPECT_NE(hxcmdTextScreen().find("CMDACTIVE = 1 (read only)"), std::string::npos);
  // Typing a variable's name is announced as SETVAR, even though that word was not typed first.
  EXPECT_EQ(reactor.events.front(), "start SETVAR");
}

}  // namespace
