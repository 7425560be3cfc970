// Typed characters into words and typed answers into values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmd/answer_parsing.h"
#include "cmd/command_name.h"
#include "cmd/expression_reader.h"
#include "cmd/line_editor.h"

namespace {

// Tests the steps that turn typed characters into words and words into command names, numbers,
// points, keywords or function calls, with no windows or running command line. wordsOf puts a
// whole string through one LineEditor and lists each finished word; cancel, a bare Enter and
// unfinished text appear as markers in angle brackets, so one table row can state the complete
// outcome. The parsers take finished text and report refusal through their result, and the tests
// feed them values on both sides of each limit.
std::vector<std::string> wordsOf(const std::string& typed, bool spacesAllowed = false) {
  hxcmd::LineEditor editor;
  std::vector<std::string> words;
  for (char c : typed) {
    if (auto word = editor.feed(c, spacesAllowed)) {
      words.push_back(word->kind == hxcmd::TypedWord::kCancel  ? "<cancel>"
                      : word->kind == hxcmd::TypedWord::kEnter ? "<enter>"
                                                               : word->text);
    }
  }
  if (!editor.empty()) words.push_back("<pending:" + editor.pending() + ">");
  return words;
}

TEST(LineEditor, SplitsTypedCharactersIntoWords) {
  struct Case {
    std::string typed;
    bool spacesAllowed;
    std::vector<std::string> words;
  };
  // Enter with nothing typed is a word of its own kind, while backspace on an empty line does
  // nothing. An open parenthesis keeps spaces, nested lists and Enter (as a newline) inside the
  // word until the brackets balance; a bracket within quotes does not count. Deleting back over
  // the opening bracket returns to plain words, so "(f\b\bzoom " gives "zoom".
  const Case cases[] = {
      {"._zx3dinit ", false, {"._zx3dinit"}},
      {"line\r1,2\r\r", false, {"line", "1,2", "<enter>"}},
      {"a b", false, {"a", "<pending:b>"}},
      {"two words\r", true, {"two words"}},
      {"abx\bc ", false, {"abc"}},
      {"\b\bx ", false, {"x"}},
      {"zoom\x1b" "redraw ", false, {"<cancel>", "redraw"}},
      {"(qx3dsset) ", false, {"(qx3dsset)"}},
      {"(f 1 \"a b\") next ", false, {"(f 1 \"a b\")", "next"}},
      {"(f (g)\r) ", false, {"(f (g)\n)"}},
      {"(f \")\" x) ", false, {"(f \")\" x)"}},
      {"(f\b\bzoom ", false, {"zoom"}},
      {"(f))) ", false, {"(f)))"}},
  };
  for (const Case& c : cases) EXPECT_EQ(wordsOf(c.typed, c.spacesAllowed), c.words) << c.typed;
}

TEST(LineEditor, CutsOverlongWords) {
  std::string typed(hxcmd::LineEditor::kMaxWordLength + 100, 'x');
  auto words = wordsOf(typed + " ");
  ASSERT_EQ(words.size(), 1u);
  // The 100 extra characters are dropped and the space still ends the word normally, so the input
  // yields one word and not two.
  EXPECT_EQ(words[0].size(), hxcmd::LineEditor::kMaxWordLength);
}

TEST(CommandName, ReadsPrefixes) {
  struct Case {
    const char* typed;
    const char* name;
    bool transparent, global, builtIn;
  };
  // The underscore and the dot may come in either order. At most two apostrophes are taken as the
  // prefix, so three leave one in the name, and a lone apostrophe gives an empty name.
  const Case cases[] = {
      {"zoom", "zoom", false, false, false},     {"._zx3dinit", "zx3dinit", false, true, true},
      {"''._zoom", "zoom", true, true, true},    {"'_pan", "pan", true, true, false},
      {"_.line", "line", false, true, true},     {"'''x", "'x", true, false, false},
      {"'", "", true, false, false},
  };
  for (const Case& c : cases) {
    hxcmd::CommandName parsed = hxcmd::parseCommandName(c.typed);
    EXPECT_EQ(parsed.name, c.name) << c.typed;
    EXPECT_EQ(parsed.transparent, c.transparent) << c.typed;
    EXPECT_EQ(parsed.global, c.global) << c.typed;
    EXPECT_EQ(parsed.builtIn, c.builtIn) << c.typed;
  }
}

TEST(AnswerParsing, Numbers) {
  int i = 0;
  EXPECT_TRUE(hxcmd::parseInteger("-32768", i));
  EXPECT_EQ(i, -32768);
  // Integers are limited to 16 bits, so 32768 is one too many, and the whole text must be a
  // decimal number: a leading space or a trailing letter is enough to refuse it.
  for (const char* bad : {"", "32768", "1.5", "1x", " 1", "0x10", "99999999999999"}) {
    EXPECT_FALSE(hxcmd::parseInteger(bad, i)) << bad;
  }
  double r = 0;
  EXPECT_TRUE(hxcmd::parseReal("2.5e1", r));
  EXPECT_DOUBLE_EQ(r, 25.0);
  // Real numbers must be finite; 1e999 is well formed but overflows a double.
  for (const char* bad : {"", "nan", "inf", "1e999", "2.000000x", "1,2"}) {
    EXPECT_FALSE(hxcmd::parseReal(bad, r)) << bad;
  }
}

TEST(AnswerParsing, Points) {
  const double base[3] = {10, 20, 30};
  struct Case {
    const char* text;
    const double* base;
    bool ok;
    double x, y, z;
  };
  // A missing z comes from the base point, or is 0 without one, even when x and y are absolute:
  // "1,2" with the base gives z 30. With @ the base is added, 10+1 and 20+2, and without a base
  // the offset counts from the origin.
  const Case cases[] = {
      {"1,2", nullptr, true, 1, 2, 0},        {"1,2", base, true, 1, 2, 30},
      {"1,2,3", base, true, 1, 2, 3},         {"@1,2", base, true, 11, 22, 30},
      {"@1,2,-3", nullptr, true, 1, 2, -3},   {"1", nullptr, false, 0, 0, 0},
      {"1,2,3,4", nullptr, false, 0, 0, 0},   {"1,,2", nullptr, false, 0, 0, 0},
      {"a,b", nullptr, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    double p[3] = {0, 0, 0};
    ASSERT_EQ(hxcmd::parsePoint(c.text, c.base, p), c.ok) << c.text;
    // A refused text has no point to compare.
    if (!c.ok) continue;
    EXPECT_DOUBLE_EQ(p[0], c.x) << c.text;
    EXPECT_DOUBLE_EQ(p[1], c.y) << c.text;
    EXPECT_DOUBLE_EQ(p[2], c.z) << c.text;
  }
}

TEST(AnswerParsing, KeywordsNeedTheirCapitalLetters) {
  hxcmd::KeywordList keywords("Yes No eXit _ Yes No eXit");
  EXPECT_EQ(keywords.match("y"), "Yes");
  EXPECT_EQ(keywords.match("NO"), "No");
  EXPECT_EQ(keywords.match("_yes"), "Yes");
  // An abbreviation has to reach the capital X, or be the capital alone, so "ex" and "x" match
  // while "e" is too short.
  EXPECT_EQ(keywords.match("ex"), "eXit");
  EXPECT_EQ(keywords.match("x"), "eXit");
  EXPECT_EQ(keywords.match("e"), "");
  EXPECT_EQ(keywords.match("yess"), "");
  EXPECT_EQ(keywords.match(""), "");
}

TEST(ExpressionReader, ReadsCallsAndRefusesTheRest) {
  hxcmd::ExpressionCall call;
  std::string error;
  // The backslashes reach the reader as part of the text, and it removes them from the string
  // argument; spaces next to the brackets are skipped.
  ASSERT_TRUE(hxcmd::readExpression("( fn 12 -3.5 \"a \\\"b\\\"\" t NIL 70000 )", call, error)) << error;
  EXPECT_EQ(call.function, "fn");
  ASSERT_EQ(call.arguments.size(), 5u + 1u);
  EXPECT_EQ(call.arguments[0].kind, hxcmd::ExpressionArgument::kInteger);
  EXPECT_EQ(call.arguments[0].integer, 12);
  EXPECT_EQ(call.arguments[1].kind, hxcmd::ExpressionArgument::kReal);
  EXPECT_EQ(call.arguments[2].text, "a \"b\"");
  EXPECT_EQ(call.arguments[3].kind, hxcmd::ExpressionArgument::kTrue);
  EXPECT_EQ(call.arguments[4].kind, hxcmd::ExpressionArgument::kNil);
  // 70000 does not fit in 16 bits, yet the reader keeps it as an integer, unlike parseInteger.
  EXPECT_EQ(call.arguments[5].integer, 70000);

  // LineEditor accepts a nested list as one word, but the reader refuses it here, along with
  // missing names, unclosed text, anything after the closing bracket and numbers that are not
  // finite.
  for (const char* bad : {"fn", "()", "(fn", "(fn (g))", "(fn \"open)", "(fn) x", "(fn nan)", "(fn 1e999)"}) {
    EXPECT_FALSE(hxcmd::readExpression(bad, call, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  // An expression can span lines, since Enter inside brackets becomes a newline; the cut leaves
  // out the newline itself.
  EXPECT_EQ(hxcmd::firstLineOf("(f\n 1)"), "(f");
}

}  // namespace
