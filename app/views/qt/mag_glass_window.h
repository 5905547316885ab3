#pragma once
// The "Magnifier" tool window: a toolbar (side, zoom in and out, centre on the current part, step
// to the next pad of the current net, save the picture) over a second board view that follows a
// main-window view's link rectangle. Its clicks go to the main window as clicks on a board view.
#include <memory>

#include <QWidget>

#include "app/base/file_helpers.h"

class QAction;
class QMenu;

namespace qx {

class frmMagGlass;
class MainViews;
class QuorvexWidget;
class ToolWindowFollower;

class MagGlassWindow : public QWidget {
 public:
  MagGlassWindow(MainViews& views, QWidget* owner);
  ~MagGlassWindow() override;

  frmMagGlass& Form() { return *form_; }
  QuorvexWidget& ViewWidget() { return *view_; }
  // Shows the window at its remembered place (the first time 4800 by 3900 twips, 200 twips inside
  // the corner of the board view it follows).
  void ShowAtPlace();
  void SyncMenus();
  QAction* SideButton() const { return side_; }
  // The "View" menu (Copy, zoom steps, Top and Bottom, centre on the part, find the net's pads).
  QMenu* ViewMenu() const { return viewMenu_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The main window's board view widget of the source view; none without one.
  QWidget* SourceWidget() const;
  MainViews& views_;
  QuorvexWidget* view_ = nullptr;
  std::unique_ptr<frmMagGlass> form_;
  std::shared_ptr<ToolWindowFollower> follower_;
  QAction* side_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QAction* topItem_ = nullptr;
  QAction* bottomItem_ = nullptr;
  CommonDialog dlgCommonDialog_;  // the "Disk" button's file dialog
};

}  // namespace qx
