#pragma once
// Carries out a script step by step. The runner is also the command line's
// input feeder: a prompt that has run out of input asks it for the next step,
// so one script drives commands and the prompts inside them alike.
#include <functional>
#include <string>

#include "script_reader.h"

class ScriptRunner {
 public:
  // Gives the next step; false when there is none (with error.message set
  // when the script could not be read).
  using StepSource = std::function<bool(ScriptStep& step, ScriptError& error)>;

  ScriptRunner(std::string scriptName, StepSource source);

  // Carries out the next step; false when the script is done or failed.
  bool step();
  bool failed() const { return !error_.empty(); }
  // "name:line: message".
  const std::string& error() const { return error_; }

 private:
  void fail(int line, const std::string& message);
  void type(const ScriptStep& step);
  void pointer(const ScriptStep& step, bool pick);

  std::string scriptName_;
  StepSource source_;
  std::string error_;
  bool finished_ = false;
};
