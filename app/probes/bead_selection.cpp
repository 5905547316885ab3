// Selecting beads (a bead pad on its trace and solder mask layers, every bead kind on the paste
// stencil layer of its side), cutting them and the delete commands of the bead panel.
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/grid_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/unbound_data_grid.h"
#include "app/model/bead_edit.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/layer.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/messages.h"

namespace qx {
namespace {

// The same radius serves for selecting a bead's pads and, in psRevertUnmaskedViaBeads, for
// matching a trace pad to its mask and paste pads, so both agree on which pads belong together.
constexpr float kBeadSelectRadius = 0.001f;
constexpr int32_t kBeadSelectionColor = 0x5054ED;

// Types 8 to 10 pass. Type 7, which psRevertUnmaskedViaBeads gives to a former type 9 pad, does
// not, so a reverted pad drops out of the side and list selections.
bool SelectableBeadPad(qsb::Layer& layer, int32_t pad) {
  const auto type = static_cast<int32_t>(layer.QVPadType(pad));
  return type >= 8 && type <= 10;
}

// A layer may be absent from the design, so a null one is passed over and the callers need no
// check of their own.
void SelectPadsNearOn(qsb::Layer* layer, float x, float y) {
  if (layer) layer->Edit()->SelectNear(x, y, kBeadSelectRadius, qsb::qviSelectedTypes::qvSTPads);
}

}  // namespace

// A `padType` of 0 asks for the type to be read from the trace pad at the point. If no pad is
// found there it stays 0, and only the paste layer is searched.
void clsBeadEdit::SelectBeadAtXY(int32_t side, float x, float y, int32_t padType) {
  const bool top = side == 1;
  qsb::Layer* trace = (top ? TopTraceLayer : BottomTraceLayer).get();
  if (padType == 0 && trace) {
    const int32_t pad = trace->FindPad(x, y);
    if (pad > 0) padType = static_cast<int32_t>(trace->QVPadType(pad));
  }
  // Only a type 8 bead has its trace and mask pads selected, so a later cut removes it whole. A
  // type 9 or 10 bead gets just its paste pad selected: its trace pad stays on the board when the
  // bead is cut.
  if (padType == 8 && trace) {
    trace->Edit()->SetColor(kBeadSelectionColor);
    SelectPadsNearOn(trace, x, y);
    SelectPadsNearOn((top ? TopSolderMaskLayer : BottomSolderMaskLayer).get(), x, y);
  }
  SelectPadsNearOn((top ? TopPasteLayer : BottomPasteLayer).get(), x, y);
}

// Counts on the trace layer alone, so a bead selected only on the paste layer adds nothing. Any
// side other than 1 reads the bottom layer.
int32_t clsBeadEdit::SelectedBeadCount(int32_t side) const {
  qsb::Layer* trace = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
  return trace ? trace->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTPads) : 0;
}

// Covers the same six layers that SelectBeadAtXY selects on and CutSelectedBeads cuts from; one
// left out would carry an old selection into the next cut.
void clsBeadEdit::ClearSelectedBeads() {
  if (!CB()) return;
  for (const auto* layer : {&TopTraceLayer, &TopSolderMaskLayer, &TopPasteLayer, &BottomTraceLayer,
                            &BottomSolderMaskLayer, &BottomPasteLayer})
    if (*layer) (*layer)->Edit()->ClearSelected();
}

void clsBeadEdit::SelectBeadsOnSide(int32_t side) {
  qsb::Layer* trace = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
  if (!trace) return;
  // Pad numbers start at 1 and PadsCount() is itself a valid pad. The type is handed on because it
  // is already known, which spares SelectBeadAtXY the FindPad search.
  for (int32_t pad = 1; pad <= trace->PadsCount(); ++pad)
    if (SelectableBeadPad(*trace, pad))
      SelectBeadAtXY(side, trace->PadX(pad), trace->PadY(pad), static_cast<int32_t>(trace->QVPadType(pad)));
}

void clsBeadEdit::SelectListedBeads() {
  qsb::Layer* trace = (ListedBeadsSide == 1 ? TopTraceLayer : BottomTraceLayer).get();
  if (!trace) return;
  // Entry 0 of ListedBeads holds no bead, so the walk starts at 1.
  for (size_t k = 1; k < ListedBeads.size(); ++k) {
    const int32_t pad = ListedBeads[k].PadIndex;
    // The list keeps pad numbers, which may no longer fit the layer; a number out of range or a
    // pad that is not of type 8 to 10 is skipped.
    if (pad >= 1 && pad <= trace->PadsCount() && SelectableBeadPad(*trace, pad))
      SelectBeadAtXY(ListedBeadsSide, trace->PadX(pad), trace->PadY(pad), static_cast<int32_t>(trace->QVPadType(pad)));
  }
}

// Turns type 9 pads back to type 7 once they lack a mask pad or a paste pad within
// kBeadSelectRadius. A missing layer counts as a missing pad, so without a paste layer each type 9
// pad is turned back.
void clsBeadEdit::psRevertUnmaskedViaBeads(qsb::Layer* traceLayer, qsb::Layer* solderMaskLayer,
                                           qsb::Layer* pasteLayer) {
  if (!traceLayer) return;
  for (int32_t pad = 1; pad <= traceLayer->PadsCount(); ++pad) {
    if (static_cast<int32_t>(traceLayer->QVPadType(pad)) != 9) continue;
    const float x = traceLayer->PadX(pad), y = traceLayer->PadY(pad);
    const bool masked = solderMaskLayer && solderMaskLayer->FindClosestPad(x, y, kBeadSelectRadius) > 0;
    const bool pasted = pasteLayer && pasteLayer->FindClosestPad(x, y, kBeadSelectRadius) > 0;
    if (!masked || !pasted) traceLayer->SetQVPadType(pad, static_cast<qsb::qviPadType>(7));
  }
}

