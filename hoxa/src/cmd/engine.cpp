/*
 * Runs commands and expressions, typed or scripted, and answers the prompts they raise. Input
 * events enter one queue: when nothing is busy, typeCharacter drains it into
 * executeAtCommandPrompt, while a running command drains it through readAnswer. Scripted calls
 * push a value list onto feeds_, and while one is there readAnswer takes from it instead of the
 * queue. runCommand and evaluate each keep an Activity on a stack while they run; nesting depth,
 * CMDACTIVE and cancellation are read from that stack. Both end through afterBreak, which turns a
 * pending break into a cancelled status.
 */
#include "cmd/engine.h"

#include <cstdio>
#include <exception>

#include "cmd/answer_parsing.h"
#include "cmd/command_name.h"
#include "cmd/expression_reader.h"
#include "cmd/functions.h"
#include "cmd/sysvar_prompt.h"
#include "cmd/text_screen.h"
#include "cmd/user_break.h"
#include "hoxa/command_stack.h"
#include "hoxa/editor.h"
#include "hoxa/memory.h"
#include "hoxa/sysvar.h"
#include "platform/automation.h"

namespace hxcmd {

namespace {

// Rounds of the message pump that dispatched something but brought no input,
// before the feeder is asked; keeps a window that keeps posting to itself
// from holding a prompt for ever.
constexpr int kMaxIdleRounds = 1000;

// Bits that updateCmdActive combines into CMDACTIVE.
constexpr int kCmdActiveCommand = 1;
constexpr int kCmdActiveTransparent = 2;
constexpr int kCmdActiveScript = 4;
constexpr int kCmdActiveDialog = 8;
constexpr int kCmdActiveExpression = 32;

// What the typed name stands for.
struct ResolvedCommand {
  enum Kind { kNone, kHost, kModule, kVariable } kind = kNone;
  const HxHostCommand* host = nullptr;
  HxEdCommand* module = nullptr;
  std::string announcedName;
  bool transparentAllowed = false;
};

// The order settles clashes: a host command hides a module command of the same name, and both hide
// a system variable. A "_" prefix skips the lookup by local name.
ResolvedCommand resolve(const CommandName& name) {
  ResolvedCommand resolved;
  if (const HxHostCommand* host = hxcmdFindHostCommand(name.name.c_str())) {
    resolved.kind = ResolvedCommand::kHost;
    resolved.host = host;
    resolved.announcedName = upperCase(host->globalName);
    resolved.transparentAllowed = (host->flags & HX_HOST_CMD_TRANSPARENT) != 0;
    return resolved;
  }
  if (HxEdCommandStack* stack = hxedCommandStack()) {
    HxEdCommand* command = stack->lookupGlobalCmd(name.name.c_str());
    if (command == nullptr && !name.global) command = stack->lookupLocalCmd(name.name.c_str());
    if (command != nullptr) {
      resolved.kind = ResolvedCommand::kModule;
      resolved.module = command;
      // Module commands are announced under the global name they were
      // registered with; listeners normalise it themselves.
      resolved.announcedName = command->globalName();
      resolved.transparentAllowed = (command->commandFlags() & HX_CMD_TRANSPARENT) != 0;
      return resolved;
    }
  }
  // A variable's name typed on its own acts as SETVAR for that variable, and is announced to
  // listeners as such.
  if (isSystemVariable(name.name)) {
    resolved.kind = ResolvedCommand::kVariable;
    resolved.announcedName = "SETVAR";
    resolved.transparentAllowed = true;
  }
  return resolved;
}

void announceStart(const std::string& name) {
  if (HxEditor* editor = hxedEditor()) editor->fireCommandWillStart(name.c_str());
}

void announceOutcome(const std::string& name, int status) {
  HxEditor* editor = hxedEditor();
  if (editor == nullptr) return;
  if (status == RTNORM) {
    editor->fireCommandEnded(name.c_str());
  } else if (status == RTCAN) {
    editor->fireCommandCancelled(name.c_str());
  } else {
    editor->fireCommandFailed(name.c_str());
  }
}

// Builds the linked list in argument order by keeping the address of the last next pointer. Null
// means either no arguments or a failed allocation; evaluate tells them apart by looking at the
// argument vector. The caller releases the list.
resbuf* argumentsToRecords(const std::vector<ExpressionArgument>& arguments) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  for (const ExpressionArgument& argument : arguments) {
    resbuf* record = nullptr;
    switch (argument.kind) {
      case ExpressionArgument::kInteger:
        // 32767 still fits an RTSHORT; 32768 becomes an RTLONG.
        if (argument.integer >= -32768 && argument.integer <= 32767) {
          record = hds_newrb(RTSHORT);
          if (record != nullptr) record->value.int16 = static_cast<int16_t>(argument.integer);
        } else {
          record = hds_newrb(RTLONG);
          if (record != nullptr) record->value.int32 = argument.integer;
        }
        break;
      case ExpressionArgument::kReal:
        record = hds_newrb(RTREAL);
        if (record != nullptr) record->value.real = argument.real;
        break;
      case ExpressionArgument::kText:
        record = hds_newrb(RTSTR);
        if (record != nullptr) {
          record->value.text = hoxa__strdup(argument.text.c_str());
          if (record->value.text == nullptr) {
            hds_relrb(record);
            record = nullptr;
          }
        }
        break;
      case ExpressionArgument::kTrue:
        record = hds_newrb(RTT);
        break;
      case ExpressionArgument::kNil:
        record = hds_newrb(RTNIL);
        break;
    }
    // A partial list is never returned, since the function would see too few arguments.
    if (record == nullptr) {
      hds_relrb(head);
      return nullptr;
    }
    *tail = record;
    tail = &record->next;
  }
  return head;
}

// An expression that yields nothing or nil leaves the prompt open, and the readers then ask again.
bool valueAnswersPrompt(const resbuf* value) {
  return value != nullptr && value->type != RTVOID && value->type != RTNIL;
}

// The text serves both as echo and as the answer's text. Seventeen significant digits bring a
// double back unchanged. The longest such number takes 24 characters, so a 3D point needs at most
// 74 with its commas and fits the buffer.
std::string scriptedText(const ScriptedValue& value) {
  char buffer[160];
  switch (value.type) {
    case RTSTR:
      return value.text;
    case RTREAL:
    case RTANG:
    case RTORINT:
      std::snprintf(buffer, sizeof buffer, "%.17g", value.real);
      return buffer;
    case RTSHORT:
    case RTLONG:
      std::snprintf(buffer, sizeof buffer, "%d", static_cast<int>(value.integer));
      return buffer;
    case RTPOINT:
      std::snprintf(buffer, sizeof buffer, "%.17g,%.17g", value.point[0], value.point[1]);
      return buffer;
    case RT3DPOINT:
      std::snprintf(buffer, sizeof buffer, "%.17g,%.17g,%.17g", value.point[0], value.point[1], value.point[2]);
      return buffer;
    default:
      return {};
  }
}

// Builds a record that the caller owns. The value kind picks the union member to fill, so it has
// to agree with the type the record was created with.
resbuf* scriptedRecord(const ScriptedValue& value) {
  resbuf* record = hds_newrb(value.type);
  if (record == nullptr) return nullptr;
  switch (hds_valueKind(value.type)) {
    case HDS_VALUE_REAL:
      record->value.real = value.real;
      break;
    case HDS_VALUE_POINT2D:
    case HDS_VALUE_POINT3D:
      for (int i = 0; i < 3; ++i) record->value.point[i] = value.point[i];
      break;
    case HDS_VALUE_INT16:
      record->value.int16 = static_cast<int16_t>(value.integer);
      break;
    case HDS_VALUE_INT32:
      record->value.int32 = value.integer;
      break;
    case HDS_VALUE_NAME:
      record->value.name[0] = value.name[0];
      record->value.name[1] = value.name[1];
      break;
    case HDS_VALUE_TEXT:
      record->value.text = hoxa__strdup(value.text.c_str());
      break;
    case HDS_VALUE_NONE:
      break;
  }
  return record;
}

// Counts a reader waiting for input, so that typed characters are kept for it.
class ReaderScope {
 public:
  // Counting in the constructor and destructor keeps the number right on every way out of a
  // reader, exceptions included.
  explicit ReaderScope(int& readers) : readers_(readers) { ++readers_; }
  ~ReaderScope() { --readers_; }
  ReaderScope(const ReaderScope&) = delete;
  ReaderScope& operator=(const ReaderScope&) = delete;

