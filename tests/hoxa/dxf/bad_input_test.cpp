// Damaged and hostile input: a clear message naming the line, never a crash.
// Cases are written as "code value" lines, turned into DXF pairs by toDxf.
#include <sstream>

#include "dxf_test_support.h"

namespace dxftest {
namespace {

// "0 LINE\n10 1.5" -> "0\nLINE\n10\n1.5\n". Line n of the input gives the pair
// at lines 2n-1 and 2n of the DXF text.
std::string toDxf(std::string_view compact) {
  std::string text;
  std::istringstream lines{std::string(compact)};
  for (std::string line; std::getline(lines, line);) {
    // Blank lines give no pair and do not count in the numbering above, so a body may end in a
    // newline before more text is joined to it.
    if (line.empty()) continue;
    // Only the first space divides, so a value may hold spaces itself. A line with no space, or
    // with nothing after it, such as "8 ", gives an empty value line.
    const std::size_t space = line.find(' ');
    text += line.substr(0, space) + "\n" + (space == std::string::npos ? "" : line.substr(space + 1)) + "\n";
  }
  return text;
}

// An ENTITIES section around body; its first pair is at line 5.
std::string inEntities(std::string_view body) {
  return toDxf("0 SECTION\n2 ENTITIES\n" + std::string(body) + "\n0 ENDSEC\n0 EOF");
}

// Sums up the model space as text, such as "CIRCLE:1 LINE:1", with kinds in name order rather than
// file order; an empty model space gives an empty string. The pointers go into the result's own
// entities and are used only during the call.
std::string modelKinds(const ReadResult& result) {
  std::vector<const Entity*> entities;
  for (const Entity& entity : result.drawing.modelSpace) entities.push_back(&entity);
  return kindCounts(entities);
}

// The message is compared as a whole, not searched for, so a change of wording in the reader has
// to be made here too. The text is a std::string because the binary case holds a NUL.
struct FatalCase {
  const char* name;
  std::string text;
  const char* message;
};

TEST(DxfBadInput, FatalProblemsNameTheLine) {
  // The binary form opens with a sentinel line: a name, "Binary DXF", CR LF, SUB, NUL.
  std::string binary = "Drawing Binary DXF\r\n\x1a";
  // Appended as a character, since a NUL inside a literal would end the string there.
  binary += '\0';
  binary += "\x01\x02";
  // Where a file ends early, the line named depends on the cut. After a lone code it is that
  // code's line, 7 for the seventh line "10"; after a complete pair it is the last line read, 8
  // for four pairs.
  const FatalCase cases[] = {
      {"empty", "", "line 1: the file is empty"},
      {"blank lines only", "\n  \n\r\n", "line 1: the file is empty"},
      {"binary", binary, "line 1: binary DXF is not supported"},
      {"code without value", "0\nSECTION\n2\nENTITIES\n0\nLINE\n10", "line 7: group code 10 has no value (truncated file?)"},
      {"end inside a section", toDxf("0 SECTION\n2 ENTITIES\n0 LINE\n10 1"),
       "line 8: unexpected end of file in the ENTITIES section (truncated file?)"},
      {"code is no number", toDxf("0 SECTION\n2 ENTITIES\nLINE 8"), "line 5: bad group code 'LINE'"},
      {"code out of range", inEntities("0 LINE\n5000 x"), "line 7: bad group code '5000'"},
      {"text that is no DXF", "hello world\nthis is prose\n", "line 1: bad group code 'hello world'"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult result = readDxfBuffer(c.text);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, c.message);
  }
}

// The warning need only be part of one of the reader's warnings, and an empty one demands that
// there are none at all. The survivors must match exactly.
struct RecoverableCase {
  const char* name;
  std::string text;
  const char* warning;
  const char* survivors;  // model-space kinds left
};

TEST(DxfBadInput, RecoverableProblemsWarnAndKeepTheRest) {
  // Follows the damaged entity in most cases, so its survival shows that the reader picked up
  // again at the next entity.
  const char* goodLine = "0 LINE\n10 1\n11 2";
  auto withGoodLine = [&](std::string_view bad) { return inEntities(std::string(bad) + "\n" + goodLine); };
  const RecoverableCase cases[] = {
      {"bad number", withGoodLine("0 LINE\n10 1.5x"), "line 7: bad number '1.5x' in group 10 of LINE; LINE skipped", "LINE:1"},
      {"NaN", withGoodLine("0 CIRCLE\n40 nan"), "line 7: non-finite number 'nan' in group 40 of CIRCLE; CIRCLE skipped", "LINE:1"},
      {"infinity", withGoodLine("0 POINT\n20 -inf"), "non-finite number '-inf' in group 20 of POINT", "LINE:1"},
      {"overflowing number", withGoodLine("0 ARC\n50 1e999"), "bad number '1e999' in group 50 of ARC", "LINE:1"},
      {"bad integer", withGoodLine("0 LINE\n62 red"), "line 7: bad integer 'red' in group 62 of LINE", "LINE:1"},
      {"negative radius", withGoodLine("0 CIRCLE\n40 -2"), "negative radius in CIRCLE", "LINE:1"},
      {"unknown codes are ignored", inEntities("0 LINE\n77 what\n10 1"), "", "LINE:1"},
      {"absurd mesh", withGoodLine("0 POLYLINE\n70 16\n71 30000\n72 30000\n0 VERTEX\n10 0\n0 SEQEND"),
       "line 5: polygon mesh of 30000 x 30000 vertices exceeds 1000000; POLYLINE skipped", "LINE:1"},
      {"bad vertex drops its polyline",
       withGoodLine("0 POLYLINE\n70 8\n0 VERTEX\n10 0\n0 VERTEX\n10 zz\n0 SEQEND"),
       "line 15: bad number 'zz' in group 10 of VERTEX; POLYLINE at line 5 skipped", "LINE:1"},
      {"missing SEQEND", withGoodLine("0 POLYLINE\n70 8\n0 VERTEX\n10 0\n0 VERTEX\n10 1"),
       "line 5: POLYLINE without SEQEND", "LINE:1 POLYLINE:1"},
      {"INSERT without SEQEND", withGoodLine("0 INSERT\n2 *Model_Space\n66 1\n0 ATTRIB\n2 TAG\n1 v"),
       "line 5: INSERT without SEQEND after its attributes", "LINE:1"},
      {"stray VERTEX", withGoodLine("0 VERTEX\n10 0"), "line 5: VERTEX outside a POLYLINE or INSERT skipped", "LINE:1"},
      {"INSERT of undefined block", withGoodLine("0 INSERT\n2 NOWHERE"), "line 5: INSERT of undefined block 'NOWHERE' skipped", "LINE:1"},
      {"DIMENSION of undefined block", withGoodLine("0 DIMENSION\n2 *D9"), "line 5: DIMENSION refers to undefined block '*D9'",
       "DIMENSION:1 LINE:1"},
      {"unknown section", toDxf("0 SECTION\n2 MYSTERY\n0 LINE\n0 ENDSEC\n") + inEntities(goodLine),
       "line 1: unknown section MYSTERY skipped", "LINE:1"},
      {"missing ENDSEC", toDxf("0 SECTION\n2 ENTITIES\n0 LINE\n0 SECTION\n2 OBJECTS\n0 ENDSEC\n0 EOF"),
       "line 7: ENTITIES section without ENDSEC", "LINE:1"},
      {"content outside sections", toDxf("0 LINE\n10 0\n") + inEntities(goodLine), "line 1: LINE outside any section skipped",
       "LINE:1"},
      {"mesh short of vertices", inEntities("0 POLYLINE\n70 16\n71 2\n72 2\n0 VERTEX\n70 64\n0 SEQEND"),
       "line 5: polygon mesh of 2 x 2 has 1 vertices", "POLYLINE:1"},
      {"empty layer name", inEntities("0 LINE\n8 \n"), "", "LINE:1"},
      {"unsupported kind", inEntities("0 HOXA_TEST_KIND\n8 0\n10 1\n0 HOXA_TEST_KIND"),
       "line 5: HOXA_TEST_KIND is not supported; 2 entities kept by type name",
       "HOXA_TEST_KIND:2"},
  };
  for (const RecoverableCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReadResult result = readDxfBuffer(c.text);
    ASSERT_TRUE(result.ok) << result.message;
    // Extra warnings beside the expected one go unnoticed here; only the cases with an empty
    // warning check that nothing else is reported.
    if (*c.warning) {
      EXPECT_TRUE(anyWarningContains(result, c.warning)) << allWarnings(result);
    } else {
      EXPECT_TRUE(result.warnings.empty()) << allWarnings(result);
    }
    EXPECT_EQ(modelKinds(result), c.survivors);
  }
}

// A file cut short, wherever the cut falls, is refused with where it ends;
// asked to recover, the reader keeps what came before the cut.
TEST(DxfBadInput, CutFileIsRefusedUnlessRecoveryIsAsked) {
  const std::string whole = toDxf(
      "0 SECTION\n2 TABLES\n0 TABLE\n2 LAYER\n0 LAYER\n2 WALLS\n0 ENDTAB\n0 ENDSEC\n"
      "0 SECTION\n2 ENTITIES\n0 LINE\n8 WALLS\n10 1\n11 2\n0 CIRCLE\n40 3\n0 ENDSEC\n0 EOF");
  struct Case {
    const char* name;
    std::size_t keptLines;  // of the whole text
    const char* refusal;
    const char* survivors;  // model-space kinds kept when recovering
  };
  const Case cases[] = {
      {"after the last section", 34, "line 34: the file ends after the ENTITIES section without EOF", "CIRCLE:1 LINE:1"},
      {"between sections", 16, "line 16: the file ends after the TABLES section without EOF", ""},
      {"inside an entity", 28, "line 28: unexpected end of file in the ENTITIES section", "LINE:1"},
      {"between a code and its value", 29, "line 29: group code 0 has no value", ""},
      {"inside a table", 10, "line 10: unexpected end of file in the TABLES section", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::size_t end = 0;
    // Each turn moves end just past one more newline, so the cut always finishes with a whole
    // line. keptLines must not exceed the text's 36 lines: find would then give npos, and adding 1
    // wraps end round to 0.
    for (std::size_t line = 0; line < c.keptLines; ++line) end = whole.find('\n', end) + 1;
    const std::string cut = whole.substr(0, end);

    ReadResult refused = readDxfBuffer(cut);
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.truncated);
    // Position 0 means that the message begins with the refusal; the hint about truncation is
    // looked for separately because it may come later in the text.
    EXPECT_EQ(refused.message.find(c.refusal), 0u) << refused.message;
    EXPECT_NE(refused.message.find("(truncated file?)"), std::string::npos) << refused.message;

    ReadLimits recovering;
    recovering.recoverTruncated = true;
    ReadResult recovered = readDxfBuffer(cut, recovering);
    ASSERT_TRUE(recovered.ok) << recovered.message;
    EXPECT_TRUE(recovered.truncated);
    // A recovered read succeeds but still carries the words a refusal would have used, so a caller
    // can tell the user where the file stopped.
    EXPECT_EQ(recovered.truncation, refused.message);
    EXPECT_TRUE(anyWarningContains(recovered, "what was read before is kept")) << allWarnings(recovered);
    EXPECT_EQ(modelKinds(recovered), c.survivors);
  }

  // The counterpart: with recovery asked for but nothing cut, the result must not be marked as
  // truncated.
  ReadLimits recovering;
  recovering.recoverTruncated = true;
  ReadResult intact = readDxfBuffer(whole, recovering);
  ASSERT_TRUE(intact.ok);
  EXPECT_FALSE(intact.truncated);
  EXPECT_TRUE(intact.truncation.empty());
  ASSERT_NE(intact.drawing.findLayer("WALLS"), nullptr);
  EXPECT_EQ(modelKinds(intact), "CIRCLE:1 LINE:1");
}

// Damage that is no cut stays fatal even when recovery is asked.
TEST(DxfBadInput, RecoveryKeepsOtherDamageFatal) {
  // Recovery covers only a missing end. The bad code stands in a file that goes on to its EOF, so
  // truncated stays false and the message is the same as without recovery.
  ReadLimits recovering;
  recovering.recoverTruncated = true;
  ReadResult result = readDxfBuffer(inEntities("0 LINE\n5000 x"), recovering);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.truncated);
  EXPECT_EQ(result.message, "line 7: bad group code '5000'");
}

TEST(DxfBadInput, PolyfaceFaceOutsideTheMeshIsDropped) {
  ReadResult result = readDxfBuffer(inEntities(
      "0 POLYLINE\n70 64\n71 3\n72 2\n"
      "0 VERTEX\n70 192\n10 0\n0 VERTEX\n70 192\n10 1\n0 VERTEX\n70 192\n20 1\n"
      "0 VERTEX\n70 128\n71 1\n72 -2\n73 3\n"
      "0 VERTEX\n70 128\n71 1\n72 2\n73 4\n"
      "0 SEQEND"));
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(anyWarningContains(result, "line 41: face record names a vertex beyond the mesh's 3 vertices; face skipped"))
      << allWarnings(result);
  const Polyline* mesh = firstOf<Polyline>(result.drawing.modelSpace);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->vertices.size(), 3u);
  ASSERT_EQ(mesh->faces.size(), 1u);
  // Indices count from 1, and a minus sign marks the edge starting there as invisible, so it must
  // be kept. The final 0 means that there is no fourth corner.
  EXPECT_EQ(mesh->faces[0].vertexIndices, (std::array<int, 4>{1, -2, 3, 0}));
}