void clsBeadEdit::CutSelectedBeads() {
  if (!CB()) return;
  for (int32_t side = 1; side <= 2; ++side) {
    const bool top = side == 1;
    qsb::Layer* trace = (top ? TopTraceLayer : BottomTraceLayer).get();
    if (!trace) continue;
    qsb::Layer* paste = (top ? TopPasteLayer : BottomPasteLayer).get();
    qsb::Layer* mask = (top ? TopSolderMaskLayer : BottomSolderMaskLayer).get();
    // Counted before the cut, since afterwards the selected pads are gone and the count could not
    // tell whether this side lost trace pads.
    const int32_t n = trace->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTPads);
    for (qsb::Layer* layer : {trace, paste, mask})
      if (layer) layer->Edit()->CutSelected(qsb::qviSelectedTypes::qvSTPads);
    // Must follow the cut: a type 9 bead loses only its paste pad there, and it is that gap which
    // this call finds.
    psRevertUnmaskedViaBeads(trace, mask, paste);
    if (n > 0) ResetNetPadsLoaded(side);
  }
  CurrentSession().SetProjectChanged(true);
}

// Index 0 deletes the selected beads, 1 those on the top layer, 2 those on the bottom layer and 3
// the un-probed ones. Returns false, with nothing changed, for another index or when the user does
// not answer Yes.
bool clsBeadEdit::RunEditBeadsMenu(int32_t index, clsDataGrid& netTraceLengths, platform::DataGrid* traceLenDataGrid,
                                   platform::DataGrid* beadsOnSideDataGrid, platform::ListView* beadCounts) {
  int32_t n = 0;
  std::string what;
  switch (index) {
    case 0: n = SelectedBeadCount(1) + SelectedBeadCount(2), what = " beads! Continue?"; break;
    case 1: n = CountBeadsOnSide(1), what = " beads on the top layer! Continue?"; break;
    case 2: n = CountBeadsOnSide(2), what = " beads on the bottom layer! Continue?"; break;
    case 3: n = CountProbedBeads(4, false, true), what = " un-probed beads! Continue?"; break;
    default: return false;
  }
  if (platform::MsgBox("About to delete " + std::to_string(n) + what, platform::MsgBoxStyle::YesNo) !=
      platform::MsgBoxResult::Yes)
    return false;
  MainWindow().SetWaitCursor(true);
  // The index doubles as the side number here. The old selection is cleared first, or beads the
  // prompt did not count would be cut too; index 0 skips this because the user's own selection is
  // what it deletes.
  if (index == 1 || index == 2) {
    ClearSelectedBeads();
    SelectBeadsOnSide(index);
  } else if (index == 3) {
    ClearSelectedBeads();
    CountProbedBeads(4, true, true);
  }
  CutSelectedBeads();
  UpdateBeadCounts();
  if (CB()) UpdateInstalledBeadDefs(false);
  if (beadCounts) RefreshBeadCountsListView(*beadCounts);
  netTraceLengths.Clear();
  if (traceLenDataGrid) traceLenDataGrid->Refresh();
  if (beadsOnSideDataGrid) beadsOnSideDataGrid->Refresh();
  BuildBeadsOnNetArray(nullptr);
  // The deleted beads no longer hold their traces' places: a later run may fill them again.
  if (index != 2) TraceBeadCounts[0].assign(1, 0);
  // Index 1 resets only entry 0, index 2 only entry 1, and 0 and 3 reset both, as their beads may
  // lie on either side.
  if (index != 1) TraceBeadCounts[1].assign(1, 0);
  MainWindow().SetWaitCursor(false);
  MainWindow().RedrawViewPorts();
  return true;
}

// Does nothing unless the grid lists the side asked for, because pad numbers of one trace layer
// mean nothing on the other.
void clsBeadEdit::SetGridSelectionToBeadAtXY(platform::DataGrid& grid, int32_t side, float x, float y) const {
  if (side != ListedBeadsSide || (side != 1 && side != 2)) return;
  qsb::Layer* trace = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
  if (!trace) return;
  const int32_t pad = trace->FindPad(x, y);
  if (pad <= 0) return;
  for (size_t k = 1; k < ListedBeads.size(); ++k)
    if (ListedBeads[k].PadIndex == pad) {
      // Beads are listed from 1 but grid rows count from 0, so the bead at k = 1 is row 0.
      gsSelectGridRow(grid, static_cast<int32_t>(k) - 1);
      return;
    }
}

void clsBeadEdit::ShowLastBeadInGrid(platform::DataGrid& db) const {
  if (ListedBeads.size() < 2) return;
  // Entry 0 is no bead and rows start at 0, hence the 2: a list of size 5 holds beads 1 to 4, and
  // the last one sits in row 3.
  const auto last = static_cast<int32_t>(ListedBeads.size()) - 2;
  gsSelectGridRow(db, last);
  gsSetGridRow(last, db);
}

}  // namespace qx
