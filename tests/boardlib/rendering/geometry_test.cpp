#include "boardlib/geometry/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qsb {
namespace {

constexpr double kGeometryPi = std::numbers::pi;

TEST(VectorAngle, AxesAreExactAndQuadrantsFollowTheSigns) {
  struct Case {
    double dx, dy, expected;
  } cases[] = {
      {0.00005, -3, kThreeHalfPiS},
      {0, 0, 0},
      {-2, 0.00001, kPiS},
      {0.00005, 0.00005, kHalfPiS},
      {1, -1, 7 * kGeometryPi / 4},
      {-1, -1, 5 * kGeometryPi / 4},
      {-1, 1, 3 * kGeometryPi / 4},
      {1, 1, kGeometryPi / 4},
      {5, 0, 0},
      {1e9, -1, kTwoPiS},  // just below +X: a + 2 pi rounded to single precision is the full turn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    EXPECT_FLOAT_EQ(gfGetVectorAngle(c.dx, c.dy), static_cast<float>(c.expected));
  }
}

TEST(RotatePointAbout, QuarterTurnsAreExactAndWholeTurnsAreNormalised) {
  struct Case {
    float x, y;
    double angle;
    float cx, cy, ex, ey;
  } cases[] = {
      {1, 0, kGeometryPi / 2, 0, 0, 0, 1},      {2, 1, kGeometryPi, 1, 1, 0, 1},
      {2, 1, 2 * kGeometryPi, 1, 1, 2, 1},      {3, 4, 1.234, 3, 4, 3, 4},        // the centre itself
      {1, 0, -kGeometryPi / 2, 0, 0, 0, -1},    {1, 0, 5 * kGeometryPi / 2, 0, 0, 0, 1},  // more than a turn
      {1, 0, -7 * kGeometryPi / 2, 0, 0, 0, 1}, {0, 2, 3 * kGeometryPi / 2, 0, 0, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " by " << c.angle);
    float nx, ny;
    gsRotatePointAbout(c.x, c.y, c.angle, nx, ny, c.cx, c.cy);
    EXPECT_EQ(nx, c.ex);
    EXPECT_EQ(ny, c.ey);
  }
  float nx, ny;
  gsRotatePointAbout(1, 0, kGeometryPi / 6, nx, ny, 0, 0);
  EXPECT_NEAR(nx, std::cos(kGeometryPi / 6), 1e-6);
  EXPECT_NEAR(ny, 0.5, 1e-6);
}

TEST(XYFromAngleAndRadius, AxesExactAnySignedRadiusAlongTheDirection) {
  float x, y;
  gsGetXYFromAngleAndRadius(1, -kGeometryPi / 2, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, -1);
  gsGetXYFromAngleAndRadius(2, 0, x, y);
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 0);
  gsGetXYFromAngleAndRadius(2, 9 * kGeometryPi, x, y);  // four and a half turns
  EXPECT_EQ(x, -2);
  EXPECT_EQ(y, 0);
  // A negative radius points the opposite way in every quadrant.
  for (double a : {0.5, 2.0, 4.0, 5.5}) {
    gsGetXYFromAngleAndRadius(-1, a, x, y);
    EXPECT_NEAR(x, -std::cos(a), 1e-6) << a;
    EXPECT_NEAR(y, -std::sin(a), 1e-6) << a;
  }
}

TEST(IsRightAngle, DegreesFrom85AndRadiansBelow) {
  struct Case {
    float angle;
    bool right;
  } cases[] = {{90.0005f, true}, {89.99f, false}, {1.5712f, true}, {45, false}, {0.0009f, true},
               {-270, true},     {360, true},     {3.1416f, true}, {84, false}, {180.002f, false}};
  for (const auto& c : cases) EXPECT_EQ(gfIsRightAngle(c.angle), c.right) << c.angle;
}

TEST(FlipArcAngles, MirrorsAndExchangeEnds) {
  double s = 0, e = kGeometryPi / 2;
  gsFlipArcAnglesX(s, e);
  EXPECT_NEAR(s, kGeometryPi / 2, 1e-9);
  EXPECT_NEAR(e, kGeometryPi, 1e-9);
  s = kGeometryPi / 4, e = 3 * kGeometryPi / 2;
  gsFlipArcAnglesX(s, e);
  EXPECT_NEAR(s, 3 * kGeometryPi / 2, 1e-9);
  EXPECT_NEAR(e, 3 * kGeometryPi / 4, 1e-9);
  s = 3 * kGeometryPi / 2, e = 7 * kGeometryPi / 4;  // both in the lower half
  gsFlipArcAnglesX(s, e);
  EXPECT_NEAR(s, 5 * kGeometryPi / 4, 1e-9);
  EXPECT_NEAR(e, 3 * kGeometryPi / 2, 1e-9);
  s = kGeometryPi / 2, e = kGeometryPi;  // pi - pi comes out exactly 0
  gsFlipArcAnglesX(s, e);
  EXPECT_EQ(s, 0);
  s = -1, e = 1;  // out of range: unchanged
  gsFlipArcAnglesX(s, e);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(e, 1);
  s = 0, e = kGeometryPi / 2;
  gsFlipArcAnglesY(s, e);
  EXPECT_NEAR(s, 3 * kGeometryPi / 2, 1e-9);
  EXPECT_NEAR(e, 2 * kGeometryPi, 1e-9);
}

TEST(DirectionAngleAndGreyLevel, Tables) {
  EXPECT_NEAR(gfGetDirectionAngle(-1, 0), kGeometryPi, 1e-12);
  EXPECT_NEAR(gfGetDirectionAngle(1, -1), -kGeometryPi / 4, 1e-12);
  EXPECT_NEAR(gfGetDirectionAngle(0, -2), 3 * kGeometryPi / 2, 1e-12);
  EXPECT_NEAR(gfGetDirectionAngle(0, 0), kGeometryPi / 2, 1e-12);
  EXPECT_EQ(gfColorGreyLevel(16777215), 255);
  EXPECT_EQ(gfColorGreyLevel(0), 0);
  EXPECT_EQ(gfColorGreyLevel(255), 77);
  EXPECT_EQ(gfColorGreyLevel(65280), 150);
  EXPECT_EQ(gfColorGreyLevel(16711680), 28);
  // System colours are resolved first: the window background is white, the window text black.
  EXPECT_EQ(gfColorGreyLevel(static_cast<int32_t>(0x80000005u)), 255);
  EXPECT_EQ(gfColorGreyLevel(static_cast<int32_t>(0x80000008u)), 0);
}

}  // namespace
}  // namespace qsb
