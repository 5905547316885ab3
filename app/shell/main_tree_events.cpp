/*
 * Turns the events of the project tree views into calls on the installed ProjectTreeCalls, with
 * guards and the handling of lazy children in between. InitTreeViews hangs handlers that carry the
 * tree's index on each view; a click first records its button and source tree, which the node
 * click then reads. Handlers keep a node's key and look the node up again after calls that may
 * rebuild the tree. The treeClick flag, set while a node click is handled, keeps the FindTreeView
 * functions from moving the circuit-board tree's selection meanwhile.
 */
#include "app/shell/main_tree_events.h"

#include <array>
#include <exception>
#include <string>

#include "app/shell/main_keys.h"
#include "app/shell/main_layout.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/tree/tree_find.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Falls back to one shared default object when no calls are installed, so the handlers need no
// null test.
ProjectTreeCalls& Calls() {
  static ProjectTreeCalls none;
  return Program().window.treeCalls ? *Program().window.treeCalls : none;
}

// The revision of a node in the active tree; a changed view redraws unless two revisions are
// being set side by side.
void RevisionFromNode(int index, const platform::TreeNode& node) {
  // The active tree is the one with the focus, so expanding a node in another tree leaves the
  // revision alone.
  if (Program().window.activeTree != index) return;
  // The revision is set first, whatever splitChange says; that flag holds back only the redraw.
  if (Calls().SetRevisionFromNode(node) && !Program().window.splitChange) MainWindow().RedrawViewPorts();
}

// The handlers capture the index by value and find the view through ProjectTree when they run, so
// they hold no reference to it.
void Wire(int index, platform::TreeView& tree) {
  tree.events.Expand = [index](const platform::TreeNode& n) { tvProject_Expand(index, n); };
  tree.events.Collapse = [index](const platform::TreeNode& n) { tvProject_Collapse(index, n); };
  tree.events.Click = [index](const platform::TreeNode& n) {
    // Must come before the node click, which reads the button and source tree recorded here.
    tvProject_MouseDown(index, 1);
    tvProject_NodeClick(index, n);
  };
  tree.events.RightClick = [index](const platform::TreeNode& n) {
    tvProject_MouseDown(index, 2);
    tvProject_NodeClick(index, n);
  };
  tree.events.DoubleClick = [index](const platform::TreeNode& n) { tvProject_DblClick(index, n); };
  tree.events.Key = [index](int32_t k, int32_t s) { tvProject_KeyDown(index, k, s); };
  tree.events.MouseMove = [index] { tvProject_MouseMove(index); };
  // The window's active control: the tree that has the focus, none once another control took it.
  tree.events.Focus = [index](bool focused) {
    // A loss of focus clears the value only while this tree still holds it: if tree 5 reports its
    // gain before tree 2 reports its loss, the 5 stays.
    int32_t& active = Program().window.activeTree;
    if (focused)
      active = index;
    else if (active == index)
      active = -1;
  };
}

// ID 12 with "PART|" gives "PART|12|"; the closing bar keeps it from being the beginning of the
// text for 120.
std::string Field(const char* prefix, int32_t id) { return prefix + platform::FormatInt(id) + "|"; }

}  // namespace

// A second call keeps the views that exist and only assigns their handlers again. The template
// tree gets no handlers here.
void InitTreeViews() {
  MainWindowValues& w = Program().window;
  for (int i = 0; i < static_cast<int>(w.tvProject.size()); ++i) {
    if (!w.tvProject[i]) w.tvProject[i] = std::make_shared<platform::TreeView>();
    Wire(i, *w.tvProject[i]);
  }
  if (!w.tvTemplate) w.tvTemplate = std::make_shared<platform::TreeView>();
}


void tvProject_MouseDown(int index, int32_t button) {
  MainWindowValues& w = Program().window;
  if (w.gbAddBoardOpen) return;
  w.lastMouseButton = button;
  w.gTreeClickSource = index;
}

void tvProject_MouseUp(int index, int32_t button) { tvProject_MouseDown(index, button); }

void tvProject_MouseMove(int /*index*/) { gsSuppressQuorvexRedraw(0); }

bool gfCollapseRebuildsTag(const std::string& tag) {
  // Tags compare whole, bar included. The array size must match the list: a larger one would leave
  // null pointers for the comparison to read.
  static const std::array<const char*, 18> tags = {"NIG|",  "TON|",  "BON|", "BANP|", "NCA|",    "NCIN|",
                                                   "NCMP|", "TPT|",  "TPB|", "TRPK|", "PNS|",    "PSTS|",
                                                   "PE|",   "PART|", "NT|",  "PON|",  "UDPRTS|", "DV|"};
  for (const char* t : tags)
    if (tag == t) return true;
  return false;
}

void tvProject_Collapse(int index, const platform::TreeNode& node) {
  platform::TreeView* tree = ProjectTree(index);
  if (!tree || !gfCollapseRebuildsTag(node.Tag())) return;
  const std::string key = node.Key();
  tree->RemoveChildren(key);
  // The placeholder gives the emptied node a child again, so it can be expanded; tvProject_Expand
  // then takes the placeholder out and asks for the real children.
  gsAddPlaceholderNode(*tree, tree->Find(key), "");
}

