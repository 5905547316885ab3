#pragma once
// The translation engine's window: plain widgets for the controls of the engine's window model,
// placed by the engine's layout functions (twips to pixels through HostPixels), the job tree and
// the step grids over models that ask the engine for rows on demand, and the pop-up menus. The
// engine drives it through its window host interface; the desktop registers it at start-up.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <QWidget>

#include "translator/editor/frame_layout.h"
#include "translator/editor/window_life.h"

class QMenu;
class QPushButton;

namespace platform {
class QtDataGrid;
class QtTreeView;
}  // namespace platform

namespace qx {

class RowlexWidget;
class ModelListModel;

class VentrixWindow final : public QWidget, public ventrix::VentrixWindowHost {
 public:
  VentrixWindow();
  ~VentrixWindow() override;

  // ---- the window host ----
  void ShowWindow() override;
  void HideWindow() override;
  void CloseWindow() override;
  void ModelChanged() override;
  void PopupMenu(const std::string& menu) override;

  // The widget of a control of the model ("cmdRunJob(2)", "lblNoStepView", "picPrompt", ...).
  QWidget* Control(const std::string& name) const;
  QPushButton* RunButton(int index) const;
  RowlexWidget* TemplateWidget() const { return rowlex_; }
  platform::QtDataGrid* Grid(const std::string& name) const;
  // Places every widget as the model says and shows the model's values.
  void Sync();
  // The frame laid out again for the window's present size.
  void Relayout();
  // The menu that the last PopupMenu opened (tests read it); null before any.
  QMenu* LastMenu() const { return lastMenu_; }
  // Headless runs set this: pop-up menus are built but not executed.
  static void SetMenusModal(bool modal);
  // The window that owns this one (a transient parent: no Qt parent, so the engine keeps its
  // window's life); null: none.
  void SetOwner(QWidget* owner);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Build();
  void BuildPanelControls();
  QMenu* MakeMenu(const std::string& menu);
  void SizeFromWidget();

  std::map<std::string, QWidget*> widgets_;
  std::map<std::string, ModelListModel*> lists_;
  std::map<std::string, std::unique_ptr<platform::QtDataGrid>> grids_;
  // What each grid last read its rows for: the engine's refreshes asked, the step, and whether it
  // was in view. A sync re-reads a grid only when one of them changed, so a press keeps the rows
  // and the scroll the user sees.
  struct GridRead {
    int32_t refreshes = -1;
    const void* step = nullptr;
    bool shown = false;
    bool operator==(const GridRead& o) const {
      return refreshes == o.refreshes && step == o.step && shown == o.shown;
    }
  };
  std::map<std::string, GridRead> gridReads_;
  std::unique_ptr<platform::QtTreeView> tree_;
  RowlexWidget* rowlex_ = nullptr;
  QMenu* lastMenu_ = nullptr;
  bool syncing_ = false, closing_ = false;
  ventrix::SplitterDrag drag_;
};

// Registers the window with the engine (the desktop's start-up). `owner` names the window that
// owns the engine's window when it is made (the main window): the engine's window stays above it
// and goes with it, as a normal window, not one above all others.
void RegisterVentrixWindow(std::function<QWidget*()> owner = {});

}  // namespace qx
