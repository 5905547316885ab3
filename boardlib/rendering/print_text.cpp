#include "boardlib/rendering/print_text.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

platform::PrinterSurface& NeedTextPrinter() {
  if (!RenderingState().printer)
    platform::Raise(platform::err::kObjectNotSet, "Printer", "No printer is attached");
  return *RenderingState().printer;
}

bool InWindow(double x, double y) {
  const RenderState& r = RenderingState();
  // Corners computed through device pixels may miss an edge by a rounding step.
  constexpr double kSlack = 1e-4;
  const double sx = kSlack * std::max(1.0, std::fabs(static_cast<double>(r.printXMax - r.printXMin)));
  const double sy = kSlack * std::max(1.0, std::fabs(static_cast<double>(r.printYMax - r.printYMin)));
  return x >= r.printXMin - sx && x <= r.printXMax + sx && y >= r.printYMin - sy && y <= r.printYMax + sy;
}

}  // namespace

bool gfTextFitsPrintWindow(float x, float y, const std::string& text) {
  if (text.empty()) return false;
  platform::PrinterSurface& printer = NeedTextPrinter();
  const RenderState& r = RenderingState();
  const float w = static_cast<float>(std::fabs(printer.TextWidth(text)));
  const float h = static_cast<float>(std::fabs(printer.TextHeight(text)));
  const bool fitsX = printer.ScaleWidth() > 0 ? x >= r.printXMin && x + w <= r.printXMax
                                              : x <= r.printXMax && x - w >= r.printXMin;
  const bool fitsY = printer.ScaleHeight() > 0 ? y >= r.printYMin && y + h <= r.printYMax
                                               : y <= r.printYMax && y - h >= r.printYMin;
  return fitsX && fitsY;
}

void gsPrintText(float x, float y, const std::string& text) {
  if (!gfTextFitsPrintWindow(x, y, text)) return;
  platform::PrinterSurface& printer = NeedTextPrinter();
  printer.SetCurrentX(x);
  printer.SetCurrentY(y);
  printer.Print(text);
}

void gsPrintRotatedText(float originX, float originY, const std::string& text, float angle, float size,
                        float x, float y) {
  using platform::ScaleUnits;
  if (text.empty()) return;
  platform::PrinterSurface& printer = NeedTextPrinter();
  // Device position of the text's top-left corner, and the font: its character height in
  // pixels is size points, its base line turned by angle.
  const double px = platform::RoundHalfEven(printer.ScaleX(x - originX, ScaleUnits::User, ScaleUnits::Pixel));
  const double py = platform::RoundHalfEven(printer.ScaleY(y - originY, ScaleUnits::User, ScaleUnits::Pixel));
  const double heightPixels = platform::RoundHalfEven(size * -20.0 / printer.TwipsPerPixelY());
  const double escapement = platform::RoundHalfEven(angle * 10.0);
  const platform::FontSpec previous = printer.Font();
  platform::FontSpec font;
  font.name.clear();  // the face is left to the device's font choice
  font.size = static_cast<float>(std::fabs(heightPixels) * 72.0 / printer.PixelsPerInch());
  font.bold = false;
  font.italic = false;
  font.rotation = static_cast<int32_t>(escapement);
  try {
    printer.SetFont(font);
  } catch (const platform::Error&) {
    // A font the device cannot make (size 0, say): the text goes out in the font in force.
  }
  // The box the text will cover in the font in force, from its top-left corner along the base
  // line and down the glyphs, each corner tested against the window.
  const double w = std::fabs(printer.ScaleX(printer.TextWidth(text), ScaleUnits::User, ScaleUnits::Pixel));
  const double h = std::fabs(printer.ScaleY(printer.TextHeight(text), ScaleUnits::User, ScaleUnits::Pixel));
  const double turn = printer.Font().rotation / 10.0 * kPiD / 180.0;
  const double ux = std::cos(turn), uy = -std::sin(turn);  // along the base line, device Y down
  const double vx = std::sin(turn), vy = std::cos(turn);   // down the glyphs
  const double cornersX[4] = {px, px + ux * w, px + ux * w + vx * h, px + vx * h};
  const double cornersY[4] = {py, py + uy * w, py + uy * w + vy * h, py + vy * h};
  bool fits = true;
  for (int i = 0; i < 4 && fits; ++i)
    fits = InWindow(originX + printer.ScaleX(cornersX[i], ScaleUnits::Pixel, ScaleUnits::User),
                    originY + printer.ScaleY(cornersY[i], ScaleUnits::Pixel, ScaleUnits::User));
  if (fits)
    printer.DrawText(originX + printer.ScaleX(px, ScaleUnits::Pixel, ScaleUnits::User),
                     originY + printer.ScaleY(py, ScaleUnits::Pixel, ScaleUnits::User), text);
  printer.SetFont(previous);
}

void gsPrintCellText(platform::DrawingSurface& surface, bool onScreen, float x1, float y1, float x2, float y2,
                     const std::string& text, qviAlignment alignment) {
  const float mx = gfGetMidValue(x1, x2), my = gfGetMidValue(y1, y2);
  const float th = static_cast<float>(surface.TextHeight(text));
  const float tw = static_cast<float>(surface.TextWidth(text));
  const float y = my - th / 2;
  float x;
  switch (alignment) {
    case qviAlignment::qvAlignCenter: x = mx - tw / 2; break;
    case qviAlignment::qvAlignLeft: x = x1 + static_cast<float>(surface.TextWidth("A")); break;
    default: x = x2 - tw; break;
  }
  if (onScreen) {
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.Print(text);
  } else {
    gsPrintText(x, y, text);
  }
}

bool gfFitPrinterFontHeight(float targetHeight) {
  platform::PrinterSurface& printer = NeedTextPrinter();
  for (int count = 1;; ++count) {
    if (std::fabs(printer.TextHeight("A")) <= targetHeight) return true;
    platform::FontSpec font = printer.Font();
    font.size = static_cast<float>(font.size - 0.1);
    printer.SetFont(font);
    if (printer.Font().size < 3) return false;
    if (count > 200) return false;
  }
}

}  // namespace qsb
