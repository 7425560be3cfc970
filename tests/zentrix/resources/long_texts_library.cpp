// The library of long texts (see long_texts.h).
#include <iterator>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "long_texts.h"

namespace {

// The string table stores pointers into the characters held by texts, so texts has to be complete
// before strings is built, and must not change afterwards. All three objects are static, built on
// the first call, so the returned reference outlives it.
const ResourceTable& longTextsTable() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> made;
    for (const auto& entry : zentrix::test::kLongTexts) {
      made.push_back(zentrix::test::longText(entry.length));
    }
    return made;
  }();
  static const std::vector<StringResource> strings = [] {
    std::vector<StringResource> made;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      made.push_back({zentrix::test::kLongTexts[i].id, texts[i].c_str()});
    }
    return made;
  }();
  static const ResourceTable table{strings.data(), static_cast<int>(strings.size()), nullptr, 0, nullptr, 0};
  return table;
}

}  // namespace

PF_EXPORT_RESOURCES(longTextsTable())
