#pragma once
// A look-up of a layer's pads by centre: the lowest pad index whose flash centre lies within a
// tolerance of a point in X and in Y, the same answer as walking the pads in index order. Built
// once from the layer; it holds only positions, so it stays right while nothing moves, adds or
// removes pads.
#include <cstdint>
#include <vector>

namespace qsb {

class Layer;

class PadCentreIndex {
 public:
  explicit PadCentreIndex(const Layer& layer);
  // 0 when no pad's centre lies strictly within `tolerance` of the point in both X and Y.
  int32_t Find(float x, float y, float tolerance) const;

 private:
  struct Entry {
    float x, y;
    int32_t index;
  };
  std::vector<Entry> byX_;
};

}  // namespace qsb
