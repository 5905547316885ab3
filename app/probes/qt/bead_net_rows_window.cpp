/*
 * Fills one list with the net rows while the dialog is being built, puts a view over it, and later
 * hands that same list, with the check marks it then holds, to the report command. The showReport
 * callback runs only when the command returns true.
 */
#include "app/probes/qt/bead_net_rows_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/probes/bead_design.h"
#include "platform/qt/qt_list_view.h"
#include "platform/ui/messages.h"

namespace qx {

BeadNetRowsWindow::BeadNetRowsWindow(QWidget* owner) : QDialog(owner) {
  setObjectName("frmBeadNetRows");
  setWindowTitle("Bead Nets Report");
  rows_.SetWidth(420);
  gsFillBeadNetRows(rows_);
  rowsView_ = std::make_unique<platform::QtListView>(rows_, this);
  rowsView_->View()->setObjectName("lsvBeadCounts");
  rowsView_->View()->setMinimumSize(440, 240);
  print_ = new QPushButton("&Print");
  print_->setObjectName("cmdPrint");
  auto* close = new QPushButton("&Close");
  close->setObjectName("cmdClose");
  QObject::connect(print_, &QPushButton::clicked, this, [this] { PrintCheckedRows(); });
  QObject::connect(close, &QPushButton::clicked, this, &QDialog::close);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(print_);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Check the net rows to report:"));
  layout->addWidget(rowsView_->View());
  layout->addLayout(buttons);
}

// Defined here because deleting the view through its unique_ptr needs the full QtListView type,
// which the header only declares.
BeadNetRowsWindow::~BeadNetRowsWindow() = default;

void BeadNetRowsWindow::PrintCheckedRows() {
  bool any = false;
  for (const auto& item : rows_.Items()) any = any || item.checked;
  if (!any) {
    platform::MsgBox("No net rows checked!", platform::MsgBoxStyle::OK);
    return;
  }
  // An opener may leave showReport unset; testing it first matters, as calling an empty
  // std::function throws std::bad_function_call.
  if (gfRunBeadDesignCommand("SSBNR", &rows_) && showReport) showReport();
}

}  // namespace qx
