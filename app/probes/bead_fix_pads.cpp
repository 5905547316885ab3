// The repair of the installed beads' paste and solder mask openings, side by side.
#include "app/model/bead.h"
#include "app/model/bead_edit.h"
#include "boardlib/layers/layer.h"
#include "platform/core/error.h"

namespace qx {

void clsBeadEdit::FixPads() {
  // Each definition is repaired on the top side, then on the bottom side, before the next.
  for (const auto& bead : BeadDefs) {
    // A definition whose openings match its design is left as it lies.
    if (!bead || bead->Status() == 0) continue;
    for (int32_t side = 1; side <= 2; ++side) {
      qsb::Layer* trace = (side == 1 ? TopTraceLayer : BottomTraceLayer).get();
      qsb::Layer* paste = (side == 1 ? TopPasteLayer : BottomPasteLayer).get();
      qsb::Layer* mask = (side == 1 ? TopSolderMaskLayer : BottomSolderMaskLayer).get();
      int32_t pmCount = 0, smCount = 0;
      if (!paste || !mask)
        platform::Raise(platform::err::kObjectNotSet, "FixPads",
                        std::string("The bead mask layers of the ") + (side == 1 ? "top" : "bottom") +
                            " side are missing: build them first.");
      bead->FixPads(trace, paste, mask, side, pmCount, smCount);
    }
  }
}

}  // namespace qx