 private:
  int& readers_;
};

}  // namespace

Engine& Engine::instance() {
  static Engine engine;
  return engine;
}

void Engine::pixelToUser(int x, int y, double point[3]) const {
  point[0] = point[1] = point[2] = 0.0;
  if (pixelToUser_) {
    pixelToUser_(x, y, point);
    return;
  }
  // A plan view of the world: VIEWCTR in the middle of the window, VIEWSIZE
  // drawing units across its height.
  HxSysVarRegistry& vars = HxSysVarRegistry::instance();
  double centre[3] = {0, 0, 0};
  double screen[3] = {0, 0, 0};
  double height = 1.0;
  // Without a usable view the pixel position itself is returned. The height test also keeps the
  // division below from dividing by zero.
  if (!vars.getPoint("VIEWCTR", centre) || !vars.getPoint("SCREENSIZE", screen) ||
      !vars.getReal("VIEWSIZE", height) || screen[1] <= 0.0) {
    point[0] = x;
    point[1] = y;
    return;
  }
  // For an 800 by 600 window with VIEWSIZE 300 and centre 0,0 a pixel is 0.5 units, so pixel
  // 500,200 gives 50,50. The y term is subtracted because pixel rows count downwards.
  double unitsPerPixel = height / screen[1];
  point[0] = centre[0] + (x - screen[0] / 2.0) * unitsPerPixel;
  point[1] = centre[1] - (y - screen[1] / 2.0) * unitsPerPixel;
  point[2] = 0.0;
}

