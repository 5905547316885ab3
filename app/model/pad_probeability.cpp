/*
 * Runs the access pad rules over the pads of each board's two side layers, either just to leave
 * the result on the pads or also to colour them by it. The product-wide functions walk the layers
 * through ForEachProbeabilityLayer and hand each to a one-layer function, and both of those judge
 * through JudgePadProbeability. Without a rules object nothing is judged, coloured or uncoloured.
 */
#include "app/model/pad_probeability.h"

#include <memory>
#include <vector>

#include "app/base/busy_pointer.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/model/dft_pads.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"

namespace qx {

namespace {

struct ProbeabilityAnswer {
  bool probeable = false;
  bool maskedAccess = false;
};

ProbeabilityAnswer JudgePadProbeability(clsDFTPads& rules, qsb::Layer& layer, int32_t pad) {
  bool undersized = false, maskedPreferred = false, singlePinPart = false;
  int32_t status = 0, partID = 0;
  ProbeabilityAnswer answer;
  answer.probeable = rules.PadIsProbeable(layer, pad, undersized, answer.maskedAccess, maskedPreferred, status,
                                          false, true, partID, singlePinPart);
  return answer;
}

template <typename Each>
void ForEachProbeabilityLayer(qsb::Product* product, Each each) {
  if (!product) return;
  for (const auto& board : product->CircuitBoards()) {
    if (!board) continue;
    for (int32_t side : {1, 2})
      if (const auto layer = gfGetSideLayer(board.get(), side)) each(*layer);
  }
}

}  // namespace

void gsEvaluateLayerPads(qsb::Layer& layer) {
  clsDFTPads* rules = gDFTPads();
  if (!rules) return;
  // The answer is not used here: the call is made for the status it leaves on the pad.
  for (int32_t pad = 1; pad <= layer.PadCount(); ++pad) JudgePadProbeability(*rules, layer, pad);
}

void gsColorLayerPads(qsb::Layer& layer, bool clear) {
  clsDFTPads* rules = gDFTPads();
  if (!rules) return;
  const std::vector<int32_t>& table = Program().tables.rules.gDFTPadColors;
  // The table's defaults stand in for entries it does not hold.
  const int32_t kDefaults[4] = {0x00FF00, 0xFF80FF, 0x0000FF, 0x4080FF};
  // entry must stay within 0 to 3, the size of kDefaults. With a table of 2 entries, entry 3 gives
  // kDefaults[3], 0x4080FF.
  auto colors = [&table, &kDefaults](size_t entry) { return entry < table.size() ? table[entry] : kDefaults[entry]; };
  for (int32_t pad = 1; pad <= layer.PadCount(); ++pad) {
    if (clear) {
      layer.SetPadColor(pad, 0);
      continue;
    }
    const ProbeabilityAnswer answer = JudgePadProbeability(*rules, layer, pad);
    // Starts as no access (2). The pad's status is read only after the judging above, which sets
    // it: a probeable pad with bit 512 takes 3, without it 0, and a masked pad that is not
    // probeable takes 1.
    size_t entry = 2;
    if (answer.probeable)
      entry = (layer.PadStatus(pad) & kPadStatusPartSeparation) ? 3 : 0;
    else if (answer.maskedAccess)
      entry = 1;
    layer.SetPadColor(pad, colors(entry));
  }
  if (!clear) rules->SetCleared(false);
}

void gsEvaluatePadProbeability(qsb::Product* product, bool /*flag*/) {
  if (!gDFTPads()) return;
  ForEachProbeabilityLayer(product, [](qsb::Layer& layer) { gsEvaluateLayerPads(layer); });
}

void gsColorPadsByProbeability(qsb::Product* product, bool clear) {
  // Tested before the wait cursor goes up, so it does not show when there is nothing to do.
  if (!gDFTPads()) return;
  const BusyPointerScope wait;  // for the length of the colouring
  ForEachProbeabilityLayer(product, [clear](qsb::Layer& layer) { gsColorLayerPads(layer, clear); });
}

}  // namespace qx
