/*
 * Gathers command-line output in one process-wide log and passes it on to an installed sink. Text
 * from hxcmdPrint and hds_printf alike ends in hxcmd::print, which adds to the log first and then
 * calls the sink. Log and sink sit in one instance made on first use, so a sink may be set before
 * or after printing begins, though it hears only later text.
 */
#include "cmd/text_screen.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "hoxa/commandline.h"

namespace {

// The log keeps the most recent text only, so that a long session cannot
// grow it without end.
constexpr std::size_t kMaxLogSize = 8u << 20;
// One hds_printf writes at most this much; longer output is cut.
constexpr std::size_t kMaxPrintSize = 1u << 20;

struct TextScreen {
  std::string log;
  HxTextSink sink;
};

TextScreen& screen() {
  static TextScreen instance;
  return instance;
}

}  // namespace

namespace hxcmd {

void print(const std::string& text) {
  if (text.empty()) return;
  TextScreen& s = screen();
  if (s.log.size() + text.size() > kMaxLogSize) {
    // Cutting to half, not just below the limit, keeps the costly erase rare: a full 8 MiB log
    // drops to its last 4 MiB before the new text is added.
    std::size_t keep = kMaxLogSize / 2;
    s.log.erase(0, s.log.size() > keep ? s.log.size() - keep : 0);
  }
  s.log += text;
  if (s.sink) s.sink(text.data(), text.size());
}

void print(const char* text) {
  if (text != nullptr) print(std::string(text));
}

}  // namespace hxcmd

const std::string& hxcmdTextScreen() { return screen().log; }
void hxcmdClearTextScreen() { screen().log.clear(); }
void hxcmdSetTextSink(HxTextSink sink) { screen().sink = std::move(sink); }
void hxcmdPrint(const std::string& text) { hxcmd::print(text); }

extern "C" int hds_printf(const char* format, ...) {
  if (format == nullptr) return -1;
  va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  va_list again;
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (length < 0) {
    va_end(again);
    return -1;
  }
  std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(length), kMaxPrintSize);
  std::vector<char> buffer(size + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, again);
  va_end(again);
  hxcmd::print(std::string(buffer.data(), size));
  return static_cast<int>(size);
}
