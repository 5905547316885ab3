#pragma once
// The revision manager as a page of the design centre: the three revision toolbars, the report
// group and report combos, the report list, the seven compare grids (one shown at a time) and
// the caption under them. The page owns the main window's revision manager.
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/views/revision_manager.h"

class QComboBox;
class QLabel;
class QSplitter;
class QToolBar;
class QToolButton;

namespace platform {
class QtDataGrid;
class QtListView;
}  // namespace platform

namespace qx {

class MainViews;

class RevisionPageWidget : public QWidget {
 public:
  explicit RevisionPageWidget(MainViews& views, QWidget* parent = nullptr);
  ~RevisionPageWidget() override;

  RevisionManager& Manager() { return manager_; }
  QToolBar* Toolbar(int32_t index) const { return bars_.at(static_cast<size_t>(index)); }
  QToolButton* Button(int32_t toolbar, const std::string& key) const;
  QComboBox* Combo(int32_t index) const { return combos_.at(static_cast<size_t>(index)); }
  QWidget* ListWidget() const;
  QWidget* GridWidget(int32_t index) const;
  platform::QtDataGrid& DataGrid(int32_t index) { return *grids_.at(static_cast<size_t>(index)); }
  QLabel* Caption() const { return caption_; }
  // Shows the manager's state: buttons, combos, shown grid and columns, caption.
  void Apply();
  // The report list ends a margin (40 twips) before the splitter bar at `twips`; the panel is
  // laid out again.
  void SetSplitterLeft(double twips);
  // The user released the splitter bar at `twips` (its left in the page, as SetSplitterLeft).
  std::function<void(double twips)> splitterReleased;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MakeToolbar(int32_t index);
  // The panel's layout in twips from the widgets as the Qt layouts placed them.
  void Relayout();
  QSplitter* splitter_ = nullptr;
  bool settingSplitter_ = false;
  RevisionManager manager_;
  std::array<QToolBar*, 3> bars_{};
  std::array<QComboBox*, 2> combos_{};
  std::unique_ptr<platform::QtListView> list_;
  std::array<std::unique_ptr<platform::QtDataGrid>, kCompareGridCount> grids_;
  QLabel* caption_ = nullptr;
  bool applying_ = false;
};

// The page while the main window has one (null otherwise).
RevisionPageWidget*& ActiveRevisionPage();

}  // namespace qx