void tvProject_Expand(int index, const platform::TreeNode& node) {
  if (Program().flags.gbvTreeExpanding) return;
  platform::TreeView* tree = ProjectTree(index);
  if (!tree) return;
  // The probe tree's expansion is handed over whole: no placeholder, revision or caption is dealt
  // with here.
  if (index == trees::kProbes) {
    Calls().ProbeTreeExpand(*tree, node);
    return;
  }
  const std::string key = node.Key();  // the node may be rebuilt by the calls below
  if (!node.Children().empty()) gsRemovePlaceholderNode(*tree, node.Children().front());
  const platform::TreeNode* current = tree->Find(key);
  if (!current) return;
  RevisionFromNode(index, *current);
  // Looked up again because setting the revision may have rebuilt the tree. If the node is gone,
  // only the caption is brought up to date.
  if ((current = tree->Find(key))) Calls().TreeNodeExpand(*tree, *current, Program().window.listSkipped);
  Calls().SetRevisionManagerCaption();
  current = tree->Find(key);
  // A node that ended up without children gets its placeholder back and stays expandable. Failing
  // to add it is not treated as an error.
  if (current && current->Children().empty()) {
    try {
      gsAddPlaceholderNode(*tree, current, "");
    } catch (const std::exception&) {
    }
  }
}

void tvProject_NodeClick(int index, const platform::TreeNode& node) {
  MainWindowValues& w = Program().window;
  if (w.gbAddBoardOpen) return;
  platform::TreeView* tree = ProjectTree(index);
  if (!tree) return;
  // The destructor clears the flag on each way out, exceptions included; a flag left set would
  // stop the FindTreeView functions from working.
  struct ClickScope {
    bool& flag;
    explicit ClickScope(bool& f) : flag(f) { flag = true; }
    ~ClickScope() { flag = false; }
  } scope(w.treeClick);
  // The net a click in the nets tree asks for is the one that tree shows already: SetCurrentNet
  // only resets the source. A click that asked for no net must not leave the source behind, or
  // the next net clicked in a board view would not become current.
  struct NetsClickScope {
    int32_t& source;
    ~NetsClickScope() {
      if (source == trees::kCurrentNets) source = -1;
    }
  } netsScope{w.gTreeClickSource};
  if (index == trees::kProbes) {
    Calls().ProbeTreeNodeClick(*tree, node, w.lastMouseButton);
    return;
  }
  // Nodes with "CCBRES|" in the key, in any case, skip the revision and the ordinary click. Of
  // these, only the ones tagged "CCBRE|" start a comparison.
  if (!platform::ContainsNoCase(node.Key(), "CCBRES|")) {
    const std::string key = node.Key();
    RevisionFromNode(index, node);
    // The passed node may no longer exist after the revision call, so only the copied key is used
    // from here on.
    if (const platform::TreeNode* current = tree->Find(key))
      Calls().TreeNodeClick(*tree, *current, w.lastMouseButton);
  } else if (node.Tag() == "CCBRE|") {
    Calls().CompareFromTreeNode(*tree, node);
  }
}

void tvProject_DblClick(int index, const platform::TreeNode& node) {
  if (Program().window.gbAddBoardOpen || index == trees::kProbes) return;
  if (platform::TreeView* tree = ProjectTree(index)) Calls().TreeNodeDoubleClick(*tree, node);
}

void tvProject_KeyDown(int index, int32_t keyCode, int32_t shift) {
  // Any shift state sends the focus to the active view, whatever the key or tree.
  if (shift != 0) {
    Calls().FocusActiveView();
    return;
  }
  platform::TreeView* tree = ProjectTree(index);
  if (keyCode == keys::kEnter && index == trees::kTester && tree && tree->Selected())
    Calls().TesterNodeClick(*tree, *tree->Selected(), 2);
}

namespace {

// Part 12 on a board with key "B1" is looked for with the tag "PART|", the board text "CB|B1|" and
// the key part "PART|12|". The focus moves to the tree only when the node was found.
void FindInCBTree(const std::string& tag, const qsb::CircuitBoard* board, const std::string& keyPart) {
  if (Program().window.treeClick || !board) return;
  platform::TreeView* tree = ProjectTree(trees::kCircuitBoard);
  if (!tree) return;
  if (gsFindAndSelectNode(*tree, tag, "CB|" + board->Key() + "|", keyPart))
    Calls().FocusTree(trees::kCircuitBoard);
}

}  // namespace

void FindTreeViewPart(const qsb::Part* part) {
  if (part) FindInCBTree("PART|", part->CircuitBoard(), Field("PART|", part->ID()));
}

void FindTreeViewNet(const qsb::Net* net) {
  if (net) FindInCBTree("NT|", net->CircuitBoard(), Field("NT|", net->ID()));
}

void FindTreeViewProbe(const qsb::Fixture* fixture, int32_t index) {
  // A set's test points count from 1.
  if (!fixture || !fixture->CircuitBoard() || index < 1 || index > fixture->TPCount()) return;
  // The node's key holds the test point's ID, not its position in the set, hence the conversion by
  // TPID.
  FindInCBTree("PO|", fixture->CircuitBoard(), Field("PO|", fixture->TPID(index)));
}

}  // namespace qx
