#pragma once
// The bead design page of the design centre: the tab strip tabBeads over the pages picBeads(0) to
// (5), the seven toolbars tbBeads made from their command tables, the five lists, the seven grids,
// the two limit labels, the analysis template label and the bead picture, placed by the page's
// logic (BeadDesignPage).
#include <QWidget>

#include <array>
#include <memory>
#include <string>

#include "app/views/bead_design_page.h"

class QLabel;
class QTabBar;
class QToolBar;
class QToolButton;
class QTableView;
class QTreeView;

namespace platform {
class QtDataGrid;
class QtListView;
class QtRasterSurface;
}  // namespace platform

namespace qx {

class BeadDesignPageWidget : public QWidget {
 public:
  explicit BeadDesignPageWidget(QWidget* parent = nullptr);
  ~BeadDesignPageWidget() override;

  BeadDesignPage& Page() { return page_; }
  QTabBar* Tabs() const { return tabs_; }
  QWidget* PageWidget(int32_t page) const { return pages_.at(static_cast<size_t>(page)); }
  QToolBar* Toolbar(int32_t index) const { return bars_.at(static_cast<size_t>(index)); }
  // The button of tbBeads(toolbar) with the key ("" the keyless side button).
  QToolButton* Button(int32_t toolbar, const std::string& key) const;
  QTreeView* ListWidget(int32_t list) const;
  QTableView* GridView(int32_t grid) const;
  platform::QtDataGrid& DataGrid(int32_t grid) { return *grids_.at(static_cast<size_t>(grid)); }
  QLabel* BeadsPerLabel(int32_t index) const { return beadsPer_.at(static_cast<size_t>(index)); }
  QLabel* TemplateLabel() const { return templateLabel_; }
  QLabel* Picture() const { return picture_; }
  const platform::QtRasterSurface& PictureSurface() const { return *surface_; }
  // The logic's pages, grids, captions and buttons shown, and the shown page laid out.
  void Apply();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MakeToolbars();
  void LayoutPage(int32_t page);
  void ShowPicture();
  BeadDesignPage page_;
  QTabBar* tabs_ = nullptr;
  std::array<QWidget*, kBeadPageCount> pages_{};
  std::array<QToolBar*, 7> bars_{};
  std::array<std::unique_ptr<platform::QtListView>, kBeadListCount> lists_;
  std::array<std::unique_ptr<platform::QtDataGrid>, kBeadGridCount> grids_;
  std::array<QLabel*, 2> beadsPer_{};
  std::array<QWidget*, 4> frames_{};
  QLabel* templateLabel_ = nullptr;
  QLabel* picture_ = nullptr;
  std::unique_ptr<platform::QtRasterSurface> surface_;
  bool applying_ = false;
};

}  // namespace qx
