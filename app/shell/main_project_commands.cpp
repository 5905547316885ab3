// The project file commands of the main window: the title and caption, opening the program's own
// XML files by their format, the File menu's project commands, fixture kits and recent files.
#include <filesystem>

#include "app/base/captions.h"
#include "app/shell/color_options.h"
#include "app/base/file_helpers.h"
#include "app/shell/fixture_kits.h"
#include "app/shell/main_commands.h"
#include "app/base/main_window_services.h"
#include "app/model/my_fixture.h"
#include "app/base/program_state.h"
#include "app/shell/project_files.h"
#include "app/base/session.h"
#include "app/shell/settings_list.h"
#include "app/testers/kit_files.h"
#include "app/tree/project_tree.h"
#include "app/views/display_switches.h"
#include "app/views/main_views.h"
#include "app/views/view_helpers.h"
#include "app/views/add_board_dialog.h"
#include "boardlib/fileformat/file_options.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/core/freed_memory.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int kAnswerCancel = 2;

// The highlights, the current net and part displays and the highlight buttons of the project
// before: New, Open and a recent file end with none, whether or not a project was read.
void ClearHighlightsAfterProjectCommand() {
  if (MainViews* views = gfMainViews()) ClearAllHighlights(*views);
}

}  // namespace

void MainCommands::SetProjectTitle(const std::string& path) {
  title_ = path.empty() ? std::string() : gfGetFileTitleBeforeDot(path);
  if (MenuEntry* e = gfFindMenuEntry(menus_, "mnuTesters", 0))
    e->caption = "Print " + CurrentSettingsInForce().testerName + " Program Files";
  host_.SetCaption(Caption());
  host_.BarsChanged();
}

std::string MainCommands::Caption() const {
  std::string caption = std::string(kProgramTitle) + ": " + CurrentSettingsInForce().testerName;
  if (!title_.empty()) caption += " - " + title_;
  return caption;
}

void MainCommands::AfterProjectLoad(const std::string& path, bool byDetectedFormat) {
  gfrmOptions().ApplyColorsToSystem(false);
  CurrentMyFixture().UpdateProbeCounts();
  MainWindow().ListCBProbeCounts();
  gsAddFileToMRU(path, "");
  SyncRecentMenu();
  // File > Open and a recent file leave the title to the load (a kit leaves the project path
  // empty); the open by detected format sets it and the start view again.
  if (byDetectedFormat) {
    SetProjectTitle(path);
    MainWindow().SetInitialViewAfterLoad();
  }
}

bool MainCommands::LoadQuorvexXMLFile(const std::string& path) {
  // While a board is read (its reader lets events through) no other file is opened.
  if (Program().window.gbAddBoardOpen) return false;
  bool opened = false;
  {
    MainWindowServices& w = MainWindow();
    // No trap here: an error of the load goes on to the caller. What the load changed on the
    // window (the views hidden, the bars, the hourglass) is put back on the way out all the same.
    struct WindowPutBack {
      MainCommands& commands;
      MainWindowServices& window;
      ~WindowPutBack() {
        auto quietly = [](auto&& f) {
          try {
            f();
          } catch (...) {
          }
        };
        quietly([&] { commands.progress_.ShowProgressBar({}, false); });
        quietly([&] { window.ShowProgressBar({}, false); });
        if (commands.viewsHidden_)
          quietly([&] {
            commands.viewsHidden_ = false;
            window.SetHideViews(false);
          });
        quietly([&] { window.SetWaitCursor(false); });
      }
    } putBack{*this, w};
    // The board-added flag the add-board dialog shares: set once a circuit-board file is in.
    gbCBAdded() = false;
    w.SetWaitCursor(true);
    qsb::Quorvex& view = MainView();
    const qsb::qviFileFormat format = view.FileOptions().FileFormat(path);
    using F = qsb::qviFileFormat;
    if (format == F::qvFFQuorvexXML || format == F::qvFFQuorvexXMLProduct) {
      viewsHidden_ = true;
      w.SetHideViews(true);
      std::string p = path;
      if (gfLoadFixtureFile(p, dialog_, false) && !Program().flags.gbLoadCancelled && !p.empty()) {
        AfterProjectLoad(p, true);
        opened = true;
      }
      viewsHidden_ = false;
      w.SetHideViews(false);
    } else if (format == F::qvFFQuorvexXMLCircuitBoard) {
      std::shared_ptr<qsb::Product> product = CurrentSession().CurrentProduct();
      if (!product) throw std::runtime_error("No product is open to load " + path + " into.");
      view.FileOptions().SetFormat(F::qvFFQuorvexXMLCircuitBoard);
      w.ShowProgressBar("Loading " + path, true);
      progress_.ShowProgressBar("Loading " + path, true);
      const bool loaded = product->Load(path);
      progress_.ShowProgressBar({}, false);
      w.ShowProgressBar({}, false);
      if (!loaded) {
        platform::MsgBox("Could not load the circuit board file " + path, platform::MsgBoxStyle::Exclamation,
                         kProgramTitle);
      } else {
        gbCBAdded() = true;
        gsInitLoadedProduct();
        CurrentSession().ModelChanged.Emit();
        opened = true;
      }
    } else {
      // Any other format opens nothing: a GenCAD, GenCAM or IPC-D-356 file is added as a board
      // through "Load Circuit Board".
      std::error_code ec;
      const std::string why = !std::filesystem::is_regular_file(path, ec) ? "File Does Not Exist: " + path
                              : !gfFileExistsNotEmpty(path)
                                  ? "The file is empty: " + path
                                  : path + " is not a Quorvex project or circuit board file.";
      platform::MsgBox(why, platform::MsgBoxStyle::Exclamation, kProgramTitle);
    }
    w.SetWaitCursor(false);
  }
  // What the reading and the compile built on the way is freed by now: its pages go back, so
  // that the process keeps the board's memory rather than the load's busiest moment.
  platform::ReturnFreedMemory();
  return opened;
}

