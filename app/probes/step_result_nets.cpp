// A step's results tree above and below the board nodes: one node per board of the fixture, the
// nets that got probes or failed, the probes placed, and one net's results.
#include "app/model/my_cb_lookups.h"
#include "app/model/my_fixture.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/base/captions.h"
#include "app/base/tree_helpers.h"
#include "app/base/tree_nodes.h"
#include "platform/core/conversions.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

using platform::FormatInt;

// Which nets a category node of a board lists, and its count text.
enum class NetList { Passed, PlacedProbes, Failed };

}  // namespace

// Type 0 lists the boards and type 1 the numbering figures. For other types, such as the pad
// access step (2), the tree is left untouched.
void clsPlaceProbes::ExpandResults(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  if (StepType == 0)
    ExpandPlaceProbeResults(Tree, Nod);
  else if (StepType == 1)
    ExpandNumberingResults(Tree, Nod);
}

void clsPlaceProbes::ExpandPlaceProbeResults(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  colMyCircuitBoards& boards = CurrentMyFixture().MyCircuitBoards();
  if (boards.Count() == 0) {
    gfAddNoneNode(Tree, Nod);
    return;
  }
  const std::string parent = Nod.Key();
  gsRemoveChildNodes(Tree, Nod);
  for (const auto& myCB : boards) {
    if (!myCB) continue;
    // A board's key extends the parent's, so the same board can appear under several steps without
    // a clash: parent "S1|" and board "2" give "S1|CB|2|".
    const std::string key = parent + "CB|" + myCB->Key + "|";
    if (Tree.Exists(key)) continue;
    const auto* node = Tree.Add(parent, platform::TreeRelation::Child,
                                {.key = key,
                                 .text = gfGetCircuitBoardCaption(myCB->CB.get(), false) + " Step Results",
                                 .tag = "CB|"});
    // The none node gives the board's node a child from the start; ExpandPlaceProbeCBResults
    // clears the children before it adds the categories.
    if (node) gfAddNoneNode(Tree, *node);
  }
}

namespace {

// Shared by the three net categories. The caption is refreshed and the old children are removed
// before the board is checked, so a node without a board still shows the current count.
void ListNets(clsPlaceProbes& step, platform::TreeView& Tree, const platform::TreeNode& Nod, NetList what) {
  auto myCB = gfGetMyCBFromNode(Nod);
  const std::string key = Nod.Key();
  switch (what) {
    case NetList::Passed: Tree.SetText(key, "Nets Placed: " + FormatInt(step.mlvNetsPlaced)); break;
    case NetList::PlacedProbes:
      Tree.SetText(key, step.DrillOnly() ? "Drill Placed: " + FormatInt(step.mlvDrillPlaced)
                                         : "Probes Placed: " + FormatInt(step.mlvProbesPlaced));
      break;
    case NetList::Failed: Tree.SetText(key, "Nets Failed: " + FormatInt(step.mlvProbesFailed)); break;
  }
  gsRemoveChildNodes(Tree, Nod);
  if (!myCB) return;
  // The failed list depends on the failure count alone. The other two share one test, in which
  // placed drills count as well as probes, so a step that only drills still gets its nets listed.
  const bool something = what == NetList::Failed ? step.mlvProbesFailed > 0
                                                 : step.mlvProbesPlaced > 0 || step.mlvDrillPlaced > 0;
  if (!something) {
    gfAddNoneNode(Tree, Nod);
    return;
  }
  auto nets = myCB->colNets();
  if (!nets) return;
  // The two flags tell the nets what to show: Passed gives true and false, PlacedProbes true and
  // true, Failed false and false.
  const bool passed = what != NetList::Failed;
  const bool placed = what == NetList::PlacedProbes;
  // The node is found again by its key after the tree was changed; if it is gone, no net is
  // expanded.
  const platform::TreeNode* node = Tree.Find(key);
  for (const auto& net : *nets) {
    if (!net || !node) continue;
    net->ExpandResults(step, myCB->Key, Tree, *node, passed, placed);
  }
}

}  // namespace

void clsPlaceProbes::ExpandPassedNets(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  ListNets(*this, Tree, Nod, NetList::Passed);
}

void clsPlaceProbes::ExpandPlacedProbes(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  ListNets(*this, Tree, Nod, NetList::PlacedProbes);
}

void clsPlaceProbes::ExpandFailedNets(platform::TreeView& Tree, const platform::TreeNode& Nod) {
  ListNets(*this, Tree, Nod, NetList::Failed);
}

// Adds no net nodes itself. It takes the placeholder away and puts a none node back unless some
// entry of netsPlaced_ has an ID above 0.
void clsPlaceProbes::ExpandNetsPlaced(clsMyCircuitBoard* /*MyCB*/, platform::TreeView& Tree,
                                      const platform::TreeNode& Nod) {
  gsRemovePlaceholderNode(Tree, Tree.Find(Nod.Key() + "None"));
  bool any = false;
  for (const auto& [name, id] : netsPlaced_) any = any || id > 0;
  if (!any) gfAddNoneNode(Tree, Nod);
}

// Takes the net's ID from the part of the node's key after "NT|". Text that does not parse counts
// as 0, and then the children are removed and nothing is added.
void clsPlaceProbes::ExpandNetResult(platform::TreeView& Tree, const platform::TreeNode& Nod,
                                     clsMyCircuitBoard* MyCB) {
  const std::string key = Nod.Key();
  int32_t id = 0;
  if (!platform::TryParseInt32(gfGetKeyPart("NT|", key, false), id)) id = 0;
  gsRemoveChildNodes(Tree, Nod);
  if (id <= 0 || !MyCB) return;
  auto net = MyCB->GetNetFromNetID(id);
  // Looked up after the children were removed, so the expansion works on the node as the tree now
  // holds it.
  const platform::TreeNode* node = Tree.Find(key);
  if (!net || !node) return;
  // The passed flag comes from the node's place in the tree: nets below a "NP|" category, whose
  // parent key ends in "|", have "|NP" in their keys. Those below "NF|" do not and are expanded as
  // failed.
  net->ExpandResults(*this, MyCB->Key, Tree, *node, key.find("|NP") != std::string::npos, true);
}

}  // namespace qx
