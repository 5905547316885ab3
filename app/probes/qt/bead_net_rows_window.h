#pragma once
// The bead net rows on Qt: the net rows of the bead counts list with check boxes, counted on the
// current board when the window opens; "Print" writes the bead nets report of the checked rows
// into the report window.
#include <functional>
#include <memory>

#include <QDialog>

#include "platform/ui/list_view.h"

class QPushButton;

namespace platform {
class QtListView;
}

namespace qx {

class BeadNetRowsWindow final : public QDialog {
 public:
  explicit BeadNetRowsWindow(QWidget* owner = nullptr);
  ~BeadNetRowsWindow() override;
  platform::ListView& Rows() { return rows_; }
  platform::QtListView& RowsView() { return *rowsView_; }
  QPushButton& PrintButton() { return *print_; }
  // Called after a report was written (the opener shows the report window).
  std::function<void()> showReport;

 private:
  void PrintCheckedRows();

  platform::ListView rows_;
  std::unique_ptr<platform::QtListView> rowsView_;
  QPushButton* print_ = nullptr;
};

}  // namespace qx
