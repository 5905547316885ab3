#include <gtest/gtest.h>

#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/vertex_mark.h"

namespace qsb {
namespace {

TEST(BoxGeometryTest, RightAnglesInDegreesAboveEightyFiveAndRadiansBelow) {
  struct Case {
    float angle;
    bool right;
  };
  const Case cases[] = {{0.0f, true},       {0.0009f, true}, {90.0f, true},  {-270.0f, true},
                        {360.0005f, true},  {45.0f, false},  {89.9f, false}, {1.5707964f, true},
                        {3.1415927f, true}, {1.0f, false}};
  for (const Case& c : cases) EXPECT_EQ(gfIsRightAngle(c.angle), c.right) << c.angle;
}

TEST(BoxGeometryTest, EdgeSeparationIsMinusOneInsideAndTheDistanceOutside) {
  EXPECT_EQ(gfGetEdgeSeparation(0, 0, -1, -1, 1, 1), -1.0f);
  EXPECT_EQ(gfGetEdgeSeparation(1, 0, -1, -1, 1, 1), 0.0f);
  EXPECT_FLOAT_EQ(gfGetEdgeSeparation(3, 0, -1, -1, 1, 1), 2.0f);
  EXPECT_FLOAT_EQ(gfGetEdgeSeparation(4, 5, -1, -1, 1, 1), 5.0f);
  EXPECT_FLOAT_EQ(gfGetEdgeSeparation(0, -3, -1, -1, 1, 1), 2.0f);
}

}  // namespace
}  // namespace qsb
