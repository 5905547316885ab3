// Chaining the segments of a pad outline into the closed outline they describe.
#include "cadreader/gencad/gencad_outline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qdr::gencad {
namespace {

OutlineSegment Line(const char* x1, const char* y1, const char* x2, const char* y2) {
  OutlineSegment s;
  s.x1 = x1, s.y1 = y1, s.x2 = x2, s.y2 = y2;
  return s;
}

OutlineSegment Arc(const char* x1, const char* y1, const char* x2, const char* y2, const char* xc,
                   const char* yc) {
  OutlineSegment s = Line(x1, y1, x2, y2);
  s.arc = true;
  s.xc = xc, s.yc = yc;
  return s;
}

// The outline as "from>to" texts, an r after a reversed segment.
std::string Walk(const std::vector<OutlineSegment>& segments) {
  std::string out;
  for (const auto& s : segments)
    out += s.x1 + "," + s.y1 + ">" + s.x2 + "," + s.y2 + (s.reversed ? "r" : "") + (s.arc ? "@" + s.xc : "") +
           " ";
  return out;
}

TEST(GenCadOutlineTest, SegmentsTakenEndToStartCloseTheOutline) {
  // A square written as KiCad writes many pads: the second and fourth sides run backwards.
  std::vector<OutlineSegment> square = {Line("-1", "-1", "1", "-1"), Line("-1", "1", "-1", "-1"),
                                        Line("1", "-1", "1", "1"), Line("1", "1", "-1", "1.0")};
  ASSERT_TRUE(gfChainOutline(square));
  EXPECT_EQ(Walk(square), "-1,-1>1,-1 1,-1>1,1 1,1>-1,1.0 -1,1>-1,-1 ");

  // A rounded end: the arc taken backwards keeps its centre and turns the other way.
  std::vector<OutlineSegment> rounded = {Line("0", "0", "2", "0"), Arc("0", "1", "0", "0", "0", "0.5"),
                                         Line("2", "1", "0", "1"), Line("2", "0", "2", "1")};
  ASSERT_TRUE(gfChainOutline(rounded));
  EXPECT_EQ(Walk(rounded), "0,0>2,0 2,0>2,1 2,1>0,1 0,1>0,0@0 ");
  EXPECT_FALSE(rounded[3].reversed);

  std::vector<OutlineSegment> reversedArc = {Line("0", "0", "2", "0"), Arc("0", "0", "0", "1", "0", "0.5"),
                                             Line("2", "1", "0", "1"), Line("2", "0", "2", "1")};
  ASSERT_TRUE(gfChainOutline(reversedArc));
  EXPECT_TRUE(reversedArc[3].reversed);
  EXPECT_EQ(reversedArc[3].xc, "0");
}

TEST(GenCadOutlineTest, OutlinesThatCloseInNoOrderAreLeftAlone) {
  const std::vector<std::vector<OutlineSegment>> open = {
      {},
      {Line("0", "0", "1", "0"), Line("1", "0", "1", "1")},  // a gap
      {Line("0", "0", "1", "0"), Line("1", "0", "0", "0"), Line("5", "5", "6", "5"),
       Line("6", "5", "5", "5")},  // two loops
  };
  for (auto segments : open) {
    const std::string before = Walk(segments);
    EXPECT_FALSE(gfChainOutline(segments));
    EXPECT_EQ(Walk(segments), before);
  }
  // Many segments chain in one pass (no pairwise search).
  std::vector<OutlineSegment> ring;
  std::vector<std::string> xs;
  const int n = 5000;
  ring.reserve(n + 1);
  for (int i = 0; i <= n; ++i) xs.push_back(std::to_string(i));
  for (int i = n - 1; i >= 0; --i) ring.push_back(Line(xs[i].c_str(), "0", xs[i + 1].c_str(), "0"));
  ring.push_back(Line(xs[n].c_str(), "0", "0", "0"));
  EXPECT_TRUE(gfChainOutline(ring));
}

}  // namespace
}  // namespace qdr::gencad
