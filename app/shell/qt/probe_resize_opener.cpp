/*
 * Registers the opener of the one analyzer window and wires the window's hooks to the trees, the
 * main window, the host and the session. A shared slot holds the window pointer and the connection
 * that closes the window on ModelChanged. The opener replaces a hidden window, refreshes a visible
 * one and otherwise builds one. Host and owner are held by reference and must outlive the opener
 * and the hooks.
 */
#include "app/shell/qt/probe_resize_opener.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/probes/probe_selection.h"
#include "app/probes/qt/probe_resize_form.h"
#include "app/shell/qt/main_command_bars.h"
#include "app/tree/tree_expand.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "platform/core/signal.h"

namespace qx {

namespace {

struct ProbeResizeSlot {
  QPointer<ProbeResizeForm> window;
  platform::ScopedConnection modelFollower;
};

}  // namespace

void AddProbeResizeOpener(QtMainCommandHost& host, QMainWindow& owner) {
  auto slot = std::make_shared<ProbeResizeSlot>();
  // Held weakly: a strong copy would let the callback keep alive the slot that owns its own
  // connection. With the window already gone it does nothing.
  slot->modelFollower = CurrentSession().ModelChanged.Connect([weak = std::weak_ptr<ProbeResizeSlot>(slot)] {
    if (const auto held = weak.lock(); held && held->window) held->window->close();
  });
  host.AddForm("frmProbeResize", [&host, &owner, slot](const FormRequest&) {
    if (slot->window && !slot->window->isVisible()) {
      // Deletion waits for the event loop, so the pointer is cleared here to make the code below
      // build a new window.
      slot->window->deleteLater();
      slot->window = nullptr;
    }
    if (slot->window) {
      // Asked for again: repainted and given the product current now, as at its first opening.
      slot->window->activateWindow();
      QtMainCommandHost::ShowInFront(*slot->window);
      slot->window->update();
      slot->window->Logic().SetProduct(CurrentSession().CurrentProduct());
      return;
    }
    auto* window = new ProbeResizeForm;
    window->setParent(&owner, window->windowFlags() | Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    slot->window = window;
    ProbeResizeHooks& hooks = window->Logic().hooks;
    hooks.treeItemNodeClick = [](platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                                 int32_t button) { gsTreeItemNodeClick(tree, node, board, button); };
    hooks.redrawViews = [] { MainWindow().RedrawViewPorts(); };
    hooks.expandNodeByKey = [](platform::TreeView& tree, const platform::TreeNode& node) {
      gsExpandTreeNodeByKey(tree, node, nullptr, false);
    };
    hooks.listCBProbeCounts = [] { MainWindow().ListCBProbeCounts(); };
    hooks.showReport = [&host] { host.OpenForm(FormRequest{"frmGeneralPrint", FormPlacement::ShowForm}); };
    // The separation rules window belongs to the analyzer.
    hooks.showSeparationRules = [&host] {
      FormRequest request{"frmProbeSpacing", FormPlacement::Own};
      request.owner = "frmProbeResize";
      host.OpenForm(request);
    };
    // Ctrl + a key: the main window's board view Quorvex1 takes the focus.
    hooks.focusBoardView = [&owner] {
      // Activated first, since a widget gets keyboard input only in the active window.
      owner.activateWindow();
      if (auto* view = owner.findChild<QWidget*>(QStringLiteral("Quorvex1"))) view->setFocus();
    };
    // Finds the smart pointer that the current product keeps for this raw one; a board outside
    // that product leaves the selection board unchanged.
    hooks.setTestPointBoard = [](qsb::CircuitBoard* board) {
      if (auto product = CurrentSession().CurrentProduct())
        for (const auto& b : product->CircuitBoards())
          if (b.get() == board) SetSelectionBoard(b);
    };
    // Comes after the hooks, so they are in place for whatever the new product sets off.
    window->Logic().SetProduct(CurrentSession().CurrentProduct());
    QtMainCommandHost::ShowInFront(*window);
  });
}

}  // namespace qx
