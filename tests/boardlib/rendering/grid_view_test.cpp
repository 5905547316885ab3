/*
 * Checks the grid model: coordinate cells counted out from an origin, ruler cells laid over an
 * area, label lookup, snapping, and the copy a print control holds. Build sets the row and column
 * counts last, because a new count rebuilds the cells while an interval or label write does not.
 * Later tests change one input and read the layout on both sides of the next rebuild. Snapping
 * also depends on an earlier drawing, which sets the marks it rounds to.
 */
#include "boardlib/rendering/grid_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "boardlib/rendering/print_control.h"
#include "platform/core/error.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using X = qviAxes;
using GV = qviGridView;

// Reduces cells to their starts, in order, so that one comparison checks both the count and the
// positions.
std::vector<float> ViewStarts(const std::vector<GridCell>& cells) {
  std::vector<float> s;
  for (const auto& c : cells) s.push_back(c.start);
  return s;
}

class GridViewModel : public test::LibraryTest {
 protected:
  // Rows 3, Columns 2, interval X 0.5, Y 1, origin (2, 0), X labels A B C.
  void Build() {
    grid_.SetInterval(X::qvXAxis, 0.5f);
    grid_.SetInterval(X::qvYAxis, -1);  // kept as its size
    grid_.SetCoordinates(1, X::qvXAxis, "A");
    grid_.SetCoordinates(2, X::qvXAxis, "B");
    grid_.SetCoordinates(3, X::qvXAxis, "C");
    grid_.SetOrigin(X::qvXAxis, GV::qvGVCoordinates, 2);
    // Rows counts the cells along X and Columns those along Y, so 3 and 2 give three X cells and
    // two Y cells.
    grid_.SetRows(3);
    grid_.SetColumns(2);
  }
  GridView grid_;
};

TEST_F(GridViewModel, NewGridDefaults) {
  EXPECT_FALSE(grid_.Visible());
  EXPECT_EQ(grid_.View(), GV::qvGVNone);
  EXPECT_EQ(grid_.Style(), qviGridViewStyle::qvGVSDots);
  EXPECT_TRUE(grid_.TrackDisplay());
  EXPECT_EQ(grid_.Coordinates(1, X::qvXAxis), "");
  EXPECT_EQ(grid_.GridLocation(X::qvXAxis, 0), "");
  EXPECT_EQ(grid_.CoordinateLayout().xCells.size(), 1u);
}

TEST_F(GridViewModel, CoordinateCellsAndLocations) {
  Build();
  const GridLayout& g = grid_.CoordinateLayout();
  // Start i is origin + i * interval: 2, 2 + 0.5, 2 + 1. The last cell runs one more interval, to
  // 3.5.
  EXPECT_EQ(ViewStarts(g.xCells), (std::vector<float>{2, 2.5f, 3}));
  EXPECT_EQ(g.xCells.back().end, 3.5f);
  EXPECT_EQ(ViewStarts(g.yCells), (std::vector<float>{0, 1}));
  EXPECT_EQ(grid_.Interval(X::qvYAxis), 1);
  EXPECT_EQ(g.majorInterval, 0.5f);
  // 2.7 lies between 2.5 and 3, the second cell. The shared edge 2.5 belongs to the earlier cell,
  // hence A and not B. 3.6 is past the end, 1.9 is before the origin, the Y cells have no labels
  // yet, and Z has no cells to search.
  struct Case {
    qviAxes axis;
    float value;
    const char* label;
  } cases[] = {{X::qvXAxis, 2.7f, "B"}, {X::qvXAxis, 2.5f, "A"}, {X::qvXAxis, 3.6f, ""},
               {X::qvXAxis, 1.9f, ""},  {X::qvYAxis, 1.5f, ""},  {X::qvZAxis, 2.7f, ""}};
  for (const auto& c : cases) EXPECT_EQ(grid_.GridLocation(c.axis, c.value), c.label) << c.value;
  // Label indices count from 1, so index 2 names the Y cell from 1 to 2, where 1.5 falls.
  grid_.SetCoordinates(2, X::qvYAxis, "2");
  EXPECT_EQ(grid_.GridLocation(X::qvYAxis, 1.5f), "2");  // written straight into the built cell
}