std::string blocksSection(std::string_view blocks) {
  return toDxf("0 SECTION\n2 BLOCKS\n" + std::string(blocks) + "\n0 ENDSEC");
}

TEST(DxfBadInput, BlockCyclesAreBrokenNotFollowed) {
  ReadResult result = readDxfBuffer(
      blocksSection("0 BLOCK\n2 A\n0 INSERT\n2 B\n0 LINE\n0 ENDBLK\n"
                    "0 BLOCK\n2 B\n0 INSERT\n2 A\n0 ENDBLK\n"
                    "0 BLOCK\n2 SELF\n0 INSERT\n2 self\n0 ENDBLK") +
      inEntities("0 INSERT\n2 A"));
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(anyWarningContains(result, "line 21: block cycle A -> B -> A; INSERT skipped")) << allWarnings(result);
  EXPECT_TRUE(anyWarningContains(result, "block cycle SELF -> SELF; INSERT skipped")) << allWarnings(result);
  // One reference of the cycle goes; every remaining path ends.
  EXPECT_EQ(result.drawing.findBlock("A")->entities.size(), 2u);
  EXPECT_TRUE(result.drawing.findBlock("B")->entities.empty());
  EXPECT_TRUE(result.drawing.findBlock("SELF")->entities.empty());
  EXPECT_EQ(modelKinds(result), "INSERT:1");
}

