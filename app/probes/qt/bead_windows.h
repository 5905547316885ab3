#pragma once
// The bead design windows: the definition tables (frmBeadDef), the paste stencil settings
// (frmStencilSettings) and the bead defaults (frmBeadDefaults). Their behaviour is the logic
// classes'; these windows show it and hand the user's actions to it. Grid cells are edited on a
// double click (a pop-up for the bead type and mask width columns, else an input prompt).
#include <array>
#include <memory>
#include <string>

#include <QDialog>

#include "app/probes/bead_def_form.h"
#include "app/probes/bead_mask_print.h"
#include "app/probes/bead_settings_forms.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace platform {
class QtDataGrid;
}

namespace qx {

class clsBeadEdit;

// A window over the program's bead design keeps the design it edits alive, so that it never works
// on one the program has let go, and follows the program's design when that is replaced (the bead
// page takes another board's design, or a new one): see gsBeadWindowsFollowMainDesign.
class BeadDesignFollower {
 public:
  virtual ~BeadDesignFollower() = default;
  const std::shared_ptr<clsBeadEdit>& Design() const { return design_; }
  // When the program's design is no longer the one edited here: without unsaved edits the window
  // takes the program's design (TakeDesign); with them, or when the program has no design, it
  // closes (LeaveDesign).
  void FollowMainDesign();

 protected:
  explicit BeadDesignFollower(std::shared_ptr<clsBeadEdit> design) : design_(std::move(design)) {}
  virtual bool HasUnsavedEdits() const { return false; }
  // A window that is closing, or has let its design go, keeps still.
  virtual bool FollowsDesign() const { return true; }
  virtual void TakeDesign(std::shared_ptr<clsBeadEdit> design) = 0;
  virtual void LeaveDesign() = 0;

  std::shared_ptr<clsBeadEdit> design_;
};

// Every shown bead design window follows the program's design (FollowMainDesign).
void gsBeadWindowsFollowMainDesign();

class BeadDefWindow final : public QDialog, public BeadDesignFollower {
 public:
  explicit BeadDefWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner = nullptr);
  ~BeadDefWindow() override;
  frmBeadDef& Logic() { return logic_; }
  platform::QtDataGrid& Grid(int index) { return *grids_.at(static_cast<size_t>(index)); }
  QTabWidget& Tabs() { return *tabs_; }
  QLineEdit& Description() { return *description_; }
  QToolBar& Toolbar() { return *toolbar_; }
  // Hands the window a design before it is shown (a new copy of its tables) and shows it.
  void SetDesign(std::shared_ptr<clsBeadEdit> design);
  // Shows the design's description, registration error and rows again.
  void ShowState();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Unsaved table edits make the window close instead (the close asks about them first).
  bool HasUnsavedEdits() const override;
  void TakeDesign(std::shared_ptr<clsBeadEdit> design) override { SetDesign(std::move(design)); }
  void LeaveDesign() override { close(); }

 private:
  void CloseIfDone();
  // After a cell was stored: the grid shows its rows again keeping its selection and position.
  void ShowCellStored(int grid);

  frmBeadDef logic_;  // points into design_, which the base keeps until after it
  QTabWidget* tabs_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLabel* regError_ = nullptr;
  QToolBar* toolbar_ = nullptr;
  std::array<std::unique_ptr<platform::QtDataGrid>, 3> grids_;
};

class StencilSettingsWindow final : public QDialog, public BeadDesignFollower {
 public:
  explicit StencilSettingsWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner = nullptr);
  ~StencilSettingsWindow() override;
  frmStencilSettings& Logic() { return logic_; }
  QLineEdit& Box(int index) { return *boxes_.at(static_cast<size_t>(index)); }
  QComboBox& StencilTech() { return *stencilTech_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  // Binds the window to a design (its values taken into the boxes again) and shows it.
  void SetDesign(std::shared_ptr<clsBeadEdit> design);
  void ShowState();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool FollowsDesign() const override { return !done_ && !logic_.Cancelled(); }
  void TakeDesign(std::shared_ptr<clsBeadEdit> design) override { SetDesign(std::move(design)); }
  // With no design left to write to, the window closes as Cancel does.
  void LeaveDesign() override;

 private:
  frmStencilSettings logic_;
  std::array<QLineEdit*, 2> boxes_{};
  QComboBox* stencilTech_ = nullptr;
  std::unique_ptr<platform::QtDataGrid> grid_;
  bool done_ = false;
};

class BeadDefaultsWindow final : public QDialog, public BeadDesignFollower {
 public:
  explicit BeadDefaultsWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner = nullptr);
  // The dialog's own destructor hides it, which ends the edit of a focused box: its handler must
  // not run then, when this window's members are gone.
  ~BeadDefaultsWindow() override;
  frmBeadDefaults& Logic() { return logic_; }
  QLineEdit& Box(int index) { return *boxes_.at(static_cast<size_t>(index)); }
  // Binds the window to a design and shows its values (every box applies at once: nothing is
  // left unsaved).
  void SetDesign(std::shared_ptr<clsBeadEdit> design);
  void ShowState();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape belongs to the boxes (it puts the yield strength back), not to closing.
  void reject() override {}
  void TakeDesign(std::shared_ptr<clsBeadEdit> design) override { SetDesign(std::move(design)); }
  void LeaveDesign() override { close(); }

 private:
  frmBeadDefaults logic_;
  std::array<QLineEdit*, frmBeadDefaults::kBoxes> boxes_{};
};

class BeadMaskPrintWindow final : public QDialog, public BeadDesignFollower {
 public:
  explicit BeadMaskPrintWindow(std::shared_ptr<clsBeadEdit> design, QWidget* owner = nullptr);
  // Binds the design (the options back to their start, the layers built again); the toolbar
  // entry does so at every press, also while the window is open.
  void SetBeadEdit(std::shared_ptr<clsBeadEdit> design);
  frmBeadMaskPrint& Logic() { return logic_; }
  QCheckBox& Merge() { return *merge_; }
  QCheckBox& Panelize() { return *panelize_; }
  QRadioButton& Packing(int index) { return *packing_.at(static_cast<size_t>(index)); }
  QRadioButton& Units(int index) { return *units_.at(static_cast<size_t>(index)); }
  QPushButton& Print(int index) { return *print_.at(static_cast<size_t>(index)); }

 protected:
  void closeEvent(QCloseEvent* event) override;
  // The layers go over to the design the program works on now.
  void TakeDesign(std::shared_ptr<clsBeadEdit> design) override { SetBeadEdit(std::move(design)); }
  void LeaveDesign() override { close(); }

 private:
  frmBeadMaskPrint logic_;
  QCheckBox *merge_ = nullptr, *panelize_ = nullptr;
  std::array<QRadioButton*, 3> packing_{};
  std::array<QRadioButton*, 2> units_{};
  std::array<QPushButton*, 4> print_{};
};

}  // namespace qx
