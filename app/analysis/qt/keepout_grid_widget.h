#pragma once
// The package-height keepout control (ProbeKeepout1): the table's rows in display units, one
// empty row below them to add to; a finished edit goes to the table (a refused value is put back),
// the Delete key takes the current row away.
#include <QTableWidget>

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

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  ProbeKeepout* table_ = nullptr;
  bool filling_ = false;
};

}  // namespace qx
