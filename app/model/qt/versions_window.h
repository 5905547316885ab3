#pragma once
// The Versions Editor window: the versions grid with the Part pop-up and its keys, the Edit menu,
// the view options and the current-version combo over VersionsEditor's logic.
#include <memory>

#include <QMainWindow>

#include "app/model/versions_editor.h"

class QAction;
class QComboBox;
class QRadioButton;
class QTabWidget;

namespace platform {
class QtDataGrid;
}

namespace qx {

class AssemblyPane;

class VersionsWindow : public QMainWindow {
 public:
  explicit VersionsWindow(QWidget* parent = nullptr);
  ~VersionsWindow() override;

  VersionsEditor& Editor() { return editor_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QComboBox& VersionCombo() { return *combo_; }
  QRadioButton& ViewOption(int index) { return *views_[index]; }
  QTabWidget& Tabs() { return *tabs_; }
  AssemblyPane& Assembly() { return *assembly_; }
  // The Edit menu's items by caption ("Add Version", "Clear Non-Populated", ...).
  QAction* EditItem(const QString& caption) const;
  // The selected columns of the grid, first and last (-1, -1 with none).
  std::pair<int, int> SelectedColumns() const;
  // Refills the current-version combo (the main window refreshes every version combo).
  void SetVersionCombo();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redisplay();
  void FillCombo();

  VersionsEditor editor_;
  std::unique_ptr<platform::QtDataGrid> grid_;
  QTabWidget* tabs_ = nullptr;
  AssemblyPane* assembly_ = nullptr;
  QComboBox* combo_ = nullptr;
  QRadioButton* views_[2] = {};
  bool filling_ = false;
};

}  // namespace qx
