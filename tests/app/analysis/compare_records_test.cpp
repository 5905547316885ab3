// The compare's name match filters and pad checks.
#include <gtest/gtest.h>

#include "app/model/compare_records.h"
#include "app/base/program_state.h"

namespace qx::test {
namespace {

MatchFilter Filter(bool enabled, std::vector<MatchDef> defs) {
  MatchFilter f;
  f.enabled = enabled;
  f.defs = std::move(defs);
  return f;
}

TEST(CompareRecords, MatchFilterEqual) {
  std::vector<MatchDef> preset;
  for (const char* find : {"<Period>", "<Space>", "*", "\\", "/", "~", "-", "#", "$"})
    preset.push_back({find, "_", "", ""});
  const struct {
    MatchFilter filter;
    const char *a, *b;
    bool equal;
  } cases[] = {
      {Filter(false, {{"1", "2", "", ""}}), "r101", "R101", true},
      {Filter(false, {{"", "", "", "A"}}), "R101", "R101A", false},
      {Filter(true, preset), "C1.2", "C1_2", true},
      {Filter(true, preset), "C1_2", "C1.2", true},
      {Filter(true, preset), "C1.2", "C1-2", false},
      {Filter(true, {{"", "", "X", ""}}), "R1", "xr1", true},
      {Filter(true, {{"", "", "X", ""}}), "XR1", "R1", true},
      {Filter(true, {{"", "", "", "_A"}}), "R1_A", "R1", true},
      {Filter(true, {{"AB", "B", "", ""}, {"B", "C", "", ""}}), "AB", "C",
       true},  // later rules see earlier output
  };
  for (const auto& c : cases) EXPECT_EQ(gfMatchFilterEqual(c.a, c.b, c.filter), c.equal) << c.a << " " << c.b;
}

TEST(CompareRecords, PadChecksAndRecordPositions) {
  ResetProgramState();
  EXPECT_FALSE(gfPadShifted(0, 0, 0.003f, 0));
  EXPECT_TRUE(gfPadShifted(0, 0, 0.0031f, 0));
  EXPECT_TRUE(gfIsPadTooSmall(0.0199f, 0, 0.02f));
  EXPECT_FALSE(gfIsPadTooSmall(0.02f, 0, 0.02f));
  EXPECT_FALSE(gfIsPadTooSmall(0, -1, 0.02f));
  clsProbe r;
  r.SetPadSize(1, 0.05f);
  r.SetPadX(2, 1.0f);
  EXPECT_FALSE(r.PadShifted());  // no pad on the other board
  r.SetPadSize(2, 0.05f);
  EXPECT_TRUE(r.PadShifted());
  EXPECT_THROW(r.SetMasked(3, true), std::out_of_range);
  EXPECT_THROW(r.Net(0), std::out_of_range);
  EXPECT_EQ(MatchFilters().size(), 5u);
  EXPECT_EQ(MatchFilters()[1].field, "Net Name");
  EXPECT_EQ(gfGetScanPinTypeName(9), "TRST");
  std::string text;
  gfAppendLine(text, "a");
  gfAppendLine(text, "b");
  EXPECT_EQ(text, "a\r\nb");
  ResetProgramState();
}

}  // namespace
}  // namespace qx::test
