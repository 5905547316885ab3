// The ruler's marks per interval by how many intervals span the area.
#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "boardlib/rendering/ruler_marks.h"
#include "tests/common/comma_locale.h"

namespace qsb {
namespace {

// Each limit belongs to the step above it: with fine marks 0.29 intervals still give 100
// subdivisions and 0.3 already gives 50. Without them 6.99 gives 10 and 7.0 gives 5.
TEST(RulerDivision, StepsByIntervalsAcrossTheArea) {
  struct Case {
    float intervals;
    bool fine;
    bool drawn;
    int32_t subdivisions;
    // Tells apart two steps that both have 1 subdivision: 39.9 intervals are not doubled, 40.0
    // are.
    bool doubled;
  } cases[] = {
      {0.1f, true, true, 100, false},  {0.29f, true, true, 100, false}, {0.3f, true, true, 50, false},
      {0.99f, true, true, 50, false},  {1.0f, true, true, 10, false},   {0.1f, false, true, 10, false},
      {0.99f, false, true, 10, false}, {6.99f, false, true, 10, false}, {7.0f, false, true, 5, false},
      {19.9f, true, true, 5, false},   {20.0f, false, true, 1, false},  {39.9f, true, true, 1, false},
      {40.0f, false, true, 1, true},   {79.9f, true, true, 1, true},    {80.0f, false, false, 0, false},
      {80.0f, true, false, 0, false},
  };
  for (const Case& c : cases) {
    RulerDivision d;
    EXPECT_EQ(gfChooseRulerDivision(c.intervals, c.fine, d), c.drawn) << c.intervals << " fine " << c.fine;
    // When nothing is drawn the division is not looked at; the zeros in those rows are fillers.
    if (!c.drawn) continue;
    EXPECT_EQ(d.subdivisions, c.subdivisions) << c.intervals << " fine " << c.fine;
    EXPECT_EQ(d.doubled, c.doubled) << c.intervals << " fine " << c.fine;
  }
}

// NaN compares false with every limit, so a plain chain of range tests could let it fall into a
// step.
TEST(RulerDivision, NoNumberDrawsNothing) {
  RulerDivision d;
  EXPECT_FALSE(gfChooseRulerDivision(std::numeric_limits<float>::quiet_NaN(), true, d));
  EXPECT_FALSE(gfChooseRulerDivision(std::numeric_limits<float>::infinity(), false, d));
}

// A cell label's number is read with "." in any locale: "1.5" rounds to 2, an even cell.
TEST(RulerDivision, OddCellLabelsWhateverTheLocale) {
  // Must live until the loop ends. Read with a decimal comma, "1.5" would stop at 1 and count as
  // odd, and "2.6" at 2 and count as even.
  const quorvex::test::CommaLocale comma;
  const std::pair<const char*, bool> labels[] = {{"1.5", false}, {"2.6", true}, {"3", true}, {"0", false}, {"x", false}};
  for (const auto& [label, odd] : labels) EXPECT_EQ(gfIsOddCellLabel(label), odd) << label << " " << comma.Name();
}

}  // namespace
}  // namespace qsb
