#pragma once
// The main window's project trees: tvProject(0..9) and tvTemplate, made and wired once by
// InitTreeViews, and the main window's rules around the project tree's own work: lazy children
// behind a "None" placeholder, collapse rebuilding the listed kinds of nodes, the revision a node
// belongs to, the remembered mouse button and the guards against re-entry (the add-board dialog,
// the tree-building flag, the node click in progress). Building nodes and acting on them is the
// project tree's, reached through ProjectTreeCalls (Program().window.treeCalls).
#include <cstdint>
#include <memory>
#include <string>

#include "app/base/project_tree_calls.h"
#include "app/base/project_trees.h"

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform
namespace qsb {
class Fixture;
class Net;
class Part;
}  // namespace qsb

namespace qx {


// Makes the trees (once) and wires their events to the handlers below.
void InitTreeViews();

// The tree events, by tree index.
void tvProject_MouseDown(int index, int32_t button);
void tvProject_MouseUp(int index, int32_t button);
void tvProject_MouseMove(int index);
void tvProject_Collapse(int index, const platform::TreeNode& node);
void tvProject_Expand(int index, const platform::TreeNode& node);
void tvProject_NodeClick(int index, const platform::TreeNode& node);
// A double click on a node of a project tree (the placement results tree has none).
void tvProject_DblClick(int index, const platform::TreeNode& node);
void tvProject_KeyDown(int index, int32_t keyCode, int32_t shift);

// True for the tags whose children a collapse removes (rebuilt on the next expansion).
bool gfCollapseRebuildsTag(const std::string& tag);

// Select the node of the item in the circuit-board tree; nothing for a missing object or while a
// node click is handled. The probe is found only when its set has a board.
void FindTreeViewPart(const qsb::Part* part);
void FindTreeViewNet(const qsb::Net* net);
void FindTreeViewProbe(const qsb::Fixture* fixture, int32_t index);

}  // namespace qx
