#include "app/views/tree_click_calls.h"

#include "app/views/fixture_drawings.h"
#include "app/views/board_commands.h"
#include "app/views/board_tooling_commands.h"
#include "app/views/hidden_parts_menu.h"
#include "app/views/revision_menu.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"

#include "app/base/main_window_values.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/library/board_outline_menus.h"
#include "app/tree/outline_layer_nodes.h"
#include "app/library/device_tree_nodes.h"
#include "app/model/my_circuit_board.h"
#include "app/views/form_windows.h"
#include "app/views/main_views.h"
#include "app/views/main_views_calls.h"
#include "app/views/net_attribute_menus.h"
#include "app/views/place_on_pad_menu.h"
#include "app/views/popup_menus.h"
#include "app/views/schematic_view.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

}  // namespace

// ---- The defaults: nothing, noted ----

void TreeClickCalls::SetCurrentPart(const std::shared_ptr<qsb::Part>&, bool) {
  platform::NoteReachedDefault("TreeClickCalls::SetCurrentPart");
}
void TreeClickCalls::RedrawAll() { platform::NoteReachedDefault("TreeClickCalls::RedrawAll"); }
void TreeClickCalls::SetCursor(int32_t, int32_t) { platform::NoteReachedDefault("TreeClickCalls::SetCursor"); }
void TreeClickCalls::SetCurrentSheet(qsb::CircuitBoard&, const std::shared_ptr<qsb::Drawing>&) {
  platform::NoteReachedDefault("TreeClickCalls::SetCurrentSheet");
}
void TreeClickCalls::RunPartMenu(qsb::Part&) { platform::NoteReachedDefault("TreeClickCalls::RunPartMenu"); }
int32_t TreeClickCalls::RunPlaceOnPadMenu(clsMyCircuitBoard&, int32_t, int32_t, int32_t) {
  platform::NoteReachedDefault("TreeClickCalls::RunPlaceOnPadMenu");
  return 0;
}
void TreeClickCalls::RunEditCircuitBoardMenu(qsb::CircuitBoard&) {
  platform::NoteReachedDefault("TreeClickCalls::RunEditCircuitBoardMenu");
}
void TreeClickCalls::RunHiddenPartsMenu(qsb::CircuitBoard&) {
  platform::NoteReachedDefault("TreeClickCalls::RunHiddenPartsMenu");
}
void TreeClickCalls::RunClockTypeMenu(clsMyCircuitBoard&, platform::TreeView&, const platform::TreeNode&) {
  platform::NoteReachedDefault("TreeClickCalls::RunClockTypeMenu");
}
void TreeClickCalls::ShowClockTypeWindow(const std::shared_ptr<qsb::Net>&, platform::TreeView&, const std::string&) {
  platform::NoteReachedDefault("TreeClickCalls::ShowClockTypeWindow");
}
void TreeClickCalls::RunLayerRegionEditMenu(qsb::Layer&, const std::shared_ptr<qsb::GCPolyGon>&) {
  platform::NoteReachedDefault("TreeClickCalls::RunLayerRegionEditMenu");
}
void TreeClickCalls::PopupToolsMenu(int32_t) { platform::NoteReachedDefault("TreeClickCalls::PopupToolsMenu"); }
void TreeClickCalls::ShowForm(const std::string&) { platform::NoteReachedDefault("TreeClickCalls::ShowForm"); }
bool TreeClickCalls::FormVisible(const std::string&) {
  platform::NoteReachedDefault("TreeClickCalls::FormVisible");
  return false;
}
void TreeClickCalls::ShowPartTestForm(int32_t, qsb::Part*) {
  platform::NoteReachedDefault("TreeClickCalls::ShowPartTestForm");
}
void TreeClickCalls::SetPartTestEditorPart(qsb::Part&, int32_t) {
  platform::NoteReachedDefault("TreeClickCalls::SetPartTestEditorPart");
}
void TreeClickCalls::ListProbeTips(int32_t, const std::shared_ptr<clsMyCircuitBoard>&) {
  platform::NoteReachedDefault("TreeClickCalls::ListProbeTips");
}
void TreeClickCalls::RunRevisionMenu(qsb::Product&) { platform::NoteReachedDefault("TreeClickCalls::RunRevisionMenu"); }
bool TreeClickCalls::RunCircuitBoardsMenu(bool, const std::string&) {
  platform::NoteReachedDefault("TreeClickCalls::RunCircuitBoardsMenu");
  return false;
}
void TreeClickCalls::PopupPlatesMenu(const std::string&) { platform::NoteReachedDefault("TreeClickCalls::PopupPlatesMenu"); }
void TreeClickCalls::RunGuidePinMenu(qsb::DrawingObject&, int32_t) {
  platform::NoteReachedDefault("TreeClickCalls::RunGuidePinMenu");
}
void TreeClickCalls::RunMovePlateMenu(int32_t) { platform::NoteReachedDefault("TreeClickCalls::RunMovePlateMenu"); }
void TreeClickCalls::PopupFiducialsMenu() { platform::NoteReachedDefault("TreeClickCalls::PopupFiducialsMenu"); }
void TreeClickCalls::RunDrawingNodeMenu(platform::TreeView&, const platform::TreeNode&) {
  platform::NoteReachedDefault("TreeClickCalls::RunDrawingNodeMenu");
}
void TreeClickCalls::RunOutlineMenu(qsb::GCPolyGon&, const platform::TreeNode&) {
  platform::NoteReachedDefault("TreeClickCalls::RunOutlineMenu");
}
void TreeClickCalls::RunOutlineVertexMenu(qsb::GCPolyGon&, const platform::TreeNode&) {
  platform::NoteReachedDefault("TreeClickCalls::RunOutlineVertexMenu");
}
void TreeClickCalls::ShowDeviceOfNode(const platform::TreeNode&, bool) {
  platform::NoteReachedDefault("TreeClickCalls::ShowDeviceOfNode");
}

