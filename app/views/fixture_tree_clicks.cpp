#include "app/views/fixture_tree_clicks.h"

#include <memory>

#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/fixture/plates.h"
#include "app/model/fixture_state.h"
#include "app/model/my_circuit_board.h"
#include "app/views/board_commands.h"
#include "app/tree/node_refresh.h"
#include "app/tree/plate_nodes.h"
#include "app/tree/tree_expand.h"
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
  FixtureCalls& calls = FixtureArea().calls;
  const bool shown = calls.treeViewVisible ? calls.treeViewVisible(trees::kCircuitBoard)
                                           : calls.treeVisibleFlags[trees::kCircuitBoard];
  if (shown) return;
  if (calls.setTreeViewVisible)
    calls.setTreeViewVisible(trees::kCircuitBoard, true);
  else
    calls.treeVisibleFlags[trees::kCircuitBoard] = true;
}

}  // namespace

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

void gsRunBoardNodeMenu(const platform::TreeNode& node) {
  auto board = gfGetNodeBoardObject(node);
  if (!board || !board->CB) return;
  gsMakeNodeBoardCurrent(node);
  auto cb = board->CB;
  RunEditCircuitBoardMenu(cb.get());
  // The node's text shows whether the board is hidden.
  for (int i = 0; i < 10; ++i)
    if (platform::TreeView* tree = ProjectTree(i)) gsUpdateCBNodeText(*tree, *cb);
}

void gsSelectPlateOfNode(const platform::TreeNode& node) {
  auto plate = gfGetPlateFromNode(node.Key());
  if (plate && plate != gfCurrentPlate()) gsSetCurrentPlate(plate);
}

void gsFixtureNodeClick(platform::TreeView& /*tree*/, const platform::TreeNode& node, int32_t button) {
  auto board = gfGetNodeBoardObject(node);
  if (platform::ContainsNoCase(node.Key(), "PL|")) gsSelectPlateOfNode(node);
  ShowBoardDataTree();
  const std::string& tag = node.Tag();
  if ((tag == "KO|" || tag == "PA|") && node.Key().find("PLS|") != std::string::npos) {
    // Exactly the clicked keep-out or area is selected.
    if (auto plate = gfGetPlateFromNode(node.Key())) gsSelectPlateAreaOfNode(node, *plate);
    if (button != 2) MainWindow().RedrawViewPorts();
    return;
  }
  if (tag == "DT|" && node.Key().find("PPR|") != std::string::npos) {
    // The arrow points at the plate's own datum, not the origin-relative one the text shows.
    if (auto plate = gfGetPlateFromNode(node.Key()); plate && button != 2)
      MainWindow().SetViewArrow(plate->Datum(qsb::qviAxes::qvXAxis), plate->Datum(qsb::qviAxes::qvYAxis), 3,
                                true);
    return;
  }
  if (tag.rfind("CB|", 0) == 0) {
    if (button == 1) gsMakeNodeBoardCurrent(node);
    if (button == 2) gsRunBoardNodeMenu(node);
    return;
  }
  if (tag == "CBD|" && board && board->CB) {
    MainWindow().SetViewArrow(board->CB->XDatum(), board->CB->YDatum(), 3, true);
    MainWindow().RedrawViewPorts();
  }
}

}  // namespace qx
