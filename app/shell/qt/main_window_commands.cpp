// The main window's own commands: the command model, its window host and the menus and toolbars
// built from it. The main toolbar and the first view port's toolbar go along the top; the second
// view port's toolbar waits hidden until the window shows a second view.
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

#include "app/shell/color_options.h"
#include "app/base/document_open.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/options_window.h"
#include "app/testers/qt/completion_window.h"
#include "app/views/qt/quorvex_widget.h"

namespace qx {

void MainWindow::InstallMainCommands() {
  commandHost_ = std::make_unique<QtMainCommandHost>(*this);
  QtMainCommandHost& host = *commandHost_;
  host.views = [this](int index) -> qsb::Quorvex* {
    return index == 1 && quorvex1_ ? &quorvex1_->View() : nullptr;
  };
  // The side panes are the layout's: hidden ones take no room at the next layout pass.
  auto showPane = [this](int index, bool show) {
    if (!panes_) return;
    panes_->Layout().projectHidden[index] = !show;
    panes_->Layout().Resize();
  };
  host.showCurrentPanel = [showPane](bool show) { showPane(1, show); };
  host.showProjectExplorer = [showPane](bool show) { showPane(0, show); };
  // The display options window, one per program.
  auto options = std::make_shared<QPointer<OptionsWindow>>();
  host.AddForm("frmOptions", [this, options, &host](const FormRequest& request) {
    if (!*options) *options = new OptionsWindow(this, &gfrmOptions());
    if (!request.tab.empty()) (*options)->SetTab(request.tab);
    if (request.placement == FormPlacement::ShowForm) {
      host.PlaceAndShow(**options, request.modal);
    } else {
      (*options)->show();
      (*options)->raise();
    }
  });
  // The Progress Track Options window: each opening starts from the program's state afresh.
  auto completion = std::make_shared<QPointer<CompletionWindow>>();
  auto openCompletion = [this, completion](const FormRequest&) {
    if (*completion && !(*completion)->isVisible()) delete completion->data();
    if (!*completion) *completion = new CompletionWindow(this);
    (*completion)->show();
    (*completion)->raise();
  };
  host.AddForm("frmCompletion", openCompletion);
  host.AddForm("frmProjectTrack", openCompletion);
  // Documents open with the chosen viewer (one argument, no shell) or the desktop's handler.
  gDocumentOpeners().desktop = [](const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
  };
  gDocumentOpeners().launch = [](const std::string& program, const std::vector<std::string>& arguments) {
    QStringList args;
    for (const std::string& a : arguments) args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(program), args);
  };
  mainCommands_ = std::make_unique<MainCommands>(host);
  std::array<QToolBar*, 3> bars{};
  bars[0] = addToolBar("Main");
  bars[1] = addToolBar("ViewPort");
  bars[2] = new QToolBar("ViewPort 2", this);
  bars[2]->setVisible(false);
  mainBars_ = std::make_unique<MainCommandBars>(*mainCommands_, *menuBar(), bars, statusBar());
  host.barsChanged = [this] {
    if (mainBars_) mainBars_->Sync();
  };
}

}  // namespace qx
