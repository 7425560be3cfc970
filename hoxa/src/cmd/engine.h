#pragma once
// The command-line engine: the input queue, the word reader, the stack of
// running commands and expressions, and the answers that hds_command hands
// to the commands it runs. One instance per host process.
#include <cstdint>
#include <string>
#include <vector>

#include "cmd/input_queue.h"
#include "cmd/line_editor.h"
#include "hoxa/commandline.h"

namespace hxcmd {

// One value of an hds_command call, answering one prompt.
struct ScriptedValue {
  int type = 0;
  std::string text;  // RTSTR; for the others the typed form
  double real = 0.0;
  double point[3] = {0, 0, 0};
  std::int32_t integer = 0;
  long name[2] = {0, 0};
};

struct ScriptedAnswers {
  std::vector<ScriptedValue> values;
  std::size_t next = 0;
  bool starved = false;  // a prompt asked for more than was given
};

// A raw input event for hds_grread; false when no input is left.
struct RawEvent {
  InputEvent event;
  double point[3] = {0, 0, 0};
};

class Engine {
 public:
  static Engine& instance();

  void typeCharacter(char c);
  void pointerEvent(InputEvent::Kind kind, int x, int y);
  void setFeeder(HxInputFeeder feeder) { feeder_ = std::move(feeder); }
  void setPixelToUser(HxPixelToUser converter) { pixelToUser_ = std::move(converter); }
  void pixelToUser(int x, int y, double point[3]) const;

  HxPromptAnswer readAnswer(const char* prompt, bool acceptPicks, bool allowSpaces);
  bool nextRawEvent(RawEvent& raw);
  // Takes an Escape typed into the command line's queue while a command
  // runs, with the word being typed; false when there is none.
  bool takeTypedEscape();
  // True while the prompt answers come from hds_command.
  bool answersScripted() const { return !feeds_.empty(); }

  // Runs a typed command name. requested: asked for by hds_command, which
  // may start any command inside another.
  int runCommand(const std::string& typed, bool requested);
  int runScripted(ScriptedAnswers& answers);
  // Evaluates "(name ...)"; *value gets the result (nullptr when void).
  int evaluate(const std::string& text, resbuf** value);

  int commandDepth() const;
  int expressionDepth() const;
  bool idle() const { return activities_.empty() && readers_ == 0; }
  // The innermost command or expression was cancelled at a prompt.
  void markCancelled();
  void setScriptActive(bool active);
  void setDialogActive(bool active);
  void showCommandPrompt();
  void reset();

 private:
  struct Activity {
    enum Kind { kCommand, kExpression } kind = kCommand;
    std::string name;
    bool transparent = false;
    bool cancelled = false;
  };
  struct RawInput {
    enum Kind { kWord, kPick, kExhausted } kind = kExhausted;
    TypedWord word;
    int x = 0;
    int y = 0;
  };

  Engine() = default;
  bool busy() const { return driving_ || !idle(); }
  void drive();
  void executeAtCommandPrompt(const TypedWord& word);
  RawInput readRaw(bool acceptPicks, bool allowSpaces);
  bool waitForInput(int& idleRounds);
  HxPromptAnswer readScriptedAnswer(const char* prompt, bool allowSpaces);
  void updateCmdActive();
  bool echoScripted() const;
  // A break taken inside the activity at `level`: it ends cancelled, and
  // the outermost one says so and drops what was typed ahead. The break
  // itself ends once the outermost activity's listeners have heard of it.
  int afterBreak(std::size_t level, int status);
  void dropTypeAhead();

  InputQueue queue_;
  LineEditor editor_;
  std::vector<Activity> activities_;
  std::vector<ScriptedAnswers*> feeds_;
  HxInputFeeder feeder_;
  HxPixelToUser pixelToUser_;
  int readers_ = 0;
  bool driving_ = false;
  bool scriptActive_ = false;
  bool dialogActive_ = false;
};

// Shown for a value at the command line ("" for none).
std::string describeValue(const resbuf* value);

}  // namespace hxcmd
