#pragma once
// Reading typed answers: whole numbers, reals, points and keywords.
#include <string>
#include <vector>

namespace hxcmd {

// Strict: the whole text must be the number.
bool parseInteger(const std::string& text, int& value);  // -32768..32767
bool parseReal(const std::string& text, double& value);  // finite
// "x,y" (z = 0, or the base's z) or "x,y,z"; "@dx,dy[,dz]" is relative to
// base, or to the origin without one.
bool parsePoint(const std::string& text, const double* base, double point[3]);

// A keyword list as hds_initget takes it: blank-separated words whose capital
// letters give the shortest abbreviation.
class KeywordList {
 public:
  KeywordList() = default;
  explicit KeywordList(const std::string& list);
  bool empty() const { return words_.empty(); }
  // The full keyword the answer stands for, or "" (a leading '_' is ignored).
  std::string match(const std::string& answer) const;

 private:
  std::vector<std::string> words_;
};

std::string upperCase(std::string text);
bool equalsIgnoringCase(const std::string& a, const std::string& b);
// "%.4f" with trailing zeros kept, as values are shown on the command line.
std::string formatReal(double value);

}  // namespace hxcmd
