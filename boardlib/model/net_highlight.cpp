#include "boardlib/model/net_highlight.h"

#include <exception>
#include <string>

#include "boardlib/core/library_state.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixture_draw.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layer_module_state.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/model_state.h"
#include "boardlib/nets/nets.h"
#include "boardlib/nets/nets_state.h"
#include "boardlib/parts/parts.h"

namespace qsb {

namespace {

std::vector<int32_t>& HighlightList(int32_t slot) { return NetsState().highlightLists[slot == 1 ? 0 : 1]; }

}  // namespace

void psHighlightNetProbesOfList(CircuitBoard& board, int32_t slot, const std::vector<int32_t>& list) {
  const auto set = board.Fixtures()->Current();
  if (!set) return;
  psClearHighlightList(*set, slot);
  int32_t firstSlot = 0;
  std::string firstLabel;
  for (int32_t net : list)
    if (net != 0) psHighlightNetProbes(*set, slot, net, firstSlot, firstLabel);
}

void psSetBoardCurrentNetID(CircuitBoard& board, int32_t slot, int32_t id) {
  board.Nets()->psSetCurrentNetID(slot, id);
}

void psAddNetToHighlightList(CircuitBoard& board, int32_t netID, std::vector<int32_t>& list) {
  try {
    board.Parts()->psAddNetWithMerged(netID, list);
  } catch (const std::exception&) {
  }
}

void psHighlightNetOnLayers(Layers& layers, int32_t slot, const std::vector<int32_t>& list, bool padsOnly,
                            bool allLayers) {
  layers.psHighlightNetOnLayers(slot == 1 ? 1 : 2, list, padsOnly, allLayers);
}

void gsClearNetHighlight(CircuitBoard& board, int32_t slot) {
  try {
    psSetBoardCurrentNetID(board, slot, 0);
    board.Layers()->psClearNetHighlightOnLayers(slot == 1 ? 1 : 2);
    HighlightList(slot).assign(1, 0);
    if (const auto set = board.Fixtures()->Current()) psClearHighlightList(*set, slot == 1 ? 1 : 2);
    gsAnnounceModelChange(ModelChange::Highlight, &board);
    gsAnnounceModelChange(ModelChange::HighlightSets, &board);
  } catch (const std::exception&) {
  }
}

bool gfHighlightNet(CircuitBoard& board, int32_t slot, bool /*unused*/, int32_t netID, bool padsOnly,
                    bool allLayers) {
  // A net's pads are looked for by name from the top conductor layer again.
  LayersState().locateNetSide = 0;
  if (netID == 0) {
    gsClearNetHighlight(board, slot);
    return false;
  }
  slot = slot == 1 ? 1 : 2;
  // Each step on its own: a failing one leaves the next to run.
  try {
    psSetBoardCurrentNetID(board, slot, netID);
  } catch (const std::exception&) {
  }
  std::vector<int32_t>& list = HighlightList(slot);
  list.assign(1, 0);
  psAddNetToHighlightList(board, netID, list);
  try {
    psHighlightNetOnLayers(*board.Layers(), slot, list, padsOnly, allLayers);
  } catch (const std::exception&) {
  }
  try {
    if (ModelRootState().testPointSetsPresent) psHighlightNetProbesOfList(board, slot, list);
  } catch (const std::exception&) {
  }
  gsAnnounceModelChange(ModelChange::Highlight, &board);
  gsAnnounceModelChange(ModelChange::HighlightSets, &board);
  return true;
}

}  // namespace qsb
