#include <gtest/gtest.h>

#include "boardlib/rendering/grid_layout.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;

std::vector<float> Starts(const std::vector<GridCell>& cells) {
  std::vector<float> s;
  for (const auto& c : cells) s.push_back(c.start);
  return s;
}
std::vector<std::string> Labels(const std::vector<GridCell>& cells) {
  std::vector<std::string> s;
  for (const auto& c : cells) s.push_back(c.label);
  return s;
}

class GridNumbering : public test::LibraryTest {};

TEST_F(GridNumbering, CellsCoverTheWindowFromTheCellHoldingItsStart) {
  GridLayout g;
  gsBuildGridNumbering(g, 0, 2, 1, 0.5f, 2.5f, 3.2f, 4);
  EXPECT_EQ(Starts(g.xCells), (std::vector<float>{0, 1, 2, 3, 4}));
  EXPECT_EQ(Labels(g.xCells), (std::vector<std::string>{"0", "1", "2", "3", "4"}));
  EXPECT_EQ(g.xCells[2].end, 3);
  // Y from its own origin: 2.5 lies in cell 0 (2..3), and the cell after 4 (-> 5) is kept.
  EXPECT_EQ(Starts(g.yCells), (std::vector<float>{2, 3, 4, 5}));
  EXPECT_EQ(g.majorInterval, 1);
  EXPECT_EQ(g.minX, 0.5f);
  EXPECT_EQ(g.maxY, 4);
  // Negative labels carry their sign; interval 0 builds cells of size 1.
  gsBuildGridNumbering(g, 0, 0, 0, -2.5f, 0, -0.2f, 0);
  EXPECT_EQ(Labels(g.xCells), (std::vector<std::string>{"-3", "-2", "-1", "0"}));
  EXPECT_EQ(g.majorInterval, 1);
}

TEST_F(GridNumbering, NeverMoreThanAHundredIntervalsBeforeTheOrigin) {
  GridLayout g;
  gsBuildGridNumbering(g, 0, 0, 1, -300, 0, -200, 1);  // wholly below -100
  ASSERT_EQ(g.xCells.size(), 1u);
  EXPECT_EQ(g.xCells[0].label, "");
  gsBuildGridNumbering(g, 0, 0, 1, -150, 0, -98.5f, 1);
  EXPECT_EQ(g.xCells.front().label, "-100");
  EXPECT_EQ(g.xCells.size(), 3u);  // -100 .. -98
  // Many cells are all kept.
  gsBuildGridNumbering(g, 0, 0, 0.5f, 0, 0, 60, 1);
  EXPECT_EQ(g.xCells.size(), 123u);  // -1 .. 121
  EXPECT_EQ(g.xCells.back().label, "121");
}

TEST_F(GridNumbering, RunawayInputsStayBounded) {
  GridLayout g;
  // A negative interval counts as its size instead of walking away from the window.
  gsBuildGridNumbering(g, 0, 0, -1, 0.5f, 0, 3.2f, 1);
  EXPECT_EQ(Starts(g.xCells), (std::vector<float>{0, 1, 2, 3, 4}));
  // Beside coordinates this large the interval is lost in single precision.
  gsBuildGridNumbering(g, 1e9f, 0, 1, 1e9f, 0, 1e9f + 1000, 1);
  EXPECT_LE(g.xCells.size(), kMaxGridCells);
  // A huge window is cut at the cell limit.
  gsBuildGridNumbering(g, 0, 0, 0.001f, 0, 0, 1e6f, 1);
  EXPECT_EQ(g.xCells.size(), kMaxGridCells);
}

TEST_F(GridNumbering, RulerIntervalFollowsTheUnitSystem) {
  EXPECT_EQ(gfRulerInterval(qviUnits::qvInches), 1.0f);
  EXPECT_EQ(gfRulerInterval(qviUnits::qvMilliInches), 1.0f);
  EXPECT_EQ(gfRulerInterval(qviUnits::qv10Thousanths), 1.0f);
  EXPECT_EQ(gfRulerInterval(qviUnits::qvUserInch), 1.0f);
  EXPECT_EQ(gfRulerInterval(qviUnits::qvCentimeters), 0.3937f);
  EXPECT_EQ(gfRulerInterval(qviUnits::qvMicroMeter), 0.3937f);
  EXPECT_EQ(gfRulerInterval(qviUnits::qvUserMM), 0.3937f);
}

TEST_F(GridNumbering, LocationOnSharedEdgesGoesToTheFirstCell) {
  GridLayout g;
  gsBuildGridNumbering(g, 0, 0, 1, 0.5f, 0.5f, 3.2f, 3.2f);
  EXPECT_EQ(gfGridCellLabelAt(g.xCells, g.minX, g.maxX, 1.0f), "0");
  EXPECT_EQ(gfGridCellLabelAt(g.xCells, g.minX, g.maxX, 1.5f), "1");
  EXPECT_EQ(gfGridCellLabelAt(g.xCells, g.minX, g.maxX, 0.4f), "");  // outside the extent
  EXPECT_EQ(gfGridCellLabelAt({}, 0, 10, 5), "");
}

TEST_F(GridNumbering, DottedLinePlotsInsideTheYBounds) {
  platform::RecordingSurface s(200, 200);
  s.Scale(0, 10, 10, 0);
  std::vector<GridCell> cells{{0, 1, "0"}, {1, 2, "1"}, {2, 3, "2"}};
  gsDrawDottedGridLine(s, true, 1, 0.5f, 4, cells, 0, 0.5f, 10, 2);
  ASSERT_EQ(s.Count(DrawKind::Point), 2u);  // starts 1 and 2; 0 is below the bounds
  EXPECT_EQ(s.Last(DrawKind::Point).args, (std::vector<double>{4, 2}));
  s.ClearCalls();
  gsDrawDottedGridLine(s, true, 4, 0.25f, 4, cells, 0, 0, 10, 10);
  EXPECT_EQ(s.Count(DrawKind::Point), 12u);
  s.ClearCalls();
  gsDrawDottedGridLine(s, true, 0, 0.25f, 4, cells, 0, 0, 10, 10);
  EXPECT_EQ(s.Count(DrawKind::Point), 0u);
}

}  // namespace
}  // namespace qsb
