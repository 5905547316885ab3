/*
 * Registers with the command host the functions that open the part test editor, the test matrix
 * and the part type map. Each opener keeps a QPointer to its single window in shared state, so a
 * window deleted on closing reads as null and the next request builds a new one. The part test
 * editor also joins the main views' followers, which hand it parts and test kinds. Host and owner
 * are held by reference and must outlive the openers.
 */
#include "app/shell/qt/part_tests_opener.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/tree_helpers.h"
#include "app/base/session.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/shell/qt/main_window.h"
#include "app/library/qt/part_type_map_window.h"
#include "app/model/fixture_state.h"
#include "app/testers/part_tests_form.h"
#include "app/testers/qt/part_tests_window.h"
#include "app/testers/qt/test_matrix_window.h"
#include "app/testers/test_matrix_form.h"
#include "app/testers/tree_completion.h"
#include "app/tree/tree_branches.h"
#include "app/views/main_find.h"
#include "app/views/main_views.h"
#include "app/views/part_test_form_calls.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"

namespace qx {

namespace {

// Passes the views' calls on to the editor. The same object is registered again for each window
// made, with only the pointer inside it changed; with no window the calls do nothing.
class PartTestsFollower final : public ToolWindowFollower {
 public:
  QPointer<PartTestsWindow> window;
  bool hooked = false;
  void SetPart(qsb::Part* part, bool) override {
    if (window) window->SetPart(part, 0);
  }
  void SetPartTest(qsb::Part* part, int32_t kind) override {
    if (window) window->SetPart(part, kind);
  }
};

qsb::Part* PartTestsCurrentPart() {
  auto board = CurrentSession().CurrentBoard();
  return board && board->Parts() ? board->Parts()->Current().get() : nullptr;
}

}  // namespace

void AddPartTestsOpener(QtMainCommandHost& host, QMainWindow& owner) {
  auto follower = std::make_shared<PartTestsFollower>();
  auto open = [&host, &owner, follower](const FormRequest& request) {
    // A hidden window is replaced, not shown again. deleteLater waits for the event loop, so the
    // pointer is cleared by hand; otherwise the old window would still count as present below.
    if (follower->window && !follower->window->isVisible()) {
      follower->window->deleteLater();
      follower->window = nullptr;
    }
    const bool made = !follower->window;
    if (made) {
      auto form = std::make_shared<frmPartTests>();
      auto* main = dynamic_cast<class MainWindow*>(&owner);
      if (main) {
        // The form stores this callback, so a shared pointer in it would keep the form alive for
        // good; the weak one avoids that cycle.
        form->setCursor = [main, weak = std::weak_ptr<frmPartTests>(form)](int32_t mode, int32_t pointer) {
          if (auto held = weak.lock()) main->Views().gPartTestIndex = held->addOnClickKind;
          main->Views().SetCursor(mode, pointer);
        };
      }
      form->showPartSearch = [] {
        if (gMainFind().openSearch) gMainFind().openSearch(2);
      };
      form->refreshTree = [] {
        if (platform::TreeView* tree = ProjectTree(trees::kCircuitBoard)) {
          gsColorTreeNodesByCompletion(*tree);
          gsReExpandNodeByTag(*tree, "PE|");
        }
      };
      auto* window = new PartTestsWindow(*form, nullptr);
      window->editPreAmps = [&host] {
        if (host.HasForm("frmTestJet")) host.OpenForm(FormRequest{"frmTestJet", FormPlacement::Own});
      };
      QObject::connect(window, &QObject::destroyed, [form] {});  // the form lives as long as its window
      // setParent without flags would embed the editor in the owner; Qt::Window keeps it a
      // separate window.
      window->setParent(&owner, window->windowFlags() | Qt::Window);
      window->setAttribute(Qt::WA_DeleteOnClose);
      follower->window = window;
      // The pre-amplifier editor's OK reloads the open editor's list.
      FixtureArea().calls.reloadPreAmpList = [target = QPointer<PartTestsWindow>(window)] {
        // The callback can outlast the window, whose pointer is then null.
        if (!target) return;
        target->Form().LoadPreAmpCombo(-1);
        target->Form().SetPreAmpDisplay();
        target->ShowState();
      };
      if (main) {
        ToolWindowFollowers& followers = main->Views().Followers();
        followers.Register("frmPartTests", follower);
        // The views ask the window itself whether it is visible.
        if (!follower->hooked)
          followers.isFormVisible = [previous = followers.isFormVisible, follower](const std::string& name) {
            // Answers for this name itself and passes others to the earlier function, or says
            // false without one. The hooked flag keeps this chain from growing with each window
            // made.
            if (name == "frmPartTests") return follower->window && follower->window->isVisible();
            return previous ? previous(name) : false;
          };
        follower->hooked = true;
      }
      // Only a new window is set to the current part; asking again leaves the open one's part and
      // kind as they are.
      window->SetPart(PartTestsCurrentPart(), 0);
    }
    PartTestsWindow& window = *follower->window;
    host.ShowPlaced(window, request);
    window.activateWindow();
  };
  // Both names share one follower and so one window: asking for frmPartTest while frmPartTests is
  // visible brings up the same editor.
  host.AddForm("frmPartTests", open);
  host.AddForm("frmPartTest", open);
}

void AddTestMatrixOpener(QtMainCommandHost& host, QMainWindow& owner) {
  auto shown = std::make_shared<QPointer<TestMatrixWindow>>();
  host.AddForm("frmTestMatrix", [&host, &owner, shown](const FormRequest& request) {
    if (*shown && !(*shown)->isVisible()) {
      (*shown)->deleteLater();
      *shown = nullptr;
    }
    const bool made = !*shown;
    if (made) {
      auto form = std::make_unique<frmTestMatrix>();
      if (auto* main = dynamic_cast<class MainWindow*>(&owner))
        form->setCurrentPart = [main](const std::shared_ptr<qsb::Part>& part) {
          main->Views().SetCurrentPart(part, true, false, nullptr);
        };
      auto* window = new TestMatrixWindow(std::move(form));
      window->showPartTest = [window] { gsShowPartTestForm(0, window->Form().CurrentPart()); };
      window->setParent(&owner, window->windowFlags() | Qt::Window);
      window->setAttribute(Qt::WA_DeleteOnClose);
      *shown = window;
    }
    // An open matrix keeps its board unless the request sets board; a new one is filled either
    // way.
    if (request.board || made) (*shown)->SetCB(CurrentSession().CurrentBoard());
    host.ShowPlaced(**shown, request);
    (*shown)->activateWindow();
  });
}

// Hidden or not, an existing map is simply shown again, and the request's placement is not used.
void AddPartTypeMapOpener(QtMainCommandHost& host, QMainWindow& owner) {
  auto shown = std::make_shared<QPointer<PartTypeMapWindow>>();
  host.AddForm("frmPartTypeMap", [&owner, shown](const FormRequest&) {
    if (!*shown) {
      auto* window = new PartTypeMapWindow;
      window->setParent(&owner, window->windowFlags() | Qt::Window);
      window->setAttribute(Qt::WA_DeleteOnClose);
      *shown = window;
    }
    (*shown)->show();
    (*shown)->raise();
    (*shown)->activateWindow();
  });
}

}  // namespace qx
