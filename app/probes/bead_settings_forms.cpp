// The paste stencil settings and bead defaults windows without their widgets.
#include "app/probes/bead_settings_forms.h"

#include <algorithm>

#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"

namespace qx {
namespace {

// A checked box's number ("." or ",").
float BeadBoxNumber(std::string text) {
  // Commas are turned into points first, so "0,85" and "0.85" give the same number.
  std::replace(text.begin(), text.end(), ',', '.');
  return platform::LeadingSingle(text);
}

float RoundBeadSetting(float value, int16_t digits) { return gfConvInchesToUnits(value, 0, digits); }

// Lengths are kept in inches and shown in the user's display units; ApplyBox converts the other
// way before storing.
std::string BeadLengthBox(float inches, int16_t digits) {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, digits));
}

}  // namespace

// Clearing `cancelled_` first lets the window be used again after a Cancel. The values go into
// working copies, and the design keeps its own until QueryUnload writes them back.
void frmStencilSettings::SetBeadsEdit(clsBeadEdit* beadsEdit) {
  cancelled_ = false;
  if (!beadsEdit) return;
  edit_ = beadsEdit;
  strength_ = clsBeadEdit::SolderYieldStrength();
  metalRatio_ = edit_->PasteMetalRatio;
  boxes_[0] = platform::FormatSingle(strength_);
  boxes_[1] = platform::FormatSingle(metalRatio_);
  edit_->LoadTransferRatioCombo(stencilTech_);
}

bool frmStencilSettings::txtBeadSettings_Validate(int32_t box) {
  // After Cancel's mouse press the box losing the focus still asks for a check; answering true
  // here keeps a bad entry from raising a message on the way out.
  if (cancelled_ || !edit_) return true;
  if (box == 0) {
    if (gfCheckSngInRange(boxes_[0], 100.0f, 10000.0f, true, true)) {
      strength_ = RoundBeadSetting(BeadBoxNumber(boxes_[0]), 3);
      return true;
    }
    // Shows the last accepted working value again: with 5000 accepted and "20000" typed, the box
    // returns to 5000.
    boxes_[0] = platform::FormatSingle(strength_);
    return false;
  }
  if (box == 1) {
    if (gfCheckSngInRange(boxes_[1], 0.05f, 1.0f, true, true)) {
      metalRatio_ = BeadBoxNumber(boxes_[1]);
      return true;
    }
    boxes_[1] = platform::FormatSingle(edit_->PasteMetalRatio);
    return false;
  }
  return true;
}

// Feeds the grid in blocks. A row's bookmark is its table row number as text, and `start` is the
// bookmark next to which the block begins; an empty one means the first row, or the last when
// reading backwards.
void frmStencilSettings::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& start, bool prior) {
  buffer.SetRowsFilled(0);
  if (!edit_ || !edit_->TransferRatio) return;
  const clsTransferRatio& table = *edit_->TransferRatio;
  int32_t row = prior ? table.GridCount() - 1 : 0;
  if (!start.empty()) {
    int32_t mark = 0;
    if (!platform::TryParseInt32(start, mark)) return;
    // The marked row itself is not repeated: from "4" the block starts at row 5 going forward and
    // at row 3 going back.
    row = prior ? mark - 1 : mark + 1;
  }
  int32_t filled = 0;
  // Stops when the block is full or the table ends on either side, so fewer rows than wanted can
  // be filled. Going back, the rows are handed over in falling order.
  for (; filled < buffer.RowsWanted() && row >= 0 && row < table.GridCount(); ++filled, row += prior ? -1 : 1) {
    if (buffer.ColumnCount() > 0) buffer.SetValue(filled, 0, platform::GridCell::Number(table.GridAreaRatio(row)));
    if (buffer.ColumnCount() > 1)
      buffer.SetValue(filled, 1, platform::GridCell::Number(table.GridTransferRatio(row)));
    buffer.SetBookmark(filled, std::to_string(row));
  }
  // Set last with the true count; the 0 set on entry stands for the early returns, which then
  // deliver an empty block.
  buffer.SetRowsFilled(filled);
}

