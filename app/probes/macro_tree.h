#pragma once
// The macro tree (tvTemplate): the active selection's macro, its series, groups and steps; the
// selection from a clicked node, node colours and texts, the rules panel of a node, the edit
// menus; and the tree's expand and collapse events.
#include <memory>
#include <string>

namespace platform {
class TreeNode;
class TreeView;
}  // namespace platform

namespace qx {

class clsProbeSeries;
class clsGroups;
class clsPlaceProbes;

inline constexpr int32_t kMacroCurrentColor = 0x008000;  // dark green
inline constexpr int32_t kMacroNodeColor = 0;            // black
inline constexpr int32_t kMacroRootColor = 0xFF0000;     // blue (red in the low byte)
inline constexpr char kMacroDefaultName[] = "Probes Placement Macro";

void gsListMacroTree(platform::TreeView& tree, bool bSelectFirst);
void gsSelectMacroNode(const platform::TreeNode& node);
std::shared_ptr<clsProbeSeries> gfGetSeriesFromNode(const platform::TreeNode& node);
// Makes the step current; asks about the current step's changed parameters first. False when
// the user cancelled.
bool gfSelectStep(const std::shared_ptr<clsPlaceProbes>& step);
void gsSetMacroNodeColor(const std::string& nodeKey, bool bCurrent);
void gsSetMacroNodeColor(const clsProbeSeries* series, bool bCurrent);
void gsSetMacroNodeColor(const clsGroups* group, bool bCurrent);
void gsSetMacroNodeColor(const clsPlaceProbes* step, bool bCurrent);
void gsSelectFirstGroupStep();
void gsRefreshSeriesNode();
void gsRefreshGroupNode();
void gsRefreshStepNode();
void gsShowRulesForNode(const platform::TreeNode& node);
void gsEnableMacroEditMenus(bool bEnabled);

// The tree's events.
void gsExpandMacroTreeNode(platform::TreeView& tree, const platform::TreeNode& node);
void gsCollapseMacroTreeNode(platform::TreeView& tree, const platform::TreeNode& node);

}  // namespace qx