// ---- The program's calls ----

void MainTreeClickCalls::SetCurrentPart(const std::shared_ptr<qsb::Part>& part, bool center) {
  if (MainViews* views = gfMainViews()) views->SetCurrentPart(part, center, false, nullptr);
}

void MainTreeClickCalls::RedrawAll() {
  if (MainViews* views = gfMainViews()) views->RedrawAll();
}

void MainTreeClickCalls::SetCursor(int32_t mode, int32_t pointer) {
  if (MainViews* views = gfMainViews()) views->SetCursor(mode, pointer);
}

void MainTreeClickCalls::SetCurrentSheet(qsb::CircuitBoard& /*board*/, const std::shared_ptr<qsb::Drawing>& sheet) {
  // The schematic area shows the sheet (of the current board) without refitting its view.
  if (const auto& schematic = MainSchematic()) schematic->SetCurrentSheet(sheet, true);
}

void MainTreeClickCalls::RunPartMenu(qsb::Part& part) {
  if (MainViews* views = gfMainViews()) views->Calls().RunPartMenu(&part);
}

int32_t MainTreeClickCalls::RunPlaceOnPadMenu(clsMyCircuitBoard& board, int32_t side, int32_t pad,
                                              int32_t testPoint) {
  if (!board.CB) return 0;
  // The pad is one of the side's outer layer.
  auto layer = side == 2 ? gfGetBottomLayer(board.CB.get()) : gfGetTopLayer(board.CB.get());
  // Started from a tree node: the probe count nodes are not collapsed and expanded again.
  return qx::RunPlaceOnPadMenu(board, *board.CB, layer.get(), pad, testPoint, false);
}

void MainTreeClickCalls::RunEditCircuitBoardMenu(qsb::CircuitBoard& board) {
  // The pop-up's rows, and the rename after it, act on the node's board, current or not.
  qx::RunEditCircuitBoardMenu(&board);
}

void MainTreeClickCalls::RunHiddenPartsMenu(qsb::CircuitBoard& board) { qx::RunHiddenPartsMenu(&board); }

void MainTreeClickCalls::RunClockTypeMenu(clsMyCircuitBoard& board, platform::TreeView& tree,
                                      const platform::TreeNode& node) {
  qx::RunClockTypeMenu(board, tree, node);
}

void MainTreeClickCalls::RunLayerRegionEditMenu(qsb::Layer& layer, const std::shared_ptr<qsb::GCPolyGon>& region) {
  qx::RunLayerRegionEditMenu(&layer, region);
}

void MainTreeClickCalls::ShowForm(const std::string& form) {
  if (auto& opener = TreeFormOpener())
    opener(form);
  else if (MainViews* views = gfMainViews())
    views->Calls().ShowForm(form);
}

bool MainTreeClickCalls::FormVisible(const std::string& form) { return gfIsFormVisible(form); }

void MainTreeClickCalls::ShowPartTestForm(int32_t test, qsb::Part* part) {
  ShowForm("frmPartTests");
  if (MainViews* views = gfMainViews())
    views->Followers().Follow("frmPartTests", [&](ToolWindowFollower& f) { f.SetPartTest(part, test); });
}

