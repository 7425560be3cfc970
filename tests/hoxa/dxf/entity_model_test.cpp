// The neutral model's entity: kinds kept in place and kinds kept on the heap
// answer alike, and copies of an entity do not share their data.
#include "dxf_test_support.h"

namespace dxftest {
namespace {

TEST(DxfEntityModel, CopiesOwnTheirDataAndKindsAnswerAlike) {
  const ReadResult result = readDxfBuffer(
      "0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n11\n4\n"
      "0\nTEXT\n1\nfirst\n40\n2\n"
      "0\nSPLINE\n71\n2\n10\n0\n20\n0\n10\n1\n20\n1\n10\n2\n20\n0\n"
      "0\nACME_THING\n"
      "0\nENDSEC\n0\nEOF\n");
  ASSERT_TRUE(result.ok) << result.message;
  const std::vector<Entity>& model = result.drawing.modelSpace;
  ASSERT_EQ(model.size(), 4u);
  ASSERT_NE(model[0].as<Line>(), nullptr);
  EXPECT_EQ(model[0].as<Text>(), nullptr);
  // Group 11 is the end point's x, and the LINE gives no other coordinate.
  EXPECT_DOUBLE_EQ(model[0].as<Line>()->end.x, 4.0);
  ASSERT_NE(model[1].as<Text>(), nullptr);
  EXPECT_TRUE(model[1].is<Text>());
  EXPECT_FALSE(model[1].is<Line>());
  EXPECT_EQ(model[1].as<MText>(), nullptr);
  EXPECT_EQ(model[1].as<Text>()->value, "first");
  ASSERT_NE(model[2].as<Spline>(), nullptr);
  EXPECT_EQ(model[2].as<Spline>()->controlPoints.size(), 3u);
  // An unknown kind stays in the list, so the model has four entries and positions follow the
  // buffer.
  EXPECT_FALSE(model[3].supported());
  EXPECT_EQ(model[3].as<Text>(), nullptr);

  Entity copy = model[1];
  copy.as<Text>()->value = "second";
  EXPECT_EQ(model[1].as<Text>()->value, "first");
  // Assigning over a Text turns the copy into a Spline, so the old data has to give way to data of
  // another kind.
  copy = model[2];
  ASSERT_NE(copy.as<Spline>(), nullptr);
  copy.as<Spline>()->controlPoints.clear();
  EXPECT_EQ(model[2].as<Spline>()->controlPoints.size(), 3u);
  // The moved entity must hold the cleared Spline; model[2], which still has three control points,
  // shows that the list came from the copy.
  Entity moved = std::move(copy);
  ASSERT_NE(moved.as<Spline>(), nullptr);
  EXPECT_TRUE(moved.as<Spline>()->controlPoints.empty());
}

}  // namespace
}  // namespace dxftest
