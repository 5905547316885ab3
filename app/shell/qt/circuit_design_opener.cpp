#include "app/shell/qt/circuit_design_opener.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

#include "app/base/main_window_services.h"
#include "app/shell/main_commands.h"
#include "app/shell/main_progress.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/testers/qt/circuit_design_window.h"
#include "app/views/click_record.h"
#include "app/views/main_views.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

class CircuitDesignFollower final : public ToolWindowFollower {
 public:
  QPointer<CircuitDesignWindow> window;
  bool hooked = false;
  void SetPartGridRow(const std::string& name) override {
    if (window) window->Form().SetPartGridRow(name);
  }
  // A placement run changed the probes the grid shows.
  void RefreshDisplay() override {
    if (window && window->isVisible()) window->Form().RefreshGrid();
  }
};

frmCircuitDesign::Calls MainWindowCalls(class MainWindow* main) {
  frmCircuitDesign::Calls calls;
  if (!main) return calls;
  QPointer<class MainWindow> alive(main);
  calls.setCurrentPart = [alive](const std::shared_ptr<qsb::Part>& part) {
    if (alive) alive->Views().SetCurrentPart(part, true, false, nullptr);
  };
  calls.setCurrentNet = [alive](qsb::Net* net) {
    if (alive) alive->Views().SetCurrentNet(net, false, nullptr);
  };
  calls.redrawViewPorts = [alive] {
    if (alive) alive->Views().RedrawViewPorts();
  };
  calls.redrawAll = [alive] {
    if (alive) alive->Views().RedrawAll();
  };
  calls.rebuildProjectTree = [] { MainWindow().RebuildProjectTree(); };
  calls.marker1 = [alive](const std::string& title, float& x, float& y) {
    if (!alive) return false;
    qsb::qviSides side{};
    return gfGetMarker1(alive->Views().Quorvex1(), title, x, y, side);
  };
  calls.viewBoard = [alive]() -> qsb::CircuitBoard* {
    return alive ? alive->Views().Quorvex1().CurrentCircuitBoard().get() : nullptr;
  };
  // "Running Step: " and the step during a macro run: the main window's status bar under its
  // progress bar shows it as its one text.
  calls.statusText = [alive](const std::string& text) {
    if (alive) alive->MainMenuCommands().Progress().Status().ShowSimple(text);
  };
  return calls;
}

}  // namespace

void AddCircuitDesignOpener(QtMainCommandHost& host, QMainWindow& owner) {
  auto follower = std::make_shared<CircuitDesignFollower>();
  host.AddForm("frmCircuitDesign", [&host, &owner, follower](const FormRequest& request) {
    auto* main = dynamic_cast<class MainWindow*>(&owner);
    if (follower->window && !follower->window->isVisible()) {
      follower->window->deleteLater();
      follower->window = nullptr;
    }
    const bool made = !follower->window;
    if (made) {
      auto* window = new CircuitDesignWindow(MainWindowCalls(main), &owner);
      window->setWindowFlags(window->windowFlags() | Qt::Window);
      window->setAttribute(Qt::WA_DeleteOnClose);
      follower->window = window;
      if (main) {
        ToolWindowFollowers& followers = main->Views().Followers();
        followers.Register("frmCircuitDesign", follower);
        if (!follower->hooked)
          followers.isFormVisible = [previous = followers.isFormVisible, follower](const std::string& form) {
            if (form == "frmCircuitDesign") return follower->window && follower->window->isVisible();
            return previous ? previous(form) : false;
          };
        follower->hooked = true;
      }
    }
    host.ShowPlaced(*follower->window, request);
    follower->window->activateWindow();
  });
}

}  // namespace qx
