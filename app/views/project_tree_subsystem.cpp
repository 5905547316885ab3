#include "app/views/project_tree_subsystem.h"

#include "app/tree/revision_nodes.h"

#include <memory>

#include "app/base/main_window_values.h"
#include "app/base/program_state.h"
#include "app/base/project_tree_calls.h"
#include "app/base/project_trees.h"
#include "app/base/session.h"
#include "app/model/board_tree_nodes.h"
#include "app/model/fixture_state.h"
#include "app/model/mod_nets.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/probe_number_commands.h"
#include "app/probes/rule_panels.h"
#include "app/testers/power_supplies.h"
#include "app/testers/tree_completion.h"
#include "app/tree/fixture_pin_nodes.h"
#include "app/tree/project_tree.h"
#include "app/tree/tree_expand.h"
#include "app/views/main_views.h"
#include "app/views/revision_manager.h"
#include "app/views/tree_click_calls.h"
#include "app/views/tree_item_clicks.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

class TreeCallsOfProjectTree final : public ProjectTreeCalls {
 public:
  // The placement results tree is the probe library's.
  void ProbeTreeExpand(platform::TreeView& tree, const platform::TreeNode& node) override {
    gsExpandProbeTreeNode(tree, node);
  }
  void ProbeTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) override {
    gsProbeTreeNodeClick(tree, node, button);
  }
  void TreeNodeExpand(platform::TreeView& tree, const platform::TreeNode& node, bool listSkipped) override {
    gsTreeNodeExpand(tree, node, listSkipped);
  }
  void TreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) override {
    gsTreeNodeClick(tree, node, button);
  }
  void TreeNodeDoubleClick(platform::TreeView& tree, const platform::TreeNode& node) override {
    gsTreeItemNodeDoubleClick(tree, node);
  }
  // Enter on the tester tree: the click dispatch routes the node to the tester's handler.
  void TesterNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button) override {
    gsTesterNodeClick(tree, node, button, gfGetMyCB(CurrentSession().CurrentBoard().get()).get());
  }
  void CompareFromTreeNode(platform::TreeView& tree, const platform::TreeNode& node) override {
    gsCompareFromTreeNode(tree, node);
  }
  // The node's product and board (its first board when the node names none) become the current
  // revision through the revision panel: shown in a view port, its combo moved, the plates view,
  // the focus and the buttons follow. True when the product changed.
  bool SetRevisionFromNode(const platform::TreeNode& node) override {
    RevisionManager* revisions = ActiveRevisionManager();
    return revisions && revisions->pfSelectRevisionFromNode(node);
  }
  void SetRevisionManagerCaption() override {
    if (RevisionManager* revisions = ActiveRevisionManager()) revisions->psSetRevisionManagerCaption();
  }
  void FocusTree(int index) override {
    if (platform::TreeView* tree = ProjectTree(index)) tree->Focus();
  }
  // The active board view, the first one when none is, takes the focus so that modified keys
  // reach the board views.
  void FocusActiveView() override {
    MainViews* views = gfMainViews();
    qsb::Quorvex* view = views ? views->ActiveBoardView() : nullptr;
    if (!view) return;
    if (!views->gFocusView) views->gFocusView = view;
    view->TakeFocus();
  }
};

// A class set by hand: the tester tree's node of the class lists its nets again, the board
// definition and tester trees take the new completion colours, the group rules show the net.
void FollowNetClassSet(qsb::Net& net, int32_t netClass) {
  gsReExpandNetClassNode(netClass);
  for (int index : {trees::kCBDef, trees::kTester})
    if (platform::TreeView* tree = ProjectTree(index)) gsColorTreeNodesByCompletion(*tree);
  gsShowNetGroupRules(&net);
}

const bool kNetClassFollowerSet = [] {
  NetClassSetHook() = FollowNetClassSet;
  return true;
}();

}  // namespace

void gsInstallProjectTreeCalls() {
  Program().window.treeCalls = std::make_shared<TreeCallsOfProjectTree>();
  SetTreeClickCalls(std::make_shared<MainTreeClickCalls>());
}

void ProjectTreeSubsystem::Attach(Session& session) {
  gsInstallProjectTreeCalls();
  Program().window.rebuildProjectTree = [] { gsRebuildProjectTree(); };
  // The fixture object's calls into the tree: the product's pin nodes go under the fixture
  // tree's first node; a TestJet node's part is made current as a tree click makes it.
  FixtureCalls& fixture = FixtureArea().calls;
  fixture.addProductPinNodes = [](qsb::Product& product) {
    platform::TreeView* tree = ProjectTree(trees::kFixture);
    if (tree && !tree->TopNodes().empty()) gsAddProductPinNodes(*tree, *tree->TopNodes().front(), product);
  };
  fixture.setCurrentPart = [](const std::shared_ptr<qsb::Part>& part, bool centre) {
    TreeClicks().SetCurrentPart(part, centre);
  };
  connections_.Add(session.ModelChanged.Connect([] { gsRebuildProjectTree(); }));
}

}  // namespace qx
