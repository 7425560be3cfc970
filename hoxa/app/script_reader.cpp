/*
 * Turns script text into ScriptStep records without carrying anything out. readScript cuts the
 * text into lines and hands each to readScriptLine, which drops comments, sends directives to
 * parseDirective and makes the rest typed text. The directive parsers fill a step that is local to
 * readScriptLine, so a half-filled one is dropped on failure. Messages travel up through the error
 * strings, and readScript adds the line number.
 */
#include "script_reader.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "platform/dialog.h"

namespace {

// Accepts a whole decimal number within minimum and maximum, and leaves value alone on failure.
// Eleven characters are enough for "-2147483648".
bool parseNumber(const std::string& text, long minimum, long maximum, long& value) {
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  errno = 0;
  long parsed = std::strtol(text.c_str(), &end, 10);
  // The end test refuses trailing characters as in "12a", and also text without a number, where
  // strtol leaves end at the start. errno was cleared above because strtol sets it on overflow but
  // does not reset it.
  if (*end != '\0' || errno != 0 || parsed < minimum || parsed > maximum) return false;
  value = parsed;
  return true;
}

std::vector<std::string> splitWords(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// "\n", "\t" and "\\" stand for a line end, a tab and a backslash.
std::string unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // Taking both characters at once keeps an escaped backslash from starting another escape:
      // C:\\new becomes C:\new, with no line end in it. Before other characters the backslash is
      // dropped, and one at the very end of the text is kept.
      char next = text[++i];
      out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : next);
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// words[0] is the directive itself, so a valid line has exactly three words. The limits are those
// of a signed 16-bit coordinate, and negative positions are accepted.
bool parsePosition(const std::vector<std::string>& words, ScriptStep& step, std::string& error) {
  long x = 0;
  long y = 0;
  if (words.size() != 3 || !parseNumber(words[1], -32768, 32767, x) || !parseNumber(words[2], -32768, 32767, y)) {
    error = words[0] + " needs two pixel coordinates: " + words[0] + " X Y";
    return false;
  }
  step.x = static_cast<int>(x);
  step.y = static_cast<int>(y);
  return true;
}

// The names are matched in lower case as listed; other words must be a number from 1 to 1000, so 0
// is refused.
bool parseMessageBoxAnswer(const std::string& word, int& answer) {
  static const struct {
    const char* name;
    int value;
  } kAnswers[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
                  {"ignore", IDIGNORE}, {"yes", IDYES},     {"no", IDNO}};
  for (const auto& known : kAnswers) {
    if (word == known.name) {
      answer = known.value;
      return true;
    }
  }
  long number = 0;
  if (!parseNumber(word, 1, 1000, number)) return false;
  answer = static_cast<int>(number);
  return true;
}

// Reads the template id and then any number of settings. A repeated button replaces the one
// before, while checks and texts add up in the order given.
bool parseDialog(const std::vector<std::string>& words, ScriptStep& step, std::string& error) {
  long id = 0;
  if (words.size() < 2 || !parseNumber(words[1], 0, 65535, id)) {
    error = "@dialog needs a template id (0 for any dialog)";
    return false;
  }
  step.dialog.templateId = static_cast<UINT>(id);
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    std::size_t equals = word.find('=');
    std::string key = word.substr(0, equals);
    // Without an equals sign the value is empty, which neither the number test nor the colon test
    // accepts, so the word ends at the error below.
    std::string value = equals == std::string::npos ? std::string() : word.substr(equals + 1);
    long number = 0;
    if (key == "button" && parseNumber(value, 0, 65535, number)) {
      step.dialog.pressButton = static_cast<int>(number);
      continue;
    }
    std::size_t colon = value.find(':');
    long control = 0;
    if (colon != std::string::npos && parseNumber(value.substr(0, colon), 0, 65535, control)) {
      // Splitting at the first colon lets the text hold more of them: "text=5:a:b" sets control 5
      // to "a:b". Words end at white space, so a text setting cannot contain a plain space.
      std::string setting = value.substr(colon + 1);
      if (key == "check" && (setting == "0" || setting == "1")) {
        step.dialog.checks.emplace_back(static_cast<int>(control), setting == "1");
        continue;
      }
      if (key == "text") {
        step.dialog.texts.emplace_back(static_cast<int>(control), unescape(setting));
        continue;
      }
    }
    error = "bad @dialog setting " + word + " (button=N, check=ID:0|1, text=ID:TEXT)";
    return false;
  }
  return true;
}

