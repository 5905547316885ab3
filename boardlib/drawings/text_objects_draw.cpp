// Drawing text objects on a view's surface or the printer.
#include <cmath>
#include <string>

#include "boardlib/drawings/text_objects.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/rotated_text.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// Runs one step of the drawing; a step the surface refuses is passed over.
template <typename F>
void TextDrawStep(F&& step) {
  // Only platform::Error is swallowed; other exceptions go on to the caller. A variable that a
  // failed step should have set keeps its starting value, so callers initialise theirs to 0 first.
  try {
    step();
  } catch (const platform::Error&) {
  }
}

void SetTargetFontName(platform::DrawingSurface& target, const std::string& name) {
  // The whole font is read, changed in one field and set again, so that the size and the other
  // attributes carry over.
  platform::FontSpec f = target.Font();
  f.name = name;
  target.SetFont(f);
}

void SetTargetFontSize(platform::DrawingSurface& target, float size) {
  platform::FontSpec f = target.Font();
  f.size = size;
  target.SetFont(f);
}

// Where the top-left corner of an unturned text w wide lies from its point, by origin code
// (codes outside 1 to 9 count as 1): left, centred or right of the point; its top one line step
// above, half a step above, or one step below the point.
void TopLeftOffset(int16_t origin, double w, double lineStep, double& dx, double& dy) {
  if (origin < 1 || origin > 9) origin = 1;
  const int column = (origin - 1) / 3, row = (origin - 1) % 3;
  // For w = 4 the corner lies 0, 2 or 4 to the left of the point for columns 0, 1 and 2.
  dx = -w * column / 2;
  dy = row == 0 ? lineStep : (row == 1 ? lineStep / 2 : -lineStep);
}

// The corners of the outline box of an unturned text, by origin code.
void BoxCorners(int16_t origin, double x, double y, double w, double h, double& x1, double& y1, double& x2,
                double& y2) {
  if (origin < 1 || origin > 9) origin = 1;
  const int column = (origin - 1) / 3, row = (origin - 1) % 3;
  x1 = x - w * column / 2;
  x2 = x1 + w;
  // For row 1 the box is centred on the point: y = 5 and h = 0.2 give 5.1 and 4.9.
  y1 = row == 1 ? y + h / 2 : y;
  y2 = row == 0 ? y + h : (row == 1 ? y - h / 2 : y - h);
}

}  // namespace