// --- input ------------------------------------------------------------------

void Engine::typeCharacter(char c) {
  InputEvent event;
  event.kind = InputEvent::kChar;
  event.c = c;
  queue_.push(event);
  // While something is busy the character just waits in the queue for whoever reads next.
  if (!busy()) drive();
}

void Engine::pointerEvent(InputEvent::Kind kind, int x, int y) {
  // At the "Command: " prompt the pointer answers nothing.
  if (!busy()) return;
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  queue_.push(event);
}

void Engine::drive() {
  // The flag stays set while the commands started from this loop run. Their prompts take from the
  // same queue, so a command can use up characters typed after its name before the loop sees them.
  driving_ = true;
  while (!queue_.empty()) {
    InputEvent event = queue_.pop();
    // Pointer events still left in the queue answer nothing at this level and are thrown away.
    if (event.kind != InputEvent::kChar) continue;
    if (auto word = editor_.feed(event.c, false)) executeAtCommandPrompt(*word);
  }
  driving_ = false;
}

void Engine::executeAtCommandPrompt(const TypedWord& word) {
  switch (word.kind) {
    case TypedWord::kCancel:
      print("*Cancel*");
      break;
    case TypedWord::kEnter:
      break;
    case TypedWord::kWord:
      print(word.text);
      if (word.expression) {
        // evaluate leaves null here when it fails, which describeValue turns into empty text. A
        // value that does come back is released here.
        resbuf* value = nullptr;
        evaluate(word.text, &value);
        print(describeValue(value));
        hds_relrb(value);
      } else {
        runCommand(word.text, false);
      }
      break;
  }
  showCommandPrompt();
}

// True means that the caller should look again, not that an event is there; false means that no
// input can be had. Up to 999 rounds that dispatched messages without bringing input return early,
// and the next one goes on to the feeder and restarts the count.
bool Engine::waitForInput(int& idleRounds) {
  int dispatched = pfPumpMessages();
  if (!queue_.empty()) return true;
  if (dispatched > 0 && ++idleRounds < kMaxIdleRounds) return true;
  idleRounds = 0;
  if (feeder_) {
    // Copied: the feeder may replace itself while it runs.
    HxInputFeeder feeder = feeder_;
    // The feeder's word is enough to go round again, even if it has queued nothing yet.
    if (feeder()) return true;
  }
  return !queue_.empty();
}

