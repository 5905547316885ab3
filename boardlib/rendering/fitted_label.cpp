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
  const double turnedWidth = std::fabs(1.3 * tw);
  // A box at least as wide as high (sides as given) measures the ratio against its width.
  const bool wide = boxWidth >= boxHeight;
  try {
    if (turnedWidth < bw) {
      // Text narrow enough for the box is written level or not at all.
      if (std::fabs(th) >= bh) return false;
      const float x = static_cast<float>(centerX - tw / 2), y = static_cast<float>(centerY - th / 2);
      if (onScreen) {
        surface.SetCurrentX(x);
        surface.SetCurrentY(y);
        surface.Print(text);
      } else {
        gsPrintText(x, y, text);
      }
      widthRatio = static_cast<float>(std::fabs(tw / (wide ? boxWidth : boxHeight)));
      return true;
    }
    if (std::fabs(th) < bw && turnedWidth < bh) {
      // Measure the turned font, then put its top-left corner so that the text, running up
      // the page, is centred on the point.
      const platform::FontSpec previous = surface.Font();
      platform::FontSpec turned = previous;
      turned.name = fontName;
      turned.size = turnedSize;
      // Turned text in a box at least as wide as high is never bold.
      const bool turnedBold = bold && !wide;
      turned.bold = turnedBold;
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
        gsDrawRotatedText(surface, fontName, turnedSize, turnedBold, text, 90, x, y);
      } else {
        gsPrintRotatedText(static_cast<float>(surface.ScaleLeft()), static_cast<float>(surface.ScaleTop()),
                           text, 90, turnedSize, x, y);
      }
      widthRatio = static_cast<float>(tw / (wide ? boxWidth : boxHeight) * 1.3);
      return true;
    }
  } catch (const platform::Error&) {
    // A surface that refuses the font or has no printer leaves the label out.
  }
  return false;
}

}  // namespace qsb
