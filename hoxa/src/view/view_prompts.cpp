/*
 * Turns whatever a prompt returns into one ViewAnswer, whose kind tells the view commands which
 * field to read. askView reads a single answer: a pick becomes a point directly, a value is tried
 * by its record type first, and text is tried as a keyword, a point and a number in that order.
 * askPoint repeats askView until the answer fits. parseScale and angleOf interpret a scale text or
 * a number further; no state is kept between calls.
 */
#include "view/view_prompts.h"

#include <cmath>

#include "cmd/answer_parsing.h"
#include "hoxa/commandline.h"

namespace hoxa::view {

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

bool fromRecord(const resbuf* value, ViewAnswer& answer) {
  if (value == nullptr) return false;
  switch (value->type) {
    case RT3DPOINT:
    case RTPOINT:
      answer.kind = ViewAnswer::kPoint;
      for (int i = 0; i < 3; ++i) answer.point[i] = value->value.point[i];
      // RTPOINT is the two-dimensional type, so the record's third coordinate is not relied on.
      if (value->type == RTPOINT) answer.point[2] = 0.0;
      return true;
    case RTREAL:
    case RTANG:
    case RTORINT:
      // An infinite value or one that is not a number is no answer here; askView then tries the
      // text.
      if (!std::isfinite(value->value.real)) return false;
      answer.kind = ViewAnswer::kNumber;
      answer.number = value->value.real;
      answer.radians = value->type != RTREAL;
      return true;
    case RTSHORT:
      answer.kind = ViewAnswer::kNumber;
      answer.number = value->value.int16;
      return true;
    case RTLONG:
      answer.kind = ViewAnswer::kNumber;
      answer.number = value->value.int32;
      return true;
    default:
      return false;
  }
}

void fromText(const std::string& text, const hxcmd::KeywordList& keywords, const double* base, ViewAnswer& answer) {
  answer.text = text;
  std::string keyword = keywords.match(text);
  // Keywords come first, so text that matches one is not read as a point or number.
  if (!keyword.empty()) {
    answer.kind = ViewAnswer::kKeyword;
    answer.keyword = keyword;
    return;
  }
  if (hxcmd::parsePoint(text, base, answer.point)) {
    answer.kind = ViewAnswer::kPoint;
    return;
  }
  if (hxcmd::parseReal(text, answer.number)) {
    answer.kind = ViewAnswer::kNumber;
    return;
  }
  answer.kind = ViewAnswer::kText;
}

}  // namespace

ViewAnswer askView(const char* prompt, const char* keywords, const double* base) {
  const hxcmd::KeywordList list(keywords != nullptr ? keywords : "");
  HxPromptAnswer raw = hxcmdReadAnswer(prompt, true, false);
  ViewAnswer answer;
  switch (raw.kind) {
    case HxPromptAnswer::kCancel:
      // A fresh ViewAnswer already has the kind kCancel.
      return answer;
    case HxPromptAnswer::kEnter:
      answer.kind = ViewAnswer::kEnter;
      return answer;
    case HxPromptAnswer::kPick:
      answer.kind = ViewAnswer::kPoint;
      for (int i = 0; i < 3; ++i) answer.point[i] = raw.point[i];
      return answer;
    case HxPromptAnswer::kExpression:
    case HxPromptAnswer::kValue:
      answer.text = raw.text;
      if (fromRecord(raw.value, answer)) return answer;
      fromText(raw.text, list, base, answer);
      return answer;
    case HxPromptAnswer::kText:
      fromText(raw.text, list, base, answer);
      return answer;
  }
  return answer;
}

ViewAnswer askPoint(const char* prompt, const double* base) {
  for (;;) {
    ViewAnswer answer = askView(prompt, nullptr, base);
    if (answer.kind == ViewAnswer::kPoint || answer.kind == ViewAnswer::kEnter || answer.kind == ViewAnswer::kCancel) {
      return answer;
    }
    hxcmdPrint("\nA point is needed: x,y or x,y,z.\n");
  }
}

// "2xp" gives factor 2 relative to paper space, "0.5x" 0.5 relative to the current view, and "2" 2
// relative to the limits. The size checks leave a bare suffix whole.
bool parseScale(const std::string& text, ScaleText& scale) {
  std::string body = hxcmd::upperCase(text);
  ScaleText parsed;
  if (body.size() > 2 && body.compare(body.size() - 2, 2, "XP") == 0) {
    parsed.relative = ScaleText::kPaperSpace;
    body.resize(body.size() - 2);
  } else if (body.size() > 1 && body.back() == 'X') {
    parsed.relative = ScaleText::kCurrentView;
    body.pop_back();
  }
  // Zero, negative and not-a-number factors are refused, and scale is written only on success.
  if (!hxcmd::parseReal(body, parsed.factor) || !(parsed.factor > 0.0)) return false;
  scale = parsed;
  return true;
}

double angleOf(const ViewAnswer& answer) { return answer.radians ? answer.number : answer.number * kDegree; }

}  // namespace hoxa::view
