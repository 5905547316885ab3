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

#include "app/base/document_open.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/shell/color_options.h"
#include "app/shell/main_commands.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_panes.h"
#include "app/shell/qt/main_window.h"
#include "app/shell/qt/options_window.h"
#include "app/testers/qt/test_programmer_window.h"
#include "app/views/qt/quorvex_widget.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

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
  // The 3070 / I5000 test programmer, one per program; while it is open it follows the current
  // board, and a chosen preview line shows its net or place in the views.
  auto programmer = std::make_shared<QPointer<TestProgrammerWindow>>();
  host.AddForm("frm3070Reports", [this, programmer](const FormRequest& request) {
    if (!*programmer) {
      auto* window = new TestProgrammerWindow(this);
      window->setAttribute(Qt::WA_DeleteOnClose);
      window->displayObject = [window](const ReportLineItem& item) {
        auto board = window->Tables().CB();
        if (!board) return;
        if (item.ItemKind == 1) {
          if (auto part = board->Parts()->LookUp(item.ItemName))
            qx::MainWindow().CenterViewPorts(part->XCenter(), part->YCenter(),
                                             static_cast<int32_t>(part->Side()));
        } else if (item.ItemKind == 2) {
          if (auto net = board->Nets()->LookUp(item.ItemName))
            qx::MainWindow().SetCurrentNet(net.get(), true, nullptr);
        } else if (item.ItemKind >= 3) {
          qx::MainWindow().CenterViewPorts(item.X, item.Y, item.Side == 3 ? 2 : item.Side);
        }
      };
      *programmer = window;
      programmerFollower_ = CurrentSession().BoardChanged.Connect(
          [programmer](const std::shared_ptr<qsb::CircuitBoard>& board) {
            if (*programmer) (*programmer)->SetCB(board);
          });
    }
    TestProgrammerWindow& window = **programmer;
    window.show();
    window.raise();
    window.SetType(request.mode < 0 ? 0 : request.mode);
    if (request.board) window.SetCB(CurrentSession().CurrentBoard());
  });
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