Engine::RawInput Engine::readRaw(bool acceptPicks, bool allowSpaces) {
  ReaderScope reader(readers_);
  int idleRounds = 0;
  for (;;) {
    // A break taken while the prompt waited (a picture drawn by the pump)
    // cancels the prompt, as the Escape it was would have.
    if (UserBreak::instance().take()) {
      // Characters typed before the break must not answer the next prompt.
      dropTypeAhead();
      RawInput input;
      input.kind = RawInput::kWord;
      input.word.kind = TypedWord::kCancel;
      return input;
    }
    while (!queue_.empty()) {
      InputEvent event = queue_.pop();
      if (event.kind == InputEvent::kChar) {
        if (auto word = editor_.feed(event.c, allowSpaces)) {
          RawInput input;
          input.kind = RawInput::kWord;
          input.word = std::move(*word);
          return input;
        }
      } else if (event.kind == InputEvent::kPick && acceptPicks && editor_.empty()) {
        RawInput input;
        input.kind = RawInput::kPick;
        input.x = event.x;
        input.y = event.y;
        return input;
      }
    }
    if (!waitForInput(idleRounds)) return RawInput{};
  }
}

// Hands out events one by one without passing characters through the line editor, for callers that
// track the pointer or single keys themselves. False means that input has run out.
bool Engine::nextRawEvent(RawEvent& raw) {
  ReaderScope reader(readers_);
  int idleRounds = 0;
  while (queue_.empty() && !UserBreak::instance().pending()) {
    if (!waitForInput(idleRounds)) return false;
  }
  // A break reaches the caller as an Escape character, so it needs no separate case.
  if (UserBreak::instance().take()) {
    dropTypeAhead();
    raw.event = InputEvent{};
    raw.event.c = 0x1B;
    return true;
  }
  raw.event = queue_.pop();
  // Only pointer events get a point; for a character raw.point keeps what it held.
  if (raw.event.kind != InputEvent::kChar) pixelToUser(raw.event.x, raw.event.y, raw.point);
  return true;
}

bool Engine::takeTypedEscape() {
  if (!queue_.takeEscape()) return false;
  // The half-typed word goes together with the Escape that cancels it.
  editor_.clear();
  return true;
}

void Engine::dropTypeAhead() {
  queue_.clear();
  editor_.clear();
}

// Each level turns its own status into RTCAN, but an error stays an error. Only the outermost
// level drops the type-ahead and prints, so a break through several nested commands shows one
// "*Cancel*".
int Engine::afterBreak(std::size_t level, int status) {
  UserBreak& userBreak = UserBreak::instance();
  if (!userBreak.pending()) return status;
  if (level == 0) {
    dropTypeAhead();
    const std::string& text = hxcmdTextScreen();
    // After a prompt such as "Variable name: " the message goes on the same line; after other text
    // it starts a new one.
    const bool lineStarts = text.empty() || text.back() == '\n' || (text.size() >= 2 && text.ends_with(": "));
    print(lineStarts ? "*Cancel*" : "\n*Cancel*");
  }
  return status == RTERROR ? status : RTCAN;
}

bool Engine::echoScripted() const {
  int16_t echo = 1;
  // The preset 1 means that echo stays on if CMDECHO cannot be read.
  HxSysVarRegistry::instance().getInt16("CMDECHO", echo);
  return echo != 0;
}

HxPromptAnswer Engine::readScriptedAnswer(const char* prompt, bool allowSpaces) {
  const bool echo = echoScripted();
  for (;;) {
    if (echo && prompt != nullptr) print(prompt);
    // The innermost list answers, so a command run by hds_command from within another one reads
    // its own values.
    ScriptedAnswers& answers = *feeds_.back();
    HxPromptAnswer answer;
    // A list that has run out does not fall back to the keyboard. The prompt is cancelled, and
    // starved tells runScripted to stop even if the command reports success.
    if (answers.next >= answers.values.size()) {
      answers.starved = true;
      markCancelled();
      return answer;
    }
    const ScriptedValue& value = answers.values[answers.next++];
    std::string text = scriptedText(value);
    if (echo) print(text);
    // Either form stands for pressing Enter. Returning here also guarantees that text[0] exists
    // below.
    if (value.type == RTNONE || (value.type == RTSTR && text.empty())) {
      answer.kind = HxPromptAnswer::kEnter;
      return answer;
    }
    if (value.type == RTSTR) {
      // The transparent command takes its answers from the same list, and the prompt then
      // continues with whatever follows them. Where spaces are allowed the apostrophe is ordinary
      // text.
      if (text[0] == '\'' && !allowSpaces) {
        runCommand(text, false);
        continue;
      }
      if (text[0] == '(') {
        resbuf* result = nullptr;
        evaluate(text, &result);
        if (valueAnswersPrompt(result)) {
          answer.kind = HxPromptAnswer::kExpression;
          // Ownership of the result passes to the answer; a result that does not answer is
          // released below.
          answer.value = result;
          return answer;
        }
        hds_relrb(result);
        continue;
      }
      answer.kind = HxPromptAnswer::kText;
      answer.text = std::move(text);
      return answer;
    }
    // Numbers, points and names travel as text, record and coordinates at once, so the caller can
    // use the form it needs.
    answer.kind = HxPromptAnswer::kValue;
    answer.text = std::move(text);
    answer.value = scriptedRecord(value);
    for (int i = 0; i < 3; ++i) answer.point[i] = value.point[i];
    if (answer.value == nullptr) answer.kind = HxPromptAnswer::kCancel;
    return answer;
  }
}

