// The Edit Layer window's area pick, cut and undo on a layer of 200,000 line records, and the pad
// access colour view over 100,000 pads by access kind and by probeability, and by probing (a test
// point on every pad).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/my_circuit_board.h"
#include "app/model/my_circuit_boards.h"
#include "app/model/my_fixture.h"
#include "app/model/dft_pads.h"
#include "app/model/pad_probeability.h"
#include "app/views/layer_edit_form.h"
#include "app/views/pad_colors.h"
#include "boardlib/core/library_state.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// Times the layer editing and pad colouring code on one generated board. A common builder lays out
// the pads or segments on a single top layer; the benchmarks then drive the edit form or the
// colour views over it. The colour views depend on process-wide state, namely the installed pad
// rules and the current session, so those benchmarks set it up before the loop and put it back
// afterwards. Each timed pass either restores the layer or repaints the same pads, which keeps the
// passes comparable.
std::shared_ptr<qsb::Product> LayerToolsProduct(int32_t pads, int32_t segments) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("B");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  // One shape code serves all the pads and segments, so it is looked up once and not per record.
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  // Rows of 400 at a pitch of 0.05: pad index 401 stands at 0.05, 0.05. With a diameter of 0.02
  // the pads never touch.
  for (int32_t i = 0; i < pads; ++i)
    top->pfAddPad(static_cast<float>(i % 400) * 0.05f, static_cast<float>(i / 400) * 0.05f, round, 0, 0, 0, 0, "",
                  "", 0, 0);
  for (int32_t i = 0; i < segments; ++i) {
    // Rows of 500 at a pitch of 0.04, each segment 0.03 long. 100,000 segments cover about 20 by 8
    // units, so the area picked in the cut benchmark takes in only part of them.
    const float x = static_cast<float>(i % 500) * 0.04f, y = static_cast<float>(i / 500) * 0.04f;
    top->pfAddLineSegment(x, y, x + 0.03f, y, round, 0);
  }
  return product;
}

// Every pad accessible, none too near a part.
class BenchPadRules final : public qx::clsDFTPads {
 public:
  // Gives the same answer for every pad and sets every output, so the colour figure contains no
  // work of a real rule.
  bool PadIsProbeable(qsb::Layer&, int32_t, bool& undersized, bool& masked, bool& maskedPreferred, int32_t& status,
                      bool, bool, int32_t& partID, bool& singlePin) override {
    undersized = masked = maskedPreferred = singlePin = false;
    status = 1;
    partID = 0;
    return true;
  }
};

void BM_LayerPickCutAndUndo(benchmark::State& state) {
  auto product = LayerToolsProduct(0, 100000);  // two records a segment
  auto board = product->CircuitBoards().Item(1);
  auto layer = board->Layers()->Item(1);
  auto messages = platform::UseScriptedMessages();
  auto view = qsb::Quorvex::Create();
  qx::frmLayer form;
  // The lambda refers to the local view. The view is declared before the form and is therefore
  // destroyed after it.
  form.mainView = [&view]() -> qsb::Quorvex& { return *view; };
  form.SetLayer(layer, board);
  form.selectTypes = {true, true, true, false};
  for (auto _ : state) {
    form.SetInsideSelectedArea(2, 2, 12, 12, 0);
    // One answer is queued for each pass, before the cut that may ask the question.
    messages->QueueAnswer(platform::MsgBoxResult::Yes);
    form.CutSelected();
    // The undo puts the cut records back, so that the next pass picks from a full layer again.
    form.UndoCut();
    benchmark::DoNotOptimize(layer->Edit()->UndoCount());
  }
  form.Unload();
}
BENCHMARK(BM_LayerPickCutAndUndo)->Unit(benchmark::kMillisecond);

void BM_ColourPadsByAccessAndProbeability(benchmark::State& state) {
  auto product = LayerToolsProduct(100000, 0);
  BenchPadRules rules;
  // The rules are registered by address and live on this stack frame, so the null at the end of
  // the function must stay: without it the global would point to a dead object.
  qx::gsSetDFTPads(&rules);
  for (auto _ : state) {
    qx::gsColorPadsByAccess(product.get(), false);
    qx::gsColorPadsByProbeability(product.get(), false);
    benchmark::DoNotOptimize(rules.Cleared());
  }
  qx::gsSetDFTPads(nullptr);
}
BENCHMARK(BM_ColourPadsByAccessAndProbeability)->Unit(benchmark::kMillisecond);

// 100,000 top pads, each under a test point of the board's main set.
void BM_ColourProbedPads(benchmark::State& state) {
  // Library, services and program state are all reset, so nothing an earlier benchmark left behind
  // enters the session used here.
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  auto product = qx::CurrentSession().System().Products().Add("Probed", "PROBED|");
  if (!product) {
    state.SkipWithError("no product");
    return;
  }
  auto board = product->CircuitBoards().Add("B");
  auto top = board->Layers()->Add("Top", qsb::qviLayerTypes::qvLTTrace, "Top");
  const int32_t round = board->pfGetBoardShapeCode(qsb::qviShapesTypes::qvSTCircle, 0.02f, 0.02f, 0, 0);
  constexpr int32_t kPads = 100000;
  for (int32_t i = 0; i < kPads; ++i)
    top->pfAddPad(static_cast<float>(i % 400) * 0.05f, static_cast<float>(i / 400) * 0.05f, round, 0, 0, 0, 0, "",
                  "", 0, 0);
  auto my = qx::CurrentMyFixture().MyCircuitBoards().Add(board->Key());
  my->InitializeCB(board, "Fixture");
  my->GetAllCBValues(true);
  // The points can only be added once the board's values have been fetched, so a missing set ends
  // the benchmark here.
  if (!my->movCBTestPoints) {
    state.SkipWithError("no test point set");
    return;
  }
  // Uses the same grid formula as the pads, so point i + 1 lies on the centre of pad i + 1. Change
  // one and the other must follow.
  for (int32_t i = 0; i < kPads; ++i)
    my->movCBTestPoints->TPAdd(i + 1, "TP" + std::to_string(i + 1), static_cast<float>(i % 400) * 0.05f,
                               static_cast<float>(i / 400) * 0.05f, qsb::qviSides::qvTop, 0.02f);
  for (auto _ : state) {
    qx::gsColorProbedPads(product.get(), false);
    benchmark::DoNotOptimize(top->PadColor(kPads));
    // The second call, with true, clears the colours, so each pass starts from uncoloured pads and
    // the figure covers both calls.
    qx::gsColorProbedPads(product.get(), true);
  }
  // The last pass ended with a clear, so colour 0 is expected; anything else marks the result as
  // an error.
  if (top->PadColor(1) != 0) state.SkipWithError("pads not cleared");
  qx::ResetProgramState();
}
BENCHMARK(BM_ColourProbedPads)->Unit(benchmark::kMillisecond);

}  // namespace
