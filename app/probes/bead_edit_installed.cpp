// The current bead definition with its property list and picture, and the definitions installed
// on the board.
#include "app/base/dft_spacing_table.h"
#include "app/base/list_view_helpers.h"
#include "app/base/units.h"
#include "app/model/bead_edit.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"
#include "platform/ui/list_view.h"
#include "platform/ui/surface.h"

namespace qx {

void clsBeadEdit::InitBeadDefListView(platform::ListView& list) {
  list.SetColumns({{"Property", 100, "Type"}, {"Value", 100, "Value"}, {"Exp", 100, "Exp"}, {"%", 100, "Percent"}});
  gsSizeListViewColumns4(list);
  list.Clear();
  static const char* const kRows[][2] = {{"TW", "Trace Width"},
                                         {"Height", "Bead Height"},
                                         {"Width", "Bead Width"},
                                         {"Length", "Bead Length"},
                                         {"D", "Paste Stencil Side (D)"},
                                         {"SMWidth", "Solder Mask Width"},
                                         {"SMLength", "Solder Mask Length"},
                                         {"SM", "Solder Mask Thickness"},
                                         {"PM", "Paste Stencil Thickness"},
                                         {"PAR", "Print Area Ratio (PAR)"},
                                         {"TR", "Transfer Ratio (TR)"}};
  for (const auto& row : kRows) list.Add(platform::ListItem{row[0], row[1], {"", "", ""}});
}

void clsBeadEdit::ClearBeadDef(platform::ListView& lsvBead, platform::DrawingSurface& pbBead) {
  std::vector<std::string> keys;
  for (const auto& item : lsvBead.Items()) keys.push_back(item.key);
  for (const std::string& key : keys) lsvBead.SetText(key, 1, "");
  BeadDef.reset();
  pbBead.Cls();
}

void clsBeadEdit::RefreshBeadDef(platform::ListView& lvBead, platform::DrawingSurface& pbBead) {
  if (!BeadDef) return;
  const float reg = gfDFTSpacing(kDftMaskRegistration);
  if (ShowRegistrationError)
    BeadDef->DrawPadStack(pbBead, reg, false);
  else
    BeadDef->DrawPadStack(pbBead, 0, true);
  if (TransferRatio) BeadDef->ListDFTBeadDef(lvBead, *TransferRatio, PasteMetalRatio, reg);
}

void clsBeadEdit::UpdateInstalledBeadDefs(bool refreshBeadNames) {
  BeadDefs = platform::KeyedCollection<clsBead>();
  TopBeadsCount = psScanSideBeads(TopTraceLayer.get(), 1, refreshBeadNames);
  BottomBeadsCount = psScanSideBeads(BottomTraceLayer.get(), 2, refreshBeadNames);
}

void clsBeadEdit::ClearBeadDefCounts() {
  for (const auto& bead : BeadDefs)
    if (bead) bead->ClearBeadCount();
}

void clsBeadEdit::PrintBeadDefReport(platform::TextWriter& fn, const std::string& delim,
                                     const std::vector<int16_t>& cols) {
  for (const auto& bead : BeadDefs)
    if (bead) bead->PrintBeadDef(fn, delim, cols, TransferRatio.get(), PasteMetalRatio);
}

}  // namespace qx
