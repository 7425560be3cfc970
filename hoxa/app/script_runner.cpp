/*
 * Pulls one step at a time from a source and turns it into window messages, injected mouse input,
 * queued answers or checks. Typed characters are posted, not handled at once, so steps that depend
 * on their effect pump messages first. The end of the script and a failure both last: later calls
 * return false without asking the source.
 */
#include "script_runner.h"

#include <cstdio>

#include "hoxa/commandline.h"
#include "platform/platform.h"

namespace {

// Repeat count 1 and the scan code of a typical letter key.
constexpr LPARAM kTypedKeyData = 0x001E0001;

void typeCharacter(char c) {
  HWND drawing = hdsw_hoxaDocWnd();
  if (drawing != nullptr) {
    // The cast keeps bytes above 127 from being sign-extended in the message parameter.
    PostMessage(drawing, WM_CHAR, static_cast<unsigned char>(c), kTypedKeyData);
  } else {
    hxcmdTypeCharacter(c);
  }
}

}  // namespace

ScriptRunner::ScriptRunner(std::string scriptName, StepSource source)
    : scriptName_(std::move(scriptName)), source_(std::move(source)) {}

void ScriptRunner::fail(int line, const std::string& message) {
  error_ = scriptName_ + ":" + std::to_string(line) + ": " + message;
}

void ScriptRunner::type(const ScriptStep& step) {
  for (char c : step.text) typeCharacter(c);
  if (step.pressEnter) typeCharacter('\r');
}

// Script positions count from the drawing window's client area and are converted to screen pixels;
// without a window they are used unchanged.
void ScriptRunner::pointer(const ScriptStep& step, bool pick) {
  POINT point{step.x, step.y};
  if (HWND drawing = hdsw_hoxaDocWnd()) ClientToScreen(drawing, &point);
  pfInjectMouseMove(point.x, point.y);
  if (pick) {
    pfInjectMouseButton(true, true, point.x, point.y);
    pfInjectMouseButton(true, false, point.x, point.y);
  }
}

bool ScriptRunner::step() {
  if (failed() || finished_) return false;
  ScriptStep step;
  ScriptError readError;
  if (!source_(step, readError)) {
    // An empty message means the script ran out, any other that it could not be read.
    if (!readError.message.empty()) {
      fail(readError.line, readError.message);
    } else {
      finished_ = true;
    }
    return false;
  }
  switch (step.kind) {
    case ScriptStep::kType:
      type(step);
      break;
    case ScriptStep::kMove:
    case ScriptStep::kPick:
      pointer(step, step.kind == ScriptStep::kPick);
      break;
    case ScriptStep::kKey:
      typeCharacter(step.key);
      break;
    case ScriptStep::kDialog:
      pfQueueDialogAnswer(step.dialog);
      break;
    case ScriptStep::kMessageBox:
      pfQueueMessageBoxAnswer(step.answer);
      break;
    case ScriptStep::kAdvance:
      // Lets input already posted be handled before the clock moves.
      pfPumpMessages();
      pfAdvanceClock(step.milliseconds);
      break;
    case ScriptStep::kSnapshot: {
      pfPumpMessages();
      std::string message;
      if (!pfScreenSavePng(step.text, &message)) {
        fail(step.line, "cannot write snapshot " + step.text + (message.empty() ? "" : ": " + message));
        return false;
      }
      break;
    }
    case ScriptStep::kExpect:
      pfPumpMessages();
      if (hxcmdTextScreen().find(step.text) == std::string::npos) {
        fail(step.line, "expected text not found: " + step.text);
        return false;
      }
      break;
    case ScriptStep::kEcho:
      std::fwrite(step.text.data(), 1, step.text.size(), stdout);
      std::fputc('\n', stdout);
      // Flushing makes the line visible now, even when stdout is a pipe or file.
      std::fflush(stdout);
      break;
  }
  return true;
}
