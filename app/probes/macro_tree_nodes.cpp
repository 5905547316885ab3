// The nodes of series, groups and steps in the macro tree.
#include "app/probes/macro_tree.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/base/program_state.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

constexpr int32_t kCurrentNodeColor = kMacroCurrentColor;
constexpr int32_t kNodeColor = kMacroNodeColor;

// The placement selection's current step, group and series, each as the selection holds it.
const clsPlaceProbes* CurrentStep() { return gCurrentStep().get(); }
const clsGroups* CurrentGroup() { return gCurrentGroup().get(); }
const clsProbeSeries* CurrentSeries() { return gCurrentSeries().get(); }

}  // namespace

void clsPlaceProbes::ListStep(platform::TreeView& Tree, const std::string& parentKey) {
  const std::string prefix = StepType == 1 ? "NS|" : "PT|";
  const std::string key = parentKey + prefix + Key + "|";
  platform::TreeNodeFields node;
  node.key = key;
  node.text = Description();
  node.tag = prefix;
  node.color = this == CurrentStep() ? kCurrentNodeColor : kNodeColor;
  Tree.Add(parentKey, platform::TreeRelation::Child, node);
  NodeKey = key;
  if (this == CurrentStep()) Placement().currentStepNodeKey = key;
  // The results go under the node at once, so a step listed again still opens to them.
  if (const platform::TreeNode* listed = Tree.Find(key)) ExpandResults(Tree, *listed);
}

void colPlaceProbes::List(platform::TreeView& tree, const std::string& nodeKey) {
  for (const auto& step : items_) step->ListStep(tree, nodeKey);
}

void clsGroups::List(platform::TreeView& tree, const std::string& nodeKey) {
  if (steps_) steps_->List(tree, nodeKey);
  if (Expanded) tree.SetExpanded(nodeKey, true);
}

void colGroups::List(platform::TreeView& tree, const std::string& seriesNodeKey) {
  for (const auto& group : items_) {
    platform::TreeNodeFields node;
    node.key = seriesNodeKey + "NG|" + group->Key + "|";
    node.text = group->Description();
    node.tag = "NG|";
    node.color = group.get() == CurrentGroup() ? kCurrentNodeColor : kNodeColor;
    tree.Add(seriesNodeKey, platform::TreeRelation::Child, node);
    group->NodeKey = node.key;
    group->List(tree, node.key);
    // Every group node opens with its steps shown, whatever its own flag says.
    tree.SetExpanded(node.key, true);
  }
}

void clsProbeSeries::List(platform::TreeView& tree, const std::string& parentKey) {
  platform::TreeNodeFields node;
  node.key = parentKey + "PS|" + key_ + "|";
  node.text = Description();
  node.tag = "PS|" + key_;
  node.color = this == CurrentSeries() ? kCurrentNodeColor : kNodeColor;
  tree.Add(parentKey, platform::TreeRelation::Child, node);
  NodeKey = node.key;
  Groups().List(tree, node.key);
  tree.SetExpanded(node.key, true);
}

}  // namespace qx
