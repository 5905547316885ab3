#pragma once
// The BOM report window ("frmBOMReports", "BOM Reporter"): the report rows in a grid above a
// splitter, the plain-text preview below it with the delimiter choice and "Print"; the File,
// Edit, Format and Font menus. It shows the state of BomReporter and passes the user's actions on.
#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "app/reports/bom_reporter.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace platform {
class QtDataGrid;
}

namespace qx {

class BomReporterWindow : public QMainWindow {
 public:
  explicit BomReporterWindow(QWidget* parent = nullptr);
  ~BomReporterWindow() override;

  BomReporter& Reporter() { return reporter_; }
  // The wizard's rows handed over. While the window is not shown (the first hand-over, or the
  // first after a close) this opens it with the remembered format file; while it is shown the
  // format on screen stays.
  void SetBOM(const std::vector<PartRecord>& parts);
  platform::QtDataGrid& Grid() { return *grid_; }
  QPlainTextEdit& Preview() { return *preview_; }
  // Refreshes the grid's columns and rows and the preview.
  void ShowState();
  // The splitter bar's top in the window (pixels).
  int SplitterTop() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Writes the report text line by line, each line ended by CR LF.
  void WriteReportFile(const std::string& path, const std::string& text);
  void KeepSplitterBounds();
  void BuildMenus();
  // The grid's selected columns (positions in the shown order); -1, -1 without.
  std::pair<int32_t, int32_t> SelectedColumns() const;

  BomReporter reporter_;
  std::unique_ptr<platform::QtDataGrid> grid_;
  QPlainTextEdit* preview_ = nullptr;
  QComboBox* cmbFormat_ = nullptr;
  QLineEdit* txtFormat_ = nullptr;
  QCheckBox* chkShowHidden_ = nullptr;
  QPushButton* cmdPrint_ = nullptr;
  QSplitter* splitter_ = nullptr;
  // Columns to select after the next ShowState (a moved block); -1 none.
  std::pair<int32_t, int32_t> reselect_{-1, -1};
};

}  // namespace qx
