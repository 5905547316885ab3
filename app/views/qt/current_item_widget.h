#pragma once
// The current-item page of the main window (picProject(1)): the page's toolbar, then the Net,
// Part and Probe Coverage frames, each with its toolbar, tab strip and grids. The places come
// from SizeCurrent; the grids' events go to the page's logic (CurrentPage()).
#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/views/current_page_commands.h"
#include "app/views/current_page_layout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTabBar;
class QToolBar;
class QToolButton;

namespace platform {
class QtDataGrid;
class QtListView;
}

namespace qx {

class ThumbNailWidget;

class CurrentItemWidget final : public QWidget {
 public:
  explicit CurrentItemWidget(QWidget* parent = nullptr);
  ~CurrentItemWidget() override;

  CurrentPageLayout& Layout() { return layout_; }
  CurrentPageCommands& Commands() { return commands_; }
  platform::QtDataGrid& NetGrid(int index);
  platform::QtDataGrid& PinsGrid(int index);
  QTabBar* TabStrip(int index) const { return tabs_[static_cast<size_t>(index)]; }
  QToolButton* ToolButton(int toolbar, const std::string& key) const;
  QWidget* Control(const std::string& name) const;
  // The tree view on screen of the page's project tree (tvProject 7, 8 or 9); none before the
  // trees are shown.
  QWidget* TreeView(int tree) const;
  // ThumbNail1 (the current board alone) or ThumbNail2 (the whole product), under the toolbar.
  ThumbNailWidget* ThumbNail(int index) const { return thumbs_[index == 2 ? 1 : 0]; }
  // The horizontal splitter under the thumbnails (imgViewSplitter(1), the window's): its top
  // decides the thumbnails' height. The next SizeCurrent uses it.
  void SetSplitter(float top, float height);
  // SizeCurrent for the widget's size, then every control to its place; the splitter's new
  // left and width go to splitterPlaced.
  void SizeCurrent();
  std::function<void(const PageControl&)> splitterPlaced;

  // ---- The window's load and its button states ----
  // The net grid of that index shown: its tab selected in the Net frame.
  void ShowNetGrid(int index);
  // A frame's caption (0 Part, 1 Net, 2 Probe Coverage).
  void SetFrameCaption(int index, const std::string& caption);
  // Row height (twips) and the "CB" column of the six grids of the current net and part.
  void SetDetailGridsLayout(int rowHeightTwips, bool showColumn1);
  // A frame toolbar's button down (1) or up (0), with its image key as caption.
  void SetToolButtonState(int toolbar, const std::string& key, int32_t value, const std::string& image);
  // Opens the in-place editor on a cell of the properties grid when the cell takes edits (the
  // package height of the first board's part); false when it does not.
  bool EditPropertyCell(const QModelIndex& at);
  QLineEdit* CellEditor() const { return cellEditor_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MakeFrame(int index, const char* caption, const std::vector<std::pair<std::string, std::string>>& tabs);
  QToolBar* MakeToolbar(int index, QWidget* parent);
  void ApplyLayout();
  void FollowShownPairs();
  void InstallHooks();
  void ShowTrees();
  void CloseCellEditor(bool store);

  CurrentPageLayout layout_;
  CurrentPageCommands commands_{layout_};
  std::array<ThumbNailWidget*, 2> thumbs_{};
  std::array<QWidget*, 3> frames_{};
  std::array<QLabel*, 3> captions_{};
  std::array<QTabBar*, 3> tabs_{};
  std::array<QToolBar*, 4> bars_{};
  std::map<std::string, QWidget*> controls_;
  std::map<std::string, QToolButton*> buttons_;
  std::array<std::unique_ptr<platform::QtDataGrid>, 5> net_;
  std::array<std::unique_ptr<platform::QtDataGrid>, 2> pins_;
  std::unique_ptr<platform::QtListView> probeCounts_;  // lvCB, the program's probe counts list
  std::map<QObject*, std::pair<int, int>> gridOf_;
  QLineEdit* cellEditor_ = nullptr;
  int editColumn_ = -1;  // view or viewport -> (kind 0 net / 1 pins, index)
};

}  // namespace qx