TEST(DxfBadInput, DeeplyNestedBlocksDoNotExhaustTheStack) {
  // A chain of blocks each inserting the next, the last one closing the ring.
  constexpr int kDepth = 20000;
  std::string blocks;
  // Block i inserts block i + 1, and the remainder brings the last, B19999, back to B0. A check
  // for cycles that recursed once per block would go 20000 calls deep here.
  for (int i = 0; i < kDepth; ++i) {
    blocks += "0 BLOCK\n2 B" + std::to_string(i) + "\n0 INSERT\n2 B" + std::to_string((i + 1) % kDepth) +
              "\n0 ENDBLK\n";
  }
  ReadResult result = readDxfBuffer(blocksSection(blocks) + toDxf("0 EOF"));
  ASSERT_TRUE(result.ok) << result.message;
  ASSERT_EQ(result.drawing.blocks.size(), static_cast<std::size_t>(kDepth));
  // The message names the first eight blocks of the ring and then only its end, so its length does
  // not grow with the depth.
  EXPECT_TRUE(anyWarningContains(result, "block cycle B0 -> B1 -> B2 -> B3 -> B4 -> B5 -> B6 -> B7 -> ... -> B0"))
      << allWarnings(result);
  // The reference that closes the ring is the one removed. Blocks stay in file order, so the last
  // one is B19999.
  EXPECT_TRUE(result.drawing.blocks.back().entities.empty());
}

