#include "app/views/tree_click_calls.h"

#include "app/views/fixture_drawings.h"
#include "app/views/board_commands.h"
#include "app/views/revision_menu.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"

#include "app/base/program_state.h"
#include "app/library/board_outline_menus.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/library/device_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/views/form_windows.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/net_attribute_menus.h"
#include "app/views/popup_menus.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

std::shared_ptr<TreeClickCalls>& InstalledTreeClickCalls() {
  static std::shared_ptr<TreeClickCalls> calls;
  return calls;
}

}  // namespace

void TreeClickCalls::SetCurrentPart(const std::shared_ptr<qsb::Part>& part, bool center) {
  if (MainViews* views = gfMainViews()) views->SetCurrentPart(part, center, false, nullptr);
}

void TreeClickCalls::RedrawAll() {
  if (MainViews* views = gfMainViews()) views->RedrawAll();
}

void TreeClickCalls::SetCursor(int32_t mode, int32_t pointer) {
  if (MainViews* views = gfMainViews()) views->SetCursor(mode, pointer);
}

void TreeClickCalls::SetCurrentSheet(qsb::CircuitBoard& board, const std::shared_ptr<qsb::Drawing>& /*sheet*/) {
  if (MainViews* views = gfMainViews()) views->Calls().SetCurrentSchematic(&board);
}

void TreeClickCalls::RunPartMenu(qsb::Part& part) {
  if (MainViews* views = gfMainViews()) views->Calls().RunPartMenu(&part);
}

int32_t TreeClickCalls::RunPlaceOnPadMenu(clsMyCircuitBoard& board, int32_t /*side*/, int32_t pad,
                                          int32_t testPoint) {
  if (MainViews* views = gfMainViews()) views->Calls().RunPlaceOnPadMenu(board.CB.get(), pad, testPoint);
  return 0;
}

void TreeClickCalls::RunEditCircuitBoardMenu(qsb::CircuitBoard& board) {
  // The board pop-up acts on the current board: the node's board was made current first.
  qx::RunEditCircuitBoardMenu(&board);
}

void TreeClickCalls::RunHiddenPartsMenu(qsb::CircuitBoard& /*board*/) { MenuForm().Popup("HiddenPartsMenu"); }

void TreeClickCalls::RunClockTypeMenu(clsMyCircuitBoard& board, platform::TreeView& tree,
                                      const platform::TreeNode& node) {
  qx::RunClockTypeMenu(board, tree, node);
}

void TreeClickCalls::RunLayerRegionEditMenu(qsb::Layer& /*layer*/,
                                            const std::shared_ptr<qsb::GCPolyGon>& /*region*/) {
  MenuForm().Popup("LayerRegionEditMenu");
}

void TreeClickCalls::PopupToolsMenu(int32_t /*item*/) {}

void TreeClickCalls::ShowForm(const std::string& form) {
  if (auto& opener = TreeFormOpener())
    opener(form);
  else if (MainViews* views = gfMainViews())
    views->Calls().ShowForm(form);
}

bool TreeClickCalls::FormVisible(const std::string& form) { return gfIsFormVisible(form); }

void TreeClickCalls::ShowPartTestForm(int32_t test, qsb::Part* part) {
  ShowForm("frmPartTests");
  if (MainViews* views = gfMainViews())
    views->Followers().Follow("frmPartTests", [&](ToolWindowFollower& f) { f.SetPartTest(part, test); });
}

void TreeClickCalls::SetPartTestEditorPart(qsb::Part& part, int32_t kind) {
  if (MainViews* views = gfMainViews())
    views->Followers().Follow("frmPartTests", [&](ToolWindowFollower& f) { f.SetPartTest(&part, kind); });
}

void TreeClickCalls::ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board) {
  ShowForm("frmSelectProbeTips");
  if (MainViews* views = gfMainViews())
    views->Followers().Follow("frmSelectProbeTips",
                              [&](ToolWindowFollower& f) { f.ListProbeTips(index, board.get()); });
}

void TreeClickCalls::RunRevisionMenu(qsb::Product& product) {
  // The revision menu works on the system's own handle of the product.
  if (qsb::System* system = qsb::System::Current())
    for (const auto& held : system->Products())
      if (held.get() == &product) return qx::RunRevisionMenu(held);
}

bool TreeClickCalls::RunCircuitBoardsMenu(bool /*revision*/, const std::string& /*revisionCaption*/) {
  return false;
}

void TreeClickCalls::PopupPlatesMenu(const std::string& /*menu*/) {}

void TreeClickCalls::RunGuidePinMenu(qsb::DrawingObject& /*pins*/, int32_t /*index*/) {}

void TreeClickCalls::RunMovePlateMenu(int32_t /*index*/) {}

void TreeClickCalls::PopupFiducialsMenu() {}

void TreeClickCalls::RunDrawingNodeMenu(platform::TreeView& tree, const platform::TreeNode& node) {
  gsRunDrawingNodeMenu(tree, node);
}

// The outline menus redraw the main views and rebuild the current board's outline nodes.
BoardOutlineCalls gfMainOutlineCalls() {
  BoardOutlineCalls calls;
  calls.redraw = [] {
    if (MainViews* views = gfMainViews()) views->RedrawViewPorts();
  };
  calls.refreshNodes = [](bool rebuild) {
    if (MainViews* views = gfMainViews()) gsRefreshCBOutlineNodes(views->CurrentCB().get(), rebuild);
  };
  calls.startDrawing = [] {
    if (MainViews* views = gfMainViews()) views->SetCursor(71, 2);
  };
  return calls;
}

void TreeClickCalls::RunOutlineMenu(qsb::GCPolyGon& outline, const platform::TreeNode& /*node*/) {
  MainViews* views = gfMainViews();
  qx::RunOutlineMenu(&outline, views ? views->CurrentCB().get() : nullptr, gfMainOutlineCalls());
}

void TreeClickCalls::RunOutlineVertexMenu(qsb::GCPolyGon& outline, const platform::TreeNode& node) {
  qx::RunOutlineVertexMenu(&outline, node.Key(), gfMainOutlineCalls());
}

void TreeClickCalls::ShowDeviceOfNode(const platform::TreeNode& node) {
  MainViews* views = gfMainViews();
  if (!views) return;
  const auto device = gfGetDeviceFromKey(node.Key());
  if (device)
    views->Followers().Follow("frmDevice", [&](ToolWindowFollower& f) { f.ShowDevice(device, true); });
}

std::function<void(const std::string& form)>& TreeFormOpener() {
  static std::function<void(const std::string& form)> opener;
  return opener;
}

TreeClickValues& TreeClickState() {
  static TreeClickValues values;
  return values;
}

TreeClickCalls& TreeClicks() {
  static TreeClickCalls defaults;
  auto& installed = InstalledTreeClickCalls();
  return installed ? *installed : defaults;
}

void SetTreeClickCalls(std::shared_ptr<TreeClickCalls> calls) { InstalledTreeClickCalls() = std::move(calls); }

}  // namespace qx
