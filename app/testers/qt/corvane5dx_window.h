#pragma once
// The X-ray programmer window (frmCorvane5DX) for the Corvane 5DX and the Vitrox AXI: one tab per
// NDF file and one for the character substitutions, the preview of the selected tab, the panel's
// origin, rotation and units, the board side and the two board IDs; "Print All" saves the NDF
// project as a folder tree, "Print Selected" the selected tab's file.
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "app/base/file_helpers.h"
#include "app/testers/xray_project.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace qsb {
class GCPackage;
class Product;
}

namespace qx {

class Corvane5DXWindow : public QWidget {
 public:
  explicit Corvane5DXWindow(QWidget* owner);

  void SetTester(int32_t tester);
  // Binds the window to the main window's current product (the origin choice and the panel moves
  // bind it again); a product without boards keeps the panel bound before.
  void SetCB(const std::shared_ptr<qsb::Product>& product);
  // The main view's grid overlay, kept for the writer's grid locations.
  void SetGridView(const qsb::GridView* grid) { project_.Writer().SetGridView(grid); }
  XRayProject& Project() { return project_; }
  std::string SelectedTabKey() const;
  void ShowTab(const std::string& key);
  void ShowPreview();
  void PrintAll();
  void PrintSelected();
  QListWidget& Preview() { return *lstPreview_; }
  QTabBar& Tabs() { return *tabSelect_; }

  // The file dialogs (tests answer them): a path, or "" for a cancelled dialog. `proposed` is the
  // proposed file name, with its start folder where the dialog has one.
  std::function<std::string(const std::string& title, const std::string& proposed)> askSavePath;
  std::function<std::string(const std::string& title, const std::string& proposed)> askOpenPath;
  // The character substitutions: load from a file, save (0 not written, 1 written, 2 cancelled),
  // edit the entry of a line of the "Char Sub" tab (from 0).
  bool LoadCharSubs();
  int SaveCharSubs();
  void EditCharSub(int line);
  bool CharSubsChanged() const { return charSubsChanged_; }
  std::function<void(int32_t partID)> selectPart;
  // Set by the main window: a package shown in the package window when that is open.
  std::function<void(const std::shared_ptr<qsb::GCPackage>& package)> showPackage;
  // Set by the main window: its version lists and views refresh after a version pick or a move.
  std::function<void()> redrawViews;
  // "Edit Versions" of the version list: the board versions window.
  std::function<void()> editVersions;

  // Panel name (0) or thickness (1) by an input box; the status bar follows.
  void EditPanel(int index);
  // Moves the whole panel: 0 lower-left corner to (0,0), 1 Mark 1 to (0,0), 2 Mark 1 to Mark 2.
  void MovePanel(int index);
  void SetVersionCombo();
  void PickVersion(int index);
  // The four status panels: "PanelName", "Thickness", "Corner", "MinValues".
  std::string StatusText(int panel) const;

 private:
  void UpdateStatusBar();
  // The writer's message when a run failed.
  void SayWriterFailure(bool written);
  void closeEvent(QCloseEvent* event) override;

  XRayProject project_;
  std::shared_ptr<qsb::Product> product_;
  QTabBar* tabSelect_ = nullptr;
  QListWidget* lstPreview_ = nullptr;
  QProgressBar* progress_ = nullptr;
  bool running_ = false;  // a file run, whose progress the bar shows
  QComboBox* cmbOrigin_ = nullptr;
  QComboBox* cmbPanelRot_ = nullptr;
  QComboBox* cmbUnits_ = nullptr;
  QLineEdit* txtBoardID_[2] = {};
  QRadioButton* optSide_[2] = {};
  QWidget* statusPanels_ = nullptr;  // holds status_
  QPushButton* status_[4] = {};
  QLabel* statusText_ = nullptr;       // "Initializing Packages" while the packages are made
  QComboBox* cmbBOM_ = nullptr;
  bool charSubsChanged_ = false;
  std::string charSubsPath_;  // the substitution file named by the setting when the window opened
  CommonDialog dialog_;       // "Print Selected"'s file dialog, which keeps its folder
};

}  // namespace qx
