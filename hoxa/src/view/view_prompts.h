#pragma once
// Reading the answers of the view commands: keywords, points (typed, picked
// or given by hds_command), numbers and scale texts such as "2x".
#include <string>

namespace hoxa::view {

struct ViewAnswer {
  enum Kind { kCancel, kEnter, kKeyword, kPoint, kNumber, kText } kind = kCancel;
  std::string keyword;  // kKeyword: the full keyword
  std::string text;     // kText, and the typed form of the others
  double point[3] = {0.0, 0.0, 0.0};  // kPoint: user coordinates
  double number = 0.0;                 // kNumber
  bool radians = false;                // kNumber given as an angle value (RTANG, RTORINT)
};

// keywords as hds_initget takes them (may be empty); base for "@dx,dy".
ViewAnswer askView(const char* prompt, const char* keywords, const double* base = nullptr);

// A point, Enter (kEnter) or cancel; other answers are refused and asked again.
ViewAnswer askPoint(const char* prompt, const double* base = nullptr);

// A scale "2", "2x" or "2xp" (case ignored): false when the text is none.
struct ScaleText {
  double factor = 1.0;
  enum Relative { kLimits, kCurrentView, kPaperSpace } relative = kLimits;
};
bool parseScale(const std::string& text, ScaleText& scale);

// An angle answer in radians: typed numbers and reals are degrees, angle
// values (RTANG) radians.
double angleOf(const ViewAnswer& answer);

}  // namespace hoxa::view
