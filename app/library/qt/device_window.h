#pragma once
// The device editor window "frmDevice" ("Device Editor"): the "Devices", "Library" and "PDL"
// trees under a tab strip, and beside them the current device's name, type, description and
// definition tree with "Add To Part", "Save" and "Cancel". The logic is DeviceEditorState.
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <memory>

#include "app/library/device_editor_state.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace platform {
class QtTreeView;
}

namespace qx {

class DeviceWindow final : public QWidget {
 public:
  explicit DeviceWindow(QWidget* parent = nullptr);
  ~DeviceWindow() override;

  DeviceEditorState& State() { return state_; }
  // Opens a window of the main window by its name ("frmPinMap", "frmSearch" with the search kind
  // 3 for devices); set by whoever opens this window.
  std::function<void(const std::string&, int32_t)> openForm;
  // The main window's current part.
  void SetPart(qsb::Part* part);
  // Shows the device's definition (none clears the panel) after the save prompt, and with
  // showInTree marks it in the device tree; unless forced, only while "Track Parts" is ticked.
  void ShowDevice(const std::shared_ptr<qsb::Device>& device, bool force = true, bool showInTree = true);
  // A command of the menu bar's table, with the window it opens.
  void RunMenuCommand(const std::string& control, int32_t index);
  // The panel's texts and buttons from the state.
  void RefreshPanel();
  // The value panel from the state: the boxes or the on/off options, captions, texts, colours.
  void RefreshValuePanel();

 protected:
  // Any close runs the save prompt; its Cancel keeps the window open.
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Focus leaving the description box (its lost-focus step).
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  DeviceEditorState state_;
  std::array<std::unique_ptr<platform::QtTreeView>, 3> libraryViews_;
  std::unique_ptr<platform::QtTreeView> deviceView_;
  QTabWidget* tabs_ = nullptr;
  QLabel* name_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* description_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QCheckBox* trackParts_ = nullptr;
  QCheckBox* promptToSave_ = nullptr;
  QWidget* picValues_ = nullptr;
  QWidget* picOnOff_ = nullptr;
  std::array<QLineEdit*, 4> values_{};
  std::array<QLabel*, 4> valueLabels_{};  // lblValue, lblTol(0), lblTol(1), lblDCRes
  std::array<QRadioButton*, 2> options_{};
  QCheckBox* noTest_ = nullptr;
  QCheckBox* replaceable_ = nullptr;
  QCheckBox* allowZero_ = nullptr;
  QMenu* setType_ = nullptr;
};

}  // namespace qx
