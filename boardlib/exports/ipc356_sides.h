#pragma once
// The side rules of IPC-D-356A feature records, one for the export and the reports window's report
// so that both give a pad the same access and solder mask codes: the outer conductor layers, the
// access code of a one-sided feature (the bottom numbered among the board's copper layers), the
// pad of the other side at a feature, which sides the solder mask covers there, and the one record
// of a through-hole feature.
#include <cstdint>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace qsb {

class CircuitBoard;
class Layer;

class IPC356Sides {
 public:
  explicit IPC356Sides(CircuitBoard& board);

  // The first conductor layers whose stack order names "Top" and "Bottom"; either may be null.
  Layer* Top() const { return top_; }
  Layer* Bottom() const { return bottom_; }
  // The access code of a one-sided feature: 1 on the top (side 1), the number of copper layers
  // (2 .. 99) on the bottom.
  int32_t Access(int32_t side) const { return side == 1 ? 1 : bottomAccess_; }

  // The solder mask code of pad `pad` of `layer` on `side` (1 top, 2 bottom): 1 where the mask
  // covers the top, 2 the bottom, 3 both, 0 open on both. `otherPad` is the pad of the opposite
  // layer `other` at the same point (0 for none).
  int32_t MaskCode(const Layer& layer, int32_t pad, int32_t side, const Layer* other, int32_t otherPad) const;

  // The pad among `otherNetPads` (the net's pads on `other`) at the pad's point, with the same
  // shape and width when `sameShape` (the other end of a through via); 0 for none.
  static int32_t PadOnOther(const Layer& layer, int32_t pad, const Layer* other,
                            const std::vector<int32_t>& otherNetPads, bool sameShape);

  // The other end of a through via at pad `pad` of `layer`: the pad `other` finds at the via's
  // point when it has the via pad's shape and width (the height is not compared), else the pad
  // of the net among `otherNetPads` at exactly that point with that shape and width (a larger pad
  // covering the point is found before the via's own); 0 for none or no other layer.
  static int32_t ThroughViaEnd(const Layer& layer, int32_t pad, Layer* other,
                               const std::vector<int32_t>& otherNetPads);

  // The diameter of the board's hole centred on the pad's point, on a drill table that reaches the
  // layer (a hole elsewhere inside a large pad is another pad's); 0 for none.
  float HoleAtPad(const Layer& layer, int32_t pad) const;
  // The hole of a pin's pad that sits on a hole of its own (not a via's in the pad): a through-hole
  // pin whatever its label says; 0 for none.
  float PinHoleOfItsOwn(Layer& layer, int32_t pad) const;

  // True the first time a through-hole feature (the pin's pad on either side, else the net's
  // hole at the point) is asked for: it is written once, with access 0.
  bool FirstThroughRecord(const Layer& layer, int32_t pad, int32_t netID);

 private:
  bool MaskCovers(int32_t side, const Layer* sidePadLayer, int32_t sidePad, float x, float y) const;
  static bool ViaAtPad(Layer& layer, int32_t pad);

  CircuitBoard& board_;

  Layer* top_ = nullptr;
  Layer* bottom_ = nullptr;
  int32_t bottomAccess_ = 2;
  std::shared_ptr<Layer> topMask_, bottomMask_;
  // The through-hole features written: pin index (or minus the net ID) and point.
  std::set<std::tuple<int32_t, float, float>> throughWritten_;
};

}  // namespace qsb
