#include "boardlib/rendering/rotated_text.h"

#include <cmath>

#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
// The size in points at which the font's cell (its line height) is cellPixels high on the
// surface, measured on the surface itself; the font is left set at a reference size.
float PointsForCell(platform::DrawingSurface& surface, platform::FontSpec font, double cellPixels) {
  constexpr float kReference = 100;
  font.size = kReference;
  surface.SetFont(font);
  const double reference = std::fabs(
      surface.ScaleY(surface.TextHeight("A"), platform::ScaleUnits::User, platform::ScaleUnits::Pixel));
  return reference > 0 ? static_cast<float>(kReference * cellPixels / reference) : 0.0f;
}
}  // namespace

void gsDrawRotatedText(platform::DrawingSurface& surface, const std::string& faceName, float size, bool bold,
                       const std::string& text, float angle, float X, float Y) {
  const platform::FontSpec previous = surface.Font();
  const double height = platform::RoundHalfEven(static_cast<double>(size) * 2);
  platform::FontSpec font = previous;
  font.name = faceName;
  font.bold = bold;
  font.italic = font.underline = font.strikethrough = false;
  font.rotation = static_cast<int32_t>(platform::RoundHalfEven(static_cast<double>(angle) * 10));
  try {
    if (height > 0)
      font.size = PointsForCell(surface, font, height);
    else if (height < 0)
      font.size = static_cast<float>(-height * 72.0 / surface.PixelsPerInch());
    surface.SetFont(font);
  } catch (const platform::Error&) {
    surface.SetFont(previous);  // no such font: the surface's own
  }
  surface.SetCurrentX(X);
  surface.SetCurrentY(Y);
  surface.Print(text);
  surface.SetFont(previous);
}

}  // namespace qsb