HxPromptAnswer Engine::readAnswer(const char* prompt, bool acceptPicks, bool allowSpaces) {
  // Scripted values come first: while a list is active neither keyboard nor pointer is consulted.
  if (!feeds_.empty()) return readScriptedAnswer(prompt, allowSpaces);
  if (prompt != nullptr) print(prompt);
  for (;;) {
    RawInput input = readRaw(acceptPicks, allowSpaces);
    HxPromptAnswer answer;
    if (input.kind == RawInput::kExhausted) {
      // The mark on the activity is needed because a module command returns no status; runCommand
      // reads it afterwards.
      markCancelled();
      return answer;
    }
    if (input.kind == RawInput::kPick) {
      answer.kind = HxPromptAnswer::kPick;
      pixelToUser(input.x, input.y, answer.point);
      return answer;
    }
    TypedWord& word = input.word;
    if (word.kind == TypedWord::kCancel) {
      print("*Cancel*");
      markCancelled();
      return answer;
    }
    if (word.kind == TypedWord::kEnter) {
      answer.kind = HxPromptAnswer::kEnter;
      return answer;
    }
    print(word.text);
    if (word.expression) {
      resbuf* result = nullptr;
      evaluate(word.text, &result);
      if (valueAnswersPrompt(result)) {
        answer.kind = HxPromptAnswer::kExpression;
        answer.value = result;
        return answer;
      }
      // Nothing usable came back, so the record is released and the loop asks again.
      hds_relrb(result);
    } else if (word.text[0] == '\'' && !allowSpaces) {
      runCommand(word.text, false);
    } else {
      answer.kind = HxPromptAnswer::kText;
      answer.text = std::move(word.text);
      return answer;
    }
    // The prompt goes on after a transparent command or a valueless expression.
    if (prompt != nullptr) print(prompt);
  }
}

// --- running ----------------------------------------------------------------

int Engine::runCommand(const std::string& typed, bool requested) {
  CommandName name = parseCommandName(typed);
  ResolvedCommand resolved;
  if (!name.name.empty()) resolved = resolve(name);
  if (resolved.kind == ResolvedCommand::kNone) {
    // When only prefixes were typed, such as a lone apostrophe, there is no name to show and the
    // message quotes the whole input.
    print("\nUnknown command \"" + upperCase(name.name.empty() ? typed : name.name) +
          "\".  Type HELP for the list of commands.\n");
    return RTERROR;
  }
  // Taken before this command is stacked. Only commands count, so one called from an expression at
  // the command prompt is not nested.
  const bool nested = commandDepth() > 0;
  // Commands issued through runScripted pass requested and may run inside any other; typed ones
  // need the transparent flag.
  if (nested && !requested && !resolved.transparentAllowed) {
    print("\n** " + upperCase(name.name) + " cannot be used inside another command **\n");
    return RTERROR;
  }

  Activity activity;
  activity.kind = Activity::kCommand;
  activity.name = resolved.announcedName;
  activity.transparent = nested;
  // A break left from before belongs to no one now.
  if (activities_.empty()) UserBreak::instance().clear();
  activities_.push_back(activity);
  // The entry is kept by index because nested commands grow the vector and may move its elements.
  const std::size_t level = activities_.size() - 1;
  updateCmdActive();
  announceStart(resolved.announcedName);

  int status = RTNORM;
  try {
    switch (resolved.kind) {
      case ResolvedCommand::kHost:
        status = resolved.host->handler();
        break;
      case ResolvedCommand::kModule:
        resolved.module->functionAddr()();
        // A module's function hands back no status, so a prompt cancelled while it ran is known
        // only from the activity.
        status = activities_[level].cancelled ? RTCAN : RTNORM;
        break;
      case ResolvedCommand::kVariable:
        status = editSystemVariable(name.name);
        break;
      case ResolvedCommand::kNone:
        break;
    }
  } catch (const std::exception& error) {
    print(std::string("\n** ") + resolved.announcedName + " failed: " + error.what() + " **\n");
    status = RTERROR;
  } catch (...) {
    print("\n** " + resolved.announcedName + " failed **\n");
    status = RTERROR;
  }
  // Reduces other codes a handler may return to RTERROR, so that listeners and callers meet just
  // three outcomes.
  if (status != RTNORM && status != RTCAN) status = RTERROR;
  status = afterBreak(level, status);

  // The activity is removed and CMDACTIVE updated before the outcome is announced, so listeners
  // see the state without this command.
  activities_.resize(level);
  updateCmdActive();
  announceOutcome(resolved.announcedName, status);
  // The listeners' own work at the end (a module rebuilding what the
  // command changed) still heard the break; the next command starts anew.
  if (level == 0) UserBreak::instance().clear();
  return status;
}

