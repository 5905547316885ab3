// The placement macro run on the designer's circuit: the loaded macro's steps, pass after pass
// until a pass places nothing, on the nets of the circuit and its sub-circuits that the net filter
// lets through. Progress is shown, Esc stops the run between nets, and no second run starts while
// the window handles its events.
#include <string>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/project_trees.h"
#include "platform/ui/tree_view.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_fixture.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/model/tester_setup.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/testers/circuit_design_form.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/keyed_collection.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

// Copies the items before a loop, because the loop bodies place probes and let the window handle
// events, and either could change the collection while it is being iterated.
template <class Collection>
auto Snapshot(const Collection& items) {
  std::vector<std::decay_t<decltype(*items.begin())>> copy;
  for (const auto& item : items) copy.push_back(item);
  return copy;
}

}  // namespace

// The cases are the item data of the net combo box. Case 4 compares addresses, so it passes just
// the one net object that is current on the board; an unknown number passes nothing.
bool frmCircuitDesign::pfNetPassesCircuitFilter(qsb::Net* net) const {
  if (!net) return false;
  using NC = qsb::qviGCNetClass;
  switch (mNetFilter) {
    case 1: return true;
    case 2: return net->Class() == NC::qvNCCritical;
    case 3: return net->Class() == NC::qvNCTapPort;
    case 4: return cb_ && cb_->Nets() && cb_->Nets()->Current(qsb::qviWhichNet::qvNet1).get() == net;
    default: return false;
  }
}

// Returns the number of probes placed on this circuit's own nodes; its sub-circuits are left to
// the caller. A node whose net is not found or is filtered out still advances the progress bar.
int32_t frmCircuitDesign::pfRunStepOnCircuitNets(clsPlaceProbes& step, clsMyCircuitBoard& myCB, qsb::Circuit* circuit) {
  if (!circuit) return 0;
  int32_t count = 0, index = 0;
  for (const auto& node : Snapshot(circuit->Nodes())) {
    if (node)
      if (auto net = myCB.GetNetFromNetID(node->ID()); net && pfNetPassesCircuitFilter(net->mhrNet.get()))
        count += net->pfPlaceProbesOnNet(myCB, &step, false, 0, 0, false, false);
    MainWindow().SetProgressValue(index);
    ++index;
    // Events are handled before the flag is read, so an Esc pressed during this net stops the run
    // here and not one net later.
    if (calls.pumpEvents) calls.pumpEvents();
    if (Program().flags.gbRunCancel) break;
  }
  return count;
}

// Runs one step on the current circuit and then on its direct sub-circuits; deeper levels are not
// visited.
int32_t frmCircuitDesign::pfRunStepOnCircuit(clsPlaceProbes& step, clsMyCircuitBoard& myCB) {
  if (!currentCircuit_ || !step.Group()) return 0;
  // Results are set up before the step type is checked, so a step of another type also gets its
  // results for this board reset, though it places nothing here.
  step.Results().Add(myCB.Key, myCB.Key)->InitCBResults();
  if (calls.statusText) calls.statusText("Running Step: " + step.Description());
  if (step.StepType != 0) return 0;
  if (auto nets = myCB.colNets(); nets && nets->Count() > 0) MainWindow().SetProgressMax(nets->Count());
  int32_t count = pfRunStepOnCircuitNets(step, myCB, currentCircuit_.get());
  for (const auto& sub : Snapshot(currentCircuit_->Circuits())) {
    // Leaves the loop but not the method, so the macro tree still gets the count placed before the
    // stop.
    if (Program().flags.gbRunCancel) break;
    count += pfRunStepOnCircuitNets(step, myCB, sub.get());
  }
  // The text shows this pass alone: each further pass over the step overwrites it.
  if (!step.NodeKey.empty() && MacroTree().Exists(step.NodeKey))
    MacroTree().SetText(step.NodeKey, step.Description() + ": " + platform::FormatInt(count));
  return count;
}

int32_t frmCircuitDesign::pfRunGroupOnCircuit(clsGroups& group, clsMyCircuitBoard& myCB) {
  int32_t count = 0;
  // After a cancel the remaining steps are passed over, while the count so far is still returned
  // and added up by the callers.
  for (const auto& step : Snapshot(group.PlaceProbes()))
    if (step && !Program().flags.gbRunCancel) count += pfRunStepOnCircuit(*step, myCB);
  return count;
}

int32_t frmCircuitDesign::pfRunProbeSeriesOnCircuit(clsProbeSeries& series, clsMyCircuitBoard& myCB) {
  int32_t count = 0;
  for (const auto& group : Snapshot(series.Groups()))
    if (group && !Program().flags.gbRunCancel) count += pfRunGroupOnCircuit(*group, myCB);
  return count;
}

int32_t frmCircuitDesign::RunMacroOnCircuit() {
  // pumpEvents can deliver another click on the run button in the middle of a run; running_ turns
  // that nested call away.
  if (running_) return 0;
  auto myCB = CurrentMyFixture().GetMyCB(cb_.get());
  if (!myCB) return 0;
  running_ = true;
  // The destructor hides the progress bar and clears running_ on every way out, an exception
  // included. Otherwise one failed run would block all later ones.
  struct Done {
    frmCircuitDesign& f;
    ~Done() {
      MainWindow().ShowProgressBar("", false);
      f.running_ = false;
    }
  } done{*this};
  MainWindow().ShowProgressBar("Running Probes Macro", true);
  // Clears a cancel left from an earlier run, which would otherwise end this one before its first
  // step.
  Program().flags.gbRunCancel = false;
  int32_t total = 0, pass = 0;
  // Passes that place 5, 2 and 0 probes end the loop after the third with a total of 7. With no
  // active series the first pass counts 0 and the loop ends at once.
  do {
    pass = 0;
    if (auto series = Placement().active.series)
      for (const auto& s : Snapshot(*series))
        if (s && !Program().flags.gbRunCancel) pass += pfRunProbeSeriesOnCircuit(*s, *myCB);
    total += pass;
  } while (pass > 0 && !Program().flags.gbRunCancel);
  // Done after a cancelled run as well, since the probes placed before the stop remain on the
  // board.
  myCB->UpdateProbeCounts(ProjectTree(trees::kCircuitBoard), true);
  gsColorTreesByCompletion();
  return total;
}

}  // namespace qx