void MainCommands::RunFixtureMenuCommand(int16_t index) {
  RunCommand([&] {
    if (index <= 3)
      gsFixtureMenuClick(index);
    else if (index == 5)
      gsKitMenuClick(0);
  });
  RunCommand([&] {
    MainWindow().RefreshSettingsList();
    host_.RefreshAfterProjectCommand();
  });
}

void MainCommands::gsFixtureMenuClick(int16_t index) {
  MainWindowServices& w = MainWindow();
  Session& session = CurrentSession();
  RunCommand([&] {
    switch (index) {
      case 0:
        // The new project's title is set by the project clear; a cancelled New changes nothing.
        gsNewFixture(dialog_, true, false);
        w.ListCBProbeCounts();
        w.SetPlatesView(true);
        ClearHighlightsAfterProjectCommand();
        w.SetHideViews(false);
        break;
      case 1: {
        viewsHidden_ = true;
        w.SetHideViews(true);
        std::string path;
        if (gfLoadFixtureFile(path, dialog_, false) && !path.empty() && !Program().flags.gbLoadCancelled)
          AfterProjectLoad(path, false);
        w.SetPlatesView(true);
        ClearHighlightsAfterProjectCommand();
        viewsHidden_ = false;
        w.SetHideViews(false);
        break;
      }
      case 2:
        w.CancelCursor();
        // A project with a file of its own asks before that file is replaced; No keeps it.
        if (session.ProjectPath().empty())
          gsSaveFixtureAs(dialog_, "");
        else if (gfConfirmOverwrite(session.ProjectPath()))
          gsSaveFixture(session.ProjectPath());
        break;
      case 3:
        w.CancelCursor();
        gsSaveFixtureAs(dialog_, "");
        break;
      default: return;
    }
    if (index >= 2) {
      SyncRecentMenu();
      if (!session.ProjectPath().empty() && !session.ProjectChanged()) SetProjectTitle(session.ProjectPath());
    }
  });
}

void MainCommands::gsKitMenuClick(int16_t index) {
  Session& session = CurrentSession();
  RunCommand([&] {
    if (index == 0) {
      if (gfPromptSaveFixture(session.ProjectPath(), dialog_) == kAnswerCancel) return;
      std::string kit = gfSelectFixtureKitFile(dialog_, false);
      if (kit.empty()) return;
      std::shared_ptr<qsb::Product> product = session.CurrentProduct();
      if (!LoadFixtureKit(product.get(), kit)) return;
      gsRebuildProjectTree();
      if (!product) return;
      const qsb::ViewObject fit(product.get());
      if (qsb::Quorvex* v = host_.View(1)) v->FitObjectInView(fit, 80, qsb::qviSides::qvTop);
      if (host_.ViewVisible(2))
        if (qsb::Quorvex* v = host_.View(2)) v->FitObjectInView(fit, 80, qsb::qviSides::qvTop);
      const qsb::ThumbViewObject thumbFit{nullptr, [&product](float& x0, float& y0, float& x1, float& y1) {
        x0 = product->MinX(), y0 = product->MinY(), x1 = product->MaxX(), y1 = product->MaxY();
      }};
      for (int thumb : {1, 2})
        if (qsb::ThumbNail* t = MainWindow().ThumbNail(thumb)) t->FitObjectInView(thumbFit, 80, qsb::qviSides::qvTop);
    } else if (index == 1) {
      std::shared_ptr<qsb::Product> product = session.CurrentProduct();
      if (!product) return;
      if (product->CircuitBoards().Count() > 0) {
        platform::MsgBox("Current Project contains circuit boards!  Remove before saving kit.");
        return;
      }
      const std::string path = gfSelectFixtureKitFile(dialog_, true);
      if (path.empty()) return;
      const std::string name = platform::InputBox("Enter the fixture kit name.", "Fixture Kit",
                                                  gfGetProductFixtureKit(product.get()));
      if (name.empty()) return;
      gsSetProductFixtureKit(*product, name);
      gsSaveFixtureKit(path, MainView(), *product);
    }
  });
}

void MainCommands::OpenRecentFile(int16_t index) {
  if (index < 0 || index >= RecentFiles::kCount) return;
  // The entry opens the file its caption shows.
  const MenuEntry* item = gfFindMenuEntry(menus_, "mnuFileMRU", index);
  if (!item || !item->visible || item->caption.empty()) return;
  const std::string shown = item->caption;
  MainWindowServices& w = MainWindow();
  RunCommand([&] {
    if (gfPromptSaveFixture(CurrentSession().ProjectPath(), dialog_) == kAnswerCancel) return;
    viewsHidden_ = true;
    w.SetHideViews(true);
    std::string path = shown;
    if (gfLoadFixtureFile(path, dialog_, false) && !Program().flags.gbLoadCancelled) AfterProjectLoad(path, false);
    ClearHighlightsAfterProjectCommand();
    viewsHidden_ = false;
    w.SetHideViews(false);
  });
}

}  // namespace qx
