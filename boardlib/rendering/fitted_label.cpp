#include "boardlib/rendering/fitted_label.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/rotated_text.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

bool gfDrawFittedLabel(platform::DrawingSurface& surface, bool onScreen, const std::string& fontName,
                       float turnedSize, bool& bold, const std::string& text, float boxWidth, float boxHeight,
                       float centerX, float centerY, float& widthRatio) {
  using platform::ScaleUnits;
  if (boxHeight == 0) boxHeight = boxWidth;
  if (boxWidth == 0) return false;
  const double th = surface.TextHeight(text), tw = surface.TextWidth(text);
  const double bw = std::fabs(boxWidth), bh = std::fabs(boxHeight);
  widthRatio = static_cast<float>(std::fabs(tw) / bw);
  try {
    if (1.3 * std::fabs(tw) < bw && std::fabs(th) < bh) {
      const float x = static_cast<float>(centerX - tw / 2), y = static_cast<float>(centerY - th / 2);
      if (onScreen) {
        surface.SetCurrentX(x);
        surface.SetCurrentY(y);
        surface.Print(text);
      } else {
        gsPrintText(x, y, text);
      }
      return true;
    }
    if (std::fabs(th) < bw && 1.3 * std::fabs(tw) < bh) {
      // Measure the turned font, then put its top-left corner so that the text, running up
      // the page, is centred on the point.
      const platform::FontSpec previous = surface.Font();
      platform::FontSpec turned = previous;
      turned.name = fontName;
      turned.size = turnedSize;
      turned.bold = bold;
      surface.SetFont(turned);
      const double wPx =
          std::fabs(surface.ScaleX(surface.TextWidth(text), ScaleUnits::User, ScaleUnits::Pixel));
      const double hPx =
          std::fabs(surface.ScaleY(surface.TextHeight(text), ScaleUnits::User, ScaleUnits::Pixel));
      surface.SetFont(previous);
      const float x =
          static_cast<float>(centerX - surface.ScaleX(hPx / 2, ScaleUnits::Pixel, ScaleUnits::User));
      const float y =
          static_cast<float>(centerY + surface.ScaleY(wPx / 2, ScaleUnits::Pixel, ScaleUnits::User));
      if (onScreen) {
        gsDrawRotatedText(surface, fontName, turnedSize, bold, text, 90, x, y);
      } else {
        gsPrintRotatedText(static_cast<float>(surface.ScaleLeft()), static_cast<float>(surface.ScaleTop()),
                           text, 90, turnedSize, x, y);
      }
      return true;
    }
  } catch (const platform::Error&) {
    // A surface that refuses the font or has no printer leaves the label out.
  }
  return false;
}

}  // namespace qsb
