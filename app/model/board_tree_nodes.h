#pragma once
// What the board tree's probe nodes call of the project tree: the per-board object of a node, the general
// expansion and click, and the pad and net node clicks. Until the project tree and the nets display are
// built, the expansions and clicks only record what they were asked (BoardTreeCalls), so that callers can be
// checked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/model/my_cb_lookups.h"
#include "app/model/net_clicks.h"

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsMyCircuitBoard;

// The project trees' expand dispatcher: fills the node's children (listSkipped: list the unused
// probe numbers of an "All" test point list). The project tree sets the hook it runs through;
// without one the call is only recorded.
void gsTreeNodeExpand(platform::TreeView& tree, const platform::TreeNode& node, bool listSkipped);
std::function<void(platform::TreeView&, const platform::TreeNode&, bool)>& TreeNodeExpandHook();
// The project trees' click dispatcher (button 1 left, 2 right), through the hook the project tree
// sets; without one the call is only recorded.
void gsTreeNodeClick(platform::TreeView& tree, const platform::TreeNode& node, int32_t button);
std::function<void(platform::TreeView&, const platform::TreeNode&, int32_t)>& TreeNodeClickHook();

// The tester branch's expander (button-less: the node's kind decides) on the board object given
// (none: the general expander), through the hook the project tree sets; without one the call is
// only recorded.
void gsExpandTesterNodeOnBoard(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board);
std::function<void(platform::TreeView&, const platform::TreeNode&, clsMyCircuitBoard*)>& TesterNodeExpandHook();

// The project tree's key dispatcher (the node's own kind, no root branch first) on the board object
// given (none: the node's own), through the hook the project tree sets; without one the call is
// only recorded.
void gsExpandTreeNodeByKeyOnBoard(platform::TreeView& tree, const platform::TreeNode& node, clsMyCircuitBoard* board,
                                  bool listSkipped);
std::function<void(platform::TreeView&, const platform::TreeNode&, clsMyCircuitBoard*, bool)>& TreeKeyExpandHook();

// The calls recorded: the procedure's name and the node's key ("ExpandTestPoints 4 0 <key>").
std::vector<std::string>& BoardTreeCalls();

}  // namespace qx
