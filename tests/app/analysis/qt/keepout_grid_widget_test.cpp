// The package-height keepout control as the user edits it (Qt offscreen): a height entered moves
// on to the next column, a refused value and every Delete press mark the table changed, how an
// edit starts (double-click, right button, a key) and that every finished edit counts, and the
// three columns share the width.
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
  // A double-click as the user makes it: the press and release of its first click, then the second.
  void DoubleClick(const QPoint& at) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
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

// How an edit starts on the grid: a double-click and the right button keep the cell's text with
// the caret at its end, a typed digit replaces it, a typed blank keeps it, and F2 starts nothing.
TEST_F(KeepoutGridWidgetTest, EditStartsByDoubleClickKeyAndRightButton) {
  enum class Start { DoubleClick, RightButton, Key };
  struct Case {
    const char* name;
    Start start;
    Qt::Key key;
    const char* text;  // the editor's text; null: no editor
    bool selected;
  };
  const Case cases[] = {{"double-click", Start::DoubleClick, Qt::Key_unknown, "0.5", false},
                        {"right button", Start::RightButton, Qt::Key_unknown, "0.5", false},
                        {"digit 5", Start::Key, Qt::Key_5, "5", false},
                        {"blank", Start::Key, Qt::Key_Space, "0.5", false},
                        {"F2", Start::Key, Qt::Key_F2, nullptr, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->setCurrentCell(1, 1);
    ASSERT_EQ(Editor(), nullptr);
    const QPoint at = grid->visualItemRect(grid->item(1, 1)).center();
    if (c.start == Start::DoubleClick) DoubleClick(at);
    if (c.start == Start::RightButton) QTest::mouseClick(grid->viewport(), Qt::RightButton, Qt::NoModifier, at);
    if (c.start == Start::Key) QTest::keyClick(grid.get(), c.key);
    QLineEdit* editor = Editor();
    if (!c.text) {
      EXPECT_EQ(editor, nullptr);
      continue;
    }
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text().toStdString(), c.text);
    EXPECT_EQ(editor->hasSelectedText(), c.selected);
    EXPECT_EQ(editor->cursorPosition(), editor->text().size());
    QTest::keyClick(editor, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(Editor(), nullptr);
  }
  // Typing after a double-click goes on at the end of the value.
  grid->setCurrentCell(0, 2);
  DoubleClick(grid->visualItemRect(grid->item(0, 2)).center());
  ASSERT_NE(Editor(), nullptr);
  QTest::keyClicks(Editor(), "5");
  QTest::keyClick(Editor(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FLOAT_EQ(table.Rows()[0].Keepout, 0.055f);
}

// Every finished edit counts, also one whose text was not changed: Enter on an untouched value
// marks the table changed and the parts' keep-outs stale and moves on to the next column; an
// emptied cell is refused with its message; the focus leaving finishes an edit too. Escape drops
// the edit and leaves the flags.
TEST_F(KeepoutGridWidgetTest, EveryFinishedEditMarksTheTableAndMovesOn) {
  struct Case {
    const char* name;
    int editRow, column;
    const char* typed;  // replaces the text; null: the text as it was
    Qt::Key end;        // Qt::Key_unknown: another cell clicked
    bool marked;
    int row, after;  // the current cell afterwards
    const char* message;
  };
  // The click on another cell leaves the current cell there.
  const Case cases[] = {
      {"unchanged, Enter", 0, 0, nullptr, Qt::Key_Return, true, 0, 1, nullptr},
      {"unchanged keepout, Enter", 0, 2, nullptr, Qt::Key_Return, true, 0, 2, nullptr},
      {"emptied, Enter", 0, 1, "", Qt::Key_Return, true, 0, 1, "'' is not a valid value!"},
      {"empty last row left empty, Enter", 2, 0, nullptr, Qt::Key_Return, true, 2, 0, "'' is not a valid value!"},
      {"unchanged, another cell clicked", 0, 0, nullptr, Qt::Key_unknown, true, 1, 2, nullptr},
      {"changed, Escape", 0, 0, "0.3", Qt::Key_Escape, false, 0, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table.SetChanged(false);
    gPartKeepoutsCurrent() = true;
    const size_t shown = messages->Shown().size();
    grid->setCurrentCell(c.editRow, c.column);
    DoubleClick(grid->visualItemRect(grid->item(c.editRow, c.column)).center());
    QLineEdit* editor = Editor();
    ASSERT_NE(editor, nullptr);
    if (c.typed) {
      editor->selectAll();
      QTest::keyClick(editor, Qt::Key_Backspace);
      QTest::keyClicks(editor, c.typed);
    }
    if (c.end == Qt::Key_unknown)
      QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier,
                        grid->visualItemRect(grid->item(1, 2)).center());
    else
      QTest::keyClick(editor, c.end);
    QApplication::processEvents();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_EQ(table.Changed(), c.marked);
    EXPECT_EQ(gPartKeepoutsCurrent(), !c.marked);
    EXPECT_EQ(grid->currentRow(), c.row);
    EXPECT_EQ(grid->currentColumn(), c.after);
    if (c.message) {
      ASSERT_EQ(messages->Shown().size(), shown + 1);
      EXPECT_EQ(messages->Last().text, c.message);
    } else {
      EXPECT_EQ(messages->Shown().size(), shown);
    }
    // The rows keep their values: nothing else was stored.
    EXPECT_FLOAT_EQ(table.Rows()[0].MinHeight, 0.0f);
    EXPECT_FLOAT_EQ(table.Rows()[0].MaxHeight, 0.1f);
    EXPECT_FLOAT_EQ(table.Rows()[0].Keepout, 0.05f);
    EXPECT_EQ(grid->item(0, 1)->text(), "0.1");
    EXPECT_EQ(table.Rows().size(), 2u);
    EXPECT_EQ(grid->rowCount(), 3);
  }
}

TEST_F(KeepoutGridWidgetTest, EachColumnTakesThirtyTwoPercentOfTheWidth) {
  for (const int width : {600, 450}) {
    grid->resize(width, 300);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(grid->columnWidth(c), static_cast<int>(std::lround(width * 0.32))) << width;
  }
}

}  // namespace
}  // namespace qx::test
