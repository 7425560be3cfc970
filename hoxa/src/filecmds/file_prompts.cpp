/*
 * Turns command-line answers into file names, yes/no choices and paths of existing drawings. Both
 * questions trim the typed text the same way and report a cancel as RTCAN. The name helpers look
 * at the text alone, while the drawing lookup also checks the disk and uses the extension test to
 * decide which spellings to try.
 */
#include "filecmds/file_prompts.h"

#include <sys/stat.h>

#include <cctype>

#include "core/text_util.h"
#include "hoxa/commandline.h"
#include "hoxa/host/drawing_files.h"

namespace hoxa::filecmds {

namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  text.erase(0, start);
  // Quotes come off after the outer spaces, so spaces inside them stay; a lone quote mark is kept
  // because two are needed.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}

bool isFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

int askFileName(const char* prompt, const std::string& fallback, std::string& name) {
  HxPromptAnswer answer = hxcmdReadAnswer(prompt, false, true);
  switch (answer.kind) {
    case HxPromptAnswer::kText:
    case HxPromptAnswer::kValue:
      name = trimmed(answer.text);
      if (!name.empty()) return RTNORM;
      // An answer of only spaces, or an empty pair of quotes, counts as Enter and takes the
      // fallback.
      [[fallthrough]];
    case HxPromptAnswer::kEnter:
      if (fallback.empty()) return RTNONE;
      name = fallback;
      return RTNORM;
    default:
      return RTCAN;
  }
}

int askYesNo(const char* prompt, bool& yes) {
  yes = false;
  HxPromptAnswer answer = hxcmdReadAnswer(prompt, false, false);
  if (answer.kind == HxPromptAnswer::kCancel) return RTCAN;
  if (answer.kind == HxPromptAnswer::kText || answer.kind == HxPromptAnswer::kValue) {
    const std::string word = hoxa::core::toUpperAscii(trimmed(answer.text));
    // Other text, such as YEAH, leaves the answer No and still returns RTNORM.
    yes = word == "Y" || word == "YES";
  }
  return RTNORM;
}

bool hasExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  // The dot must follow the last slash and have text after it, so "dir.d/plan" and "plan." have no
  // extension.
  return dot != std::string::npos && (slash == std::string::npos || dot > slash) && dot + 1 < path.size();
}

bool isNativeDrawingName(const std::string& path) {
  const std::string extension = HX_NATIVE_DRAWING_EXTENSION;
  return path.size() > extension.size() &&
         hoxa::core::equalsNoCase(path.substr(path.size() - extension.size()), extension);
}

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (hasExtension(name)) name.erase(name.find_last_of('.'));
  return name;
}

std::string findDrawingFile(const std::string& typed) {
  if (typed.empty()) return {};
  std::vector<std::string> candidates{typed};
  if (!hasExtension(typed)) {
    candidates.push_back(typed + HX_NATIVE_DRAWING_EXTENSION);
    candidates.push_back(typed + ".dxf");
  }
  for (const std::string& candidate : candidates) {
    if (isFile(candidate)) return candidate;
  }
  char found[4096];
  // The search path comes second, so a plan.dxf found directly wins over a plan on the search
  // path.
  for (const std::string& candidate : candidates) {
    if (hds_findfile(candidate.c_str(), found, sizeof found) == RTNORM && isFile(found)) return found;
  }
  return {};
}

}  // namespace hoxa::filecmds
