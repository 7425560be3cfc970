// The pair stream under the reader: line ends, blanks and line numbers.
#include <gtest/gtest.h>

#include "dxf/dxf_record_reader.h"
#include "dxf/dxf_tokenizer.h"
#include "hoxa/host/dxf_import.h"

namespace hoxa::dxf {
namespace {

std::vector<Group> tokenize(std::string_view text, Diagnostics& diagnostics, std::size_t maxValue = 1024) {
  Tokenizer tokenizer(text, maxValue, diagnostics);
  std::vector<Group> groups;
  for (Group group; tokenizer.next(group);) groups.push_back(group);
  return groups;
}

TEST(DxfTokenizer, LineEndsBlanksAndLineNumbers) {
  Diagnostics diagnostics(10);
  // CRLF and LF mixed, right-aligned codes, a value with inner and trailing blanks,
  // a byte-order mark, and blank lines after the last pair.
  std::vector<Group> groups = tokenize("\xEF\xBB\xBF  0\r\nSECTION\r\n  2\nENTITIES\n 1\r\n a b \r\n\n\n", diagnostics);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].code, 0);
  EXPECT_EQ(groups[0].value, "SECTION");
  EXPECT_EQ(groups[1].value, "ENTITIES");
  EXPECT_EQ(groups[1].line, 3u);
  EXPECT_EQ(groups[2].code, 1);
  EXPECT_EQ(groups[2].value, " a b ");  // text values stay as written
  EXPECT_EQ(groups[2].line, 5u);
  EXPECT_TRUE(diagnostics.warnings().empty());
}

TEST(DxfTokenizer, EmptyValueLineIsAValue) {
  Diagnostics diagnostics(10);
  std::vector<Group> groups = tokenize("1\n\n0\nEOF\n", diagnostics);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].value, "");
  EXPECT_EQ(groups[1].line, 3u);
}

TEST(DxfRecordReader, GroupsRecordsAndDropsComments) {
  Diagnostics diagnostics(10);
  Tokenizer tokenizer("999\nwritten by hand\n0\nLINE\n8\nWALLS\n999\nnote\n10\n1\n0\nEOF\n", 1024, diagnostics);
  RecordReader records(tokenizer);
  const Record* line = records.peek();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->type, "LINE");
  EXPECT_EQ(line->line, 3u);
  ASSERT_EQ(line->groups.size(), 2u);
  EXPECT_EQ(line->find(10)->value, "1");
  EXPECT_EQ(records.peek(), line);  // peeking again does not advance
  records.consume();
  EXPECT_EQ(records.peek()->type, "EOF");
  records.consume();
  EXPECT_EQ(records.peek(), nullptr);
}

TEST(DxfHeaderVariables, TypedAccessAndBadValues) {
  ReadResult result = readDxfBuffer(
      "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\n AC1015 \n9\n$FACETRES\n40\n2.5\n9\n$ISOLINES\n70\n8\n"
      "9\n$LIMMAX\n10\n12\n20\n9\n9\n$PDMODE\n70\nthree\n9\n$CUSTOM\n1\na\n1\nb\n0\nENDSEC\n0\nEOF\n");
  ASSERT_TRUE(result.ok) << result.message;
  const HeaderVariables& header = result.drawing.header;
  EXPECT_EQ(header.dxfVersion(), "AC1015");
  EXPECT_EQ(header.facetRes(), 2.5);
  EXPECT_EQ(header.isolines(), 8);
  std::optional<Point3> limits = header.point("$limmax");  // names compare without case
  ASSERT_TRUE(limits);
  EXPECT_EQ(*limits, (Point3{12, 9, 0}));
  EXPECT_FALSE(header.pdMode());  // kept, but not a number
  EXPECT_EQ(header.find("$PDMODE")->groups[0].value, "three");
  EXPECT_EQ(header.find("$CUSTOM")->groups.size(), 2u);
  EXPECT_FALSE(header.tileMode());
}

}  // namespace
}  // namespace hoxa::dxf
