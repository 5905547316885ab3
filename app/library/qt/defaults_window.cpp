/*
 * Puts a DefaultValuesGrid on screen through a QtDataGrid view that reads from it. Edits travel
 * from the view into the grid, which reports whether it stored them. OK calls Accept and then
 * closes; Cancel closes without that call.
 */
#include "app/library/qt/defaults_window.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/qt/qt_data_grid.h"

namespace qx {

DefaultsWindow::DefaultsWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmDefaults");
  setWindowTitle("Default Values");
  // close() also deletes the window, so create it with new and keep no plain pointer past closing.
  setAttribute(Qt::WA_DeleteOnClose);
  view_ = std::make_unique<platform::QtDataGrid>(std::vector<std::string>{"Type", "", ""}, this);
  view_->View()->setObjectName("DBGrid1");
  view_->SetCellEditing([](int32_t column) { return DefaultValuesGrid::CellEditable(column); },
                        [this](int32_t row, int32_t column, const std::string& text) {
                          // The zero timer fires only after this callback has returned its result;
                          // a window destroyed earlier cancels it.
                          const bool stored = grid_.EditCell(row, column, text);
                          // The cell shows the stored value (or its old text) once the edit is over.
                          QTimer::singleShot(0, this, [this] { view_->Refresh(); });
                          return stored;
                        });
  view_->SetSource(&grid_);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("cmdCancel");
  connect(ok, &QPushButton::clicked, this, [this] {
    grid_.Accept();
    close();
  });
  connect(cancel, &QPushButton::clicked, this, [this] { close(); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* column = new QVBoxLayout(this);
  column->addWidget(view_->View(), 1);
  column->addLayout(buttons);
  resize(420, 520);
}

// Detaches the view while grid_ still exists; view_ is then destroyed before grid_, in reverse
// declaration order.
DefaultsWindow::~DefaultsWindow() { view_->SetSource(nullptr); }

}  // namespace qx