// Each text met by this loop is a command; the values after it are taken by that command's prompts
// through the shared position. For "SETVAR", "CMDECHO" the loop takes the first and
// setvarCommand's prompt the second.
int Engine::runScripted(ScriptedAnswers& answers) {
  // Only the address is stored, so the list has to outlive the run. Every way out of the loop is a
  // break, which leads to the matching pop.
  feeds_.push_back(&answers);
  int status = RTNORM;
  while (answers.next < answers.values.size()) {
    const ScriptedValue& value = answers.values[answers.next++];
    // An Enter left over between commands does nothing.
    if (value.type == RTNONE || (value.type == RTSTR && value.text.empty())) continue;
    // Here a number or point is a value that the previous command did not ask for; the run stops
    // with an error.
    if (value.type != RTSTR) {
      status = RTERROR;
      break;
    }
    std::string commandText = value.text;
    if (echoScripted()) print(commandText);
    int result = runCommand(commandText, true);
    if (result != RTNORM) {
      status = result;
      break;
    }
    if (answers.starved) {
      status = RTCAN;
      break;
    }
  }
  feeds_.pop_back();
  return status;
}

// On RTNORM the caller owns *value, which may be null; with any other status it is null.
int Engine::evaluate(const std::string& text, resbuf** value) {
  *value = nullptr;
  ExpressionCall call;
  std::string error;
  // Text that cannot be read fails before an activity is stacked, so listeners hear nothing about
  // it.
  if (!readExpression(text, call, error)) {
    print("\n; error: " + error + "\n");
    return RTERROR;
  }
  std::string firstLine = firstLineOf(text);
  Activity activity;
  activity.kind = Activity::kExpression;
  activity.name = firstLine;
  if (activities_.empty()) UserBreak::instance().clear();
  activities_.push_back(activity);
  const std::size_t level = activities_.size() - 1;
  updateCmdActive();
  HxEditor* editor = hxedEditor();
  if (editor != nullptr) editor->fireExpressionWillStart(firstLine.c_str());

  int status = RTNORM;
  FunctionDefinition definition;
  if (!findFunction(call.function, definition)) {
    print("\n; error: no function definition: " + upperCase(call.function) + "\n");
    status = RTERROR;
  } else {
    resbuf* arguments = argumentsToRecords(call.arguments);
    // Null is an error only if there were arguments to convert.
    if (arguments == nullptr && !call.arguments.empty()) {
      status = RTERROR;
    } else {
      try {
        status = invokeFunction(definition, arguments, value);
      } catch (...) {
        print("\n; error: the function failed\n");
        status = RTERROR;
      }
    }
    // The arguments are released here even when the function threw.
    hds_relrb(arguments);
  }
  // A prompt cancelled inside the function overrides its report of success.
  if (activities_[level].cancelled && status == RTNORM) status = RTCAN;
  status = afterBreak(level, status);
  activities_.resize(level);
  updateCmdActive();
  // Fetched again because the function has run arbitrary code since the first call.
  editor = hxedEditor();
  if (editor != nullptr) {
    if (status == RTNORM) {
      editor->fireExpressionEnded();
    } else {
      // Errors are announced as cancelled too; expressions have no separate event for failure
      // here.
      editor->fireExpressionCancelled();
    }
  }
  if (level == 0) UserBreak::instance().clear();
  // A function may have stored a result before it failed or was broken off. It is released so that
  // no caller takes it for an answer.
  if (status != RTNORM) {
    hds_relrb(*value);
    *value = nullptr;
  }
  return status;
}

