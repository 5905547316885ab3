// The package-height keepout control as the user edits it (Qt offscreen): a height entered moves
// on to the next column, a refused value and every Delete press mark the table changed, the right
// button edits the current cell with its text kept, and the three columns share the width.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <cmath>
#include <memory>

#include "app/analysis/qt/keepout_grid_widget.h"
#include "app/probes/probe_keepout.h"
#include "tests/app/shell/shell_fixture.h"

namespace qx::test {
namespace {

class KeepoutGridWidgetTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // Made once the fixture's application is up.
    grid = std::make_unique<KeepoutGridWidget>();
    table.Rows() = {{0.1f, 0.0f, 0.05f}, {0.5f, 0.1f, 0.1f}};
    grid->SetTable(&table);
    grid->resize(600, 300);
    grid->show();
  }
  QLineEdit* Editor() { return grid->CellEditor(); }
  // The cell's editor opened, the text typed over its text, Enter.
  void EnterCell(int row, int column, const QString& text) {
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  }
  void PressDelete() {
    QTest::keyClick(grid.get(), Qt::Key_Delete);
    QApplication::processEvents();
  }
  ProbeKeepout table;
  std::unique_ptr<KeepoutGridWidget> grid;
};

TEST_F(KeepoutGridWidgetTest, AStoredHeightMovesOnToTheNextColumn) {
  struct Case {
    int column;
    const char* text;
    int after;  // the current column after Enter
  };
  const Case cases[] = {{0, "0.02", 1}, {1, "0.3", 2}, {2, "0.07", 2}, {0, "12", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EnterCell(0, c.column, c.text);
    EXPECT_EQ(grid->currentColumn(), c.after);
    EXPECT_EQ(grid->currentRow(), 0);
  }
  EXPECT_FLOAT_EQ(table.Rows()[0].MinHeight, 0.02f);
  EXPECT_FLOAT_EQ(table.Rows()[0].MaxHeight, 0.3f);
  EXPECT_FLOAT_EQ(table.Rows()[0].Keepout, 0.07f);
}

// A refused value is put back in its cell, and still marks the table changed and the parts'
// keep-outs stale; Delete marks it changed on every press, also where no row goes.
TEST_F(KeepoutGridWidgetTest, RefusedValuesAndEveryDeleteMarkTheTableChanged) {
  table.SetChanged(false);
  gPartKeepoutsCurrent() = true;
  EnterCell(0, 2, "20");
  EXPECT_EQ(messages->Last().text, "Enter a value from 0 to 10!");
  EXPECT_EQ(grid->item(0, 2)->text(), "0.05");
  EXPECT_TRUE(table.Changed());
  EXPECT_FALSE(gPartKeepoutsCurrent());

  table.SetChanged(false);
  grid->setCurrentCell(grid->rowCount() - 1, 0);  // the empty last row
  PressDelete();
  EXPECT_EQ(table.Rows().size(), 2u);
  EXPECT_TRUE(table.Changed());
  table.SetChanged(false);
  grid->setCurrentCell(0, 0);
  PressDelete();
  EXPECT_EQ(table.Rows().size(), 1u);
  EXPECT_EQ(grid->item(0, 1)->text(), "0.5");
  EXPECT_TRUE(table.Changed());
}

TEST_F(KeepoutGridWidgetTest, TheRightButtonEditsTheCurrentCellWithItsText) {
  grid->setCurrentCell(1, 1);
  ASSERT_EQ(Editor(), nullptr);
  const QPoint at = grid->visualItemRect(grid->item(0, 2)).center();
  QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
  QLineEdit* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_EQ(editor->text(), "0.5");
  EXPECT_FALSE(editor->hasSelectedText());
  EXPECT_EQ(editor->cursorPosition(), editor->text().size());
}

TEST_F(KeepoutGridWidgetTest, EachColumnTakesThirtyTwoPercentOfTheWidth) {
  for (const int width : {600, 450}) {
    grid->resize(width, 300);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid->columnWidth(c), static_cast<int>(std::lround(width * 0.32))) << width;
  }
}

}  // namespace
}  // namespace qx::test
