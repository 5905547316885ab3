#include "app/views/fixture_tree_clicks.h"

#include <memory>

#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/model/fixture_state.h"
#include "app/model/my_circuit_board.h"
#include "app/tree/fixture_pin_nodes.h"
#include "app/tree/node_refresh.h"
#include "app/views/revision_manager.h"
#include "app/views/board_commands.h"
#include "app/views/board_view_upkeep.h"
#include "app/tree/plate_nodes.h"
#include "app/tree/project_tree.h"
#include "app/base/fixture_lookups.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/fixture/fixture_hardware.h"
#include "app/model/plate_lookups.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/probe_view_menu.h"
#include "app/views/test_head_overlays.h"
#include "app/tree/tooling_hole_nodes.h"
#include "app/views/tooling_hole_clicks.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/ui/desktop.h"
#include "app/tree/tree_expand.h"
#include "app/views/revision_menu.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// The board data tree is shown again whenever the fixture tree is clicked.
void ShowBoardDataTree() {
  if (!gfProjectTreeVisible(trees::kCircuitBoard)) gsSetProjectTreeVisible(trees::kCircuitBoard, true);
}

// The pin overlays are hidden but the clicked kind's; the view's arrow points at the pin (red, on
// both sides) and the view centres on it, keeping its side.
void FixturePinOverlayJump(const platform::TreeNode& node) {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  std::shared_ptr<qsb::DrawingObject> overlay;
  const int32_t n = gfGetProductPinFromNode(node, *product, overlay);
  TestHeadOverlayHolders& held = gTestHeadOverlays();
  gsHideFixtureOverlays(product.get(), held.personalityPins, held.drilledPins, held.blockedPins);
  for (const auto* pins : {&held.personalityPins, &held.drilledPins, &held.blockedPins})
    if (*pins) (*pins)->SetVisible(false);
  const std::string& tag = node.Tag();
  const std::shared_ptr<qsb::DrawingObject>* shown = tag == "PPN|"  ? &held.personalityPins
                                                     : tag == "DN|" ? &held.drilledPins
                                                     : tag == "BP|" ? &held.blockedPins
                                                                    : nullptr;
  if (shown && *shown) (*shown)->SetVisible(true);
  if (n <= 0 || !overlay || n > overlay->ElementCount()) return;
  gsPointArrowAtElement(overlay.get(), n);
  MainView().SetSide(MainView().Side(), overlay->XStart(n), overlay->YStart(n));
}

// A plate parameter node: the datum points the view at the plate's own datum (not the
// origin-relative one the text shows) and sets the datum marker there; the right button opens the
// datum menu, or the move menu of the origin (0), top (4) or bottom surface (5).
void PlateParameterNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) {
  const std::string& tag = node.Tag();
  auto plate = gfGetPlateFromNode(node.Key());
  if (tag.find("DT|") != std::string::npos) {
    if (button == 2) {
      TreeClicks().PopupPlatesMenu("PlateDatumMenu");
    } else if (plate) {
      const float x = plate->Datum(qsb::qviAxes::qvXAxis), y = plate->Datum(qsb::qviAxes::qvYAxis);
      MainWindow().SetViewArrow(x, y, 3, true);
      qsb::qviSides both = qsb::qviSides::qvBoth;
      MainView().SetMarker(qsb::qviWhichMarker::qvMarkerDatum, x, y, both, true);
    }
  } else if (button == 2 && (tag == "POR|" || tag == "PZT|" || tag == "PZB|")) {
    TreeClicks().RunMovePlateMenu(tag == "POR|" ? 0 : tag == "PZT|" ? 4 : 5);
  }
  gsRefreshPlateNodes(tree);
}

// The board becomes the current board of its product, which becomes the current product; the
// current parts and nets of the product's other boards are cleared.
void MakeBoardCurrentClearingItems(clsMyCircuitBoard& board) {
  if (!board.CB) return;
  if (auto product = board.CB->Container())
    if (CurrentSession().CurrentProduct().get() != product)
      for (const auto& p : CurrentSession().System().Products())
        if (p.get() == product) CurrentSession().SetCurrentProduct(p);
  MainWindow().SetCurrentCB(CurrentSession().CurrentProduct(), board.CB, false);
}

}  // namespace

