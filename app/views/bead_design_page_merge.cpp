// The merge of beads from the first compared board onto the second, through the second board's
// own bead design.
#include "app/analysis/compare_report_select.h"
#include "app/analysis/board_alignment.h"
#include "app/analysis/compare_run.h"
#include "app/analysis/compare_state.h"
#include "app/base/busy_pointer.h"
#include "app/base/captions.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/model/bead_edit.h"
#include "app/model/compare_layer.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/views/bead_design_page.h"
#include "boardlib/model/circuit_board.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// The compare layers' bead merge asks the bead design of the board the beads go to.
class BeadEditorMergeCalls final : public BeadMergeCalls {
 public:
  explicit BeadEditorMergeCalls(clsBeadEdit& edit) : edit_(edit) {}
  bool SetBeadRules(float x, float y, int32_t side, float traceWidth, float& xs, float& ys, float& xe,
                    float& ye) override {
    return edit_.SetBeadRules(nullptr, x, y, side, traceWidth, xs, ys, xe, ye, false);
  }
  bool AddBeadToTrace(qsb::Layer& layer, float x, float y, float traceWidth, int32_t netID, float xs,
                      float ys, float xe, float ye) override {
    return edit_.AddBeadToTrace(layer, x, y, traceWidth, netID, xs, ys, xe, ye, false, false);
  }

 private:
  clsBeadEdit& edit_;
};

}  // namespace

int32_t BeadDesignPage::PromptMergeBeads() {
  const auto first = gCompareState().CompareCB1.lock();
  const auto second = gCompareState().CompareCB2.lock();
  // Asked first, also when a compared board is missing (its caption is then empty); such a merge
  // then ends quietly below.
  if (platform::MsgBox("This will merge beads from " + gfGetCircuitBoardCaption(first.get(), false) + " to " +
                           gfGetCircuitBoardCaption(second.get(), false) + "! Continue?",
                       platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return 0;
  const BusyPointerScope busy;
  const auto from = first ? gfGetMyCB(first.get()) : nullptr;
  const auto to = second ? gfGetMyCB(second.get()) : nullptr;
  if (!from || !to) return 0;
  if (!EditorGuard()) return 0;
  // Each step below runs on its own: one that fails is passed over and the next runs.
  // The second board's own design takes the beads; the page's editor stays as it was.
  const auto edit = to->BeadsEdit();
  BeadPageStep([&] {
    if (edit->CB() == second.get()) return;
    MainWindow().ShowProgressBar("Initializing Circuit Board", true);
    try {
      edit->SetCB(second, MainProgressBar());
    } catch (...) {
      MainWindow().ShowProgressBar("", false);
      throw;
    }
    MainWindow().ShowProgressBar("", false);
  });
  BeadEditorMergeCalls calls(*edit);
  int32_t merged = 0;
  BeadPageStep([&] {
    if (from->TopCompareLayer) merged += from->TopCompareLayer->MergeBeads(calls);
    if (from->BottomCompareLayer) merged += from->BottomCompareLayer->MergeBeads(calls);
  });
  BeadPageStep([&] { gsFindPadsOnCompareLayers(from.get(), to.get(), 0, 0); });
  BeadPageStep(
      [&] { platform::MsgBox("Merged " + std::to_string(merged) + " beads!", platform::MsgBoxStyle::OK); });
  // A pad or bead report on show takes its side's layer of the first board again (the match made
  // new layers), filtered anew; the compare list's bead items count again from those layers and
  // the report's grid reads its rows again. A pad report keeps its pad filter: its list holds pad
  // pairs, which a bead filter would fill with bead record numbers.
  CompareReportSelection& shown = gCompareReport();
  const bool pads = shown.TypeCode == kFamilyPads, beads = shown.TypeCode == kFamilyBeads;
  BeadPageStep([&] {
    if (!pads && !beads) return;
    const PadReportKind& kind = pads ? shown.Pad : shown.Bead;
    shown.Layer = kind.Side == 1   ? from->TopCompareLayer
                  : kind.Side == 2 ? from->BottomCompareLayer
                                   : nullptr;
    if (shown.Layer && pads)
      shown.Layer->psFilterLayerPads(kind.LayerTest, 0, 0);
    else if (shown.Layer)
      shown.Layer->psFilterLayerRecords(kind.LayerTest);
  });
  if (beads) BeadPageStep([&] { RevisionPanel()->ListMergeBeads(*from, shown.Type.BeadKinds); });
  if (pads) BeadPageStep([&] { RevisionPanel()->RefreshCompareGrid(kFamilyPads); });
  BeadPageStep([&] { RevisionPanel()->RefreshCompareGrid(kFamilyBeads); });
  BeadPageStep([&] { RefreshBeadsCountView(second.get()); });
  return merged;
}

}  // namespace qx
