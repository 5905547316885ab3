/*
 * Lists the boards of other products that are aligned with a given board, and compares a pair when
 * its node is clicked. The two halves meet in the node key: filling appends the partner's product
 * and board to the key of the node above, and the click splits that key again to find both boards.
 * The last compared pair and its done flag live in the shared compare state, so a second click on
 * the same pair can skip the analysis. The revision panel and the compare nodes are refreshed
 * after the state is settled.
 */
#include "app/tree/revision_nodes.h"

#include <string>
#include <vector>

#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_marks.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "app/tree/project_tree.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"

namespace qx {

void gsFillRevisionNodes(platform::TreeView& tree, const platform::TreeNode& node, const qsb::Product* product,
                         const qsb::CircuitBoard* board) {
  const std::string key = node.Key();
  gsRemoveChildNodes(tree, node);
  auto& products = CurrentSession().System().Products();
  for (int32_t p = 1; p <= products.Count(); ++p) {
    auto other = products.Item(p);
    // The own product is told by address, so a null product excludes none.
    if (!other || other.get() == product) continue;
    auto& boards = other->CircuitBoards();
    for (int32_t b = 1; b <= boards.Count(); ++b) {
      auto partner = boards.Item(b);
      if (!partner || !gfAreCBsAligned(board, partner.get())) continue;
      const std::string childKey = key + "CCBRE|" + gfGetProductKeyPart(*other) + gfBuildCBKey(partner->Key());
      if (tree.Exists(childKey)) continue;
      tree.Add(key, platform::TreeRelation::Child,
               {.key = childKey, .text = other->Name() + ", CB: " + partner->Name(), .image = "CB|", .tag = "CCBRE|"});
    }
  }
  // The node is looked up again by its key after the children changed, and an empty list gets a
  // placeholder.
  if (const auto* filled = tree.Find(key); filled && filled->Children().empty()) gsAddPlaceholderNode(tree, filled, "");
}

void gsCompareFromTreeNode(platform::TreeView& /*tree*/, const platform::TreeNode& node) {
  std::vector<std::string> fields;
  const std::string& key = node.Key();
  // Splits at every bar and keeps empty fields: "CB|3|" gives "CB", "3" and a last empty field.
  for (size_t start = 0;;) {
    const size_t bar = key.find('|', start);
    fields.push_back(key.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  auto& products = CurrentSession().System().Products();
  std::shared_ptr<qsb::Product> product1, product2;
  std::shared_ptr<qsb::CircuitBoard> board1, board2;
  // Stops one short of the end, so that a marker can read the field after it.
  for (size_t i = 0; i + 1 < fields.size(); ++i) {
    if (fields[i] == "KPR") {
      // A product key may hold "|" itself ("RVK|2|"): the following fields are joined until one
      // names a product, with and without its closing bar.
      std::shared_ptr<qsb::Product> found;
      // For "RVK|2|" the tries run "RVK", "RVK|", "RVK|2", "RVK|2|", and the last one matches. The
      // first product found becomes product1 and a later one product2, in the order the key names
      // them.
      std::string joined;
      for (size_t j = i + 1; j < fields.size() && !found; ++j) {
        joined += (j > i + 1 ? "|" : "") + fields[j];
        found = products.Item(std::string_view(joined));
        if (!found) found = products.Item(std::string_view(joined + "|"));
      }
      (product1 ? product2 : product1) = found;
    } else if (fields[i] == "CB") {
      // A board key is looked up within its own product, so the "KPR" field has to stand before
      // its "CB" field.
      if (!board1)
        board1 = product1 ? product1->CircuitBoards().Item(std::string_view(fields[i + 1])) : nullptr;
      else
        board2 = product2 ? product2->CircuitBoards().Item(std::string_view(fields[i + 1])) : nullptr;
    }
  }
  // A partner (or the board above it) that is gone compares nothing.
  if (!board1 || !board2) return;
  CompareState& state = gCompareState();
  state.CBsAligned = true;
  // The pair has to match in the same order. A remembered board that no longer exists locks to
  // null and so never equals a board found here.
  const bool rerun =
      !(board1 == state.CompareCB1.lock() && board2 == state.CompareCB2.lock() && state.CompareRunDone);
  if (rerun) gsRunCompareAnalysis(board1, board2);
  // The pair is stored only with the done flag set; otherwise the next click has to run the
  // analysis again.
  if (state.CompareRunDone) {
    state.CompareCB1 = board1;
    state.CompareCB2 = board2;
  }
  RevisionPanelCalls& panel = *RevisionPanel();
  // A product counts as shown when it is marked visible for the board view with that index; a
  // missing product, view or visibility record counts as not shown.
  auto shownIn = [](const std::shared_ptr<qsb::Product>& product, int index) {
    qsb::Quorvex* view = MainWindow().BoardView(index);
    return product && view && product->InView() && product->InView()->Visible(view->Key());
  };
  if (rerun) panel.RefreshCompareList();
  // After an old result the views are left as they are, provided both products are still shown:
  // product1 in view 1 and product2 in view 2.
  if (rerun || !shownIn(product1, 1) || !shownIn(product2, 2)) {
    panel.SetRevisionViews(product1.get(), product2.get(), board1.get(), board2.get());
    panel.SetSplitView(false);
  }
  gsRefreshCompareNodes();
}

}  // namespace qx