bool frmStencilSettings::QueryUnload() {
  if (!cancelled_ && edit_) {
    // Both boxes are checked, each telling its own fault, before the close is refused.
    const bool strengthValid = txtBeadSettings_Validate(0);
    const bool ratioValid = txtBeadSettings_Validate(1);
    // A refused close leaves `edit_` bound and nothing written, so the user can correct the box
    // and try again.
    if (!strengthValid || !ratioValid) return false;
    clsBeadEdit::SetSolderYieldStrength(strength_);
    edit_->PasteMetalRatio = metalRatio_;
  }
  // With the design let go, a further check or close passes at once and writes nothing a second
  // time.
  edit_ = nullptr;
  return true;
}

bool frmStencilSettings::cmdOK_Click() {
  // The values must be stored before the refresh below, which would otherwise draw the old ones.
  if (!QueryUnload()) return false;
  if (refreshMainWindow) refreshMainWindow();
  MainWindow().RedrawViewPorts();
  return true;
}

void frmStencilSettings::cmdCancel_Click() {
  cancelled_ = true;
  edit_ = nullptr;
}

void frmBeadDefaults::SetBeadsEdit(clsBeadEdit* beadsEdit) {
  edit_ = beadsEdit;
  RefreshDisplay();
}

void frmBeadDefaults::RefreshDisplay() {
  if (!edit_) return;
  boxes_[0] = platform::FormatSingle(clsBeadEdit::SolderYieldStrength());
  boxes_[1] = platform::FormatSingle(edit_->PasteMetalRatio);
  boxes_[2] = BeadLengthBox(edit_->SolderMaskAllowance(0), 4);
  boxes_[3] = BeadLengthBox(edit_->MaskThickness(clsBeadEdit::kPasteMaskLayer, 4), 4);
  boxes_[4] = BeadLengthBox(edit_->MaskThickness(clsBeadEdit::kSolderMaskLayer, 4), 4);
}

void frmBeadDefaults::ApplyBox(int32_t box) {
  // Guards the index into `boxes_` as well as the missing design, so the switch below sees only 0
  // to 4.
  if (!edit_ || box < 0 || box >= kBoxes) return;
  std::string& text = boxes_[static_cast<size_t>(box)];
  const auto refreshMain = [this] {
    if (refreshMainWindow) refreshMainWindow();
    MainWindow().RedrawViewPorts();
  };
  switch (box) {
    case 0:
      if (gfCheckSngInRange(text, 100.0f, 10000.0f, true, true)) {
        clsBeadEdit::SetSolderYieldStrength(RoundBeadSetting(BeadBoxNumber(text), 3));
        // The definition window is told only after the new strength is stored, as its tables are
        // worked out from it.
        if (refreshDefinitionWindow) refreshDefinitionWindow();
      } else {
        text = platform::FormatSingle(clsBeadEdit::SolderYieldStrength());
      }
      break;
    case 1:
      if (gfCheckSngInRange(text, 0.05f, 1.0f, true, true)) {
        edit_->PasteMetalRatio = BeadBoxNumber(text);
        refreshMain();
      } else {
        text = platform::FormatSingle(edit_->PasteMetalRatio);
      }
      break;
    case 2:
      // An invalid width keeps the text typed.
      if (gfCheckSngInRange(text, 0.0005f, 0.1f, true, false)) {
        edit_->SetSolderMaskAllowance(0, gfConvDisplayUnitsToInches(BeadBoxNumber(text), 0));
        // Entry 1 gets what entry 0 now holds, read back after the store, so the one box keeps
        // both allowances equal.
        edit_->SetSolderMaskAllowance(1, edit_->SolderMaskAllowance(0));
        refreshMain();
      }
      break;
    default: {
      // Only boxes 3 and 4 get this far. They share the limits of box 2, but an invalid text is
      // replaced by the stored thickness instead of being kept.
      const int32_t layerType = box == 3 ? clsBeadEdit::kPasteMaskLayer : clsBeadEdit::kSolderMaskLayer;
      if (gfCheckSngInRange(text, 0.0005f, 0.1f, true, false))
        edit_->SetMaskThickness(layerType, 1, gfConvDisplayUnitsToInches(BeadBoxNumber(text), 0));
      else
        text = BeadLengthBox(edit_->MaskThickness(layerType, 1), 3);
      break;
    }
  }
}

void frmBeadDefaults::EscapeKey() {
  if (edit_) boxes_[0] = platform::FormatSingle(clsBeadEdit::SolderYieldStrength());
}

}  // namespace qx
