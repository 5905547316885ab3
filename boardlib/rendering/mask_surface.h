#pragma once
// A drawing surface that is a pixel mask over part of another surface: the same pixel grid and
// scale as that surface, so the renderers draw on it exactly as they would on the surface itself.
// A figure lights the pixels it covers in any colour but the mask's back colour and clears those
// it covers in the back colour; the lit pixels are then painted on a surface in one colour
// (PixelMask::Paint). Pictures that must be composed before they reach the surface go through it:
// a negative image inverted inside the board, a flash whose clear parts cut only itself on a
// printer. Text and flood fills leave the mask as it is; hatched fills cover like solid ones and
// every pen draws as the copy pen.
#include <cstdint>
#include <string_view>

#include "boardlib/rendering/pixel_mask.h"
#include "platform/ui/surface.h"

namespace qsb {

class MaskSurface final : public platform::DrawingSurface {
 public:
  // The pixels of `target` under the user-unit box (x1, y1) - (x2, y2), cut to the target; the
  // back colour is black. The mask is empty when the box misses the target.
  MaskSurface(const platform::DrawingSurface& target, double x1, double y1, double x2, double y2);

  PixelMask& Mask() { return mask_; }
  const PixelMask& Mask() const { return mask_; }

  int32_t PixelWidth() const override { return width_; }
  int32_t PixelHeight() const override { return height_; }
  double PixelsPerInch() const override { return dpi_; }

 protected:
  void Render(const platform::DrawCall& call) override;
  double TextWidthPixels(std::string_view) const override { return 0; }
  double LineHeightPixels() const override { return 1; }
  int32_t PixelColor(int32_t px, int32_t py) const override;

 private:
  // Sets (on) or clears the pixels of columns i0..i1 and rows j0..j1 (pixel numbers) for which
  // inside(i, j) holds.
  template <class Inside>
  void Pixels(double i0, double j0, double i1, double j1, bool on, const Inside& inside);
  // The pixels within `radius` (pixels, at least half a pixel) of the segment between two pixels.
  void Segment(double ax, double ay, double bx, double by, double radius, bool on);
  // The pixels within `halfWidth` of the ellipse's rim (or inside it, `disc`) and, for arcs and
  // wedges, within the turn from `start` counter-clockwise to `end` as seen on the device.
  void Ellipse(double cx, double cy, double rx, double ry, bool disc, double halfWidth, bool on, bool sector,
               double start, double end);

  int32_t width_ = 0, height_ = 0;
  double dpi_ = 96;
  PixelMask mask_;
};

}  // namespace qsb
