#pragma once
// The reports window ("Quorvex System Reporter", form "frmReports"): the report tree, the
// fixed-pitch preview, the options, the status bar with its progress, splitters. It shows the
// logic of frmReports and follows the session's model changes (the tree is rebuilt).
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/reports/reports_form.h"
#include "platform/core/signal.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QVBoxLayout;
class QCloseEvent;

namespace platform {
class PrinterSurface;
class QtTreeView;
}  // namespace platform

namespace qx {

class ReportsWindow : public QWidget {
 public:
  explicit ReportsWindow(QWidget* parent = nullptr);
  ~ReportsWindow() override;

  frmReports& Form() { return form_; }
  QListWidget& Preview() const { return *preview_; }
  // A click on the node (as the tree's click): its report into the preview.
  void ClickNode(const std::string& key);
  // The "Print" button.
  void PrintReport();
  // Shows the page model's lines, options and status.
  void ShowPreview();
  void ShowStatus();
  // Rebuilds the tree from the session's model.
  void Reload();
  // The main window's display refresh: the current report node runs again into the preview.
  void RefreshDisplay();

  // The file name asked for by "Print To File"; empty: the file dialog.
  std::function<std::string()> askFileName;
  // Help's "&Contents" and "&Search For Help On...": opens the program's help, true when it did
  // (set by the main window); when the help exists but fails to open, the text put in its
  // argument is shown.
  std::function<bool(std::string&)> openHelp;
  // Help > "&About ": the program's about box (set by the main window).
  std::function<void()> showAbout;
  // The last failure a run reported ("" after a good one).
  std::string lastFailure;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWidgets();
  void BuildMenus(QVBoxLayout& layout);
  void ShowOptions();
  void ShowHelpContents();
  // Places the preview list in its panel for the sideways scroll bar's value.
  void PlacePreview();

  frmReports form_;
  std::unique_ptr<platform::QtTreeView> tree_;
  QListWidget* preview_ = nullptr;
  QWidget* previewPanel_ = nullptr;
  QScrollBar* hScroll_ = nullptr;
  QRadioButton* decimals_[3] = {};
  QRadioButton* sorts_[3] = {};
  QCheckBox* includeTitle_ = nullptr;
  QCheckBox* allBoards_ = nullptr;
  QCheckBox* includeNoConnect_ = nullptr;
  QCheckBox* appendTooling_ = nullptr;
  QCheckBox* printToFile_ = nullptr;
  QComboBox* byLocation_ = nullptr;
  QComboBox* origin_ = nullptr;
  QLabel* statusReport_ = nullptr;
  QLabel* statusCount_ = nullptr;
  QLabel* statusText_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QAction* viewData_ = nullptr;
  QAction* viewReports_ = nullptr;
  // Ends a run: a model change or a close asked for while the report was written follows now.
  void AfterRun();
  bool running_ = false;
  bool reloadAfterRun_ = false, closeAfterRun_ = false;
  bool settingOptions_ = false;
  platform::ScopedConnection modelFollower_;
};

}  // namespace qx
