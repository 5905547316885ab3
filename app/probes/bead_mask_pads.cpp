// The mask openings of a bead definition on the bead mask layers, one bead at a time or all the
// beads of a side again.
#include "app/model/bead.h"
#include "boardlib/editing/edit_graphics.h"
#include "boardlib/layers/layer.h"
#include "platform/core/error.h"

namespace qx {
namespace {

// Adds one mask opening; the caller has already removed the opening that stood at the point.
void PutBeadMaskPad(qsb::Layer& layer, qsb::qviShapesTypes shape, float x, float y, float width, float height,
                    float rotation, const std::string& text) {
  layer.AddPad1(shape, x, y, width, height, 0, rotation, 0, qsb::qviAccessType::qvATNoAccess, text);
}

}  // namespace

void clsBead::AddPasteMaskPad(qsb::Layer* layer, float x, float y, float rotation, int32_t sizeType) {
  if (!layer) return;
  if (const int32_t found = layer->FindPad(x, y); found > 0) layer->DeletePad(found);
  const float d = PMSide(sizeType);
  if (BeadType == 1 || BeadType == 2) {
    const float turned = rotation >= 45 ? rotation - 45 : rotation + 45;
    PutBeadMaskPad(*layer, qsb::qviShapesTypes::qvSTRectangle, x, y, d, d, turned, "Bead " + Key);
  } else if (BeadType == 3 || BeadType == 4) {
    PutBeadMaskPad(*layer, qsb::qviShapesTypes::qvSTCircle, x, y, d, d, 0, "Bead " + Key);
  } else {
    return;
  }
  pmSide_[0] = d;
}

void clsBead::AddSolderMaskPad(qsb::Layer* layer, float x, float y, float rotation, int32_t sizeType) {
  if (!layer) return;
  if (const int32_t found = layer->FindPad(x, y); found > 0) layer->DeletePad(found);
  const float w = SMWidth(sizeType), l = SMLength(sizeType);
  if (BeadType == 1 || BeadType == 2)
    PutBeadMaskPad(*layer, qsb::qviShapesTypes::qvSTOblong, x, y, l, w, rotation, "Bead " + Key);
  else if (BeadType == 3 || BeadType == 4)
    PutBeadMaskPad(*layer, qsb::qviShapesTypes::qvSTCircle, x, y, l, w, 0, "Bead " + Key);
  else
    return;
  smWidth_[0] = w;
}

void clsBead::FixPads(qsb::Layer* traceLayer, qsb::Layer* pmLayer, qsb::Layer* smLayer, int32_t side,
                      int32_t& pmCount, int32_t& smCount) {
  if (side != 1 && side != 2) return;
  // Both layers first: a missing one would leave the pads selected on the other.
  if (!pmLayer || !smLayer) platform::Raise(platform::err::kObjectNotSet, "FixPads", "A bead mask layer is missing");
  const auto& pointers = side == 1 ? topBeads_ : bottomBeads_;
  if (traceLayer) {
    for (size_t k = 1; k < pointers.size(); ++k) {
      const int32_t pad = pointers[k];
      if (pad <= 0) continue;
      const float x = traceLayer->PadX(pad), y = traceLayer->PadY(pad);
      pmLayer->Edit()->SelectNear(x, y, 0.001f, qsb::qviSelectedTypes::qvSTPads);
      ++pmCount;
      smLayer->Edit()->SelectNear(x, y, 0.001f, qsb::qviSelectedTypes::qvSTPads);
      ++smCount;
    }
  }
  pmLayer->Edit()->CutSelected(qsb::qviSelectedTypes::qvSTPads);
  smLayer->Edit()->CutSelected(qsb::qviSelectedTypes::qvSTPads);
  if (!traceLayer) return;
  for (size_t k = 1; k < pointers.size(); ++k) {
    const int32_t pad = pointers[k];
    if (pad <= 0) continue;
    const float x = traceLayer->PadX(pad), y = traceLayer->PadY(pad), r = traceLayer->PadRotation(pad);
    AddPasteMaskPad(pmLayer, x, y, r, 1);
    AddSolderMaskPad(smLayer, x, y, r, 1);
  }
}

}  // namespace qx