TEST_F(GridViewModel, WhatRebuildsAndWhatDoesNot) {
  Build();
  grid_.SetInterval(X::qvXAxis, 1);
  EXPECT_EQ(grid_.CoordinateLayout().xCells[1].start, 2.5f);  // not yet
  grid_.SetCoordinates(5, X::qvXAxis, "E");                   // beyond the cells: labels only
  EXPECT_EQ(grid_.CoordinateLayout().xCells.size(), 3u);
  EXPECT_EQ(grid_.Coordinates(4, X::qvXAxis), "");
  // This rebuild picks up both pending writes: the second cell now starts at 2 + 1 = 3, and label
  // 5 lands in xCells[4], as labels count from 1 and cells from 0.
  grid_.SetRows(5);
  EXPECT_EQ(grid_.CoordinateLayout().xCells[1].start, 3);
  EXPECT_EQ(grid_.CoordinateLayout().xCells[4].label, "E");
  // A rebuild whose Y interval is 0 keeps the grid.
  grid_.SetInterval(X::qvYAxis, 0);
  grid_.SetView(GV::qvGVCoordinates);
  EXPECT_EQ(grid_.CoordinateLayout().xCells.size(), 5u);
  grid_.Clear();
  EXPECT_EQ(grid_.Rows(), 0);
  EXPECT_EQ(grid_.CoordinateLayout().xCells.size(), 1u);
  EXPECT_EQ(grid_.Coordinates(5, X::qvXAxis), "");
  EXPECT_EQ(grid_.View(), GV::qvGVCoordinates);  // kept
}

TEST_F(GridViewModel, OriginsPerKindOfGrid) {
  grid_.SetOrigin(X::qvXAxis, GV::qvGVRuler, 4);
  EXPECT_EQ(grid_.Origin(X::qvXAxis, GV::qvGVRuler), 4);
  EXPECT_EQ(grid_.Origin(X::qvXAxis, GV::qvGVNone), 0);
  // Reading with an unknown kind of grid gives 0, while writing with one raises an error.
  EXPECT_EQ(grid_.Origin(X::qvZAxis, static_cast<GV>(7)), 0);
  try {
    grid_.SetOrigin(X::qvXAxis, static_cast<GV>(3), 1);
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.Number(), platform::err::kSubscriptOutOfRange);
  }
}

TEST_F(GridViewModel, HugeCountsAndIndicesStayBounded) {
  grid_.SetInterval(X::qvXAxis, 1);
  grid_.SetInterval(X::qvYAxis, 1);
  grid_.SetColumns(1);
  grid_.SetRows(50000000);
  EXPECT_EQ(grid_.CoordinateLayout().xCells.size(), kMaxGridCells);
  grid_.SetCoordinates(40000000, X::qvXAxis, "far");
  EXPECT_EQ(grid_.Coordinates(40000000, X::qvXAxis), "");
  // Starts lost in single precision beside a huge origin do not hang the building.
  grid_.SetOrigin(X::qvXAxis, GV::qvGVCoordinates, 1e12f);
  // Near 1e12 neighbouring floats are 65536 apart, so adding the interval 1 gives the same start
  // again. A loop waiting for the position to advance would never end; the cell limit has to stop
  // it.
  EXPECT_EQ(grid_.CoordinateLayout().xCells.size(), kMaxGridCells);
}

