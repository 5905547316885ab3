#pragma once
// The package editor window "frmPackages": the packages of the product (or the duplicates, or
// the library's files) in a data grid, the parts, pins and outline of the current package under
// a second tab strip, its properties and aliases under a third, the package viewer beside them,
// the save buttons and OK. The logic is PackageEditorState; the viewer is handed in by the
// opener (it belongs to a higher area), with the call that shows a package in it.
#include <QWidget>
#include <functional>
#include <memory>

#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "app/library/package_lists.h"

class QLabel;
class QProgressBar;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTabWidget;
class QTableWidget;

namespace platform {
class QtDataGrid;
}
namespace qsb {
class PackageViewer;
}

namespace qx {

class PackageWindow final : public QWidget {
 public:
  using ShowInViewer = std::function<void(const std::shared_ptr<qsb::GCPackage>&)>;
  PackageWindow(QWidget* viewer, ShowInViewer showInViewer, QWidget* parent = nullptr);
  // The layout's scale units to a pixel: the form's positions and sizes are worked out in these.
  static constexpr int kScale = 10;
  ~PackageWindow() override;

  PackageEditorState& State() { return state_; }
  // Makes a part the main window's current part (set by the opener).
  std::function<void(const std::shared_ptr<qsb::Part>&)> setCurrentPart;
  // Repaints the viewer from what its control drew (set by the opener).
  std::function<void()> refreshViewer;
  void SetCB(qsb::CircuitBoard* board);
  void SetPackageView(const std::shared_ptr<qsb::GCPackage>& package, bool suppressSetCurrentPart);
  // The table the "Keepout" tab shows and the keepout items read.
  void SetKeepoutTable(ProbeKeepout* table);
  // Fills every grid, caption and heading from the state.
  void RefreshAll();
  // The viewer the opener made: zoom, markers and its mouse events go to the state; the pins
  // grid follows a pin pressed in it.
  void AttachViewer(qsb::PackageViewer* viewer);
  // The window's display unit (the opener gives the main view's).
  void RefreshDisplay(int32_t units) { state_.RefreshDisplay(units); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  class PackagesSource;
  class LibrarySource;
  class CellDelegate;
  void BuildLayout(QWidget* viewer);
  // The form's layout on a resize of its client area (psArrangeControls), and the viewer panel's
  // toolbar, status bar and viewer (picPackage_Resize).
  void ArrangeControls();
  void PicPackageResize();
  void Connect();
  void FillPackages();
  void RefreshPackagesKeepRow();  // the packages grid refilled on its current row and selection
  void FillParts();
  void FillPins();
  void FillOutline();
  void FillProperties();
  void FillAliases();
  void FillKeepouts();
  void PackagesTabChanged(int index);
  void PackageRowChosen(int row);
  void ShowCurrent();
  void ShowSizePanels();
  // A menu of the menu bar popped up at the mouse; its choice runs as from the menu bar.
  void PopupMenuOf(const std::string& control);
  // The property grid's current value cell opened by a right click or a key (`key` its
  // character code, the space for a click): the editor of a typed row, the menu of a menu row.
  void EditPropertyCell(int32_t key);

  PackageEditorState state_;
  ShowInViewer showInViewer_;
  std::vector<LibraryListEntry> library_;
  bool libraryListed_ = false;
  bool filling_ = false;  // grids being filled: their change signals are not edits
  std::unique_ptr<PackagesSource> source_;
  std::unique_ptr<LibrarySource> librarySource_;
  std::unique_ptr<platform::QtDataGrid> packagesGrid_;
  std::unique_ptr<platform::QtDataGrid> libraryGrid_;
  QWidget* client_ = nullptr;      // the area below the menu bar
  QWidget* picPackage_ = nullptr;  // the viewer panel
  QWidget* statusBar_ = nullptr;   // sbPackageSize
  QWidget* toolBar_ = nullptr;     // tbToolBar
  QWidget* viewer_ = nullptr;
  QTabWidget* tabPackages_ = nullptr;
  QTabWidget* tabParts_ = nullptr;
  QTabWidget* tabProperties_ = nullptr;
  QTableWidget* parts_ = nullptr;
  QTableWidget* pins_ = nullptr;
  QTableWidget* outline_ = nullptr;
  QTableWidget* properties_ = nullptr;
  QTableWidget* aliases_ = nullptr;
  QLineEdit* txtProperties_ = nullptr;
  QLineEdit* txtAlias_ = nullptr;
  QLineEdit* txtKeepout_ = nullptr;
  QWidget* countsPanel_ = nullptr;
  QTableWidget* keepouts_ = nullptr;
  CellDelegate* propertyCells_ = nullptr;
  CellDelegate* aliasCells_ = nullptr;
  QLabel* sourceCounts_ = nullptr;
  QPushButton* saveChanges_ = nullptr;
  QPushButton* saveToLibrary_ = nullptr;
  QPushButton* ok_ = nullptr;
  QProgressBar* progressBar_ = nullptr;
};

}  // namespace qx
