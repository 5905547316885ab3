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
    return edit_.AddBeadToTrace(layer, x, y, traceWidth, netID, xs, ys, xe, ye, false, true);
  }

 private:
  clsBeadEdit& edit_;
};

}  // namespace

int32_t BeadDesignPage::PromptMergeBeads() {
  const auto first = gCompareState().CompareCB1.lock();
  const auto second = gCompareState().CompareCB2.lock();
  if (!first || !second) return 0;
  if (platform::MsgBox("This will merge beads from " + gfGetCircuitBoardCaption(first.get(), false) + " to " +
                           gfGetCircuitBoardCaption(second.get(), false) + "! Continue?",
                       platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return 0;
  const BusyPointerScope busy;
  const auto from = gfGetMyCB(first.get());
  const auto to = gfGetMyCB(second.get());
  if (!from || !to) return 0;
  if (!EditorGuard()) return 0;
  // The second board's own design takes the beads; the page's editor stays as it was.
  const auto edit = to->BeadsEdit();
  if (edit->CB() != second.get()) {
    MainWindow().ShowProgressBar("Initializing Circuit Board", true);
    edit->SetCB(second, MainProgressBar());
    MainWindow().ShowProgressBar("", false);
  }
  BeadEditorMergeCalls calls(*edit);
  int32_t merged = 0;
  if (from->TopCompareLayer) merged += from->TopCompareLayer->MergeBeads(calls);
  if (from->BottomCompareLayer) merged += from->BottomCompareLayer->MergeBeads(calls);
  gsFindPadsOnCompareLayers(from.get(), to.get(), 0, 0);
  platform::MsgBox("Merged " + std::to_string(merged) + " beads!", platform::MsgBoxStyle::OK);
  // A pad or bead report on show takes its side's layer of the first board again (the match made
  // new layers), filtered anew; the compare list's bead items count again from those layers and
  // the report's grid reads its rows again.
  CompareReportSelection& shown = gCompareReport();
  if (shown.TypeCode == kFamilyPads || shown.TypeCode == kFamilyBeads) {
    const PadReportKind& kind = shown.TypeCode == kFamilyPads ? shown.Pad : shown.Bead;
    shown.Layer = kind.Side == 1   ? from->TopCompareLayer
                  : kind.Side == 2 ? from->BottomCompareLayer
                                   : nullptr;
    if (shown.Layer && shown.TypeCode == kFamilyPads)
      shown.Layer->psFilterLayerPads(kind.LayerTest, 0, 0);
    else if (shown.Layer)
      shown.Layer->psFilterLayerRecords(kind.LayerTest);
    if (shown.TypeCode == kFamilyBeads) RevisionPanel()->ListMergeBeads(*from, shown.Type.BeadKinds);
    if (shown.TypeCode == kFamilyPads) RevisionPanel()->RefreshCompareGrid(kFamilyPads);
  }
  RevisionPanel()->RefreshCompareGrid(kFamilyBeads);
  RefreshBeadsCountView(second.get());
  return merged;
}

}  // namespace qx
