#pragma once
// The main window's menu bar and its three toolbars built from the command model (MainCommands):
// one QAction per button, menu item and entry, a drop-down button as a tool button with its menu.
// Every click goes back to the model's handlers; Sync() shows the model's state again after each.
// The progress display is a QProgressBar and the status bar's message, following the model's
// MainProgress.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/main_commands.h"
#include "app/shell/tool_windows.h"
#include "app/shell/window_placement.h"

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QWidget;

namespace qx {

// The main window as the commands see it: its views, the windows the program has, its geometry.
class QtMainCommandHost : public MainCommandHost {
 public:
  using Opener = std::function<void(const FormRequest&)>;
  explicit QtMainCommandHost(QMainWindow& window);

  std::function<qsb::Quorvex*(int)> views;
  std::function<bool(int)> viewVisible;  // whether the second view is shown
  std::function<void()> barsChanged;
  std::function<void(const std::string&)> setCaption;
  std::function<void(bool)> showCurrentPanel;
  std::function<void(bool)> showProjectExplorer;
  std::function<void(bool)> showPlatesList;
  std::function<void(double)> setHSplitterTop;
  // Registers the window of a form name; forms without one are "not available".
  void AddForm(const std::string& form, Opener opener) { openers_[form] = std::move(opener); }

  qsb::Quorvex* View(int index) override { return views ? views(index) : nullptr; }
  bool ViewVisible(int index) const override;
  // The main views' lock of the second view to the first.
  bool ViewsLocked() const override;
  bool HasForm(const std::string& form) const override { return openers_.count(form) != 0; }
  void OpenForm(const FormRequest& request) override;
  void RedrawAll() override;
  void RedrawViewPorts() override;
  void BarsChanged() override {
    if (barsChanged) barsChanged();
  }
  void SetCaption(const std::string& caption) override {
    if (setCaption) setCaption(caption);
  }
  void ShowCurrentPanel(bool show) override {
    if (showCurrentPanel) showCurrentPanel(show);
  }
  void ShowProjectExplorer(bool show) override {
    if (showProjectExplorer) showProjectExplorer(show);
  }
  void ShowPlatesList(bool show) override {
    if (showPlatesList) showPlatesList(show);
  }
  void CloseMainWindow() override;
  double InnerHeight() const override;
  void SetHSplitterTop(double twips) override {
    if (setHSplitterTop) setHSplitterTop(twips);
  }
  void TileToScreen() override;
  // Both revision boxes listed again and both view port frames laid out again for the model's
  // products.
  void RefreshAfterProjectCommand() override;

  // ShowForm: the window restored, 1200 twips right of and below the main window's corner (kept
  // on the screen), shown owned by the main window.
  void PlaceAndShow(QWidget& form, bool modal) const;
  // TileForm: the window over the lower part of the main window, under the view ports (the main
  // window as `tileMain` measures it); its name becomes the last tiled window. Without a
  // `tileMain` the window is shown where it is.
  void TileAndShow(QWidget& form, bool sizeToWindow) const;
  std::unique_ptr<TileFormMain> tileMain;
  // The window shown as the request places it (ShowForm, TileForm or where it is); a window not
  // tiled is fitted to the screen (a tiled one keeps the lower pane's place).
  void ShowPlaced(QWidget& form, const FormRequest& request) const;
  // A window of the program shown (or shown again) where it is, in front, restored and fitted to
  // the screen (platform::FitWindowToScreen), owned as it was.
  static void ShowInFront(QWidget& form);

 private:
  QMainWindow& window_;
  std::map<std::string, Opener> openers_;
};

class MainCommandBars {
 public:
  // Fills the menu bar (before anything else on it) and the toolbars 0, 3 and 4 from the model.
  MainCommandBars(MainCommands& commands, QMenuBar& menuBar, const std::array<QToolBar*, 3>& toolbars,
                  QStatusBar* statusBar = nullptr);
  ~MainCommandBars();
  MainCommandBars(const MainCommandBars&) = delete;
  MainCommandBars& operator=(const MainCommandBars&) = delete;

  // Builds another toolbar of the model (the placement panel's macro toolbar) into the bar; its
  // clicks go to the model's handlers of that toolbar and Sync() shows it with the others.
  void AddToolbar(Toolbar& model, QToolBar& bar);
  // Shows the model's captions, tooltips, images, states and ticks again.
  void Sync();
  QAction* ButtonAction(int16_t toolbar, const std::string& key) const;
  QAction* EntryAction(const std::string& menuKey) const;
  QProgressBar* ProgressBar() const { return progressBar_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  QProgressBar* progressBar_ = nullptr;
};

// The menus and toolbars as built, one item a line (key, text, tooltip, style, image, states),
// for comparing with a checked-in text.
std::string DumpMainCommandBars(const QMenuBar& menuBar, const std::array<QToolBar*, 3>& toolbars);

}  // namespace qx