void TextObject::psDrawTextObject(int16_t& /*cancel*/, platform::DrawingSurface& surface, bool toScreen,
                                  float minX, float minY, float maxX, float maxY) {
  if (!visible_) return;
  platform::DrawingSurface& target = gfDrawTarget(surface, toScreen);
  const double h = fontHeight_;
  const double lineStep = 1.2 * h;
  TextDrawStep([&] { target.SetFontTransparent(true); });
  TextDrawStep([&] { target.SetDrawMode(platform::DrawMode::CopyPen); });
  TextDrawStep([&] { target.SetDrawWidth(1); });
  TextDrawStep([&] { target.SetForeColor(color_); });
  // An object without a font name takes the target's and keeps it, so drawing can change the
  // object and what is later written to XML. The name is needed below, when it is set again and
  // for turned text.
  if (fontName_.empty())
    fontName_ = target.Font().name;
  else
    TextDrawStep([&] { SetTargetFontName(target, fontName_); });

  double pointSize = 0;
  TextDrawStep([&] {
    const double a = target.TextHeight("A");
    // Scales the current font size by the wanted height over the measured height: h = 0.2, size 8
    // and a measured 0.4 give 1.6 * 0.2 * 8 / 0.4 = 6.4 points. A height of 0, or a failed
    // measurement, leaves 0 and so counts as too small to read.
    pointSize = a == 0 ? 0 : 1.6 * std::fabs(h * target.Font().size / a);
  });
  const bool greek = pointSize < 3;
  // From 8 points up, setting the size once is enough. Below that the name is set again after the
  // size, and the size once more after the name. Text under 3 points on the screen skips both
  // branches, as no characters will be printed.
  if (pointSize >= 8) {
    TextDrawStep([&] { SetTargetFontSize(target, static_cast<float>(pointSize)); });
  } else if (!greek || !toScreen) {
    TextDrawStep([&] { SetTargetFontSize(target, static_cast<float>(pointSize)); });
    TextDrawStep([&] { SetTargetFontName(target, fontName_); });
    TextDrawStep([&] { SetTargetFontSize(target, static_cast<float>(pointSize)); });
  }
  double charHeight = 0, meanWidth = 0, lineHeight = 0;
  TextDrawStep([&] { charHeight = std::fabs(target.TextHeight("A")); });
  TextDrawStep([&] { meanWidth = std::fabs(target.TextWidth("AaMmQqZz")) / 8; });
  TextDrawStep([&] { lineHeight = std::fabs(target.TextHeight(std::string("A\r"))); });
  // The size of the font cancels out in the ratio, so the width also holds when the font size was
  // not set above.
  const double charWidth = charHeight == 0 ? 0 : meanWidth / charHeight * h;

  const double wx0 = minX - 0.2 * std::fabs(minX), wx1 = maxX + 0.2 * std::fabs(maxX);
  const double wy0 = minY - 0.2 * std::fabs(minY), wy1 = maxY + 0.2 * std::fabs(maxY);
  for (size_t i = 1; i < entries_.size(); ++i) {
    const TextEntry& e = entries_[i];
    // The window test uses the stored point, before the character and line offsets are added.
    if (e.Text.empty() || e.TextX < wx0 || e.TextX > wx1 || e.TextY < wy0 || e.TextY > wy1) continue;
    const double w = charWidth * static_cast<double>(e.Text.size());
    double x = e.TextX, y = e.TextY;
    // With a character width of 0.1, an offset of 2 moves the text right by 0.2.
    if (e.CharOffset != 0) x += charWidth * e.CharOffset;
    if (e.LineOffset != 0) y -= lineHeight * e.LineOffset;
    const bool turned = e.Angle != 0;
    if (greek && !turned) {
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      BoxCorners(e.TextOffset, x, y, w, h, x1, y1, x2, y2);
      TextDrawStep([&] { target.Box(x1, y1, x2, y2, false); });
    }
    // On the screen the box stands in for an unturned text, and a turned one this small is left
    // out. The printer goes on to the text itself.
    if (greek && toScreen) continue;

    // The top-left corner of the text turned with it about its point; a text mirrored left to
    // right ends at its point.
    double dx = 0, dy = 0;
    TopLeftOffset(e.TextOffset, w, lineStep, dx, dy);
    // Replaces the column shift, whatever the origin code; the vertical shift by row stays.
    if (e.Mirror == qviMirror::qvMLeftToRight) dx = -w;
    const double turn = e.Angle * kPiExact / 180;
    // Rotates the offset (dx, dy) about the text's point: at 90 degrees an offset of (0, 0.24)
    // becomes (-0.24, 0), and at 0 it stays as it is.
    const double px = x + dx * std::cos(turn) - dy * std::sin(turn);
    const double py = y + dx * std::sin(turn) + dy * std::cos(turn);
    if (toScreen) {
      TextDrawStep([&] {
        if (!turned) {
          target.SetCurrentX(px);
          target.SetCurrentY(py);
          target.Print(e.Text);
        } else {
          gsDrawRotatedText(target, fontName_, static_cast<float>(pointSize), false, e.Text, e.Angle,
                            static_cast<float>(px), static_cast<float>(py));
        }
      });
    } else {
      TextDrawStep([&] {
        if (!turned) {
          // The return leaves only this step's lambda, so a text that does not fit is skipped and
          // the loop goes on with the next one.
          if (!gfTextFitsPrintWindow(static_cast<float>(px), static_cast<float>(py), e.Text)) return;
          target.SetCurrentX(px);
          target.SetCurrentY(py);
          target.Print(e.Text);
        } else {
          gsPrintRotatedText(static_cast<float>(target.ScaleLeft()), static_cast<float>(target.ScaleTop()),
                             e.Text, e.Angle, static_cast<float>(pointSize), static_cast<float>(px),
                             static_cast<float>(py));
        }
      });
    }
  }
}

void TextObjects::psDrawTextObjects(int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                                    float minX, float minY, float maxX, float maxY, qviSides side) {
  if (items_.Count() == 0) return;
  // Taken before the first object is drawn, since the objects set their own font name and size on
  // the target.
  const platform::FontSpec kept = surface.Font();
  if (visible_) {
    for (const auto& t : items_) {
      const qviSides s = t->Side();
      if (s == side || s == qviSides::qvNone || s == qviSides::qvBoth || s == qviSides::qvAny)
        t->psDrawTextObject(cancel, surface, toScreen, minX, minY, maxX, maxY);
    }
  }
  // Runs for a hidden collection too. Only name, size and weight are put back, into the font as it
  // stands now.
  TextDrawStep([&] {
    platform::FontSpec f = surface.Font();
    f.name = kept.name;
    f.size = kept.size;
    f.bold = kept.bold;
    surface.SetFont(f);
  });
}

}  // namespace qsb
