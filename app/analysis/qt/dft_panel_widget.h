#pragma once
// The DFT panel as a page of the design centre: the tab strip tabDFTAnalysis(0) over the pages
// picDFTAnalysis(0) to (6), each with its category list and result grid laid out by the panel's
// logic; the Beads page has its filter combo and the sub-tabs of pad stack and beads.
#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "app/analysis/dft_panel.h"

class QComboBox;
class QTabBar;
class QToolBar;
class QToolButton;
class QTableView;

namespace platform {
class QtDataGrid;
class QtListView;
}

namespace qx {

class DftPanelWidget : public QWidget {
 public:
  explicit DftPanelWidget(QWidget* parent = nullptr);
  ~DftPanelWidget() override;

  DftPanel& Panel() { return panel_; }
  QTabBar* Tabs() const { return tabs_; }
  QToolBar* Toolbar() const { return toolbar_; }
  // The button of the panel toolbar (-1) or of access toolbar 0 to 2 with the key.
  QToolButton* Button(int32_t toolbar, const std::string& key) const;
  // The panel toolbar's button whose menu holds the item with the key (the side button has none
  // of its own).
  QToolButton* MenuButton(const std::string& itemKey) const;
  QWidget* Page(int32_t page) const { return pages_.at(static_cast<size_t>(page)); }
  QWidget* ListWidget(int32_t index) const;
  QTableView* Grid(int32_t index) const;
  platform::QtDataGrid& DataGrid(int32_t index) { return *grids_.at(static_cast<size_t>(index)); }
  QComboBox* Combo(int32_t index) const { return combos_.at(static_cast<size_t>(index)); }
  // Shows the logic's visible pages, lists and enabled states, and lays out the shown page.
  void Apply();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutPage(int32_t page);
  void SizeListColumns(int32_t list, const DftRect& placed);
  void MakeToolbars();
  QToolBar* toolbar_ = nullptr;
  std::array<QToolBar*, 3> accessBars_{};
  DftPanel panel_;
  QTabBar* tabs_ = nullptr;
  QTabBar* beadTabs_ = nullptr;
  QWidget* beadPicture_ = nullptr;
  std::array<QWidget*, kDftPageCount> pages_{};
  std::array<std::unique_ptr<platform::QtListView>, kDftListCount> lists_;
  std::array<std::unique_ptr<platform::QtDataGrid>, kDftGridCount> grids_;
  std::array<QComboBox*, 2> combos_{};
  bool applying_ = false;
};

}  // namespace qx
