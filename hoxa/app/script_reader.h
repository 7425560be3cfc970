#pragma once
// Reading scripts: every line is either typed into the drawing window, a
// comment, or a directive for what typing cannot express (see docs/script.md).
#include <optional>
#include <string>
#include <vector>

#include "platform/automation.h"

struct ScriptStep {
  enum Kind { kType, kMove, kPick, kKey, kDialog, kMessageBox, kAdvance, kSnapshot, kExpect, kEcho };
  Kind kind = kType;
  int line = 0;
  std::string text;       // kType: the characters; kSnapshot: file; kExpect, kEcho: text
  bool pressEnter = true; // kType: Enter follows the characters
  int x = 0;              // kMove, kPick: drawing-window pixels
  int y = 0;
  char key = 0;           // kKey
  unsigned milliseconds = 0;
  int answer = 0;         // kMessageBox
  DialogAnswer dialog;    // kDialog
};

constexpr std::size_t kMaxScriptLine = 65536;

// One line (without its line end). Comment lines give no step. false with a
// message when the line is not understood.
bool readScriptLine(const std::string& line, int lineNumber, std::optional<ScriptStep>& step, std::string& error);

struct ScriptError {
  int line = 0;
  std::string message;
};

// The whole text of a script.
bool readScript(const std::string& text, std::vector<ScriptStep>& steps, ScriptError& error);
