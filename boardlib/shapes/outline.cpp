#include "boardlib/shapes/outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qsb {

bool Outline::Closed() const {
  if (vertices_.size() < 4) return false;
  const Vertex& a = vertices_.front();
  const Vertex& b = vertices_.back();
  return std::fabs(a.X - b.X) < 1e-6f && std::fabs(a.Y - b.Y) < 1e-6f;
}

void Outline::Move(float shiftX, float shiftY) {
  for (Vertex& v : vertices_) {
    v.X += shiftX;
    v.Y += shiftY;
  }
}

void Outline::psSwapOutlineXY() {
  for (Vertex& v : vertices_) std::swap(v.X, v.Y);
}

void Outline::psMirrorOutlineLeftToRight() {
  for (Vertex& v : vertices_) v.X = -v.X;
}

void Outline::psMirrorOutlineTopToBottom() {
  for (Vertex& v : vertices_) v.Y = -v.Y;
}

bool Outline::PointInside(float x, float y, float allowance) const {
  if (!Closed()) return false;
  bool inside = false;
  for (size_t i = 0, j = vertices_.size() - 1; i < vertices_.size(); j = i++) {
    const Vertex& a = vertices_[i];
    const Vertex& b = vertices_[j];
    if ((a.Y > y) != (b.Y > y) &&
        x < (double(b.X) - a.X) * (double(y) - a.Y) / (double(b.Y) - a.Y) + a.X)
      inside = !inside;
  }
  return inside || (allowance > 0.0f && PointDistance(x, y) <= allowance);
}

float Outline::PointDistance(float x, float y) const {
  if (vertices_.empty()) return 0.0f;
  double best = std::numeric_limits<double>::max();
  for (size_t i = 0; i + 1 < vertices_.size() || i == 0; ++i) {
    const Vertex& a = vertices_[i];
    const Vertex& b = vertices_[std::min(i + 1, vertices_.size() - 1)];
    const double dx = double(b.X) - a.X, dy = double(b.Y) - a.Y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((double(x) - a.X) * dx + (double(y) - a.Y) * dy) / len2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const double px = a.X + t * dx - x, py = a.Y + t * dy - y;
    best = std::min(best, std::sqrt(px * px + py * py));
    if (vertices_.size() == 1) break;
  }
  return static_cast<float>(best);
}

void psSetOutlineVertices(Outline& outline, const LineArray& lines) {
  std::vector<Outline::Vertex> vertices;
  for (const LineRecord& r : lines)
    if (r.Pen == pen::kDraw || r.Pen == pen::kMove) vertices.push_back({r.X, r.Y});
  outline.psSetVertices(std::move(vertices));
}

}  // namespace qsb
