#pragma once
// A fresh program per test (scripted prompts, headless pump) and a small hand-made board: a top
// and a bottom trace layer, nets on one side, both sides, no side and no-connect, one part with
// a pin on every net, and an empty main test-point set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/probe_net.h"
#include "app/model/probe_nets.h"
#include "app/probes/place_probes.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/error.h"
#include "platform/services.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"

namespace qx::test {

// A probe series (top side by default, no tear-up or resize, probe type 1) with one nets group
// that places on any net, for the steps of a test.
struct TestPlacement {
  explicit TestPlacement(int32_t side = 1) {
    series.SetSide(side);
    series.SetTearUpAndMove(false);
    group = series.Groups().Add();
    group->SetProbeSeries(&series);
    group->SetPlaceOnNets(4);
  }
  // The step joins the group; with anyPad its pad rules take every pad.
  template <class Step>
  Step& Join(Step& step, bool anyPad = true) {
    step.SetGroup(group);
    if (anyPad) {
      step.SetPlaceOnPads(true), step.SetPlaceOnVias(true), step.SetPlaceOnTHLegs(true);
      step.SetPlaceOnSMPins(true), step.SetPlaceOnTHPins(true), step.SetPlaceOnFingers(true);
      step.SetPlaceOnBeads(true);
      step.SetPadSizeMatch(0);
      step.SetReliefType(4);
      step.SetIgnoreDrill(true);
    }
    return step;
  }
  clsProbeSeries series;
  std::shared_ptr<clsGroups> group;
};

// Records what the logic asks of the main window.
class RecordingMainWindow : public MainWindowServices {
 public:
  void ShowProgressBar(const std::string& text, bool show) override {
    MainWindowServices::ShowProgressBar(text, show);
    log.push_back((show ? "show " : "hide ") + text);
  }
  void SetProgressValue(int32_t value) override { values.push_back(value); }
  void IncrementProgress(int32_t count) override { increments.push_back(count); }
  void ShowStatusText(const std::string& text) override { statusTexts.push_back(text); }
  void SetWaitCursor(bool wait) override { log.push_back(wait ? "wait" : "default"); }
  void ApplyColorsToCB(qsb::CircuitBoard& board) override { log.push_back("colours " + board.Name()); }
  std::vector<std::string> log;
  std::vector<int32_t> values;
  std::vector<int32_t> increments;
  std::vector<std::string> statusTexts;
};

class ProbeModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qsb::ResetLibraryState();
    platform::ResetServices();
    ResetProgramState();
    messages = platform::UseScriptedMessages();
    window = std::make_shared<RecordingMainWindow>();
    Program().mainWindow = window;
    Program().flags.probeOptions[4] = true;  // nets on hidden parts count (the part here is visible)
    gsFillProbeTypeTable(Program().tables.probeTypes);
  }
  void TearDown() override {
    platform::SetEventPump(nullptr);
    ResetProgramState();
  }

  // The hand-made board. Pads (top): TOPNET (1, 1), BOTHNET (3, 1) and (3, 2), NCTOP (4, 1),
  // ONEEACH (6, 1); (bottom): BOTNET (2, 1), BOTHNET (3, 1), ONEEACH (6, 1).
  void MakeBoard() {
    product = std::make_shared<qsb::Product>();
    board = product->CircuitBoards().Add("B");
    nets.clear();
    top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
    bottom = board->Layers()->Add("Bottom", qsb::qviLayerTypes::qvLTTrace, "Bottom");
    round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.05f, 0.05f, 0, 0);
    for (const char* name : {"TOPNET", "BOTNET", "BOTHNET", "NCTOP", "NOPADS", "ONEEACH"})
      nets.push_back(board->Nets()->Add(name));
    for (size_t i = 0; i < nets.size(); ++i) nets[i]->SetNoConnect(i == 3 || i == 4);
    Pad(top, 1, 1, 0);
    Pad(bottom, 2, 1, 1);
    Pad(top, 3, 1, 2);
    Pad(top, 3, 2, 2);
    Pad(bottom, 3, 1, 2);
    Pad(top, 4, 1, 3);
    Pad(top, 6, 1, 5);
    Pad(bottom, 6, 1, 5);
    u1 = board->Parts()->Add("U1", qsb::qviSides::qvTop, 5.0f, 5.0f, 1.0f, 1.0f);
    const float pins[][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 5}, {6, 1}};
    for (size_t i = 0; i < nets.size(); ++i)
      u1->PinAdd1(std::to_string(i + 1), pins[i][0], pins[i][1],
                  i == 1 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop, nets[i]->ID(), {}, {});
    board->psSetExtents(0, 0, 10, 10);
  }
  void Pad(const std::shared_ptr<qsb::Layer>& layer, float x, float y, size_t net) {
    layer->pfAddPad(x, y, round, nets[net]->ID(), 0, 0, 0, "", "", 0, 0);
  }
  // Binds and loads the board as the fixture object does.
  std::shared_ptr<clsMyCircuitBoard> Load() {
    auto b = boards.Add(board->Key());
    b->InitializeCB(board, "Fixture");
    b->GetAllCBValues(true);
    return b;
  }
  std::shared_ptr<clsNet> NetOf(const std::shared_ptr<clsMyCircuitBoard>& b, size_t i) {
    return b->GetNetFromNetID(nets[i]->ID());
  }

  std::shared_ptr<platform::ScriptedMessages> messages;
  std::shared_ptr<RecordingMainWindow> window;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
  std::shared_ptr<qsb::Layer> top, bottom;
  std::vector<std::shared_ptr<qsb::Net>> nets;
  std::shared_ptr<qsb::Part> u1;
  int32_t round = 0;
  colMyCircuitBoards boards;
};

}  // namespace qx::test