void MainTreeClickCalls::ShowClockTypeWindow(const std::shared_ptr<qsb::Net>& net, platform::TreeView& tree,
                                             const std::string& nodeKey) {
  ShowForm("frmClockType");
  if (MainViews* views = gfMainViews())
    views->Followers().FollowLoaded("frmClockType",
                                    [&](ToolWindowFollower& f) { f.SetNetAndNod(net, &tree, nodeKey); });
}

void MainTreeClickCalls::SetPartTestEditorPart(qsb::Part& part, int32_t kind) {
  if (MainViews* views = gfMainViews())
    views->Followers().Follow("frmPartTests", [&](ToolWindowFollower& f) { f.SetPartTest(&part, kind); });
}

void MainTreeClickCalls::ListProbeTips(int32_t index, const std::shared_ptr<clsMyCircuitBoard>& board) {
  ShowForm("frmSelectProbeTips");
  if (MainViews* views = gfMainViews())
    views->Followers().Follow("frmSelectProbeTips",
                              [&](ToolWindowFollower& f) { f.ListProbeTips(index, board.get()); });
}

void MainTreeClickCalls::RunRevisionMenu(qsb::Product& product) {
  // The revision menu works on the system's own handle of the product.
  if (qsb::System* system = qsb::System::Current())
    for (const auto& held : system->Products())
      if (held.get() == &product) {
        // A copy: deleting the revision takes the collection's own handle away.
        const std::shared_ptr<qsb::Product> kept = held;
        return qx::RunRevisionMenu(kept);
      }
}

void MainTreeClickCalls::PopupToolsMenu(int32_t item) {
  if (auto& popup = TreeMainMenus().toolsMenu) popup(item);
}

// The plate menus belong to the plates editor's window, the fiducials menu to the optical
// inspection window: the main window pops them.
void MainTreeClickCalls::PopupPlatesMenu(const std::string& menu) {
  if (MainViews* views = gfMainViews()) views->Calls().PopupPlatesMenu(menu);
}

// The guide pin's menu acts on the selected guide pins; the pin the node names is not read.
void MainTreeClickCalls::RunGuidePinMenu(qsb::DrawingObject& /*pins*/, int32_t /*index*/) {
  if (MainViews* views = gfMainViews()) views->Calls().RunPlateGuidePinMenu();
}

void MainTreeClickCalls::RunMovePlateMenu(int32_t index) {
  if (MainViews* views = gfMainViews()) views->Calls().RunMovePlateMenu(index);
}

void MainTreeClickCalls::PopupFiducialsMenu() {
  if (MainViews* views = gfMainViews()) views->Calls().PopupFiducialsMenu();
}

bool MainTreeClickCalls::RunCircuitBoardsMenu(bool revision, const std::string& revisionCaption) {
  auto& popup = TreeMainMenus().circuitBoardsMenu;
  return popup && popup(revision, revisionCaption);
}

void MainTreeClickCalls::RunDrawingNodeMenu(platform::TreeView& tree, const platform::TreeNode& node) {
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

void MainTreeClickCalls::RunOutlineMenu(qsb::GCPolyGon& outline, const platform::TreeNode& /*node*/) {
  MainViews* views = gfMainViews();
  qx::RunOutlineMenu(&outline, views ? views->CurrentCB().get() : nullptr, gfMainOutlineCalls());
}

void MainTreeClickCalls::RunOutlineVertexMenu(qsb::GCPolyGon& outline, const platform::TreeNode& node) {
  qx::RunOutlineVertexMenu(&outline, node.Key(), gfMainOutlineCalls());
}

void MainTreeClickCalls::ShowDeviceOfNode(const platform::TreeNode& node, bool force) {
  MainViews* views = gfMainViews();
  if (!views) return;
  const auto device = gfGetDeviceFromKey(node.Key());
  if (device)
    views->Followers().Follow("frmDevice", [&](ToolWindowFollower& f) { f.ShowDevice(device, force); });
}

std::function<void(const std::string& form)>& TreeFormOpener() {
  static std::function<void(const std::string& form)> opener;
  return opener;
}

MainMenuPopups& TreeMainMenus() {
  static MainMenuPopups popups;
  return popups;
}

TreeClickValues& TreeClickState() {
  ProgramState& p = Program();
  if (!p.treeClicks) p.treeClicks = std::make_shared<TreeClickValues>();
  return *p.treeClicks;
}

TreeClickCalls& TreeClicks() {
  static TreeClickCalls defaults;
  auto& installed = Program().window.treeClickCalls;
  return installed ? *installed : defaults;
}

void SetTreeClickCalls(std::shared_ptr<TreeClickCalls> calls) { Program().window.treeClickCalls = std::move(calls); }

}  // namespace qx
