#pragma once
// Look-ups the board reports build once per report, so that a report walks each pad and each
// pin once: a layer's live pads by net (in the order the layer's own net query gives them) and
// the board's net list (nets in collection order, within a net the pins of each part in part
// order).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qsb {
class CircuitBoard;
class Layer;
}  // namespace qsb

namespace qx {

struct NetListPin;

class LayerPadsByNet {
 public:
  explicit LayerPadsByNet(qsb::Layer* layer);
  // The pad indexes of the net on the layer; empty for none.
  const std::vector<int32_t>& Of(int32_t netID) const;

 private:
  std::unordered_map<int32_t, std::vector<int32_t>> pads_;
};

// The model's net list texts (net, part, pin, X, Y, net ID, part ID, side, then the device
// pin's two fields) as pins, one per text (an empty text gives an empty pin), and the longest
// net and part names among them. A name may itself hold "|": the fields from X on are found by
// their form (two numbers, two IDs, a side word, a number), and with a board the net and part
// names are those its net and part of the two IDs carry, the rest before X being the pin name.
void psParseNetListPins(const std::vector<std::string>& texts, std::vector<NetListPin>& pins, int32_t& longestNet,
                        int32_t& longestPart, qsb::CircuitBoard* board = nullptr);

// The board's net list as the model's net list (`Nets::GetNetList`) gives it, each pin once.
std::vector<NetListPin> gfBoardNetListPins(qsb::CircuitBoard& board, int32_t& longestNet, int32_t& longestPart);

}  // namespace qx
