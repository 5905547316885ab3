// The mask openings of a bead definition on a mask layer.
#include "app/model/bead.h"
#include "boardlib/layers/layer.h"

namespace qx {
namespace {

// Replaces a pad at the point by a new one.
void PutBeadMaskPad(qsb::Layer& layer, qsb::qviShapesTypes shape, float x, float y, float width, float height,
                    float rotation, const std::string& name) {
  if (const int32_t found = layer.FindPad(x, y); found > 0) layer.DeletePad(found);
  const int32_t pad =
      layer.AddPad1(shape, x, y, width, height, 0, rotation, 0, qsb::qviAccessType::qvATAccessible, name);
  if (pad > 0) layer.SetPadName(pad, name);
}

}  // namespace

void clsBead::AddPasteMaskPad(qsb::Layer& layer, float x, float y, float rotation, int32_t sizeType) const {
  const float d = PMSide(sizeType);
  if (BeadType == 1 || BeadType == 2)
    PutBeadMaskPad(layer, qsb::qviShapesTypes::qvSTRectangle, x, y, d, d, rotation + 45, "Bead " + Key);
  else if (BeadType == 3 || BeadType == 4)
    PutBeadMaskPad(layer, qsb::qviShapesTypes::qvSTCircle, x, y, d, d, 0, "Bead " + Key);
}

void clsBead::AddSolderMaskPad(qsb::Layer& layer, float x, float y, float rotation, int32_t sizeType) const {
  const float w = SMWidth(sizeType), l = SMLength(sizeType);
  if (BeadType == 1 || BeadType == 2)
    PutBeadMaskPad(layer, qsb::qviShapesTypes::qvSTOblong, x, y, l, w, rotation, "Bead " + Key);
  else if (BeadType == 3 || BeadType == 4)
    PutBeadMaskPad(layer, qsb::qviShapesTypes::qvSTCircle, x, y, w, w, 0, "Bead " + Key);
}

}  // namespace qx