TEST_F(GridViewModel, RulerCellsFollowUnitsAndArea) {
  grid_.SetRulerExtents(-0.5f, 0, 3.2f, 1);
  // Cells begin at whole units: -0.5 goes down to -1, and the last start, 4, is the first whole
  // unit past 3.2.
  EXPECT_EQ(ViewStarts(grid_.RulerLayout().xCells), (std::vector<float>{-1, 0, 1, 2, 3, 4}));
  EXPECT_EQ(grid_.RulerLayout().xCells.front().label, "-1");
  // Units without a ruler leave no cells behind.
  for (qviUnits units : {qviUnits::qvMicroMeter, qviUnits::qvUserMM, qviUnits::qvUserInch}) {
    // Inch cells are built first in each round, so leftovers would show up in the checks below.
    grid_.SetDisplayUnits(qviUnits::qvInches);
    grid_.SetRulerExtents(-0.5f, 0, 3.2f, 1);
    grid_.SetDisplayUnits(units);
    grid_.SetRulerExtents(0, 0, 1, 1);
    EXPECT_TRUE(grid_.RulerLayout().xCells.empty()) << static_cast<int>(units);
    EXPECT_TRUE(grid_.RulerLayout().yCells.empty()) << static_cast<int>(units);
  }
  // Millimetres get centimetre cells.
  grid_.SetDisplayUnits(qviUnits::qvMilliMeters);
  grid_.SetRulerExtents(0, 0, 1, 1);
  // One centimetre is 0.3937 inch; the layout stays in inches whatever the display units are.
  EXPECT_EQ(grid_.RulerLayout().majorInterval, 0.3937f);
  const auto& cells = grid_.RulerLayout().xCells;
  const auto zero =
      std::find_if(cells.begin(), cells.end(), [](const GridCell& c) { return c.label == "0"; });
  // Must stop the test here, as the next lines dereference the iterator.
  ASSERT_NE(zero, cells.end());
  EXPECT_NEAR(zero->start, 0, 1e-4);
  EXPECT_NEAR(zero->end, 0.3937, 1e-4);
  // An area over 1000 units keeps the grid.
  grid_.SetRulerExtents(0, 0, 1200, 1);
  EXPECT_EQ(grid_.RulerLayout().maxX, 1);
}

TEST_F(GridViewModel, SnapsToSubdivisionPointsOfTheDrawnGrid) {
  // -7 is no grid point, so finding it unchanged shows that SnapToGrid left its outputs alone.
  float sx = -7, sy = -7;
  grid_.SnapToGrid(1, 1, sx, sy);  // no grid shown
  EXPECT_EQ(sx, -7);
  grid_.SetView(GV::qvGVRuler);
  grid_.SnapToGrid(1, 1, sx, sy);  // never built
  EXPECT_EQ(sx, -7);
  grid_.SetRulerExtents(0, 0, 5, 5);
  grid_.SnapToGrid(1, 1, sx, sy);  // built, not drawn: no subdivisions yet
  EXPECT_EQ(sx, -7);
  Build();
  grid_.SetView(GV::qvGVCoordinates);
  // The drawing sets the coordinate grid's marks to one per cell.
  platform::RecordingSurface s(400, 400);
  s.Scale(0, 5, 5, 0);
  grid_.SetVisible(true);
  int16_t cancel = 0;
  grid_.DrawGrid(s, cancel, true, 1, "Arial", 8, 0, 0, 5, 5);
  // X marks lie at 2, 2.5 and 3, so 2.6 goes to 2.5; Y marks lie at whole units, so 0.9 goes up to
  // 1.
  grid_.SnapToGrid(2.6f, 0.9f, sx, sy);
  EXPECT_EQ(sx, 2.5f);
  EXPECT_EQ(sy, 1);
}

TEST_F(GridViewModel, PrintControlGetsACopyAtEveryRebuild) {
  auto pc = std::make_shared<PrintControl>();
  Build();
  grid_.SetPrintControl(pc);
  // The grid was built before the control was attached, so attaching alone already hands over the
  // cells.
  EXPECT_EQ(pc->GridLocationHorizontal(2.7f), "B");
  grid_.SetRows(2);
  // With two rows the X cells end at 3, so 3.2, which fell in the third cell before, now finds
  // nothing.
  EXPECT_EQ(pc->GridLocationHorizontal(3.2f), "");
  grid_.SetCoordinates(1, X::qvXAxis, "Z");  // label writes do not reach it
  EXPECT_EQ(pc->GridLocationHorizontal(2.2f), "A");
  EXPECT_EQ(pc->GridLocationVertical(0.5f), "");
}

}  // namespace
}  // namespace qsb
