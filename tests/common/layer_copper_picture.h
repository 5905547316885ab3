#pragma once
// A layer drawn filled by the line array renderer on the raster surface (copper white on black,
// no antialiasing) against gerbv's picture of a Gerber file over the same window: the layer's
// extents plus 0.05 inch. Pictures are kept small (1000 dpi, less for large boards) so that the
// tests stay quick. Only the Qt tests include this header.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "platform/qt/qt_raster_surface.h"
#include "tests/common/gerber_layer_picture.h"
#include "tests/common/gerbv_picture.h"

namespace quorvex::test {

// Pictures are kept below this many pixels (the resolution drops from 1000 dpi for large boards).
constexpr double kMaxCopperPixels = 2.5e6;

inline CopperPicture Copper(const platform::QtRasterSurface& surface) {
  CopperPicture p;
  p.Width = surface.PixelWidth();
  p.Height = surface.PixelHeight();
  p.Copper.resize(static_cast<size_t>(p.Width) * p.Height);
  for (int y = 0; y < p.Height; ++y)
    for (int x = 0; x < p.Width; ++x)
      p.Copper[static_cast<size_t>(y) * p.Width + x] = (surface.Pixel(x, y) & 0xFF) > 127;
  return p;
}

// The picture cut to the other one's size where it is larger. Both lay the window out from its
// lower left corner: columns are kept from the left, rows from the bottom.
inline CopperPicture Crop(const CopperPicture& p, const CopperPicture& other) {
  CopperPicture out;
  out.Width = std::min(p.Width, other.Width);
  out.Height = std::min(p.Height, other.Height);
  out.Copper.resize(static_cast<size_t>(out.Width) * out.Height);
  const int skip = p.Height - out.Height;
  for (int y = 0; y < out.Height; ++y)
    for (int x = 0; x < out.Width; ++x)
      out.Copper[static_cast<size_t>(y) * out.Width + x] = p.At(x, y + skip);
  return out;
}

// One layer against gerbv's picture of one file.
struct LayerAgainstGerbv {
  bool drawn = false;     // false when the layer is empty or too small to picture
  bool rendered = false;  // gerbv made a picture
  int dpi = 0;
  std::string messages;        // what gerbv printed
  CopperPicture ours, theirs;  // both cut to the window they share
  PictureComparison result;    // gerbv's picture against ours
};

// Draws the layer (its extents brought up to date) and has gerbv draw `file` over the same window;
// `scratch` is a folder for gerbv's picture.
inline LayerAgainstGerbv CompareLayerWithGerbv(qsb::CircuitBoard& board, qsb::Layer& layer,
                                               const std::string& file,
                                               const std::filesystem::path& scratch) {
  LayerAgainstGerbv out;
  layer.psUpdateLayerExtents();
  if (!(layer.MaxX() > layer.MinX()) || !(layer.MaxY() > layer.MinY())) return out;  // nothing drawn
  const double x0 = layer.MinX() - 0.05, y0 = layer.MinY() - 0.05;
  const double w = layer.MaxX() - layer.MinX() + 0.1, h = layer.MaxY() - layer.MinY() + 0.1;
  const int dpi = static_cast<int>(std::min(1000.0, std::floor(std::sqrt(kMaxCopperPixels / (w * h)))));
  const int pw = static_cast<int>(std::lround(w * dpi)), ph = static_cast<int>(std::lround(h * dpi));
  if (dpi < 50 || pw < 4 || ph < 4) return out;
  out.drawn = true;
  out.dpi = dpi;
  // Ours: the window's pixels exactly as gerbv lays them out (rows from the top).
  platform::QtRasterSurface surface(pw, ph, dpi);
  surface.SetBackColor(0);
  surface.Cls();
  surface.Scale(x0, y0 + static_cast<double>(ph) / dpi, x0 + static_cast<double>(pw) / dpi, y0);
  qsb::LineArrayStyle style;
  style.minX = static_cast<float>(x0);
  style.minY = static_cast<float>(y0);
  style.maxX = static_cast<float>(x0 + w);
  style.maxY = static_cast<float>(y0 + h);
  style.lineColor = style.fillColor = style.flashColor = style.flashFillColor = 0xFFFFFF;
  style.scaledWidths = true;
  style.gerberSource = true;
  DrawGerberPicture(surface, layer.Lines(), board.pfShapeTables(), style, !layer.PosPolarity());
  const CopperPicture ours = Copper(surface);

  const std::string png = (scratch / "gerbv.png").string();
  out.rendered = RenderWithGerbv(file, x0, y0, w, h, dpi, png, out.messages);
  CopperPicture theirs;
  if (!out.rendered || !LoadCopperPicture(png, theirs)) {
    out.rendered = false;
    return out;
  }
  // QX_GERBER_PICTURES_DUMP=<folder> keeps both pictures of every file for a look.
  if (const char* keep = std::getenv("QX_GERBER_PICTURES_DUMP")) {
    const std::filesystem::path source(file);
    const std::string stem = source.parent_path().filename().string() + "_" + source.filename().string();
    surface.SavePicture((std::filesystem::path(keep) / (stem + ".ours.png")).string());
    std::filesystem::copy_file(png, std::filesystem::path(keep) / (stem + ".gerbv.png"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // gerbv rounds the window to whole pixels its own way: both pictures are cut to the smaller.
  out.ours = Crop(ours, theirs);
  out.theirs = Crop(theirs, ours);
  out.result = ComparePictures(out.theirs, out.ours);
  return out;
}

}  // namespace quorvex::test
