// The host-side calls into the command line.
#include "cmd/engine.h"
#include "cmd/functions.h"
#include "cmd/user_break.h"
#include "hoxa/commandline.h"
#include "hoxa/host/testing.h"

using hxcmd::Engine;

// The record in value has one owner. The source is set to null so that its destructor does not
// release what the new answer now holds.
HxPromptAnswer::HxPromptAnswer(HxPromptAnswer&& other) noexcept
    : kind(other.kind), text(std::move(other.text)), value(other.value) {
  for (int i = 0; i < 3; ++i) point[i] = other.point[i];
  other.value = nullptr;
}

// The record held so far is released before the new one is taken over. Without the self test an
// answer assigned to itself would release its record and then keep pointing at it.
HxPromptAnswer& HxPromptAnswer::operator=(HxPromptAnswer&& other) noexcept {
  if (this != &other) {
    hds_relrb(value);
    kind = other.kind;
    text = std::move(other.text);
    for (int i = 0; i < 3; ++i) point[i] = other.point[i];
    value = other.value;
    other.value = nullptr;
  }
  return *this;
}

HxPromptAnswer::~HxPromptAnswer() { hds_relrb(value); }

void hxcmdTypeCharacter(char c) { Engine::instance().typeCharacter(c); }

// Characters go in one at a time. When the engine is not busy, the one that completes a word runs
// its command before the next character is handed over.
void hxcmdTypeText(const char* text) {
  if (text == nullptr) return;
  for (const char* c = text; *c != '\0'; ++c) Engine::instance().typeCharacter(*c);
}

void hxcmdPointerMoved(int x, int y) { Engine::instance().pointerEvent(hxcmd::InputEvent::kMove, x, y); }
void hxcmdPointerPicked(int x, int y) { Engine::instance().pointerEvent(hxcmd::InputEvent::kPick, x, y); }
void hxcmdRightButton(int x, int y) { Engine::instance().pointerEvent(hxcmd::InputEvent::kRightButton, x, y); }

void hxcmdSetInputFeeder(HxInputFeeder feeder) { Engine::instance().setFeeder(std::move(feeder)); }
void hxcmdSetBreakSource(std::function<void()> source) { hxcmd::UserBreak::instance().setSource(std::move(source)); }
void hxcmdSetPixelToUser(HxPixelToUser converter) { Engine::instance().setPixelToUser(std::move(converter)); }

int hxcmdCommandDepth() { return Engine::instance().commandDepth(); }
int hxcmdExpressionDepth() { return Engine::instance().expressionDepth(); }
bool hxcmdIsIdle() { return Engine::instance().idle(); }
void hxcmdSetScriptActive(bool active) { Engine::instance().setScriptActive(active); }
void hxcmdSetDialogActive(bool active) { Engine::instance().setDialogActive(active); }
void hxcmdShowCommandPrompt() { Engine::instance().showCommandPrompt(); }

// The returned answer owns any record in its value and releases it when destroyed, so a caller
// that wants to keep the record must move the answer.
HxPromptAnswer hxcmdReadAnswer(const char* prompt, bool acceptPicks, bool allowSpaces) {
  return Engine::instance().readAnswer(prompt, acceptPicks, allowSpaces);
}

// The state to clear is spread over the engine, the break flag, the function table, the text
// screen with its sink, and the settings made by hds_initget.
void hxcmdResetForTests() {
  Engine::instance().reset();
  hxcmd::UserBreak::instance().reset();
  hxcmd::resetFunctions();
  hxcmdClearTextScreen();
  hxcmdSetTextSink(nullptr);
  hds_initget(0, nullptr);
}
