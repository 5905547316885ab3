#pragma once
// The DFT settings window ("frmDFTSettings"): the tabs "DFT Spacing" (the spacing grid, the
// "Use Default Package Height Keepout" check box and the package-height keepout control, shown
// when the logic has a keepout table) and "ICT Access Pads" (the pads table), the File, Edit and Reset menus, OK and Cancel, over the window's
// logic frmDFTSettings bound to the DFT settings in force.
#include <QMainWindow>

#include <memory>
#include <string>

#include "app/analysis/dft_settings_window.h"

class QCheckBox;
class QString;
class QMenu;
class QTabWidget;
class QTableWidget;

namespace platform {
class QtDataGrid;
}

namespace qx {

class KeepoutGridWidget;

class DftSettingsDialog : public QMainWindow {
 public:
  DftSettingsDialog(DftSettingsData& inForce, CommonDialog& dialog, QWidget* parent = nullptr);
  ~DftSettingsDialog() override;

  frmDFTSettings& Logic() { return logic_; }
  void ShowTab(const std::string& key);
  QTableWidget* PadsTable() const { return pads_; }
  KeepoutGridWidget* KeepoutGrid() const { return keepouts_; }
  QCheckBox* UseDefaultKeepouts() const { return useDefaultKeepouts_; }
  platform::QtDataGrid& SpacingGrid() { return *spacing_; }
  // Captions, the spacing rows and the pads table from the logic.
  void RefreshDisplay();
  // The Edit menu's "Include" and "Access" submenus (popped by a key in their columns).
  QMenu* IncludeMenu() const { return includeMenu_; }
  QMenu* AccessMenu() const { return accessMenu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillPads();
  // Opens the cell editor of a size or relief cell: a typed character above the blank as its
  // text, else the cell's text; the caret at the end.
  void StartPadCellEdit(int row, int column, const QString& typed);
  frmDFTSettings logic_;
  QTabWidget* tabs_ = nullptr;
  QTableWidget* pads_ = nullptr;
  QCheckBox* useDefaultKeepouts_ = nullptr;
  QMenu* includeMenu_ = nullptr;
  QMenu* accessMenu_ = nullptr;
  KeepoutGridWidget* keepouts_ = nullptr;
  std::unique_ptr<platform::QtDataGrid> spacing_;
  bool committing_ = false;  // a pads cell's edit ending
};

}  // namespace qx
