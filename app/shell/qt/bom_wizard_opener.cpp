#include "app/shell/qt/bom_wizard_opener.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>

#include <memory>

#include "app/analysis/compare_state.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/board_versions.h"
#include "app/reports/qt/bom_wizard_window.h"
#include "app/shell/main_keys.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_keys_qt.h"
#include "app/shell/qt/main_window.h"
#include "app/views/board_switches.h"
#include "app/views/main_views.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"

namespace qx {

namespace {

// The window the last request showed.
QPointer<BomWizardWindow>& LastBomWizard() {
  static QPointer<BomWizardWindow> window;
  return window;
}

class BomWizardFollower final : public ToolWindowFollower {
 public:
  QPointer<BomWizardWindow> window;
  bool hooked = false;  // the views ask it whether the window is visible
  int32_t WizardType() const override { return window ? window->Wizard().WizardType() : -1; }
  void RefreshDisplay() override {
    if (window && window->isVisible()) window->RefreshDisplay();
  }
  void SetCircuitBoard(qsb::CircuitBoard* board) override {
    if (!window) return;
    auto current = CurrentSession().CurrentBoard();
    window->SetCircuitBoard(0, current && current.get() == board ? current : nullptr);
  }
};

}  // namespace

void AddBomWizardOpener(QtMainCommandHost& host, QMainWindow& owner) {
  auto follower = std::make_shared<BomWizardFollower>();
  host.AddForm("frmBOM", [&host, &owner, follower](const FormRequest& request) {
    if (follower->window && !follower->window->isVisible()) {
      follower->window->deleteLater();
      follower->window = nullptr;
    }
    const bool made = !follower->window;
    if (made) {
      auto* window = new BomWizardWindow;
      window->setParent(&owner, window->windowFlags() | Qt::Window);
      window->setAttribute(Qt::WA_DeleteOnClose);
      follower->window = window;
      window->passKeyToView = [](const QKeyEvent& event) {
        gfPassKeyToMainView(gfQtKeyCode(event.key()), gfQtShift(event.modifiers()));
      };
      // The defaults and part-type windows belong to the wizard.
      window->showForm = [&host](const std::string& form) {
        FormRequest request{form, FormPlacement::Own};
        request.owner = "frmBOM";
        host.OpenForm(request);
      };
      // The versions window edits the versions the wizard lists: those of its board 0.
      window->Wizard().clearNoPopParts = [](qsb::CircuitBoard* board) { gsClearHiddenParts(board, true); };
      window->showVersions = [window] {
        if (ShowVersionsEditorHook()) ShowVersionsEditorHook()(window->Wizard().CircuitBoard(0).get());
      };
      if (auto* main = dynamic_cast<class MainWindow*>(&owner)) {
        window->Wizard().boardEditorRefresh = [views = &main->Views()](qsb::CircuitBoard* board) {
          views->Followers().Follow("frmCBEdit", [board](ToolWindowFollower& f) { f.SetMyCB(gfGetMyCB(board).get()); });
        };
        window->Wizard().showCurrentPart = [views = &main->Views()](const std::shared_ptr<qsb::Part>& part) {
          views->SetCurrentPart(part, true, false, nullptr);
        };
        window->Wizard().showDevice = [views = &main->Views()](const std::shared_ptr<qsb::Device>& device) {
          views->Followers().Follow("frmDevice", [&device](ToolWindowFollower& f) { f.ShowDevice(device, false); });
        };
        ToolWindowFollowers& followers = main->Views().Followers();
        followers.Register("frmBOM", follower);
        if (!follower->hooked)
          followers.isFormVisible = [previous = followers.isFormVisible, follower](const std::string& form) {
            if (form == "frmBOM") return follower->window && follower->window->isVisible();
            return previous ? previous(form) : false;
          };
        follower->hooked = true;
      }
    }
    BomWizardWindow& window = *follower->window;
    LastBomWizard() = &window;
    // The probes type and the coverage report set the type before the board (a board set on a
    // BOM window would reload its parts first); the tools commands set the board first.
    const bool typeFirst = request.mode == kBomWizardProbes ||
                           (request.mode == kBomWizardBoundaryScan && !request.file.empty());
    if (typeFirst) window.SetWizardType(request.mode);
    // The coverage report: the window shows first, then takes the board and parses the report.
    const bool coverage = request.mode == kBomWizardBoundaryScan && !request.file.empty();
    if (coverage) host.ShowPlaced(window, request);
    if (request.compareBoards) {
      window.SetCircuitBoard(0, gCompareState().CompareCB1.lock());
      window.SetCircuitBoard(1, gCompareState().CompareCB2.lock());
    } else if (request.board) {
      window.SetCircuitBoard(0, CurrentSession().CurrentBoard());
    }
    if (!typeFirst && request.mode >= 0) window.SetWizardType(request.mode);
    if (coverage) {
      window.SetCorellisBScanParse(1, request.file);
    } else {
      host.ShowPlaced(window, request);
    }
    window.activateWindow();
  });
}

void OpenBomWizardOnBoard(QtMainCommandHost& host, int32_t wizardType, const qsb::CircuitBoard* board) {
  FormRequest request{"frmBOM", FormPlacement::Own};
  request.mode = wizardType;
  host.OpenForm(request);
  BomWizardWindow* window = LastBomWizard();
  auto product = CurrentSession().CurrentProduct();
  if (!window || !product || !board) return;
  for (int32_t i = 1; i <= product->CircuitBoards().Count(); ++i)
    if (auto cb = product->CircuitBoards().Item(i); cb.get() == board) {
      window->SetCircuitBoard(0, cb);
      return;
    }
}

}  // namespace qx
