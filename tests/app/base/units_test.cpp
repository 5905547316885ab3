// Length units, unit captions, polar points, quarter turns and percentage change.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/units.h"
#include "platform/core/error.h"

namespace qx {
namespace {

// Checks unit conversion, captions, polar points, quarter turns and percentage change against
// exact values where single precision allows. The display unit is shared program state that the
// conversion and caption helpers read at each call, so tests set it just before use and the
// fixture resets it on both sides. Out-of-range results differ by helper: conversions raise an
// error, while the percentage falls back to 0.
class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }
};

TEST_F(UnitsTest, ConversionsInSinglePrecision) {
  // Codes 0 to 4 are inches, centimetres, mils, millimetres and micrometres. Expected values are
  // written as float products because the comparison is exact: 25.4f * 0.03937008f need not be
  // exactly 1. Unknown codes give 0, yet 6 to 6 returns the value, since equal codes are settled
  // first.
  const struct {
    float value;
    int32_t from, to;
    float expected;
  } cases[] = {
      {1, 0, 3, 25.4f},
      {25.4f, 3, 0, 25.4f * 0.03937008f},
      {5, 6, 6, 5},
      {5, 0, 5, 0},
      {1, 0, 1, 2.54f},
      {1, 0, 2, 1000},
      {1, 0, 4, 25400},
      {2.54f, 1, 0, 2.54f / 2.54f},
      {1, 1, 2, 1000.0f / 2.54f},
      {1, 1, 3, 10},
      {1, 1, 4, 10000},
      {500, 2, 0, 0.5f},
      {500, 2, 1, 0.5f * 2.54f},
      {500, 2, 3, 0.5f * 25.4f},
      {1, 2, 4, 1.0f / 1000.0f * 25400.0f},
      {10, 3, 1, 1},
      {1, 3, 2, 0.03937008f * 1000.0f},
      {1, 3, 4, 1000},
      {1000, 4, 0, 1000 * 0.00003937008f},
      {1000, 4, 1, 0.1f},
      {1000, 4, 2, 1000 * 0.00003937008f * 1000.0f},
      {1000, 4, 3, 1},
      {1, -1, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(gfConvUnits(c.value, c.from, c.to), c.expected) << c.from << "->" << c.to;

  Program().tables.gDisplayUnits = 2;
  // The second argument is the number of decimals to round to: 0.1 inch is 100 mils with none.
  EXPECT_FLOAT_EQ(gfConvInchesToDisplayUnits(0.1f, 0), 100);
  Program().tables.gDisplayUnits = 3;
  EXPECT_FLOAT_EQ(gfConvInchesToDisplayUnits(0.1f, 2), 2.54f);
  EXPECT_FLOAT_EQ(gfConvDisplayUnitsToInches(2.54f, 3), 0.1f);
  // Both values are exact in binary, so these are true ties: 0.125 goes down to the even 0.12 and
  // 0.375 up to the even 0.38.
  EXPECT_EQ(gfConvInchesToUnits(0.125f, 0, 2), 0.12f);  // halves to even
  EXPECT_EQ(gfConvInchesToUnits(0.375f, 0, 2), 0.38f);
  EXPECT_EQ(gfGetUnitsLabel(2, true), "Milli-Inches");
  EXPECT_EQ(gfGetUnitsLabel(4, false), "um");
  EXPECT_EQ(gfGetUnitsLabel(5, false), "");
}

TEST_F(UnitsTest, CaptionsTakeTheDisplayUnitOnce) {
  Program().tables.gDisplayUnits = 3;
  EXPECT_EQ(gfSetCaptionUnits("Diam (mils)"), "Diam (mm)");
  EXPECT_EQ(gfSetCaptionUnits("Height"), "Height (mm)");
  for (int32_t units = 0; units <= 4; ++units) {
    Program().tables.gDisplayUnits = units;
    // Both old units have to go, or a second pass would change the caption again.
    const std::string once = gfSetCaptionUnits("Gap (In) (cm)");
    EXPECT_EQ(gfSetCaptionUnits(once), once) << units;
  }
  Program().tables.gDisplayUnits = 9;
  EXPECT_EQ(gfSetCaptionUnits("Gap (In)"), "Gap ()");
}

// A result beyond single precision, or of an invalid operation, is raised as the floating-point
// error (number 6) rather than handed on as infinity or NaN; the same code on both sides is no
// arithmetic and raises nothing.
TEST_F(UnitsTest, OverflowIsRaisedToTheCaller) {
  const float nan = std::nanf("");
  // Micrometres have the largest factor: 1e35 * 25400 is about 2.5e39, beyond the float limit of
  // about 3.4e38.
  Program().tables.gDisplayUnits = 4;
  float x = 7, y = 8;  // the polar point, untouched by a raise (at a quarter turn X alone is finite)
  const std::vector<std::function<void()>> raising = {
      [] { gfConvUnits(1e35f, 0, 4); },
      [] { gfConvUnits(3e38f, 0, 2); },
      [&] { gfConvUnits(nan, 3, 0); },
      [] { gfConvInchesToUnits(1e35f, 4, 3); },
      [] { gfConvInchesToDisplayUnits(1e35f, 0); },
      [&] { gfConvDisplayUnitsToInches(nan, 0); },
      [&] { gsPolarToXY(std::numeric_limits<float>::infinity(), 0.5f, x, y); },
      [&] { gsPolarToXY(std::numeric_limits<float>::infinity(), 1.5707964f, x, y); },
  };
  for (size_t i = 0; i < raising.size(); ++i) {
    // The error is caught by hand because its number has to be checked as well as its type.
    try {
      raising[i]();
      ADD_FAILURE() << "case " << i << " raised nothing";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::err::kOverflow) << "case " << i;
    }
  }
  EXPECT_EQ(x, 7.0f);
  EXPECT_EQ(y, 8.0f);
  EXPECT_EQ(gfConvUnits(1e35f, 4, 4), 1e35f);
  EXPECT_EQ(gfConvInchesToDisplayUnits(1e29f, 0), 1e29f * 25400.0f);
}

TEST_F(UnitsTest, PolarPointsQuarterTurnsAndPercentages) {
  // The float nearest a quarter turn has a cosine that is not quite 0, so these exact results need
  // the axis angles to be handled apart from the general formula.
  const struct {
    float r, a, x, y;
  } exact[] = {{2, -1.5707964f, 0, -2},
               {2, 3.1415927f, -2, 0},
               {2, 0, 2, 0},
               {2, 1.5707964f, 0, 2},
               {2, 6.2831855f, 2, 0}};
  for (const auto& c : exact) {
    float x = 9, y = 9;
    gsPolarToXY(c.r, c.a, x, y);
    EXPECT_EQ(x, c.x) << c.a;
    EXPECT_EQ(y, c.y) << c.a;
  }
  float x = 9, y = 9;
  gsPolarToXY(2, 0.78539816f, x, y);
  EXPECT_NEAR(x, 1.41421f, 1e-5);
  EXPECT_NEAR(y, 1.41421f, 1e-5);
  gsPolarToXY(2, 4.0f, x, y);  // third quadrant: both negative
  EXPECT_LT(x, 0);
  EXPECT_LT(y, 0);
  x = y = 9;
  // 20 radians is more than three full turns. The point is left alone and nothing is raised, which
  // the planted 9 shows.
  gsPolarToXY(2, 20.0f, x, y);  // out of reach: unchanged
  EXPECT_EQ(x, 9);

  // From (1, 2), direction 0 turns clockwise to (y, -x), 1 counter-clockwise to (-y, x), and 2
  // leaves the point as it is.
  const struct {
    int32_t direction;
    float x, y;
  } turns[] = {{0, 2, -1}, {1, -2, 1}, {2, 1, 2}};
  for (const auto& t : turns) {
    float tx = 1, ty = 2;
    gsRotateXY90(tx, ty, t.direction);
    EXPECT_EQ(tx, t.x);
    EXPECT_EQ(ty, t.y);
  }
  int32_t a = 1, b = 2;
  gsSwapLong(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_FLOAT_EQ(gfCalcPercentChange(50, 55, 1), 10);
  // The change from 3 to 4 is 33.33 percent, rounded to the decimals asked for.
  EXPECT_FLOAT_EQ(gfCalcPercentChange(3, 4, 1), 33.3f);
  EXPECT_FLOAT_EQ(gfCalcPercentChange(3, 4, 0), 33);
  EXPECT_EQ(gfCalcPercentChange(0, 5, 1), 0);
  EXPECT_EQ(gfCalcPercentChange(-2, 5, 1), 0);
  // The quotient would be about 1e600, beyond double range, and gives 0 just as a zero or negative
  // base does.
  EXPECT_EQ(gfCalcPercentChange(1e-300, 1e300, 1), 0);
}

}  // namespace
}  // namespace qx
