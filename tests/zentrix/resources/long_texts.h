#pragma once
// A small library of texts around the loading limit, built beside the tests
// as "zxtest_longtexts.so"; the tests rebuild the same texts to compare.
#include <string>

#include "platform/types.h"

namespace zentrix::test {

inline constexpr const char* kLongTextsLibrary = "zxtest_longtexts.so";

struct LongText {
  UINT id;
  std::size_t length;
};

inline constexpr LongText kLongTexts[] = {{1, 254}, {2, 255}, {3, 256}, {4, 1000}};

// Letters that change at every position, so a cut in the wrong place shows.
inline std::string longText(std::size_t length) {
  std::string text;
  for (std::size_t i = 0; i < length; ++i) {
    text += static_cast<char>('a' + i % 26);
  }
  return text;
}

}  // namespace zentrix::test
