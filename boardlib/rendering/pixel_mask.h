#pragma once
// A scratch picture in a surface's pixels for artwork drawn to scale: figures set or clear the
// pixels whose centres lie inside them, in the order they come, and the lit pixels are then
// painted on the surface as filled runs of rows. A figure that clears pixels takes away only
// what earlier figures of the same mask lit, never what the surface already shows.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {
class DrawingSurface;
}

namespace qsb {

// A round hole in a figure painted straight by a PixelMask, cleared as Disc(x, y, radius, false)
// clears it; none when the radius is not above 0.
struct PixelMaskHole {
  double x = 0, y = 0, radius = 0;
};

class PixelMask {
 public:
  using RoundHole = PixelMaskHole;
  // The pixels of `surface` under the user-unit box (x1, y1) - (x2, y2), cut to the surface; the
  // mask is empty when the box misses it.
  PixelMask(const platform::DrawingSurface& surface, double x1, double y1, double x2, double y2);
  // The same mapping without pixels of its own, for PaintPolygon alone.
  PixelMask(const platform::DrawingSurface& surface, double x1, double y1, double x2, double y2, bool keepPixels);

  bool Empty() const { return width_ <= 0 || height_ <= 0; }

  // Sets (on) or clears the pixels whose centres satisfy inside(x, y), x and y in user units,
  // within the user-unit box (x1, y1) - (x2, y2).
  template <class Inside>
  void Figure(double x1, double y1, double x2, double y2, bool on, const Inside& inside) {
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    if (bits_.empty() || !PixelRange(x1, y1, x2, y2, c0, c1, r0, r1)) return;
    for (int r = r0; r <= r1; ++r) {
      const double y = RowCentreY(r);
      uint8_t* row = &bits_[static_cast<size_t>(r - top_) * static_cast<size_t>(width_)];
      for (int c = c0; c <= c1; ++c)
        if (inside(ColumnCentreX(c), y)) row[c - left_] = on ? 1 : 0;
    }
  }

  // A disc of `radius` about (x, y).
  void Disc(double x, double y, double radius, bool on);
  // A closed polygon through the points (x, y pairs, user units), filled by the non-zero winding
  // rule: one or more contours, each a run of points ended by the next `contourStarts` index.
  void Polygon(const std::vector<double>& xy, const std::vector<size_t>& contourStarts, bool on);

  // Paints the pixels Polygon(xy, {0}, true) and then Paint(surface, colour) would paint, straight
  // as runs on a surface that takes runs of pixels; false, with nothing drawn, on any other.
  bool PaintPolygon(platform::DrawingSurface& surface, const std::vector<double>& xy, int32_t colour) const;
  // The same for Polygon(xy, contourStarts, true), then the hole.
  bool PaintPolygon(platform::DrawingSurface& surface, const std::vector<double>& xy,
                    const std::vector<size_t>& contourStarts, int32_t colour, const RoundHole& hole = {}) const;
  // The same for Disc(x, y, radius, true), then the hole. A figure's runs cover each pixel once,
  // so painting them as they come gives the pixels the mask would paint, in any draw mode.
  bool PaintDisc(platform::DrawingSurface& surface, double x, double y, double radius, int32_t colour,
                 const RoundHole& hole = {}) const;

  // Paints the lit pixels in `colour` (rows with the same runs as one box each).
  void Paint(platform::DrawingSurface& surface, int32_t colour) const;
  // The same with the lit pixels on the figure's rim (a side neighbour unlit) in `edgeColour`,
  // as an outline drawn inside the figure.
  void Paint(platform::DrawingSurface& surface, int32_t colour, int32_t edgeColour) const;

  // Lights the unlit pixels of the mask and clears the lit ones (a negative image).
  void Invert();

  // Lit pixels, for checks.
  int64_t LitCount() const;

 private:
  bool LitAt(int c, int r) const {
    return c >= 0 && r >= 0 && c < width_ && r < height_ &&
           bits_[static_cast<size_t>(r) * static_cast<size_t>(width_) + static_cast<size_t>(c)] != 0;
  }
  void PaintRuns(platform::DrawingSurface& surface, int32_t colour, const std::vector<uint8_t>& bits) const;
  bool PixelRange(double x1, double y1, double x2, double y2, int& c0, int& c1, int& r0, int& r1) const;
  // The polygon's pixels row by row: span(row, first, end) for the columns first .. end - 1 of
  // each run of a row (mask rows and columns), the runs of a row in order and apart.
  // The disc's pixels row by row: span(row, first, last) for the surface columns first .. last
  // of each surface row the disc covers, top row first.
  template <class Span>
  void ScanDisc(double x, double y, double radius, const Span& span) const;
  // Takes the hole out of the runs gathered for a figure (rows in order) and paints what is left.
  bool PaintGatheredRuns(platform::DrawingSurface& surface, int32_t colour, const RoundHole& hole) const;
  template <class Span>
  void ScanPolygon(const std::vector<double>& xy, const std::vector<size_t>& contourStarts, const Span& span) const;
  double ColumnCentreX(int c) const { return originX_ + (c + 0.5) * unitsPerPixelX_; }
  double RowCentreY(int r) const { return originY_ + (r + 0.5) * unitsPerPixelY_; }

  // The user-to-pixel mapping of the surface.
  double originX_ = 0, originY_ = 0, unitsPerPixelX_ = 1, unitsPerPixelY_ = 1;
  // The surface pixels the mask holds: columns left_ .. left_ + width_ - 1, rows top_ .. .
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::vector<uint8_t> bits_;
};

}  // namespace qsb
