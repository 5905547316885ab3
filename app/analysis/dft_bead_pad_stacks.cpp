// The analysis's bead pad stack views: the bead design's definitions listed with their size, bead
// count and status, the ticked definition's pad stack values and drawing, and the grid of its
// placed beads with the place of a selected row.
#include "app/analysis/dft_analysis.h"
#include <algorithm>

#include "app/base/code_names.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/list_view_helpers.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "app/probes/grid_rows.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/core/conversions.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/surface.h"
#include "platform/ui/list_view.h"

namespace qx {

namespace {

// Lists a bead design's definitions and derives the value list, the drawing and the grid of placed
// beads from the one that is ticked. BeadPadStackItemCheck puts that definition in movBead_, and
// ListBeadPadStacks drops it when it rebuilds the list. The drawing, row count, row texts and row
// selection work from movBead_ and come out empty or unchanged without it. Grid rows count from 0
// and are mapped to a side and a position on that side before the pad is looked up.
constexpr int32_t kPadStackBadColor = 255;            // red
constexpr int32_t kPadStackGoodColor = 16711680;      // blue

std::string PadStackLength(float inches) { return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 3)); }

// Sub-items 1 to 5 and the colour of a definition's item.
void WritePadStackItem(platform::ListView& list, const clsBead& bead) {
  list.SetText(bead.Key, 1, bead.TypeDesc());
  list.SetText(bead.Key, 2, PadStackLength(bead.Width));
  list.SetText(bead.Key, 3, PadStackLength(bead.Length));
  list.SetText(bead.Key, 4, std::to_string(bead.BeadCount(3)));
  list.SetText(bead.Key, 5, bead.StatusDesc());
  // Any non-zero status turns the item red, whichever bits are set; ListBeadPadStacks filters on
  // the same bits.
  list.SetColor(bead.Key, bead.Status() != 0 ? kPadStackBadColor : kPadStackGoodColor);
}

}  // namespace

void clsDFTAnalysis::ListBeadPadStacks(const clsBeadEdit* BeadEdit, platform::ListView& lsvBead, int32_t Status) {
  lsvBead.Clear();
  if (BeadEdit) {
    for (const auto& bead : BeadEdit->BeadDefs) {
      // Status is a bit mask, with -1 for no filter. A mask of 6 lists a bead of status 2 (6 & 2 =
      // 2) but not one of status 1; a bead of status 0 shares no bit with a mask, so it appears
      // only with -1.
      if (!bead || !(Status == -1 || (Status & bead->Status()) > 0)) continue;
      platform::ListItem item;
      item.key = bead->Key;
      item.text = bead->Key;
      // The item goes in before its sub-items are written, since WritePadStackItem finds it by
      // key.
      lsvBead.Add(std::move(item));
      WritePadStackItem(lsvBead, *bead);
    }
  }
  // The definition picked from the old list is dropped, also when BeadEdit is null and the list
  // stays empty.
  movBead_.reset();
}

// Rewrites texts and colours in place: it adds and removes no items, skips definitions the filter
// left out, and keeps movBead_.
void clsDFTAnalysis::RefreshBeadsPadStackList(const clsBeadEdit* BeadEdit, platform::ListView& lsvBead) {
  if (!BeadEdit) return;
  for (const auto& bead : BeadEdit->BeadDefs)
    if (bead && lsvBead.Find(bead->Key)) WritePadStackItem(lsvBead, *bead);
}

void clsDFTAnalysis::BeadPadStackItemCheck(const platform::ListItem& lItem, const clsBeadEdit* BeadEdit) {
  // Clearing first makes unticking enough to deselect, and a tick without a design leaves nothing
  // selected.
  movBead_.reset();
  if (lItem.checked && BeadEdit) movBead_ = BeadEdit->BeadDefs.Item(lItem.key);
}

void clsDFTAnalysis::RefreshBeadPadStackListView(platform::ListView& lV, const clsBeadEdit* BeadEdit,
                                                 platform::DrawingSurface& pbBead) const {
  // The old values go first, so they do not remain when no definition is ticked or the ratios are
  // missing.
  gsClearListViewSubItems(&lV);
  // The values need the design's ratios; the drawing needs only the ticked definition.
  if (movBead_ && BeadEdit && BeadEdit->TransferRatio)
    movBead_->ListDFTBeadDef(lV, *BeadEdit->TransferRatio, BeadEdit->PasteMetalRatio,
                             gfDFTSpacing(kDftMaskRegistration));
  DrawPadStack(pbBead);
}

