#pragma once
// Highlighting nets on a board: a slot's highlight list (the net and the nets merged into it),
// the marks on the layers and the slot's current net.
#include <cstdint>
#include <vector>

namespace qsb {

class CircuitBoard;
class Layers;

// Net 0 clears the slot. Otherwise the net becomes the slot's current net, the slot's highlight
// list is filled with it and the nets merged into it, and the layers mark them. True when a net
// was highlighted (false for net 0).
bool gfHighlightNet(CircuitBoard& board, int32_t slot, bool unused, int32_t netID, bool padsOnly,
                    bool allLayers);
// The slot has no current net and no marks on the layers.
void gsClearNetHighlight(CircuitBoard& board, int32_t slot);
// Appends the net (reusing a last 0 entry) and, for a net number, the pin references whose pins
// were moved onto it from other nets.
void psAddNetToHighlightList(CircuitBoard& board, int32_t netID, std::vector<int32_t>& list);
void psSetBoardCurrentNetID(CircuitBoard& board, int32_t slot, int32_t id);
// The current test-point set's highlight list of the slot is emptied and takes the points on
// the listed nets; nothing without a current set.
void psHighlightNetProbesOfList(CircuitBoard& board, int32_t slot, const std::vector<int32_t>& list);
// The board's layers mark the listed nets for the slot (the loaded trace layers and the positive
// power and ground planes); allLayers also sums their highlighted trace length.
void psHighlightNetOnLayers(Layers& layers, int32_t slot, const std::vector<int32_t>& list, bool padsOnly,
                            bool allLayers);

}  // namespace qsb
