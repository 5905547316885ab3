#pragma once
// The probe spacing analyzer's window: three result trees over one area, the "Analyze", "Fix
// Spacing" and "Optimize" tabs with their panels, the Tools, Settings and Format menus and a
// progress bar. Its behaviour is ProbeResizeWindow's (frmProbeResize).
#include <array>
#include <memory>

#include <QWidget>

#include "app/probes/probe_resize_window.h"

class QAction;
class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabBar;

namespace platform {
class QtDataGrid;
class QtTreeView;
}  // namespace platform

namespace qx {

class ProbeResizeForm : public QWidget {
 public:
  explicit ProbeResizeForm(QWidget* owner = nullptr);
  ~ProbeResizeForm() override;
  ProbeResizeWindow& Logic() { return logic_; }
  // Shows the logic's labels, enables, ticks, tree and panel again.
  void ShowState();
  QTabBar& Tabs() { return *tabs_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  ProbeResizeWindow logic_;
  std::array<std::unique_ptr<platform::QtTreeView>, 3> trees_;  // analyze, resize, optimize
  std::unique_ptr<platform::QtDataGrid> grid_;
  QStackedWidget* treeArea_ = nullptr;
  QStackedWidget* panels_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::array<QLabel*, 4> counts_{};
  std::array<QCheckBox*, 4> allow_{};
  QCheckBox* upsize_ = nullptr;
  std::array<QPushButton*, 2> print_{};
  QPushButton* analyze_ = nullptr;
  QPushButton* fix_ = nullptr;
  QPushButton* undo_ = nullptr;
  QPushButton* optimize_ = nullptr;
  QAction* minPadSize_ = nullptr;
  std::array<QAction*, 2> format_{};
};

}  // namespace qx
