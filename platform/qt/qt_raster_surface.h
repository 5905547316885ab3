#pragma once
// A drawing surface on a picture in memory (QImage, drawn with QPainter). Antialiasing is off so
// that the inverting pens are exact: a figure drawn twice with the XOR or not-XOR pen leaves
// every pixel as it was.
#include <memory>
#include <string>

#include "platform/ui/surface.h"

class QImage;

namespace platform {

class QtRasterSurface final : public RasterSurface {
 public:
  // A picture of the given size in pixels, cleared to the back colour (white). Sizes below 1 or
  // above 32767 pixels, or a picture of more than 2^28 pixels, raise invalid-argument.
  explicit QtRasterSurface(int32_t pixelWidth = 640, int32_t pixelHeight = 480, double pixelsPerInch = 96.0);
  ~QtRasterSurface() override;

  int32_t PixelWidth() const override;
  int32_t PixelHeight() const override;
  double PixelsPerInch() const override { return dpi_; }
  // A new size keeps the picture's upper-left part and fills the rest with the back colour.
  void SetPixelSize(int32_t pixelWidth, int32_t pixelHeight);

  void SavePicture(const std::string& path) const override;
  void SaveBitmap(const std::string& path) const override;
  // Replaces the picture with the one in the file (its size becomes the surface's size). A file
  // that is missing or not a picture raises file-not-found or invalid-picture (481).
  void LoadPicture(const std::string& path);
  // Quick painting (the default): one painter kept from call to call, text widths measured once
  // per font and text, filled boxes and two-pixel frames of boxes drawn as bands. Off, each call
  // starts its own painter and measures again: the plain path that tests and benchmarks compare
  // with. The picture is the same either way.
  void SetQuickPaint(bool keep);
  bool QuickPaint() const;
  // The picture itself, for a window that shows it.
  const QImage& Image() const;
  // The colour of a pixel (red in the low byte); -1 outside the picture.
  int32_t Pixel(int32_t px, int32_t py) const;
  // Runs straight on the picture's pixels while painting quickly (false, nothing drawn, otherwise).
  bool FillPixelRuns(const std::vector<PixelRun>& runs, int32_t colour) override;

 protected:
  void Render(const DrawCall& call) override;
  double TextWidthPixels(std::string_view line) const override;
  double LineHeightPixels() const override;
  int32_t PixelColor(int32_t px, int32_t py) const override;

 private:
  struct Impl;
  // The picture written whole in the given format, or the file left as it was.
  void WritePicture(const std::string& path, const char* format) const;
  std::unique_ptr<Impl> impl_;
  double dpi_;
};

}  // namespace platform
