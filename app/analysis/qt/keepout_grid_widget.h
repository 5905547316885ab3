#pragma once
// The package-height keepout control (ProbeKeepout1): the table's rows in display units, one
// empty row below them to add to. A typed character starts an edit with that character; a
// double-click or the right button starts one with the cell's text kept. Every finished edit
// (Enter or the focus leaving, the text changed or not) goes to the table (a refused value is put
// back) and a stored height moves on to the next column; Escape drops the edit. The Delete key
// takes the current row away, and the three columns share the control's width.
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
  using QTableWidget::edit;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void commitData(QWidget* editor) override;

 private:
  void MoveToNextCell();
  ProbeKeepout* table_ = nullptr;
  std::pair<int, int> moveTo_{-1, -1};  // the cell to move to once the editor has closed
  QWidget* editor_ = nullptr;             // the open editor, until its edit is finished
  std::pair<int, int> editCell_{-1, -1};  // the cell it edits
};

}  // namespace qx
