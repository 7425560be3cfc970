/*
 * Turns the text of the settings file into values and back. Both scan functions cut their input
 * into pieces and hand them in order to SettingsScan::take, which stores the first value of each
 * key and tracks whether the current line was of use. They call finish themselves, so the values
 * and ignored lines are complete on return. The interpretation of a value is kept apart, in
 * modeFromSetting and switchFromSetting.
 */
#include "zentrix/settings/settings_text.h"

#include <cctype>
#include <algorithm>
#include <iterator>

namespace zentrix {
namespace {

// The index in this table is also the index into values_, so a new key needs a further place in
// that array too.
constexpr std::string_view kKeys[] = {kModeKey, kCullFaceKey, kAutoAppendKey, kMenuKey};

std::string_view withoutLineBreak(std::string_view text) {
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  // A file written on another system ends its lines with CR LF.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

bool isBlank(std::string_view text) {
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

// The value as a decimal number the way the C library reads one: blanks,
// a sign, digits, and 0 when there are none. Nothing when it does not fit.
std::optional<long> decimalValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  long number = 0;
  for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
    // Tested before multiplying, so the largest result is 100000000 * 10 + 9 = 1000000009, which
    // fits a 32-bit long. A further digit after that gives nothing.
    if (number > 100000000L) return std::nullopt;
    number = number * 10 + (text[at] - '0');
  }
  return negative ? -number : number;
}

}  // namespace

void SettingsScan::take(std::string_view piece) {
  if (piece.empty()) return;
  lineOpen_ = true;
  const std::string_view content = withoutLineBreak(piece);
  if (!isBlank(content)) lineBlank_ = false;
  for (std::size_t k = 0; k < std::size(kKeys); ++k) {
    const std::string_view key = kKeys[k];
    // substr stops at the end of the piece, so a piece shorter than the key simply compares
    // unequal. The later pieces of a long line are tested as well, not only its beginning.
    if (piece.substr(0, key.size()) != key) continue;
    // For "QX3DMODE=2\r\n" the key is 8 characters long and the value starts at index 9: "2". The
    // bare key gives an empty value, which differs from a missing one: as a mode it reads as 0,
    // hence hidden line, not render.
    if (!values_[k]) {
      // The key is followed by its "=", whatever character stands there.
      values_[k] = std::string(content.size() > key.size() ? content.substr(key.size() + 1) : std::string_view());
      lineUsed_ = true;
    }
    break;
  }
  if (piece.back() == '\n') endLine();
}

void SettingsScan::finish() {
  if (lineOpen_) endLine();
}

void SettingsScan::endLine() {
  // Judged once per line, after all its pieces, so a long line is counted and reported as one.
  if (!lineUsed_ && !lineBlank_) ignored_.push_back(line_);
  ++line_;
  lineUsed_ = false;
  lineBlank_ = true;
  lineOpen_ = false;
}

const std::optional<std::string>& SettingsScan::value(std::string_view key) const {
  // Static because a reference to it is returned.
  static const std::optional<std::string> kMissing;
  for (std::size_t k = 0; k < std::size(kKeys); ++k) {
    if (kKeys[k] == key) return values_[k];
  }
  return kMissing;
}

void scanSettingsFile(std::FILE* file, SettingsScan& scan) {
  char buffer[kSettingsPieceLength + 1];
  std::size_t length = 0;
  // Character by character, so that a zero byte in the file is just another
  // character of its piece.
  for (int c = std::getc(file); c != EOF; c = std::getc(file)) {
    buffer[length++] = static_cast<char>(c);
    if (c == '\n' || length == kSettingsPieceLength) {
      scan.take(std::string_view(buffer, length));
      length = 0;
    }
  }
  // After a final line break or a full piece this one is empty, and take ignores it.
  scan.take(std::string_view(buffer, length));
  scan.finish();
}

void scanSettingsText(std::string_view text, SettingsScan& scan) {
  while (!text.empty()) {
    // A line of 130 characters without a break gives pieces of 59, 59 and 12, the same cuts as in
    // scanSettingsFile.
    std::size_t length = std::min(text.size(), kSettingsPieceLength);
    const std::size_t lineBreak = text.substr(0, length).find('\n');
    if (lineBreak != std::string_view::npos) length = lineBreak + 1;
    scan.take(text.substr(0, length));
    text.remove_prefix(length);
  }
  scan.finish();
}

SettingsMode modeFromSetting(const std::optional<std::string>& value) {
  if (!value) return SettingsMode::render;
  const std::optional<long> number = decimalValue(*value);
  if (number == 1) return SettingsMode::render;
  if (number == 2) return SettingsMode::wireframe;
  // A number that did not fit compares unequal to both 1 and 2 and ends here too.
  return SettingsMode::hiddenLine;
}

bool switchFromSetting(const std::optional<std::string>& value, bool missingMeans) {
  if (!value) return missingMeans;
  // Only the first character counts: "10" is on, while " 1" and an empty value are off, even where
  // a missing one would be on.
  return !value->empty() && value->front() == '1';
}

std::string settingsText(SettingsMode mode, bool cullFaces, bool autoAppend, int menuPosition) {
  const char* modeDigit = mode == SettingsMode::render ? "1" : mode == SettingsMode::wireframe ? "2" : "3";
  std::string text;
  text += std::string(kModeKey) + "=" + modeDigit + "\n";
  text += std::string(kCullFaceKey) + "=" + (cullFaces ? "1" : "0") + "\n";
  text += std::string(kAutoAppendKey) + "=" + (autoAppend ? "1" : "0") + "\n";
  text += std::string(kMenuKey) + "=" + std::to_string(menuPosition) + "\n";
  return text;
}

}  // namespace zentrix
