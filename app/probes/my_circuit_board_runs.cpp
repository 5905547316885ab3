// The per-board object: placement runs of a step, a group or a series over the board's nets.
#include <algorithm>
#include <memory>
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/net_view.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "app/base/tree_nodes.h"
#include "app/model/tester_setup.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"
#include "platform/ui/tree_view.h"

namespace qx {

// Runs placement steps over the board's nets, pads, drills, circuits or parts, and brings the
// count nodes up to date afterwards. A series runs its groups, a group runs its steps, and
// RunPlaceProbesClass sends each step down one road by its step type and the group's choices. The
// busy flag is shared state: pfPumpEvents raises it while window events are handled, so that a
// command started from one of them cannot begin a second run, and then puts back the value it
// found. Events may also take the board away, so its result tells a caller whether a board is
// still there. The cancel flag is read inside the loops, and what was placed before a cancel
// stays.
bool clsMyCircuitBoard::pfPumpEvents() {
  const bool wasBusy = busy_;
  busy_ = true;
  platform::DoEvents();
  busy_ = wasBusy;
  return CB != nullptr;
}

void clsMyCircuitBoard::AddResultsKey(const std::string& Key) { masvResultsKeys.push_back(Key); }

// Without a tree the count tables and the beads view are still refreshed; only the node texts are
// left out.
void clsMyCircuitBoard::UpdateProbeCounts(platform::TreeView* tvNets, bool ReExpand) {
  // The nodes' net counts come from the tables' pass over the nets, not from a walk per node;
  // dropped on every exit, as the nets change after.
  struct DropCounts {
    std::optional<NetCountsBySide>& counts;
    // Doing this in a destructor covers an exception from the tree calls as well as the normal
    // end.
    ~DropCounts() { counts.reset(); }
  } drop{refreshNetCounts_};
  colNets()->psCountNetProbes(matNetsWithProbes_, matProbeCounts_, matNetsWithoutProbes_,
                              &refreshNetCounts_.emplace());
  fsvStatusBarText.clear();
  if (tvNets) {
    for (const std::string& key : masvResultsKeys) {
      // Registered keys may outlive their nodes, so each is looked up again and a missing one is
      // passed over.
      const platform::TreeNode* node = tvNets->Find(key);
      if (!node) continue;
      tvNets->SetText(key, GetNodeCount(*node));
      const std::string& tag = node->Tag();
      // Only a node that is open now is closed and reopened, so that its list is expanded afresh;
      // a closed node stays closed.
      if (node->Expanded() && ReExpand &&
          (tag == "TPA|" || tag == "TPT|" || tag == "TPB|" || tag == "TPXS|")) {
        tvNets->SetExpanded(key, false);
        tvNets->SetExpanded(key, true);
      }
    }
    if (movAltTestPoints) {
      // Keys are gathered first and every node is found again by key, so no node pointer is held
      // while the tree is being changed. The explicit stack reaches nodes at any depth without
      // recursion.
      std::vector<std::string> keys;
      std::vector<const platform::TreeNode*> stack(tvNets->TopNodes().begin(), tvNets->TopNodes().end());
      while (!stack.empty()) {
        const platform::TreeNode* node = stack.back();
        stack.pop_back();
        if (node->Tag() == "ALTF|") keys.push_back(node->Key());
        stack.insert(stack.end(), node->Children().begin(), node->Children().end());
      }
      for (const auto& key : keys)
        if (const auto* node = tvNets->Find(key)) gsSetNodeCount(*tvNets, *node, movAltTestPoints->TPCount());
    }
  }
  if (CB) MainWindow().RefreshBeadsCountView(CB.get());
}

// Gives 0 without running when the step has no group, the board is busy or there is no board. Step
// type 2 sets pad access, type 0 places probes, and another type only opens its results.
int32_t clsMyCircuitBoard::RunPlaceProbesClass(clsPlaceProbes& cPlaceProbes, bool UpdateCounts) {
  if (!cPlaceProbes.Group() || busy_ || !CB) return 0;
  clsGroups& group = *cPlaceProbes.Group();
  const int32_t placeOnNets = group.PlaceOnNets();
  const int32_t placeOnWhat = group.PlaceOnWhat();
  // The board's result entry is made and reset before the run, so the step's methods find it in
  // place.
  cPlaceProbes.Results().Add(Key, Key)->InitCBResults();
  MainWindow().ShowStatusText("Running Step: " + cPlaceProbes.Description());

  int32_t count = 0;
  if (cPlaceProbes.StepType == 2) {
    count = pfRunPadAccessStep(cPlaceProbes, 0);
  } else if (cPlaceProbes.StepType == 0) {
    auto nets = colNets();
    if (nets->Count() > 0) MainWindow().SetProgressMax(nets->Count());
    if (placeOnWhat == 1) {
      switch (placeOnNets) {
        case 0: count = pfPlaceOnAllPads(cPlaceProbes); break;
        // Choices 1 to 4 share one loop because IncludeNet decides, from the group's settings,
        // which nets belong to the choice.
        case 1:
        case 2:
        case 3:
        case 4: {
          int32_t handled = 0;
          for (const auto& net : *nets) {
            if (net->IncludeNet(&group))
              count += net->pfPlaceProbesOnNet(*this, &cPlaceProbes, false, 0, 0, false, false);
            MainWindow().SetProgressValue(handled);
            ++handled;
            // Read after a net is finished, so a cancel does not leave a net half handled.
            if (Program().flags.gbRunCancel) break;
          }
          break;
        }
        case 5: count = pfPlaceOnDrills(cPlaceProbes); break;
        case 6: count = RunPlaceProbesOnCircuit(cPlaceProbes, group.PlaceOnCircuit()); break;
        default: break;
      }
    } else if (placeOnWhat == 2) {
      for (const auto& net : *nets) net->ClearPlaceResults(cPlaceProbes);
      count = PlaceProbesOnPartType(cPlaceProbes, "", false, 0);
    }
  }

  // Probes of a drilled alternate series are kept out of the step's own count: 12 placed add 12 to
  // the tally, and both the step's node and the return value show 0.
  if (group.ProbeSeries() && group.ProbeSeries()->DrilledAlternate()) {
    Program().flags.glDrilledAlternateTally += count;
    count = 0;
  }
  // The step's node shows this board's count while the run goes on (the fixture shows the sum
  // over the boards after the last); the board's count nodes follow the step's probes.
  if (cPlaceProbes.StepType == 0) gsSetStepNodeCount(cPlaceProbes.NodeKey, cPlaceProbes.Description(), count);
  // RunGroup passes false here, so a group of many steps does not recount the whole board after
  // each one; the counts then wait for a later UpdateProbeCounts.
  if (cPlaceProbes.StepType == 0 && UpdateCounts) UpdateProbeCounts(ProjectTree(trees::kCircuitBoard), true);
  return count;
}

void clsMyCircuitBoard::RunGroup(clsGroups& PPGroup) {
  // A copy: a step's run must not change the list being walked.
  std::vector<std::shared_ptr<clsPlaceProbes>> steps;
  for (const auto& step : PPGroup.PlaceProbes()) steps.push_back(step);
  for (const auto& step : steps)
    if (step) RunPlaceProbesClass(*step, false);
}

void clsMyCircuitBoard::RunProbeSeries(clsProbeSeries& ProbeSeries) {
  // Copied for the same reason as the steps in RunGroup.
  std::vector<std::shared_ptr<clsGroups>> groups;
  for (const auto& group : ProbeSeries.Groups()) groups.push_back(group);
  for (const auto& group : groups)
    if (group) RunGroup(*group);
}

int32_t clsMyCircuitBoard::RunPlaceProbesOnCircuit(clsPlaceProbes& cPlaceProbes,
                                                   const std::string& PlaceOnCircuit) {
  if (!CB) return 0;
  auto circuits = CB->Circuits();
  if (!circuits) return 0;
  // Match by name first for every circuit, so that a circuit whose key happens to equal another's
  // name does not take the run.
  std::vector<std::shared_ptr<qsb::Circuit>> chosen;
  // Later rounds run only while nothing has been chosen: name, then key, then description. An
  // empty name matches every circuit in the first round. Circuits sharing the matching text are
  // all chosen.
  for (int round = 0; round < 3 && chosen.empty(); ++round)
    for (const auto& circuit : *circuits) {
      if (!circuit) continue;
      const bool match =
          PlaceOnCircuit.empty() || platform::EqualsNoCase(round == 0   ? circuit->Name()
                                                           : round == 1 ? circuit->Key()
                                                                        : circuit->Description(),
                                                           PlaceOnCircuit);
      if (match) chosen.push_back(circuit);
    }
  int32_t count = 0, handled = 0;
  for (const auto& circuit : chosen) {
    for (const auto& node : circuit->Nodes()) {
      if (!node) continue;
      // A node whose net the board lacks ends the run: the failure goes back to the caller, and
      // what was placed before it stays (the step's undo takes it away).
      auto net = GetNetFromNetID(node->ID());
      if (!net) throw platform::Error(platform::err::kObjectNotSet, "RunPlaceProbesOnCircuit");
      count += net->pfPlaceProbesOnNet(*this, &cPlaceProbes, false, 0, 0, false, false);
      MainWindow().SetProgressValue(handled);
      ++handled;
      if (Program().flags.gbRunCancel) return count;
    }
  }
  return count;
}

// The interactive road: it places on one net with the currently selected step and tells the user
// the result. The data-changed flag is raised only when probes were placed.
void clsMyCircuitBoard::AddProbesToNetID(int32_t NetID, qsb::Quorvex* QX, platform::TreeView* tvNets) {
  if (NetID < 1) return;
  auto step = Program().currentPlaceStep;
  if (!step) {
    platform::MsgBox("No Place Probe step is selected!", platform::MsgBoxStyle::OK);
    return;
  }
  auto net = GetNetFromNetID(NetID);
  if (!net) return;
  step->Initialize();
  // Without a view there is no side to read, so side 1 is used.
  const int32_t side = QX ? static_cast<int32_t>(QX->Side()) : 1;
  const int32_t placed = net->pfPlaceProbesOnNet(*this, step.get(), true, 0, side, false, true);
  if (placed < 1) {
    platform::MsgBox("No Probes Placed", platform::MsgBoxStyle::OK);
    return;
  }
  // The view, the counts, the completion colours and the net view follow the new probes.
  if (QX) QX->Redraw();
  UpdateProbeCounts(tvNets, true);
  MainWindow().ListCBProbeCounts();
  gsColorTreesByCompletion();
  if (tvNets && net->mhrNet) gsShowNetInTree(*tvNets, *net->mhrNet);
  if (step->ProbesPlaced() == 0)
    platform::MsgBox("No Probes Placed", platform::MsgBoxStyle::OK);
  else
    platform::MsgBox("Placed " + platform::FormatInt(step->ProbesPlaced()) + " Probes On " + net->Name + ".",
                     platform::MsgBoxStyle::OK);
  Program().flags.gbDataChanged = true;
}

// Reads the net list as it stands, so a board whose list has not been made has nothing to clear.
// Steps of another type than 0 are left alone.
void clsMyCircuitBoard::ClearPlaceResults(const clsPlaceProbes& cPlace) {
  if (cPlace.StepType != 0 || !movNets_) return;
  for (const auto& net : *movNets_) net->ClearPlaceResults(cPlace);
}

// The order of the nets decides, not the order of the names. With group net GND and alias VSS, a
// VSS net listed before GND is returned, because each net is tested against the name and the
// aliases before the next one.
std::shared_ptr<clsNet> clsMyCircuitBoard::GetNetFromPlace(const clsPlaceProbes& cPlace) {
  if (!cPlace.Group()) return nullptr;
  const clsGroups& group = *cPlace.Group();
  for (const auto& net : *colNets()) {
    if (platform::EqualsNoCase(net->Name, group.Net())) return net;
    for (int32_t a = 0; a <= group.AliasCount(); ++a)
      if (platform::EqualsNoCase(net->Name, group.Alias(a))) return net;
  }
  return nullptr;
}

}  // namespace qx
