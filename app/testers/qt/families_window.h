#pragma once
// The Logic Families window (frmFamilies's window): the families grid, OK and Cancel, the Edit
// menu and the Load pop-up. The rows and every command live in frmFamilies.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "app/testers/families_dialog.h"

class QAction;
class QMenu;
class QPushButton;
class QResizeEvent;

namespace platform {
class QtDataGrid;
}

namespace qx {

class FamiliesWindow : public QDialog {
 public:
  // Opens on the current product's families.
  explicit FamiliesWindow(QWidget* owner = nullptr);
  ~FamiliesWindow() override;

  frmFamilies& State() { return *state_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QMenu* LoadMenu() const { return load_; }
  // Edit menu actions by caption ("Add Family", "Delete Family", "Restore", "Reset").
  QAction* EditAction(const QString& caption) const;

 protected:
  // Every column is the inner width / 7 less 50 twips wide.
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool CommitCell(int32_t row, int32_t column, const std::string& text);

  std::unique_ptr<platform::QtDataGrid> grid_;
  std::unique_ptr<frmFamilies> state_;
  QMenu* edit_ = nullptr;
  QMenu* load_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace qx
