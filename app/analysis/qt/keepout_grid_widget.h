#pragma once
// The package-height keepout control (ProbeKeepout1): the table's rows in display units, one
// empty row below them to add to; a finished edit goes to the table (a refused value is put back)
// and a stored height moves on to the next column, the Delete key takes the current row away, the
// right button edits the current cell, and the three columns share the control's width.
#include <QTableWidget>

#include <utility>

class QLineEdit;

namespace qx {

class ProbeKeepout;

class KeepoutGridWidget : public QTableWidget {
 public:
  explicit KeepoutGridWidget(QWidget* parent = nullptr);
  // The table shown (null: an empty control); units 0 inches .. 4 micrometres.
  void SetTable(ProbeKeepout* table);
  void SetUnits(int32_t units);
  ProbeKeepout* Table() const { return table_; }
  // Fills the cells from the table.
  void Refill();
  // The open cell editor; null while no cell is edited.
  QLineEdit* CellEditor() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void MoveToNextCell();
  ProbeKeepout* table_ = nullptr;
  bool filling_ = false;
  std::pair<int, int> moveTo_{-1, -1};  // the cell to move to once the editor has closed
};

}  // namespace qx