bool& gbKeepOutOnBoard() { return PlateDesign().keepOutOnBoard; }

std::string gfGetLoadRevisionCaption() {
  auto product = CurrentSession().CurrentProduct();
  return gfIsRevisionProduct(product.get()) ? "Load Circuit Board To Revision " + product->Name()
                                            : "Load Circuit Board To Revision";
}

void gsMakeNodeBoardCurrent(const platform::TreeNode& node) {
  auto board = gfGetNodeBoardObject(node);
  if (!board || !board->CB) return;
  if (auto product = board->CB->Container())
    if (CurrentSession().CurrentProduct().get() != product)
      for (const auto& p : CurrentSession().System().Products())
        if (p.get() == product) CurrentSession().SetCurrentProduct(p);
  CurrentSession().SetCurrentBoard(board->CB);
  MainWindow().RedrawViewPorts();
}

void gsSelectPlateOfNode(const platform::TreeNode& node) {
  auto plate = gfGetPlateFromNode(node.Key());
  const auto current = gfCurrentPlate();
  // A node of a plate that is gone (left from before a delete) leaves no plate selected.
  if (plate ? plate == current : !current) return;
  if (!MainWindow().SelectPlate(plate)) gsSetCurrentPlate(plate);
}

void gsFiducialNodeClick(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t /*button*/) {
  int32_t i = 0;
  if (!platform::TryParseInt32(gfGetKeyPart("FID|", node.Key(), false), i)) return;
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  auto fiducials = product->CircuitBoards().DrawingObjects().Item(std::string_view("Fiducials"));
  if (!fiducials || i < 1 || i > fiducials->ElementCount()) return;
  const float x = fiducials->XStart(i), y = fiducials->YStart(i);
  const qsb::qviSides side = fiducials->ElementSide(i);
  MainView().SetSide(side, x, y);
  MainWindow().SetViewArrow(x, y, static_cast<int32_t>(side), true);
}

void gsRunFiducialsNodeMenu(platform::TreeView& tree, const platform::TreeNode& node) {
  // The keys are taken first: the menu's command may rebuild the tree while the menu is up.
  const std::string key = node.Key();
  const std::string parentKey = node.Parent() ? node.Parent()->Key() : std::string();
  const bool expanded = node.Expanded();
  // Modal: the chosen item has run when it returns.
  TreeClicks().PopupFiducialsMenu();
  // The parent's own expander refills it; one with none (the board panel) keeps its nodes.
  if (!parentKey.empty()) gsReExpandNodeByKey(tree, parentKey);
  // An open "Fiducials" node lists the fiducials as they are now.
  if (expanded) gsReExpandNodeByKey(tree, key);
}

void gsFixtureNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) {
  auto board = gfGetNodeBoardObject(node);
  qsb::CircuitBoard* cb = board ? board->CB.get() : nullptr;
  const std::string& key = node.Key();
  if (key.find("PL|") != std::string::npos) gsSelectPlateOfNode(node);
  ShowBoardDataTree();
  const std::string& tag = node.Tag();
  const bool right = button == 2;
  auto holds = [&tag](const char* what) { return tag.find(what) != std::string::npos; };
  if (tag == "FX|") {
    // A left click on a product's fixture node does nothing here (the main window's own step
    // takes the revision of a node clicked in the tree that has the focus).
    if (!right) return;
    auto product = gfGetProductFromNode(node, CurrentSession().System().Products());
    if (product) TreeClicks().RunRevisionMenu(*product);
  } else if (tag == "PO|" && key.find("XFRF|") != std::string::npos) {
    if (auto set = gfGetPlateTransferFixture(gfCurrentPlate().get())) gsTransferProbeNodeClick(tree, node, button, set.get());
  } else if (tag == "PO|" && key.find("FPFK|") != std::string::npos) {
    if (auto set = cb ? gfGetFixture(cb, "FPFK|") : nullptr) gsFlexProbeNodeClick(tree, node, button, set.get());
  } else if (tag == "PO|") {
    if (!board) return;
    RunTPOnNodeMenu(node, static_cast<int16_t>(button));
    TreeClickState().glLastTPIndex = board->NodeClickTestPoint(tree, node, button);
  } else if (holds("FX|")) {
    if (cb) gsCBNodeClick(tree, node, *cb, button);
  } else if (holds("CBS|")) {
    if (button == 1) return;
    const bool revision = platform::ContainsNoCase(key, "|RVK");
    if (TreeClicks().RunCircuitBoardsMenu(revision, gfGetLoadRevisionCaption())) gsCollapseNodesByTag(tree, "CB|");
  } else if (platform::StartsWithNoCase(tag, "CB|")) {
    if (!cb) return;
    // The left button makes the board current; the right one opens the board's pop-up.
    if (button == 1) {
      MakeBoardCurrentClearingItems(*board);
      TreeClicks().RedrawAll();
    } else {
      gsCBNodeClick(tree, node, *cb, button);
    }
  } else if (holds("PLS|")) {
    if (right) MenuForm().Popup("PlatesMenu");
  } else if (holds("PL|")) {
    // The plate was selected above.
  } else if (holds("KOS|")) {
    if (!right) return;
    gbKeepOutOnBoard() = false;
    TreeClicks().PopupPlatesMenu("EditKeepOuts");
  } else if (holds("KO|") || (holds("PA|") && !holds("PAS|"))) {
    // Exactly the clicked keep-out or area is selected; the right button offers its deletion.
    if (auto plate = gfGetPlateFromNode(key)) gsSelectPlateAreaOfNode(node, *plate);
    if (right)
      TreeClicks().PopupPlatesMenu(tag == "KO|" ? "DeleteKeepoutsMenu" : "DeleteProbableAreaMenu");
    else
      MainWindow().RedrawViewPorts();
  } else if (holds("PAS|")) {
    if (right) TreeClicks().PopupPlatesMenu("ProbeableAreaMenu");
  } else if (platform::ContainsNoCase(tag, "TLHS|")) {
    if (right) MenuForm().Popup("EditCBToolingMenu");
  } else if (holds("TLH|")) {
    gsToolingHoleNodeClick(tree, node, button);
    gsColorCBToolingNodes();  // also when the hole does not resolve
  } else if (holds("FID|")) {
    gsFiducialNodeClick(tree, node, button);
  } else if (holds("HDS|")) {
  } else if (holds("FIDS|")) {
    if (right) gsRunFiducialsNodeMenu(tree, node);
  } else if (key.find("PPR|") != std::string::npos) {
    PlateParameterNodeClick(tree, node, button);
  } else if (tag == "CBD|") {
    if (!cb) return;
    MainWindow().SetViewArrow(cb->XDatum(), cb->YDatum(), 3, true);
    qsb::qviSides both = qsb::qviSides::qvBoth;
    MainView().SetMarker(qsb::qviWhichMarker::qvMarkerDatum, cb->XDatum(), cb->YDatum(), both, true);
    MainWindow().RedrawViewPorts();
  } else if (key.find("TRPK|") != std::string::npos) {
  } else if (tag == "DWSK|" || tag == "DWK|" || tag == "DLSK|" || tag == "DLK|") {
    if (right) TreeClicks().RunDrawingNodeMenu(tree, node);
  } else if (tag == "PGK|") {
    auto plate = gfGetPlateFromNode(key);
    auto pins = plate ? gfGetPlateGuidePinsObject(plate.get()) : nullptr;
    int32_t i = 0;
    if (!pins || !platform::TryParseInt32(gfGetKeyPart("PGK|", key, false), i) || i < 1 || i > pins->ElementCount())
      return;
    if (right)
      TreeClicks().RunGuidePinMenu(*pins, i);
    else
      MainView().SetSide(MainView().Side(), pins->XStart(i), pins->YStart(i));
  } else if (tag == "CRSK|") {
    platform::CurrentDesktop().Beep();
  } else if (tag == "PPN|" || tag == "TI|" || tag == "BP|" || tag == "DN|") {
    FixturePinOverlayJump(node);
  }
}

}  // namespace qx