TEST(DxfBadInput, BlockStructureProblems) {
  ReadResult result = readDxfBuffer(blocksSection(
      "0 LINE\n"
      "0 BLOCK\n2 A\n0 LINE\n"
      "0 BLOCK\n2 a\n0 CIRCLE\n0 ENDBLK\n"
      "0 ENDBLK\n"
      "0 BLOCK\n70 1\n0 LINE\n0 ENDBLK") + toDxf("0 EOF"));
  ASSERT_TRUE(result.ok) << result.message;
  for (const char* warning : {"line 5: entity outside a BLOCK skipped", "line 13: BLOCK A without ENDBLK",
                              "line 13: second definition of block a skipped", "line 21: ENDBLK without BLOCK",
                              "line 23: BLOCK without a name; BLOCK skipped"}) {
    EXPECT_TRUE(anyWarningContains(result, warning)) << warning << "\n" << allWarnings(result);
  }
  ASSERT_EQ(result.drawing.blocks.size(), 1u);
  EXPECT_EQ(result.drawing.blocks[0].entities.size(), 1u);
}

TEST(DxfBadInput, TableProblems) {
  ReadResult result = readDxfBuffer(toDxf(
      "0 SECTION\n2 TABLES\n"
      "0 TABLE\n2 LAYER\n0 LAYER\n2 Walls\n62 5\n0 LAYER\n2 WALLS\n62 6\n0 LAYER\n70 0\n0 LAYER\n2 BAD\n62 x\n0 ENDTAB\n"
      "0 TABLE\n2 GADGETS\n0 GADGETS\n0 ENDTAB\n"
      "0 STYLE\n"
      "0 ENDSEC\n0 EOF"));
  ASSERT_TRUE(result.ok) << result.message;
  for (const char* warning : {"line 15: second LAYER entry WALLS skipped", "line 21: LAYER entry without a name skipped",
                              "line 29: bad integer 'x' in group 62 of LAYER; LAYER entry skipped",
                              "line 33: unknown table GADGETS skipped", "line 41: STYLE outside a TABLE skipped"}) {
    EXPECT_TRUE(anyWarningContains(result, warning)) << warning << "\n" << allWarnings(result);
  }
  ASSERT_EQ(result.drawing.tables.layers.size(), 1u);
  // The first definition wins: Walls keeps colour 5, and the 6 of WALLS is not merged into it.
  EXPECT_EQ(result.drawing.tables.layers[0].color, 5);
}

