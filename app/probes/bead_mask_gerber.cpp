// A bead mask layer written as a Gerber file.
#include "app/base/captions.h"
#include "app/base/file_helpers.h"
#include "app/model/bead_edit.h"
#include "boardlib/gerber/gerber.h"
#include "boardlib/layers/layer.h"
#include "platform/core/error.h"
#include "platform/ui/messages.h"

namespace qx {

bool clsBeadEdit::PrintMaskGerber(int32_t index, int32_t units, int32_t packingStyle, CommonDialog& commonDialog1) {
  // Print index to bead mask layer: solder mask before paste, top before bottom.
  static const size_t kLayerOfIndex[4] = {2, 0, 3, 1};
  static const char* const kCaptions[4] = {"Top Solder Mask", "Top Paste Stencil", "Bottom Solder Mask",
                                           "Bottom Paste Stencil"};
  const std::shared_ptr<qsb::Layer> layer =
      index >= 0 && index <= 3 ? BeadMaskLayers[kLayerOfIndex[index]] : nullptr;
  if (!layer) {
    platform::MsgBox("No Layer Selected!", platform::MsgBoxStyle::OK);
    return false;
  }
  std::string title;
  const std::string caption = "Save Layer " + layer->Name() + " As Gerber File";
  const std::string path =
      gfShowFileDialog(commonDialog1, caption, "", title, "", std::string(), true, false);
  if (path.empty() || !gfConfirmOverwrite(path)) return false;
  const auto gerber = layer->Gerber();
  qsb::NumericFormat& format = gerber->Format();
  if (units == 1 || units == 3) {
    format.SetUnits(qsb::qviUnits::qvMilliMeters);
    format.SetNumDigitsBeforeDecimal(4);
    format.SetNumDigitsAfterDecimal(3);
  } else {
    format.SetUnits(qsb::qviUnits::qvInches);
    format.SetNumDigitsBeforeDecimal(3);
    format.SetNumDigitsAfterDecimal(4);
  }
  format.SetPackingStyle(static_cast<qsb::qviPackingStyle>(packingStyle));
  gerber->SetLayoutType(kCaptions[index]);
  gerber->SetLayoutName(gfGetCircuitBoardCaption(cb_.get(), true));
  try {
    return gerber->Save(path);
  } catch (const platform::Error& e) {
    platform::MsgBox(e.Description(), platform::MsgBoxStyle::OK, caption);
    return false;
  }
}

}  // namespace qx
