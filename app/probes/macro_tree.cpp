// The macro tree: listing, selecting from a node, colours, texts, rules panels, edit menus.
#include "app/probes/macro_tree.h"

#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/base/program_state.h"
#include "app/base/tree_helpers.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

// Sets the shared tree-filling flag for a scope and puts back what it was.
class FillingScope {
 public:
  // Nested scopes work because each one restores the value it found: an inner scope puts back true
  // and the outer one puts back false. While the flag is set, gsExpandMacroTreeNode returns at
  // once, so nodes opened by code do not change the selection.
  FillingScope() : was_(Program().flags.gbvTreeExpanding) { Program().flags.gbvTreeExpanding = true; }
  ~FillingScope() { Program().flags.gbvTreeExpanding = was_; }
  // A copy would restore the flag a second time, when it ends, and could switch it off while the
  // tree is still being filled.
  FillingScope(const FillingScope&) = delete;
  FillingScope& operator=(const FillingScope&) = delete;

 private:
  bool was_;
};

// Finds the nodes through the NodeKey that the last listing stored in each item. A missing series,
// group or step is skipped by the pointer overloads.
void ColorCurrent(bool bCurrent) {
  gsSetMacroNodeColor(gCurrentSeries().get(), bCurrent);
  gsSetMacroNodeColor(gCurrentGroup().get(), bCurrent);
  gsSetMacroNodeColor(gCurrentStep().get(), bCurrent);
}

// Also paints the node in the current colour, so it suits only items that are current; the three
// gsRefresh... functions pass nothing else.
void Refresh(const std::string& nodeKey, const std::string& text) {
  try {
    platform::TreeView& tree = MacroTree();
    if (nodeKey.empty() || !tree.Exists(nodeKey)) return;
    tree.SetText(nodeKey, text);
    tree.SetColor(nodeKey, kMacroCurrentColor);
  } catch (const std::exception&) {
    // A node that cannot be refreshed keeps what it shows.
  }
}

}  // namespace

// Rebuilds the whole tree from the active series. The stored step key is emptied first, then
// ListStep fills it again when it meets the current step, and the end of this function uses it to
// bring that step into view.
void gsListMacroTree(platform::TreeView& tree, bool bSelectFirst) {
  PlacementState& s = Placement();
  FillingScope filling;
  try {
    tree.Clear();
    s.currentStepNodeKey.clear();
    if (s.macroName.empty()) s.macroName = kMacroDefaultName;
    platform::TreeNodeFields root;
    root.key = "TMP|";
    root.text = s.macroName;
    root.tag = "TMP|";
    root.bold = true;
    root.color = kMacroRootColor;
    tree.Add("", platform::TreeRelation::Child, root);
    if (s.active.series) {
      for (const auto& series : *s.active.series) {
        if (!series) continue;
        // Picks a default only when no series is current, so a caller that wants the first series
        // selected must clear the selection beforehand, as gfCutProbeSeries does. The choice comes
        // before List because the nodes take their colour from the selection as they are added.
        if (bSelectFirst && !gCurrentSeries()) {
          gCurrentSeries() = series;
          gCurrentGroup() = gfGetFirstGroup(series.get());
          if (gCurrentGroup()) gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
        }
        // Node keys grow by level and are stored in the items: series "1" gets "TMP|PS|1|", its
        // group "2" gets "TMP|PS|1|NG|2|" and a PT step "3" below that gets "TMP|PS|1|NG|2|PT|3|".
        series->List(tree, "TMP|");
      }
    }
    tree.SetExpanded("TMP|", true);
    if (!s.currentStepNodeKey.empty() && tree.Exists(s.currentStepNodeKey))
      tree.EnsureVisible(s.currentStepNodeKey);
  } catch (const std::exception&) {
    // What was listed stays.
  }
}

// Works for a series node and for the nodes below it, since their keys begin with the series
// node's key. The root's key has no "PS|" part, so it gives null.
std::shared_ptr<clsProbeSeries> gfGetSeriesFromNode(const platform::TreeNode& node) {
  const std::string key = gfGetKeyPart("PS|", node.Key(), false);
  if (key.empty()) return nullptr;
  const auto& series = Placement().active.series;
  return series ? series->Item(key) : nullptr;
}

// The old selection loses its colour before anything changes and the new one gets it at the end;
// after the change the old nodes could no longer be reached through the selection. A node outside
// any series leaves the selection as it was.
void gsSelectMacroNode(const platform::TreeNode& node) {
  ColorCurrent(false);
  const std::string nodeKey = node.Key();
  if (auto series = gfGetSeriesFromNode(node)) {
    gCurrentSeries() = series;
    auto group = series->Groups().GetGroupFromNode(nodeKey);
    if (!group) {
      // A series node names no group. The current group and step stay if the group belongs to this
      // series; otherwise the series' first group and step take over.
      if (!gfGroupInList(gCurrentGroup().get(), &series->Groups())) {
        gCurrentGroup() = gfGetFirstGroup(series.get());
        gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
      }
    } else {
      gCurrentGroup() = group;
      auto step = group->GetPlaceProbesFromNode(nodeKey);
      const auto& panel = Placement().panel;
      if (!step) {
        const colPlaceProbes* steps = group->HasSteps() ? &group->PlaceProbes() : nullptr;
        // A group node names no step, so the current step is kept when it is one of this group's
        // and replaced by the group's first step when it is not.
        if (!gfStepInList(gCurrentStep().get(), steps)) gCurrentStep() = gfGetFirstStep(group.get());
        panel.SetPadRulesOption(1);
      } else {
        gCurrentStep() = step;
        panel.SetPadRulesOption(0);
      }
    }
  }
  ColorCurrent(true);
}

