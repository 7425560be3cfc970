// Entities of both spaces in one ENTITIES section: each space keeps its own
// in file order, whether the entity says so itself (group 67) or through the
// block record that owns it (group 330).
#include "dxf_test_support.h"

namespace dxftest {
namespace {

std::vector<std::string> handles(const std::vector<Entity>& entities) {
  std::vector<std::string> found;
  for (const Entity& entity : entities) found.push_back(entity.common.handle);
  return found;
}

TEST(DxfSpaces, InterleavedEntitiesKeepTheirOrderInEachSpace) {
  const std::string text =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nBLOCK_RECORD\n"
      "0\nBLOCK_RECORD\n5\n1F\n2\n*Paper_Space\n0\nBLOCK_RECORD\n5\n1E\n2\n*Model_Space\n"
      "0\nENDTAB\n0\nENDSEC\n"
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n5\nA1\n11\n1\n"
      "0\nLINE\n5\nB1\n67\n1\n11\n1\n"
      "0\nCIRCLE\n5\nA2\n40\n1\n"
      "0\nCIRCLE\n5\nB2\n330\n1f\n40\n1\n"
      "0\nLINE\n5\nA3\n67\n1\n330\n1E\n11\n1\n"  // the owner wins over group 67
      "0\nPOINT\n5\nB3\n67\n1\n"
      "0\nPOINT\n5\nA4\n"
      "0\nENDSEC\n0\nEOF\n";
  const ReadResult result = readDxfBuffer(text);
  ASSERT_TRUE(result.ok) << result.message;
  EXPECT_EQ(handles(result.drawing.modelSpace), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
  EXPECT_EQ(handles(result.drawing.paperSpace), (std::vector<std::string>{"B1", "B2", "B3"}));
  for (const Entity& entity : result.drawing.paperSpace) EXPECT_TRUE(entity.common.paperSpace);
  for (const Entity& entity : result.drawing.modelSpace) EXPECT_FALSE(entity.common.paperSpace);
  ASSERT_NE(firstOf<Circle>(result.drawing.modelSpace), nullptr);
  EXPECT_DOUBLE_EQ(firstOf<Circle>(result.drawing.modelSpace)->radius, 1.0);
}

}  // namespace
}  // namespace dxftest
