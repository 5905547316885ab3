// The board-wide switches of the toolbar on a panel of 100 instances of a 5,000-part board
// (instance labels, zero-pin parts), and preparing and dismissing the placement pop-up headless.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/views/board_switches.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/view_helper_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// Times two panel-wide display switches and one pop-up menu call without a visible window. The
// switches share one static panel, built on the first call of Panel() and kept for the rest of the
// process, so what one of them changes on it stays for the next. The menu benchmark does not use
// the panel; it resets the program state and puts scripted messages in place first.
constexpr int kInstances = 100, kPartsPerBoard = 5000;

struct BigPanel {
  std::shared_ptr<qsb::System> system = qsb::System::Create();
  std::shared_ptr<qsb::Product> panel;
  BigPanel() {
    // The system already exists here, because member initializers run before the constructor body.
    qx::ResetProgramState();
    panel = system->Products().Add("Panel", "PNL|");
    for (int i = 0; i < kInstances; ++i) {
      auto board = panel->CircuitBoards().Add("Big");
      board->psSetInstance(i + 1);
      // Instances stand side by side, each 4 wide with a gap of 1: instance 3 covers x 10 to 14.
      board->psSetExtents(i * 5.0f, 0, i * 5.0f + 4, 3);
      auto& parts = *board->Parts();
      for (int p = 0; p < kPartsPerBoard; ++p) {
        auto part = parts.Add("U" + std::to_string(p + 1));
        // One part in ten is a zero-pin part (a fiducial, a logo).
        if (p % 10 != 0) part->PinAdd("1", 0.1f * (p % 40), 0.1f * (p / 40), qsb::qviSides::qvTop);
      }
    }
  }
};

BigPanel& Panel() {
  static BigPanel panel;
  return panel;
}

void BM_InstanceLabelsOnAPanel(benchmark::State& state) {
  // The panel is fetched before the flag is set, because its first use resets the program state.
  BigPanel& p = Panel();
  qx::ViewHelpers().gShowCBInstances = true;
  for (auto _ : state) qx::gsShowCBInstanceLabels(*p.system, true);
  state.SetItemsProcessed(state.iterations() * kInstances);
}
BENCHMARK(BM_InstanceLabelsOnAPanel)->Unit(benchmark::kMillisecond);

void BM_ZeroPinPartsOnAPanel(benchmark::State& state) {
  BigPanel& p = Panel();
  bool visible = false;
  for (auto _ : state) {
    qx::gsSetZeroPinPartsVisible(p.panel.get(), visible);
    // Flipping the value makes each pass ask for the opposite of the one before, not repeat a
    // setting already made.
    visible = !visible;
  }
  // The count takes in all 500,000 parts of the panel, although only 50,000 of them have no pins.
  state.SetItemsProcessed(state.iterations() * kInstances * kPartsPerBoard);
}
BENCHMARK(BM_ZeroPinPartsOnAPanel)->Unit(benchmark::kMillisecond);

void BM_PreparePlaceWithMouseMenu(benchmark::State& state) {
  qx::ResetProgramState();
  auto messages = platform::UseScriptedMessages();
  qx::frmMenu& menu = qx::MenuForm();
  for (auto _ : state) {
    // The choice is put back before each call, so no pass starts from what an earlier one left.
    qx::MenuChoices().gMenuChoice = -1;
    menu.Popup("PlaceWithMouseMenu");  // nothing queued: dismissed
    // Clearing the shown messages keeps their record from growing with the number of iterations.
    messages->ClearShown();
  }
}
BENCHMARK(BM_PreparePlaceWithMouseMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