bool gfSelectStep(const std::shared_ptr<clsPlaceProbes>& step) {
  if (!step) return true;
  // A reference to the selection's own slot: assigning to it below changes the current step for
  // the whole program.
  auto& current = gCurrentStep();
  if (current) {
    // Choosing the step that is already current asks nothing and leaves its changed parameters
    // pending. Cancel returns before anything has been altered.
    if (current->ParametersChanged && current != step) {
      const auto answer = platform::MsgBox("Step parameters have changed!  Save Changes?",
                                           platform::MsgBoxStyle::YesNoCancel, "Edit Step Parameters");
      if (answer == platform::MsgBoxResult::Cancel) return false;
      if (answer == platform::MsgBoxResult::Yes) {
        current->SaveParameters();
      } else {
        current->RestoreParameters();
        // Must run while the old step is still current, because it refreshes the current step's
        // node. It also paints that node as current, which the uncolouring after this block then
        // undoes.
        gsRefreshStepNode();
      }
    }
    gsSetMacroNodeColor(current.get(), false);
  }
  current = step;
  gsSetMacroNodeColor(step.get(), true);
  return true;
}

// An item may still hold a key from an earlier listing, so a key the tree does not know is passed
// over.
void gsSetMacroNodeColor(const std::string& nodeKey, bool bCurrent) {
  if (nodeKey.empty()) return;
  platform::TreeView& tree = MacroTree();
  if (tree.Exists(nodeKey)) tree.SetColor(nodeKey, bCurrent ? kMacroCurrentColor : kMacroNodeColor);
}
void gsSetMacroNodeColor(const clsProbeSeries* series, bool bCurrent) {
  if (series) gsSetMacroNodeColor(series->NodeKey, bCurrent);
}
void gsSetMacroNodeColor(const clsGroups* group, bool bCurrent) {
  if (group) gsSetMacroNodeColor(group->NodeKey, bCurrent);
}
void gsSetMacroNodeColor(const clsPlaceProbes* step, bool bCurrent) {
  if (step) gsSetMacroNodeColor(step->NodeKey, bCurrent);
}

void gsSelectFirstGroupStep() {
  FillingScope filling;
  try {
    gsSetMacroNodeColor(gCurrentStep().get(), false);
    // Without a current series there are no groups, and both the group and the step end up null.
    // Item(1) is the first group by position.
    colGroups* groups = gfGetCurrentSeriesGroups();
    gCurrentGroup() = groups ? groups->Item(1) : nullptr;
    gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
    gsSetMacroNodeColor(gCurrentStep().get(), true);
    if (const auto& group = gCurrentGroup();
        group && !group->NodeKey.empty() && MacroTree().Exists(group->NodeKey))
      MacroTree().SetExpanded(group->NodeKey, true);
  } catch (const std::exception&) {
    // The selection stays as far as it got.
  }
}

void gsRefreshSeriesNode() {
  if (const auto& s = gCurrentSeries()) Refresh(s->NodeKey, s->Description());
}
void gsRefreshGroupNode() {
  if (const auto& g = gCurrentGroup()) Refresh(g->NodeKey, g->Description());
}
void gsRefreshStepNode() {
  if (const auto& s = gCurrentStep()) Refresh(s->NodeKey, s->Description());
}

void gsShowRulesForNode(const platform::TreeNode& node) {
  const PlacementPanelCalls& panel = Placement().panel;
  const std::string& tag = node.Tag();
  // The tag is tested and not the key: every listed key starts with "TMP|", so a key test would
  // show "Settings" for series, groups and steps too. A tag matching none of these leaves the
  // panel as it is.
  if (platform::ContainsNoCase(tag, "TMP|"))
    panel.SetRulesDisplay("Settings");
  else if (platform::ContainsNoCase(tag, "PS|"))
    panel.SetRulesDisplay("Family");
  else if (platform::ContainsNoCase(tag, "NG|"))
    panel.SetRulesDisplay("Group");
  else if (platform::ContainsNoCase(tag, "PT|") || platform::ContainsNoCase(tag, "NS|"))
    panel.SetRulesDisplay("Step");
}

void gsEnableMacroEditMenus(bool bEnabled) { Placement().panel.EnableMacroEditMenus(bEnabled); }

}  // namespace qx
