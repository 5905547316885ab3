// The four bead mask layers of the bound board: set up afresh (merged with the board's own mask
// layers when asked), filled with the beads' openings, and removed again.
#include "app/base/program_state.h"
#include "app/model/bead_edit.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"

namespace qx {
namespace {

constexpr int32_t kBeadPasteColor = 8454016;         // RGB (128, 255, 128)
constexpr int32_t kBeadSolderMaskColor = 16744703;   // RGB (255, 128, 255)

}  // namespace

void clsBeadEdit::RemoveBeadMaskLayers() {
  if (!cb_) return;
  for (size_t i = 0; i < BeadMaskLayers.size(); ++i) {
    if (BeadMaskLayers[i]) {
      try {
        cb_->Layers()->Remove(kBeadMaskKeys[i]);
      } catch (...) {
      }
    }
    BeadMaskLayers[i].reset();
  }
}

void clsBeadEdit::SetUpBeadMaskLayers(bool merge) {
  if (!cb_) return;
  RemoveBeadMaskLayers();
  static const char* const kNames[4] = {"Top Bead Paste Mask", "Bottom Bead Paste Mask", "Top Bead Solder Mask",
                                        "Bottom Bead Solder Mask"};
  const std::shared_ptr<qsb::Layer> sources[4] = {TopPasteLayer, BottomPasteLayer, TopSolderMaskLayer,
                                                  BottomSolderMaskLayer};
  for (size_t i = 0; i < 4; ++i) {
    try {
      // Every set-up starts empty: a layer of the key left by an earlier project goes too.
      if (cb_->Layers()->pfLayerKeyExists(kBeadMaskKeys[i])) cb_->Layers()->Remove(kBeadMaskKeys[i]);
      std::string key = kBeadMaskKeys[i];
      BeadMaskLayers[i] = cb_->Layers()->Add(kNames[i], qsb::qviLayerTypes::qvLTGRAPHIC, i % 2 == 0 ? "TOP" : "BOTTOM",
                                             &key);
    } catch (...) {
      BeadMaskLayers[i].reset();
    }
  }
  for (size_t i = 0; i < 4; ++i) {
    const std::shared_ptr<qsb::Layer>& layer = BeadMaskLayers[i];
    if (!layer || !sources[i]) continue;
    try {
      if (merge) sources[i]->Copy(*layer);
      const int32_t color = i < 2 ? kBeadPasteColor : kBeadSolderMaskColor;
      layer->SetLayerType(qsb::qviLayerTypes::qvLTGRAPHIC);
      layer->SetColor(qsb::qviSetColor::qvSCScreen, color);
      layer->SetPadsForeColor(color);
      layer->SetPadsFillColor(color);
      if (i % 2 == 0)
        layer->SetViewTop(true);
      else
        layer->SetViewBottom(true);
    } catch (...) {
    }
  }
}

void clsBeadEdit::MakeMaskLayers(bool merge, int32_t sizeType, bool panelize) {
  SetUpBeadMaskLayers(merge);
  if (BeadMaskLayers[2] && BeadMaskLayers[0])
    AddBeadMaskPads(TopTraceLayer.get(), TopSolderMaskLayer.get(), TopPasteLayer.get(), *BeadMaskLayers[2],
                    *BeadMaskLayers[0], sizeType, panelize);
  if (BeadMaskLayers[3] && BeadMaskLayers[1])
    AddBeadMaskPads(BottomTraceLayer.get(), BottomSolderMaskLayer.get(), BottomPasteLayer.get(), *BeadMaskLayers[3],
                    *BeadMaskLayers[1], sizeType, panelize);
  Program().maskLayersOutOfDate = false;
}

}  // namespace qx
