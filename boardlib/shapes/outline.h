#pragma once
// The polygon outline of a part body. So far a plain list of straight-edged vertices with the
// moves, mirrors and point distance that the part geometry uses; arcs, tolerances, drawing and
// the XML element come later.
#include <cstdint>
#include <vector>

#include "boardlib/layers/line_array.h"

namespace qsb {

class Outline {
 public:
  struct Vertex {
    float X = 0.0f;
    float Y = 0.0f;
  };

  int32_t VertexCount() const { return static_cast<int32_t>(vertices_.size()); }
  const std::vector<Vertex>& pfVertices() const { return vertices_; }
  // At least three corners and the last vertex back on the first.
  bool Closed() const;
  void Move(float shiftX, float shiftY);
  void psMoveOutline(float dx, float dy) { Move(dx, dy); }
  void psSwapOutlineXY();
  void psMirrorOutlineLeftToRight();
  void psMirrorOutlineTopToBottom();
  // Distance from the point to the nearest edge.
  float PointDistance(float x, float y) const;
  // Inside a closed outline (even-odd rule), or within `allowance` of its edge.
  bool PointInside(float x, float y, float allowance = 0.0f) const;
  void psSetVertices(std::vector<Vertex> vertices) { vertices_ = std::move(vertices); }

 private:
  std::vector<Vertex> vertices_;
};

// Replaces the outline's vertices by the move and draw points of the line array.
void psSetOutlineVertices(Outline& outline, const LineArray& lines);

}  // namespace qsb