void clsDFTAnalysis::DrawPadStack(platform::DrawingSurface& pbBead) const {
  if (!movBead_) {
    pbBead.Cls();
    return;
  }
  movBead_->DrawPadStack(pbBead, gfDFTSpacing(kDftMaskRegistration), true);
}

// With 3 beads on side 1 and 2 on side 2, an analysis of side 1 gives 3 rows, and one of both
// sides gives 5.
int32_t clsDFTAnalysis::PadStackGridRowCount() const {
  if (!movBead_) return 0;
  if (AnalysisSide_ == 1 || AnalysisSide_ == 2) return movBead_->BeadCount(AnalysisSide_);
  return movBead_->BeadCount(1) + movBead_->BeadCount(2);
}

// The result has seven texts in every case; whatever can't be resolved stays blank.
std::vector<std::string> clsDFTAnalysis::BeadGridColumns(int32_t Row) const {
  std::vector<std::string> columns(7);
  if (!movBead_ || Row < 0 || Row >= PadStackGridRowCount()) return columns;
  int32_t position = Row;
  // The row goes in as a separate variable, and the look-up below uses position, not Row.
  const int32_t side = pfBeadListSide(position, movBead_.get());
  qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();
  // Positions count from 0 and bead pointers from 1, hence the + 1.
  const int32_t pad = movBead_->BeadPointer(position + 1, side);
  if (!layer || pad < 1 || pad > layer->PadCount()) return columns;
  columns[0] = layer->PadName(pad);
  columns[1] = pfFormatPadSize(*layer, pad);
  columns[2] = gfGetPadTypeName(static_cast<int32_t>(layer->QVPadType(pad)));
  columns[3] = platform::FormatSingle(gfConvUnits(layer->PadX(pad), 0, Program().tables.gDisplayUnits));
  columns[4] = platform::FormatSingle(gfConvUnits(layer->PadY(pad), 0, Program().tables.gDisplayUnits));
  columns[5] = gfGetSideName(static_cast<int32_t>(layer->Surface()));
  if (const int32_t id = layer->PadNetID(pad); id > 0 && CB_ && CB_->Nets())
    if (const auto net = CB_->Nets()->LookUpID(id)) columns[6] = net->Name(0);
  return columns;
}

void clsDFTAnalysis::PadStackBeads_UnboundReadData(platform::GridRowBuffer& RowBuf, const std::string& StartLocation,
                                                   bool ReadPriorRows) const {
  gsServeGridRows(RowBuf, StartLocation, ReadPriorRows, PadStackGridRowCount(),
                  [this](int32_t r, int32_t row, platform::GridRowBuffer& b) {
                    const auto columns = BeadGridColumns(r);
                    // The narrower of the two widths wins, so no cell outside the buffer is
                    // written.
                    const int32_t n = std::min<int32_t>(static_cast<int32_t>(columns.size()), b.ColumnCount());
                    for (int32_t c = 0; c < n; ++c)
                      b.SetValue(row, c, platform::GridCell::Text(columns[static_cast<size_t>(c)]));
                  });
}

// X, Y, Side and lNet keep the caller's values when the row gives no valid pad, so the caller
// should set them beforehand.
void clsDFTAnalysis::PadstackGridSelectChange(int32_t CurRow, float& X, float& Y, int32_t& Side,
                                              std::shared_ptr<qsb::Net>& lNet) const {
  if (!movBead_ || CurRow < 0 || CurRow >= PadStackGridRowCount()) return;
  int32_t position = CurRow;
  const int32_t side = pfBeadListSide(position, movBead_.get());
  qsb::Layer* layer = side == 1 ? TopLayer_.get() : BottomLayer_.get();
  const int32_t pad = movBead_->BeadPointer(position + 1, side);
  if (!layer || pad < 1 || pad > layer->PadCount()) return;
  Side = side;
  X = layer->PadX(pad);
  Y = layer->PadY(pad);
  if (CB_ && CB_->Nets()) lNet = CB_->Nets()->LookUpID(layer->PadNetID(pad));
}

}  // namespace qx
