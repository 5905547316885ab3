#pragma once
// The probes editor window (frmProbesEdit, "Probes Editor"): the grid of one test-point set of the
// current board, the "Select Probes" options, the lock buttons and the editor's menus over the
// program's ProbesEditor, which keeps the selection in the board model. The window hands the
// user's actions to the editor and shows its state again after each.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

class QAction;
class QComboBox;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform {
class QtDataGrid;
}

namespace qx {

class ProbesEditor;

class ProbesEditWindow final : public QDialog {
 public:
  explicit ProbesEditWindow(QWidget* owner = nullptr);
  ~ProbesEditWindow() override;

  ProbesEditor& Editor() { return editor_; }
  platform::QtDataGrid& Grid() { return *grid_; }
  QGroupBox& ProbesFrame() { return *framProbes_; }
  QRadioButton& ShownSet(int index) { return *optProbes_[static_cast<size_t>(index)]; }
  QRadioButton& SelectOption(int index) { return *optSelect_[static_cast<size_t>(index)]; }
  QComboBox& NetClass() { return *cmbNetClass_; }
  QComboBox& BScan() { return *cmbBScan_; }
  QPushButton& LockButton(int index) { return *cmdLocked_[static_cast<size_t>(index)]; }
  // The numbering controls by their names (cmdRun(0), optTPSort(1), txtStartNumber, ...).
  template <typename T>
  T* Control(const char* name) const {
    return findChild<T*>(QLatin1String(name));
  }
  // The entry of the window's menus with that control name and index (none: nullptr).
  QAction* MenuAction(const char* control, int index) const;
  // The editor's set and selection of the current board shown again.
  void ShowBoard();
  // Types the text into a cell of the grid as its cell editor would; false when refused.
  bool EditCell(int row, int column, const std::string& text);
  // The editor's captions, options and check marks shown again.
  void ShowState();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  class QWidget* BuildNumbering();
  QAction* AddEntry(class QMenu* menu, const char* caption, const char* control, int index,
                    std::function<void()> run);

  ProbesEditor& editor_;
  std::unique_ptr<platform::QtDataGrid> grid_;
  QGroupBox* framProbes_ = nullptr;
  std::array<QRadioButton*, 2> optProbes_{};
  std::array<QRadioButton*, 5> optSelect_{};
  std::array<QPushButton*, 3> cmdLocked_{};
  std::array<QAction*, 3> selectWhat_{};
  QComboBox *cmbNetClass_ = nullptr, *cmbBScan_ = nullptr, *cmbByLocation_ = nullptr;
  std::array<QRadioButton*, 3> optNumberFrom_{}, optSide_{}, optNumberSelected_{};
  std::array<QRadioButton*, 2> optLocationSortType_{};
  QLineEdit* txtChannelWidth_ = nullptr;
  std::array<QLineEdit*, 2> txtSkip_{};
  std::array<QRadioButton*, 4> optTPSort_{};
  std::array<QCheckBox*, 3> chkIncrement_{};
  QCheckBox *chkNumberZero_ = nullptr, *chkNoDuplicates_ = nullptr, *chkIncludeNC_ = nullptr,
            *chkSetName_ = nullptr;
  QLineEdit *txtStartNumber_ = nullptr, *txtNamePrefix_ = nullptr;
  QPushButton* cmdUndo_ = nullptr;
  std::array<QAction*, 2> mnuProbeName_{};
  QGroupBox* framNetIncrement_ = nullptr;
  // The start and skip boxes, which hold the program's text-entry flag while focused.
  std::vector<QLineEdit*> textBoxes_;
};

}  // namespace qx