// --- state ------------------------------------------------------------------

int Engine::commandDepth() const {
  int depth = 0;
  for (const Activity& activity : activities_) {
    if (activity.kind == Activity::kCommand) ++depth;
  }
  return depth;
}

int Engine::expressionDepth() const {
  return static_cast<int>(activities_.size()) - commandDepth();
}

void Engine::markCancelled() {
  // Only the innermost activity is marked; outer ones learn of it through the returned status, if
  // at all.
  if (!activities_.empty()) activities_.back().cancelled = true;
}

void Engine::setScriptActive(bool active) {
  scriptActive_ = active;
  updateCmdActive();
}

void Engine::setDialogActive(bool active) {
  dialogActive_ = active;
  updateCmdActive();
}

void Engine::updateCmdActive() {
  // Rebuilt from the whole stack each time, so no bit can linger. A transparent command inside
  // another gives 1 + 2 = 3, and a command called from an expression gives 32 + 1 = 33.
  int value = 0;
  for (const Activity& activity : activities_) {
    if (activity.kind == Activity::kExpression) {
      value |= kCmdActiveExpression;
    } else {
      value |= kCmdActiveCommand;
      if (activity.transparent) value |= kCmdActiveTransparent;
    }
  }
  if (scriptActive_) value |= kCmdActiveScript;
  if (dialogActive_) value |= kCmdActiveDialog;
  HxSysVarRegistry::instance().setInt16Internal("CMDACTIVE", static_cast<int16_t>(value));
}

void Engine::showCommandPrompt() {
  // Setting up or finishing nested work can call this as well, so the prompt appears only when the
  // engine is idle.
  if (idle()) print("\nCommand: ");
}

void Engine::reset() {
  queue_.clear();
  editor_.clear();
  activities_.clear();
  // The lists belong to their callers, so dropping the pointers frees nothing.
  feeds_.clear();
  feeder_ = nullptr;
  pixelToUser_ = nullptr;
  readers_ = 0;
  driving_ = false;
  scriptActive_ = false;
  dialogActive_ = false;
  // Comes last so that CMDACTIVE is worked out from the cleared state and becomes 0.
  updateCmdActive();
}

// The text starts with a newline so that it lands below the echoed expression. No value gives
// empty text, while nil is shown as a word; a real 1.5 shows as 1.5000.
std::string describeValue(const resbuf* value) {
  if (value == nullptr) return {};
  char buffer[200];
  switch (value->type) {
    case RTVOID:
      return {};
    case RTNIL:
      return "\nnil";
    case RTT:
      return "\nT";
    // Appending rather than prefixing: GCC 12 at -O3 warns falsely (restrict)
    // on "literal" + std::string&&.
    case RTSHORT:
      return std::string("\n").append(std::to_string(value->value.int16));
    case RTLONG:
      return std::string("\n").append(std::to_string(value->value.int32));
    case RTREAL:
    case RTANG:
    case RTORINT:
      return std::string("\n").append(formatReal(value->value.real));
    case RTSTR:
      return std::string("\n\"") + (value->value.text != nullptr ? value->value.text : "") + "\"";
    case RTPOINT:
      return "\n(" + formatReal(value->value.point[0]) + " " + formatReal(value->value.point[1]) + ")";
    case RT3DPOINT:
      return "\n(" + formatReal(value->value.point[0]) + " " + formatReal(value->value.point[1]) + " " +
             formatReal(value->value.point[2]) + ")";
    case RTENAME:
      // Only the first of the name's two numbers is shown, cast to match the %lx format.
      std::snprintf(buffer, sizeof buffer, "\n<Entity name: %lx>", static_cast<unsigned long>(value->value.name[0]));
      return buffer;
    case RTPICKS:
      std::snprintf(buffer, sizeof buffer, "\n<Selection set: %lx>", static_cast<unsigned long>(value->value.name[0]));
      return buffer;
    default:
      return {};
  }
}

}  // namespace hxcmd
