// Selecting beads: a bead pad on its trace and solder mask layers, every bead kind on the paste
// stencil layer of its side.
#include "app/model/bead_edit.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/layer.h"

namespace qx {
namespace {

constexpr float kBeadSelectRadius = 0.001f;
constexpr int32_t kBeadSelectionColor = 0x5054ED;

void SelectPadsNearOn(qsb::Layer* layer, float x, float y) {
  if (layer) layer->Edit()->SelectNear(x, y, kBeadSelectRadius, qsb::qviSelectedTypes::qvSTPads);
}

}  // namespace

void clsBeadEdit::SelectBeadAtXY(int32_t side, float x, float y, int32_t padType) {
  const bool top = side == 1;
  qsb::Layer* trace = (top ? TopTraceLayer : BottomTraceLayer).get();
  if (padType == 0 && trace) {
    const int32_t pad = trace->FindPad(x, y);
    if (pad > 0) padType = static_cast<int32_t>(trace->QVPadType(pad));
  }
  if (padType == 8 && trace) {
    trace->Edit()->SetColor(kBeadSelectionColor);
    SelectPadsNearOn(trace, x, y);
    SelectPadsNearOn((top ? TopSolderMaskLayer : BottomSolderMaskLayer).get(), x, y);
  }
  SelectPadsNearOn((top ? TopPasteLayer : BottomPasteLayer).get(), x, y);
}

int32_t clsBeadEdit::SelectedBeadCount(int32_t side) const {
  qsb::Layer* trace = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
  return trace ? trace->Edit()->CountSelected(qsb::qviSelectedTypes::qvSTPads) : 0;
}

void clsBeadEdit::ClearSelectedBeads() {
  if (!CB()) return;
  for (const auto* layer : {&TopTraceLayer, &TopSolderMaskLayer, &TopPasteLayer, &BottomTraceLayer,
                            &BottomSolderMaskLayer, &BottomPasteLayer})
    if (*layer) (*layer)->Edit()->ClearSelected();
}

}  // namespace qx
