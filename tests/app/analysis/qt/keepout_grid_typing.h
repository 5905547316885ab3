#pragma once
// A value typed into a cell of the package-height keepout grid as the user types it: the cell's
// editor opened, its text replaced, Enter.
#include <QApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>

#include "app/analysis/qt/keepout_grid_widget.h"

namespace qx::test {

inline bool TypeIntoKeepoutCell(KeepoutGridWidget& grid, int row, int column, const QString& text) {
  grid.setCurrentCell(row, column);
  grid.editItem(grid.item(row, column));
  QLineEdit* editor = grid.CellEditor();
  if (!editor) return false;
  editor->setText(text);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  return true;
}

}  // namespace qx::test
