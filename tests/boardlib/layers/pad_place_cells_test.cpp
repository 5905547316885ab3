#include "boardlib/layers/pad_place_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace qsb {
namespace {

// A pad table over a line array, with shape codes of known reach, and the pads a look-up must
// return worked out by a scan of every pad.
class PadPlaceCellsTest : public ::testing::Test {
 protected:
  using Reach = PadPlaceCells::ShapeReach;
  // Codes 1 .. 5 reach from a hundredth of an inch to a few inches, some further in one axis
  // than in the other; code 6 reaches no finite distance (its pads have no level).
  std::map<int32_t, Reach> reachOf{{1, {0.01f, 0.01f}}, {2, {0.03f, 0.012f}}, {3, {0.02f, 0.05f}},
                                   {4, {0.24f, 0.24f}}, {5, {3.0f, 1.0f}},    {6, {INFINITY, INFINITY}}};
  PadList pads = PadList(1);
  LineArray lines = LineArray(1);
  PadPlaceCells cells;
  uint64_t stamp = 1;

  void AddPad(float x, float y, int32_t code) {
    lines.push_back(LineRecord{x, y, pen::kFlash, 0, 0});
    PadEntry e;
    e.LineIndex = static_cast<int32_t>(lines.size()) - 1;
    e.ShapeCode = code;
    pads.push_back(e);
  }
  int32_t Count() const { return static_cast<int32_t>(pads.size()) - 1; }
  void Update(int32_t serial = 7) {
    cells.Update(pads, Count(), lines, serial, stamp, [this](int32_t code) { return reachOf.at(code); });
  }
  // The pads whose flash lies within `reach(code)` of the point in X and in Y.
  template <class ReachOf>
  std::vector<int32_t> Scanned(float x, float y, ReachOf reach) const {
    std::vector<int32_t> out;
    for (int32_t i = 1; i <= Count(); ++i) {
      const LineRecord& r = lines[static_cast<size_t>(pads[static_cast<size_t>(i)].LineIndex)];
      const Reach d = reach(pads[static_cast<size_t>(i)].ShapeCode);
      if (std::fabs(r.X - x) <= d.x && std::fabs(r.Y - y) <= d.y) out.push_back(i);
    }
    return out;
  }
  // How much further than they were filed with the codes of each level reach `now`.
  PadPlaceCells::LevelReaches Grown(const std::map<int32_t, Reach>& now) const {
    PadPlaceCells::LevelReaches grown{};
    for (const PadPlaceCells::CodeLevel& c : cells.Codes()) {
      if (c.level < 0) continue;
      float& more = grown[static_cast<size_t>(c.level)];
      more = std::max({more, now.at(c.code).x - c.reach.x, now.at(c.code).y - c.reach.y});
    }
    return grown;
  }
  const PadPlaceCells::CodeLevel& FiledAs(int32_t code) const {
    for (const PadPlaceCells::CodeLevel& c : cells.Codes())
      if (c.code == code) return c;
    static const PadPlaceCells::CodeLevel none{};
    return none;
  }
  // Looks up points on, beside and between the pads with the shapes' reaches `now`: every pad
  // the scan finds is listed, once, and nothing listed lies far beyond its level's reach. Also
  // one reach for every pad. Adds the count of pads found to `found`.
  void ExpectScansFound(const std::map<int32_t, Reach>& now, std::mt19937& random, int64_t& found) {
    const PadPlaceCells::LevelReaches grown = Grown(now);
    std::uniform_real_distribution<float> offset(-0.3f, 0.3f);
    std::vector<int32_t> near;
    for (int32_t i = 1; i <= Count(); i += 2) {
      const LineRecord& r = lines[static_cast<size_t>(pads[static_cast<size_t>(i)].LineIndex)];
      for (int k = 0; k < 4; ++k) {
        const float x = r.X + (k == 0 ? 0.0f : offset(random)), y = r.Y + (k == 0 ? 0.0f : offset(random));
        SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
        ASSERT_TRUE(cells.Near(pads, x, y, grown, near));
        std::vector<int32_t> sorted = near;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a pad listed twice";
        const std::vector<int32_t> scanned =
            Scanned(x, y, [&](int32_t code) { return now.count(code) ? now.at(code) : Reach{-1.0f, -1.0f}; });
        EXPECT_TRUE(std::includes(sorted.begin(), sorted.end(), scanned.begin(), scanned.end()));
        // Nothing far beyond the reach it was filed with and the growth of its level.
        for (int32_t pad : sorted) {
          const PadPlaceCells::CodeLevel& filed = FiledAs(pads[static_cast<size_t>(pad)].ShapeCode);
          if (filed.level < 0) continue;
          const float more = grown[static_cast<size_t>(filed.level)];
          const float slack = 1e-5f + 2e-6f * (std::fabs(x) + std::fabs(y));
          const LineRecord& p = lines[static_cast<size_t>(pads[static_cast<size_t>(pad)].LineIndex)];
          EXPECT_LE(std::fabs(p.X - x), (filed.reach.x + more) * 1.001f + slack);
          EXPECT_LE(std::fabs(p.Y - y), (filed.reach.y + more) * 1.001f + slack);
        }
        found += static_cast<int64_t>(scanned.size());
        // One reach for all, as the closest-pads look-up asks (the unlevelled code included).
        for (float reach : {0.001f, 0.01f, 0.05f}) {
          ASSERT_TRUE(cells.Near(pads, x, y, reach, near));
          std::sort(near.begin(), near.end());
          EXPECT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
          const std::vector<int32_t> within = Scanned(x, y, [&](int32_t) { return Reach{reach, reach}; });
          EXPECT_TRUE(std::includes(near.begin(), near.end(), within.begin(), within.end())) << "reach " << reach;
        }
      }
    }
  }
};

// Pads of small, middling and large shapes over a dense grid, some at cell bounds and at one
// place, far out and at negative places: the look-ups list every pad within reach as filed, after
// flashes move and the table is sorted anew, after pads are appended, and when shapes reach
// further than they did when their pads were filed.
TEST_F(PadPlaceCellsTest, LookUpsListEveryPadWithinReachOnceThroughEdits) {
  std::mt19937 random(1234);
  std::uniform_real_distribution<float> jitter(-0.004f, 0.004f);
  for (int i = 0; i < 900; ++i) {
    const int32_t code = i % 23 == 0 ? 4 : (i % 7 == 0 ? 3 : (i % 3 == 0 ? 2 : 1));
    AddPad(-0.75f + static_cast<float>(i % 30) * 0.05f + jitter(random),
           -0.5f + static_cast<float>(i / 30) * 0.05f + jitter(random), code);
  }
  for (float bound : {0.0f, 0.025f, 0.05f, 0.1f, -0.2f}) AddPad(bound, bound, 2);  // on cell bounds
  AddPad(0.3f, 0.3f, 5);
  AddPad(1000.0f, -2000.0f, 1);  // far out
  Update();
  std::map<int32_t, Reach> now = reachOf;
  now.erase(6);
  int64_t found = 0;
  ExpectScansFound(now, random, found);

  // Flashes moved and the table reordered: the new stamp maps the lines again and refiles
  // what moved.
  for (int32_t i = 1; i <= Count(); i += 5) {
    LineRecord& r = lines[static_cast<size_t>(pads[static_cast<size_t>(i)].LineIndex)];
    r.X += 0.037f;
    r.Y -= 0.051f;
  }
  std::reverse(pads.begin() + 1, pads.end());
  ++stamp;
  Update();
  ExpectScansFound(now, random, found);

  // Appended, among them pads of no level.
  for (int i = 0; i < 60; ++i)
    AddPad(0.8f + static_cast<float>(i % 6) * 0.02f, static_cast<float>(i / 6) * 0.02f, i == 5 ? 6 : 1);
  Update();
  EXPECT_TRUE(cells.Unlevelled());
  EXPECT_EQ(cells.LevelOf(6), -1);
  for (float reach : {0.001f, 0.05f}) {
    std::vector<int32_t> near;
    ASSERT_TRUE(cells.Near(pads, 0.9f, 0.02f, reach, near));
    std::sort(near.begin(), near.end());
    const std::vector<int32_t> within = Scanned(0.9f, 0.02f, [&](int32_t) { return Reach{reach, reach}; });
    EXPECT_TRUE(std::includes(near.begin(), near.end(), within.begin(), within.end()));
    EXPECT_FALSE(within.empty());
  }
  ExpectScansFound(now, random, found);

  // Shapes that now reach further than when their pads were filed (a size changed meanwhile).
  now[1] = {0.022f, 0.01f};
  now[2] = {0.03f, 0.05f};
  now[3] = {0.16f, 0.02f};
  ExpectScansFound(now, random, found);
  EXPECT_GT(found, 5000);
}

// A pad added again under the same flash is told apart only by the walk; a pad whose entry now
// names another flash is not listed at its old place; a new serial files everything anew.
TEST_F(PadPlaceCellsTest, SharedAndStaleFlashesAreNotAnsweredFromTheCells) {
  AddPad(0.0f, 0.0f, 1);
  AddPad(0.5f, 0.0f, 1);
  Update();
  std::vector<int32_t> near;
  ASSERT_TRUE(cells.Near(pads, 0.0f, 0.0f, 0.005f, near));
  EXPECT_EQ(near, std::vector<int32_t>{1});
  PadEntry twin = pads[1];
  pads.push_back(twin);
  Update();
  EXPECT_FALSE(cells.Near(pads, 0.0f, 0.0f, 0.005f, near));
  ASSERT_TRUE(cells.Near(pads, 0.5f, 0.0f, 0.005f, near));
  EXPECT_EQ(near, std::vector<int32_t>{2});
  // Pad 2 now names pad 1's flash (and the twin is gone): unmapped until the table is read anew.
  pads.pop_back();
  pads[2].LineIndex = pads[1].LineIndex;
  ASSERT_TRUE(cells.Near(pads, 0.5f, 0.0f, 0.005f, near));
  EXPECT_TRUE(near.empty());
  pads[2].LineIndex = 2;
  cells.Update(pads, Count(), lines, 8, stamp, [this](int32_t code) { return reachOf.at(code); });
  ASSERT_TRUE(cells.Near(pads, 0.0f, 0.0f, 0.005f, near));
  EXPECT_EQ(near, std::vector<int32_t>{1});
  EXPECT_EQ(cells.Serial(), 8);
  // Points whose reach lies beyond the filed part of the plane are the walk's.
  EXPECT_FALSE(cells.Near(pads, 2.0e9f, 0.0f, 0.005f, near));
  EXPECT_FALSE(cells.Near(pads, NAN, 0.0f, 0.005f, near));
}

}  // namespace
}  // namespace qsb
