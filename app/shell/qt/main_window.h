#pragma once
// The main window: the explorer panes, the main board view and the current-item panes side by
// side, divided by two splitters. The panes and commands come from the program's subsystems and
// the model from the session, which the main view follows. Its load reads the settings it starts
// from and restores the layout; its close saves the layout and asks the subsystems in registry
// order.
#include <QMainWindow>

#include <memory>
#include <string>

#include "platform/core/signal.h"
#include "platform/ui/command_table.h"

class QLabel;

namespace platform {
class QtCommandBars;
}  // namespace platform

namespace qx {

class MainViews;
class ViewPortArea;
class MainPanes;
class MainCommandBars;
class MainCommands;
class QtMainCommandHost;
class QuorvexWidget;
class Session;
class SubsystemRegistry;

class MainWindow : public QMainWindow {
 public:
  // Constructing the window runs its load; the window is not shown.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  QuorvexWidget& Quorvex1() { return *quorvex1_; }
  QuorvexWidget& Quorvex2() { return *quorvex2_; }
  // The board views' logic, installed as the program's main window services.
  MainViews& Views() { return *views_; }
  // The view ports' areas: Quorvex1's (picQuorvex(0)) and Quorvex2's (picQuorvex(1)).
  ViewPortArea& ViewPort1() { return *viewPort1_; }
  ViewPortArea& ViewPort2() { return *viewPort2_; }
  // Null while the window builds or takes down its views.
  ViewPortArea* ViewPortAt(int index) const { return index == 0 ? viewPort1_ : viewPort2_; }
  // The panes, splitters and view boxes, placed by the layout (MainFormLayout()).
  MainPanes& Panes() { return *panes_; }
  Session& TheSession() { return session_; }
  // The commands of the subsystems, dispatched by key.
  platform::CommandTable& Commands() { return commands_; }

  // Opens one of the program's own files by its format (MainCommands::LoadQuorvexXMLFile): a
  // project, or a circuit-board file into the current product; any other format (a GenCAD board
  // among them) opens nothing and is said so. False when nothing was opened; an error of the
  // board's load is not trapped here and reaches the caller.
  bool LoadQuorvexXMLFile(const std::string& path);
  // The project title set with a path; the caption is the commands' (MainCommands::Caption).
  void SetProjectTitle(const std::string& path);
  // The caption follows the session's document; the status bar names it, or "Untitled".
  void ShowDocument();

  // Window layout in twips of the window's inner area.
  void LoadMainFormLayout();
  void gsSaveMainFormLayout();
  void psFormResize(double leftTwips, double rightTwips);
  double SplitterLeft(int index) const;  // 0 the left splitter, 1 the right one

  // The close: true when the program goes on running (an answer of Cancel).
  bool Form_QueryUnload();
  void Form_Unload();

  // The main window's own menus and toolbars (main_window_commands.cpp).
  MainCommands& MainMenuCommands() { return *mainCommands_; }
  MainCommandBars& MainBars() { return *mainBars_; }
  // The host that opens the windows of the commands by form name.
  QtMainCommandHost& CommandHost() { return *commandHost_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void Form_Load();

  Session& session_;
  SubsystemRegistry& subsystems_;
  platform::CommandTable commands_;
  std::unique_ptr<platform::QtCommandBars> commandBars_;  // the menus and toolbar of commands_
  std::shared_ptr<MainViews> views_;
  void InstallViews();
  platform::ScopedConnection titleFollower_;
  platform::ScopedConnection programmerFollower_;  // the test programmer follows the current board
  QuorvexWidget* quorvex1_ = nullptr;
  QuorvexWidget* quorvex2_ = nullptr;
  ViewPortArea* viewPort1_ = nullptr;
  ViewPortArea* viewPort2_ = nullptr;
  MainPanes* panes_ = nullptr;
  QLabel* status_ = nullptr;
  bool unloaded_ = false;
  void InstallMainCommands();
  std::unique_ptr<QtMainCommandHost> commandHost_;
  std::unique_ptr<MainCommands> mainCommands_;
  std::unique_ptr<MainCommandBars> mainBars_;  // goes before the commands it shows
};

}  // namespace qx
