// The placement macro run on the designer's circuit: passes until one places nothing, the net
// filters, the results and macro tree texts of the last pass, progress and the stop between nets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/step_list.h"
#include "app/testers/circuit_design_form.h"
#include "app/testers/circuit_edit.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuits.h"
#include "boardlib/fixtures/fixture.h"
#include "platform/ui/tree_view.h"
#include "tests/app/model/probe_model_fixture.h"

namespace qx::test {
namespace {

class CircuitDesignMacroTest : public ProbeModelTest {
 protected:
  void SetUp() override {
    ProbeModelTest::SetUp();
    gCircuitEdit().reset();
    MakeBoard();
    CurrentSession().SetCurrentProduct(product);
    CurrentSession().SetCurrentBoard(board);
    myCB = CurrentMyFixture().MyCircuitBoards().Add(board->Key());
    myCB->InitializeCB(board, "Fixture");
    myCB->GetAllCBValues(true);
    // One series of one group with one probe placement step, one probe per net a side.
    auto seriesList = std::make_shared<colProbeSeries>();
    series = std::make_shared<clsProbeSeries>();
    seriesList->Add(series, "PS1");
    series->SetSide(1);
    series->SetTearUpAndMove(false);
    group = series->Groups().Add();
    group->SetProbeSeries(series.get());
    group->SetPlaceOnNets(4);
    group->SetProbesPerNet(0, 1);
    group->SetProbesPerNet(1, 1);
    step = group->PlaceProbes().AddPlaceProbesStep(group);
    step->NodeKey = "STEPNODE";
    platform::TreeNodeFields fields;
    fields.key = "STEPNODE";
    fields.text = "step";
    MacroTree().Add("", platform::TreeRelation::Last, fields);
    Placement().active.series = seriesList;
    circuit = board->Circuits()->Add("C", "C");
    circuit->AddNode(nets[0]);  // TOPNET
    circuit->AddNode(nets[2]);  // BOTHNET
    auto sub = circuit->CircuitRef("Sub", "Sub");
    sub->AddNode(nets[5]);  // ONEEACH
    form = std::make_unique<frmCircuitDesign>();
    form->Form_Load();
    form->fgCircuits.SetRow(1);
    form->fgCircuits_SelChange();
  }
  void TearDown() override {
    form.reset();
    gCircuitEdit().reset();
    Placement().active.series.reset();
    ProbeModelTest::TearDown();
  }
  int32_t Placed() const { return myCB->movCBTestPoints ? myCB->movCBTestPoints->TPCount() : 0; }
  std::shared_ptr<clsMyCircuitBoard> myCB;
  std::shared_ptr<clsProbeSeries> series;
  std::shared_ptr<clsGroups> group;
  std::shared_ptr<clsPlaceProbes> step;
  std::shared_ptr<qsb::Circuit> circuit;
  std::unique_ptr<frmCircuitDesign> form;
};

TEST_F(CircuitDesignMacroTest, PassesRunUntilOnePlacesNothing) {
  ASSERT_EQ(form->mCurrentCircuit(), circuit);
  const int32_t placed = form->RunMacroOnCircuit();
  EXPECT_GT(placed, 0);
  EXPECT_EQ(Placed(), placed);
  // The last pass placed nothing: the step's node and results hold that pass.
  const platform::TreeNode* node = MacroTree().Find("STEPNODE");
  ASSERT_TRUE(node);
  EXPECT_EQ(node->Text(), step->Description() + ": 0");
  // A second run finds every circuit net probed.
  EXPECT_EQ(form->RunMacroOnCircuit(), 0);
  EXPECT_FALSE(form->Running());
  // The nets outside the circuit got nothing.
  EXPECT_EQ(myCB->movCBTestPoints->NetIsProbed(nets[1]->ID(), qsb::qviSides::qvAny), 0);
}

TEST_F(CircuitDesignMacroTest, FiltersNarrowTheNets) {
  struct Case {
    int16_t filter;
    bool currentNet;
    bool anyPlaced;
  };
  // No net of the board is critical or a TAP port; "Current Net" without one places nothing.
  // (Of the circuit's nets this board's step places only on BOTHNET.)
  const std::vector<Case> cases = {{2, false, false}, {3, false, false}, {4, false, false}, {4, true, true}};
  for (const auto& c : cases) {
    if (c.currentNet) board->Nets()->SetCurrent(qsb::qviWhichNet::qvNet1, nets[2]);
    form->mNetFilter = c.filter;
    EXPECT_EQ(form->pfNetPassesCircuitFilter(nets[2].get()), c.anyPlaced) << c.filter;
    EXPECT_EQ(form->RunMacroOnCircuit() > 0, c.anyPlaced) << c.filter;
  }
  // Only the current net, BOTHNET, was offered.
  EXPECT_GT(myCB->movCBTestPoints->NetIsProbed(nets[2]->ID(), qsb::qviSides::qvAny), 0);
  EXPECT_EQ(Placed(), myCB->movCBTestPoints->NetIsProbed(nets[2]->ID(), qsb::qviSides::qvAny));
}

TEST_F(CircuitDesignMacroTest, EscBetweenNetsStopsTheRunAndASecondRunIsRefused) {
  int pumps = 0, refused = -1;
  form->calls.pumpEvents = [&] {
    ++pumps;
    refused = form->RunMacroOnCircuit();  // a second run started from a pumped event
    Program().flags.gbRunCancel = true;   // Esc
  };
  const int32_t placed = form->RunMacroOnCircuit();
  EXPECT_EQ(pumps, 1) << "stopped after the first net";
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(placed, Placed());
  EXPECT_LE(placed, 1);
  // The progress bar shown for the run and taken down after it, once each.
  std::vector<std::string> bars;
  for (const auto& entry : window->log)
    if (entry.rfind("show ", 0) == 0 || entry.rfind("hide ", 0) == 0) bars.push_back(entry);
  EXPECT_EQ(bars, (std::vector<std::string>{"show Running Probes Macro", "hide "}));
}

}  // namespace
}  // namespace qx::test
