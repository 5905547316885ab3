// The layer's part of a GenCAD file: the generated names of its pads and the outline lines.
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/util/gencad_text.h"
#include "platform/core/conversions.h"
#include "platform/core/text_file.h"

namespace qsb {

std::string Layer::pfGetGenCADPadName(qviPadType type, float x, float y, int32_t side,
                                      int32_t& counter) const {
  std::string prefix;
  switch (type) {
    case qviPadType::qvPTPad: prefix = "TP"; break;
    case qviPadType::qvPTVia: prefix = "Via"; break;
    case qviPadType::qvPTLeg: prefix = "THL"; break;
    case qviPadType::qvPTFinger: prefix = "FI"; break;
    case qviPadType::qvPTSMPin: prefix = "SMP"; break;
    case qviPadType::qvPTTHPin: prefix = "THP"; break;
    case qviPadType::qvPTBlindVia: prefix = "BVia"; break;
    case qviPadType::qvPTBead: prefix = "BD"; break;
    case qviPadType::qvPTBeadVia: prefix = "BDV"; break;
    case qviPadType::qvPTBeadPad: prefix = "BP"; break;
    default: break;
  }
  const bool padLike = type == qviPadType::qvPTPad || type == qviPadType::qvPTBead ||
                       type == qviPadType::qvPTBeadVia || type == qviPadType::qvPTBeadPad;
  // The part standing at the point on that side.
  std::shared_ptr<Part> part =
      padLike && board_ ? board_->Parts()->Find(x, y, static_cast<qviSides>(side), 0.0f) : nullptr;
  if (part && part->PinCount() == 1) return part->Name();
  ++counter;
  // A label must not repeat a part's reference: skip numbers that name a part.
  if ((type == qviPadType::qvPTPad && !part) || (padLike && part)) {
    auto parts = board_ ? board_->Parts() : nullptr;
    while (parts && parts->LookUp(prefix + platform::FormatInt(counter))) ++counter;
  }
  return prefix + platform::FormatInt(counter);
}

void Layer::psWriteGenCADLines(platform::TextWriter& file) const {
  float prevX = 0, prevY = 0;
  for (const LineRecord& r : lines_) {
    if (r.Pen == pen::kMove) {
      prevX = r.X;
      prevY = r.Y;
    } else if (r.Pen == pen::kDraw) {
      gsWriteGenCADLine(prevX, prevY, r.X, r.Y, file);
      prevX = r.X;
      prevY = r.Y;
    }
  }
}

}  // namespace qsb