bool parseDirective(const std::string& line, ScriptStep& step, std::string& error) {
  std::size_t nameEnd = line.find_first_of(" \t");
  std::string name = line.substr(0, nameEnd);
  // Skips exactly one separator, so further spaces belong to the text of @expect and @echo:
  // "@echo", two spaces and "hi" prints " hi". The other directives use words, where runs of white
  // space do not count.
  std::string rest = nameEnd == std::string::npos ? std::string() : line.substr(nameEnd + 1);
  std::vector<std::string> words = splitWords(line);

  if (name == "@move" || name == "@pick") {
    step.kind = name == "@move" ? ScriptStep::kMove : ScriptStep::kPick;
    return parsePosition(words, step, error);
  }
  if (name == "@key") {
    step.kind = ScriptStep::kKey;
    if (words.size() == 2 && words[1] == "enter") {
      step.key = '\r';
    } else if (words.size() == 2 && words[1] == "escape") {
      step.key = 27;
    } else if (words.size() == 2 && words[1] == "backspace") {
      step.key = 8;
    } else if (words.size() == 2 && words[1] == "space") {
      step.key = ' ';
    } else {
      error = "@key needs enter, escape, backspace or space";
      return false;
    }
    return true;
  }
  if (name == "@dialog") {
    step.kind = ScriptStep::kDialog;
    return parseDialog(words, step, error);
  }
  if (name == "@msgbox") {
    step.kind = ScriptStep::kMessageBox;
    if (words.size() != 2 || !parseMessageBoxAnswer(words[1], step.answer)) {
      error = "@msgbox needs one answer: ok, cancel, yes, no, abort, retry, ignore or a number";
      return false;
    }
    return true;
  }
  if (name == "@advance") {
    step.kind = ScriptStep::kAdvance;
    long ms = 0;
    if (words.size() != 2 || !parseNumber(words[1], 0, 86400000, ms)) {
      error = "@advance needs milliseconds (0 to 86400000)";
      return false;
    }
    step.milliseconds = static_cast<unsigned>(ms);
    return true;
  }
  if (name == "@snapshot") {
    step.kind = ScriptStep::kSnapshot;
    if (words.size() != 2) {
      error = "@snapshot needs one file name";
      return false;
    }
    step.text = words[1];
    return true;
  }
  if (name == "@expect" || name == "@echo") {
    step.kind = name == "@expect" ? ScriptStep::kExpect : ScriptStep::kEcho;
    step.text = unescape(rest);
    // An empty text would be found in any output, so the check could not fail. An empty @echo is
    // allowed and prints a blank line.
    if (step.kind == ScriptStep::kExpect && step.text.empty()) {
      error = "@expect needs the text to look for";
      return false;
    }
    return true;
  }
  error = "unknown directive " + name;
  return false;
}

}  // namespace

bool readScriptLine(const std::string& rawLine, int lineNumber, std::optional<ScriptStep>& step, std::string& error) {
  step.reset();
  std::string line = rawLine;
  // Scripts with CR LF line ends keep the CR after the split at "\n". Left in place, it would be
  // typed and would hide a trailing space from the pressEnter test below.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kMaxScriptLine) {
    error = "line too long";
    return false;
  }
  if (!line.empty() && line[0] == '#') return true;

  ScriptStep parsed;
  parsed.line = lineNumber;
  // A letter must follow the "@", so input such as "@10,5" is typed as it stands. Capitals count
  // too, so "@Move" is reported as an unknown directive instead of being typed.
  bool directive = line.size() >= 2 && line[0] == '@' &&
                   ((line[1] >= 'a' && line[1] <= 'z') || (line[1] >= 'A' && line[1] <= 'Z'));
  if (directive) {
    if (!parseDirective(line, parsed, error)) return false;
  } else {
    // "@@" types a line that starts with "@".
    if (line.rfind("@@", 0) == 0) line.erase(0, 1);
    parsed.kind = ScriptStep::kType;
    // A trailing space holds back Enter and is itself typed; an empty line is a bare Enter.
    parsed.pressEnter = line.empty() || line.back() != ' ';
    parsed.text = line;
  }
  step = std::move(parsed);
  return true;
}

// On failure steps keeps those read before the bad line. Comment lines give no step but are
// counted, so the numbers match the file.
bool readScript(const std::string& text, std::vector<ScriptStep>& steps, ScriptError& error) {
  steps.clear();
  std::size_t start = 0;
  int lineNumber = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // A final line end adds no empty line: "a\n" is one step, while "a\n\n" is two, the second a
    // bare Enter.
    start = end == std::string::npos ? text.size() : end + 1;
    ++lineNumber;
    std::optional<ScriptStep> step;
    std::string message;
    if (!readScriptLine(line, lineNumber, step, message)) {
      error.line = lineNumber;
      error.message = message;
      return false;
    }
    if (step) steps.push_back(std::move(*step));
  }
  return true;
}
