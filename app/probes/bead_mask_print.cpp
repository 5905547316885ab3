#include "app/probes/bead_mask_print.h"

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/model/bead_edit.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/views/quorvex.h"

namespace qx {

void frmBeadMaskPrint::SetBeadEdit(clsBeadEdit* beadEdit) {
  edit_ = beadEdit;
  merge_ = true;
  panelize_ = false;
  units_ = 0;
  packing_ = 2;
  rebuildNeeded_ = true;
  Rebuild();
}

void frmBeadMaskPrint::Rebuild() {
  // The stencil data changed since the layers were made (a cut-down added, edited or deleted):
  // the layers written must be made again first.
  if (Program().maskLayersOutOfDate) rebuildNeeded_ = true;
  if (!rebuildNeeded_ || !edit_) return;
  MainWindow().SetWaitCursor(true);
  edit_->ClearPanel();
  edit_->MakeMaskLayers(merge_, 1, panelize_);
  MainWindow().SetWaitCursor(false);
  rebuildNeeded_ = false;
  ++rebuilds_;
}

void frmBeadMaskPrint::optPacking_Click(int32_t index) {
  static const int32_t kStyles[3] = {2, 3, 1};
  if (index >= 0 && index < 3) packing_ = kStyles[index];
}

void frmBeadMaskPrint::optUnits_Click(int32_t index) {
  if (index == 0 || index == 1) units_ = index == 0 ? 0 : 3;
}

void frmBeadMaskPrint::chkMerge_Click(bool ticked) {
  merge_ = ticked;
  rebuildNeeded_ = true;
  Rebuild();
}

void frmBeadMaskPrint::chkPanelize_Click(int32_t index, bool ticked) {
  if (index != 0) return;
  panelize_ = ticked;
  rebuildNeeded_ = true;
  Rebuild();
}

bool frmBeadMaskPrint::cmdPrint_Click(int32_t index) {
  if (!edit_) return false;
  Rebuild();
  return edit_->PrintMaskGerber(index, units_, packing_, dialog_);
}

void frmBeadMaskPrint::Form_Unload() {
  if (!edit_) return;
  try {
    edit_->RemoveBeadMaskLayers();
  } catch (...) {
  }
  try {
    // The design's board goes to the main view again, drawn without the layers.
    if (qsb::Quorvex* view = MainWindow().BoardView(1); view && edit_->CB())
      view->SetCurrentCircuitBoard(edit_->CB()->shared_from_this());
  } catch (...) {
  }
  edit_ = nullptr;
}

}  // namespace qx
