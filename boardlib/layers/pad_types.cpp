// Pad kind labels: what a pad is, worked out from the mask and paste layers of its side and the
// board's drill tables.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "boardlib/core/library_state.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/drill_collection.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/layers/pad_labels.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

constexpr int32_t kUnderPartBit = 128;

// A size as the seven-digit decimal text of the single reads back, so 0.01 counts as exactly 0.01.
double AsText(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
  return std::strtod(buf, nullptr);
}

}  // namespace

std::string Layer::PadType(int32_t index) {
  const LineRecord* flash = FlashOf(index);
  if (!PadOk(index) || !flash || flash->Pen > 0x0FFFFFFF) return "";
  PadEntry& e = pads_[static_cast<size_t>(index)];
  if (!e.Label.empty()) return e.Label;

  drillPointIndex_ = 0;
  const float x = flash->X, y = flash->Y;
  float w = 0, h = 0;
  if (board_ && e.ShapeCode >= 8192 && e.ShapeCode <= 268435454) {
    BoardShapeParams params;
    board_->pfGetBoardShapeParams(e.ShapeCode, params);
    w = params.Width;
    h = params.Height;
  }
  const bool outer = surface_ == qviSides::qvTop || surface_ == qviSides::qvBottom;
  if (layerType_ == qviLayerTypes::qvLTSolderMask) {
    e.Label = gfGetReliefLabel(w, h);
  } else if (layerType_ == qviLayerTypes::qvLTPasteMask) {
    e.Label = "Paste Mask: " + gfGetSizeLabel(w, h);
  } else if (layerType_ != qviLayerTypes::qvLTTrace) {
    e.Label = gfGetSizeLabel(w, h);
  } else if (!outer) {
    e.Label = "Inner: " + gfGetSizeLabel(w, h);
  } else {
    // Pins are labelled by the pad-stack compile; a pad at a part's pin is left to it.
    std::string pinName;
    int32_t pinIndex = 0;
    if (e.PinIndex >= 1 || (board_ && board_->Parts()->pfGetPartByPinLocation(
                                          x, y, static_cast<int32_t>(surface_), pinName, pinIndex)))
      return "";
    std::shared_ptr<Layer> solderMask, pasteMask;
    if (board_) {
      solderMask = board_->Layers()->pfGetLayerBySide(surface_, qviLayerTypes::qvLTSolderMask);
      pasteMask = board_->Layers()->pfGetLayerBySide(surface_, qviLayerTypes::qvLTPasteMask);
    }
    std::string suffix;
    float reliefWidth = 0;
    if (solderMask) {
      if (solderMask->FindPad(x, y) >= 1) {
        const HitRecord& hit = State().layers.hit;
        reliefWidth = 2 * hit.HalfWidth;
        suffix = ", " + gfGetReliefLabel(2 * hit.HalfWidth, 2 * hit.HalfHeight);
      } else {
        suffix = ", Masked";
      }
    }
    std::string label = pfUnpinnedPadLabel(index, x, y) + suffix;
    if (!platform::ContainsNoCase(suffix, "Masked"))
      label += pfBeadSuffix(suffix, label, x, y, w, h == 0 ? w : h, reliefWidth, false, pasteMask.get());
    e.Label = label;
    e.QVPadType = static_cast<int32_t>(pfPadTypeFromLabel(e.Label));
    e.Access = pfAccessFromLabel(e.Label, e.Access, 0);
  }
  e.Access = pfAccessFromLabel(e.Label, e.Access, 0);
  if (drillPointIndex_ >= 1 && e.Name.empty()) {
    const std::string n = std::to_string(drillPointIndex_);
    switch (static_cast<qviPadType>(e.QVPadType)) {
      case qviPadType::qvPTVia: e.Name = "Via" + n; break;
      case qviPadType::qvPTBlindVia: e.Name = "BVia" + n; break;
      case qviPadType::qvPTBeadVia: e.Name = "BDV" + n; break;
      default: break;
    }
  }
  return e.Label;
}

std::string Layer::pfUnpinnedPadLabel(int32_t index, float x, float y) {
  if (!board_) return "Pad";
  std::string result = "Pad";
  bool large = false;
  for (const auto& drill : *board_->DrillCollection()) {
    const int32_t span = drill->pfGetDrillSpan();
    const qviGCHoleType type = drill->HoleType();
    if (span == 2) {
      if (type != qviGCHoleType::qvHTElectrical || !drill->pfDrillReachesLayer(stackOrder_, key_)) continue;
    } else if (span == 1) {
      if (type != qviGCHoleType::qvHTMechanical && type != qviGCHoleType::qvHTElectrical) continue;
    } else {
      continue;
    }
    drillPointIndex_ = drill->FindDrillPoint(x, y);
    if (drillPointIndex_ < 1) continue;
    const float d = State().layers.foundDrill.Diameter;
    if (span == 2) {
      result = "Blind " + gfGetViaLabel(d);
    } else {
      large = d >= 0.01f;
      result = gfGetViaLabel(d);
    }
    break;
  }
  // A large through via that no part finds under itself loses the under-part mark.
  if (large) pads_[static_cast<size_t>(index)].Status &= ~kUnderPartBit;
  return result;
}

std::string Layer::pfBeadSuffix(const std::string& /*suffix*/, const std::string& label, float x, float y,
                                float w, float h, float reliefWidth, bool hasPart, Layer* pasteMask) {
  const double W = AsText(w), H = AsText(h);
  if (platform::ContainsNoCase(label, "Pad")) {
    if (((W <= 0.0105 && H <= 0.025) || (H <= 0.0105 && W <= 0.025)) && pasteMask &&
        pasteMask->FindPad(x, y) >= 1)
      return ", Bead";
    return "";
  }
  if (platform::ContainsNoCase(label, "Via") && platform::ContainsNoCase(label, "Blind")) {
    if (W < 0.01 || W > 0.021 || !pasteMask || hasPart) return "";
    const int32_t k = pasteMask->FindPad(x, y);
    if (k < 1) return "";
    if (std::fabs(x - pasteMask->PadX(k)) <= 0.0005f && std::fabs(y - pasteMask->PadY(k)) <= 0.0005f &&
        std::fabs(W - AsText(reliefWidth)) <= 0.009)
      return ", Bead";
  }
  return "";
}

void Layer::ClearPadType(int32_t index) {
  if (!PadOk(index)) return;
  PadEntry& e = pads_[static_cast<size_t>(index)];
  e.Label.clear();
  if (e.Access == 1 || e.Access == 5) e.Access = 0;
}

void Layer::psRemoveMaskedSuffix() {
  for (PadEntry& e : pads_) {
    if (!platform::ContainsNoCase(e.Label, "Masked")) continue;
    for (size_t at; (at = e.Label.find(", Masked")) != std::string::npos;) e.Label.erase(at, 8);
  }
}

}  // namespace qsb
