// Copy from the grids and lists: the selected cells as tab-separated rows, a one-line-at-a-time
// report list whole; the Copy key puts that text on the desktop's clipboard, unless a key preview
// of the window takes the key first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableWidget>

#include <memory>
#include <utility>
#include <vector>

#include "platform/qt/qt_app.h"
#include "platform/qt/qt_desktop.h"
#include "platform/qt/qt_view_copy.h"

namespace platform {
namespace {

// Three rows of three cells, "r<row>c<column>".
void FillCopyGrid(QTableWidget& grid) {
  grid.setRowCount(3);
  grid.setColumnCount(3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) grid.setItem(r, c, new QTableWidgetItem(QStringLiteral("r%1c%2").arg(r).arg(c)));
}

TEST(ViewCopyTest, AGridGivesItsSelectedCellsAsTabSeparatedRows) {
  EnsureGuiApplication();
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;  // selected (row, column)
    int hiddenColumn;                        // -1: none
    const char* copied;
  };
  const Case cases[] = {
      {"cells of two rows, a gap where a row lacks a column", {{0, 0}, {0, 2}, {1, 2}}, -1, "r0c0\tr0c2\n\tr1c2"},
      {"a row, its hidden column left out", {{2, 0}, {2, 1}, {2, 2}}, 1, "r2c0\tr2c2"},
      {"nothing selected: the current cell", {}, -1, "r1c1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTableWidget grid;
    FillCopyGrid(grid);
    grid.setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid.setCurrentCell(1, 1, QItemSelectionModel::NoUpdate);
    grid.clearSelection();
    if (c.hiddenColumn >= 0) grid.setColumnHidden(c.hiddenColumn, true);
    for (const auto& [row, column] : c.cells) grid.item(row, column)->setSelected(true);
    EXPECT_EQ(CopiedViewText(grid).toStdString(), c.copied);
  }
}

TEST(ViewCopyTest, AReportListGivesItsSelectedLinesOrAllWhenOneAtATime) {
  EnsureGuiApplication();
  QListWidget report;
  report.addItems({"Title", "R1 10K", "R2 4K7"});
  report.setCurrentRow(1);
  EXPECT_EQ(CopiedViewText(report).toStdString(), "Title\nR1 10K\nR2 4K7") << "one line at a time: the report";
  report.setSelectionMode(QAbstractItemView::ExtendedSelection);
  report.item(2)->setSelected(true);
  EXPECT_EQ(CopiedViewText(report).toStdString(), "R1 10K\nR2 4K7");
}

// Ctrl and the key pressed and let go, as the user types them.
void TypeKey(QWidget& widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
  QCoreApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::ControlModifier);
  QCoreApplication::sendEvent(&widget, &release);
}

// A window's key preview that takes Ctrl+C for a command of its own, as the plates editor's does.
class CopyKeyPreview final : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) return false;
    ++taken;
    return true;
  }
  int taken = 0;
};

// The Copy key in a grid reaches the system clipboard through the desktop; a key that is not Copy
// leaves it, and so does a Copy key the window's key preview takes.
TEST(ViewCopyTest, TheCopyKeyPutsTheSelectionOnTheSystemClipboard) {
  EnsureGuiApplication();
  InstallViewCopy();
  SetDesktop(std::make_shared<QtDesktop>());
  QClipboard* clipboard = QGuiApplication::clipboard();
  ASSERT_NE(clipboard, nullptr);
  clipboard->setText("before");
  QTableWidget grid;
  FillCopyGrid(grid);
  grid.setCurrentCell(0, 1);
  grid.setRangeSelected(QTableWidgetSelectionRange(0, 1, 1, 2), true);
  TypeKey(grid, Qt::Key_V);
  EXPECT_EQ(clipboard->text().toStdString(), "before");
  TypeKey(grid, Qt::Key_C);
  EXPECT_EQ(clipboard->text().toStdString(), "r0c1\tr0c2\nr1c1\tr1c2");
  EXPECT_EQ(CurrentDesktop().ClipboardText(), "r0c1\tr0c2\nr1c1\tr1c2");

  CopyKeyPreview preview;
  grid.installEventFilter(&preview);
  clipboard->setText("before");
  TypeKey(grid, Qt::Key_C);
  EXPECT_EQ(preview.taken, 1);
  EXPECT_EQ(clipboard->text().toStdString(), "before");
  clipboard->setText("later");  // a copy elsewhere afterwards is not the grid's
  EXPECT_EQ(clipboard->text().toStdString(), "later");
  SetDesktop(nullptr);
}

}  // namespace
}  // namespace platform
