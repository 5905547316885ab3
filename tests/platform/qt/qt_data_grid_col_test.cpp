// The Qt data grid's current column: set in the current row, refused outside the columns or
// without rows, taken by the refresh when the source sets it while the rows are counted, and set
// without moving a view the user scrolled.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTableView>

#include <string>

#include "platform/core/conversions.h"
#include "platform/qt/qt_app.h"
#include "platform/qt/qt_data_grid.h"

namespace {

// 200 rows of five columns; each read may make a column of the grid current, as a host does
// after its rows were read.
class ColumnSettingSource final : public platform::DataGridSource {
 public:
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) override {
    int32_t row = prior ? kRows - 1 : 0;
    if (!start.empty()) row = static_cast<int32_t>(std::stoi(start)) + (prior ? -1 : 1);
    int32_t filled = 0;
    for (; filled < buffer.RowsWanted() && row >= 0 && row < kRows; ++filled, row += prior ? -1 : 1) {
      for (int32_t c = 0; c < buffer.ColumnCount(); ++c)
        buffer.SetValue(filled, c, platform::GridCell::Text(std::to_string(row) + ":" + std::to_string(c)));
      buffer.SetBookmark(filled, platform::FormatInt(row));
    }
    buffer.SetRowsFilled(filled);
    if (grid && column >= 0) grid->SetCol(column);
  }
  static constexpr int32_t kRows = 200;
  platform::DataGrid* grid = nullptr;
  int32_t column = -1;
};

class QtDataGridColTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureGuiApplication(); }
};

TEST_F(QtDataGridColTest, SetsTheColumnInTheCurrentRowAndRefusesWhatItCannotShow) {
  platform::QtDataGrid grid({"", "A", "B", "C", "D"});
  EXPECT_FALSE(grid.SetCol(2));  // no rows yet
  ColumnSettingSource source;
  grid.SetSource(&source);
  grid.View()->resize(400, 300);
  ASSERT_TRUE(grid.SetRow(3));
  EXPECT_TRUE(grid.SetCol(4));
  EXPECT_EQ(grid.Col(), 4);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.ColumnText(grid.Col()), "3:4");
  for (int32_t column : {-1, 5}) {
    SCOPED_TRACE(column);
    EXPECT_FALSE(grid.SetCol(column));
    EXPECT_EQ(grid.Col(), 4);
  }
}

TEST_F(QtDataGridColTest, AColumnSetWhileTheRowsAreReadStandsAfterTheRefresh) {
  platform::QtDataGrid grid({"", "A", "B", "C", "D"});
  ColumnSettingSource source;
  source.grid = &grid;
  source.column = 4;
  grid.SetSource(&source);
  EXPECT_EQ(grid.View()->currentIndex().row(), 0);
  EXPECT_EQ(grid.Col(), 4);
  grid.View()->setCurrentIndex(grid.View()->model()->index(0, 1));
  grid.Refresh();
  EXPECT_EQ(grid.Col(), 4);
}

TEST_F(QtDataGridColTest, TheColumnIsSetWithoutScrollingTheView) {
  platform::QtDataGrid grid({"", "A", "B", "C", "D"});
  ColumnSettingSource source;
  grid.SetSource(&source);
  grid.View()->resize(400, 200);
  grid.View()->show();
  grid.View()->setCurrentIndex(grid.View()->model()->index(0, 1));
  QScrollBar* bar = grid.View()->verticalScrollBar();
  bar->setValue(120);
  ASSERT_EQ(bar->value(), 120);
  EXPECT_TRUE(grid.SetCol(4));
  EXPECT_EQ(grid.View()->currentIndex().row(), 0);
  EXPECT_EQ(grid.Col(), 4);
  EXPECT_EQ(bar->value(), 120);
}

}  // namespace