TEST(DxfBadInput, OverlongValuesAreCut) {
  ReadLimits limits;
  limits.maxValueBytes = 64;
  // A multi-byte character straddles the cut: the cut keeps it whole or drops it.
  std::string value = std::string(63, 'x') + "\xC3\xA9" + std::string(100, 'y');
  ReadResult result = readDxfBuffer(inEntities("0 TEXT\n1 " + value), limits);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_TRUE(anyWarningContains(result, "line 8: value longer than 64 bytes cut")) << allWarnings(result);
  const Text* text = firstOf<Text>(result.drawing.modelSpace);
  ASSERT_NE(text, nullptr);
  // The split character is dropped whole, which leaves 63 bytes, one fewer than the limit allows.
  EXPECT_EQ(text->value, std::string(63, 'x'));
}

TEST(DxfBadInput, LimitsBoundWhatOneReadKeeps) {
  ReadLimits limits;
  limits.maxVerticesPerEntity = 3;
  limits.maxWarnings = 2;
  // Four entities go wrong in turn: LWPOLYLINE, POLYLINE and SPLINE with four points against a
  // limit of three, and a LINE with a bad number. Two warnings are kept and two only counted, yet
  // all four entities are skipped and just the last LINE remains.
  std::string body = "0 LWPOLYLINE\n10 0\n10 1\n10 2\n10 3\n0 POLYLINE\n70 8\n";
  for (int i = 0; i < 4; ++i) body += "0 VERTEX\n10 " + std::to_string(i) + "\n";
  body += "0 SEQEND\n0 SPLINE\n10 0\n10 1\n10 2\n10 3\n0 LINE\n10 x\n0 LINE";
  ReadResult result = readDxfBuffer(inEntities(body), limits);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(result.warnings.size(), 2u);
  EXPECT_EQ(result.suppressedWarnings, 2u);
  EXPECT_TRUE(anyWarningContains(result, "LWPOLYLINE with more than 3 vertices; LWPOLYLINE skipped"));
  // The LWPOLYLINE warning cannot satisfy this by accident: after the semicolon it reads
  // LWPOLYLINE, not POLYLINE.
  EXPECT_TRUE(anyWarningContains(result, "POLYLINE with more than 3 vertices; POLYLINE skipped"));
  EXPECT_EQ(modelKinds(result), "LINE:1");

  // The size limit refuses the whole input instead of cutting it or warning, even though the text
  // is otherwise valid.
  limits.maxFileBytes = 10;
  ReadResult tooBig = readDxfBuffer(inEntities("0 LINE"), limits);
  EXPECT_FALSE(tooBig.ok);
  EXPECT_NE(tooBig.message.find("exceeds the limit of 10 bytes"), std::string::npos) << tooBig.message;
}

TEST(DxfBadInput, MissingFileIsAClearError) {
  ReadResult result = readDxfFile("/nonexistent/drawing.dxf");
  EXPECT_FALSE(result.ok);
  // The reason after the colon is the system's usual text for a missing file, so the check relies
  // on that wording and on the path not existing.
  EXPECT_EQ(result.message, "cannot open '/nonexistent/drawing.dxf': No such file or directory");
}

}  // namespace
}  // namespace dxftest
