/*
 * Paints a package in layers: pads, body outline, drill circles, then labels, so that a later
 * layer lies over an earlier one. psDrawPackage runs the sequence and first rebuilds the line
 * array when it is too short for the pins. Pen width, colours, fill style and font live on the
 * surface and carry over from one step to the next, so the order of the setter calls counts.
 * psDrawPinNames can also send its labels to the printer held in the rendering state.
 */
#include "boardlib/packages/gc_package_draw.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/line_array_renderer.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/rotated_text.h"
#include "boardlib/shapes/outline_draw.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qsb {

namespace {

constexpr float kLabelSize = 6;

bool InWindow(const ViewWindow& w, float x, float y) {
  return x >= w.minX && x <= w.maxX && y >= w.minY && y <= w.maxY;
}

// Zero stays 0, so a label that measures nothing adds no shift where the result is used as a
// factor.
float Sign(double v) { return v < 0 ? -1.0f : v > 0 ? 1.0f : 0.0f; }

// The pads: the package's line array through the line array renderer with its own shape tables.
void DrawPadLineArray(GCPackage& package, platform::DrawingSurface& surface, bool /*xMirrored*/,
                      bool /*yDown*/, const PackageDrawRequest& request) {
  LineArrayStyle style;
  style.minX = request.window.minX;
  style.minY = request.window.minY;
  style.maxX = request.window.maxX;
  style.maxY = request.window.maxY;
  style.lineColor = style.flashColor = request.padLineColor;
  style.fillColor = style.flashFillColor = request.padFillColor;
  style.scaledWidths = true;
  bool cancel = false;
  gsDrawLineArray(cancel, surface, true, package.pfLineArray(), {}, package.pfShapeTables(), style);
}

// The body outline through its own drawing: outline colour, second (fill) colour and mode (fill
// style); a selected outline is drawn as its vertex path with its selected vertices marked.
void DrawBodyOutline(GCPackage& package, platform::DrawingSurface& surface, bool xMirrored, bool yDown,
                     const PackageDrawRequest& request) {
  int16_t cancel = 0;
  psDrawOutline(*package.BodyOutline(), cancel, surface, true, xMirrored, yDown, surface.BackColor(),
                request.outlineSelected, request.outlineColors[0], request.outlineColors[2],
                request.outlineColors[1]);
}

}  // namespace

bool pfIsMSFont(std::string_view fontName) { return platform::StartsWithNoCase(fontName, "MS "); }

void psBuildLineArray(GCPackage& package) {
  LineArray& lines = package.pfLineArray();
  lines.clear();
  // Worst case: a select and a flash for each pin, plus one spare. Three pins with codes 11, 11,
  // 12 give select, flash, flash, select, flash: five records in room for at least seven.
  lines.reserve(static_cast<size_t>(2 * package.PinCount()) + 1);
  int32_t previous = 0;
  for (const GCPackagePin& pin : package.pfPins()) {
    if (&pin == &package.pfPins().front()) continue;  // slot 0 carries nothing
    if (pin.TopCode != previous) lines.push_back(LineRecord{0, 0, pin.TopCode, 0, 0});
    previous = pin.TopCode;
    lines.push_back(LineRecord{pin.X, pin.Y, pen::kFlash, 0, 0});
  }
  // A package without pins still gets one blank record, so the array is not left empty.
  if (lines.empty()) lines.push_back(LineRecord{});
}

void psDrawPackage(GCPackage& package, platform::DrawingSurface& surface, const PackageDrawRequest& request) {
  // An array that is long enough is drawn as it stands; moving a pin or changing its code does not
  // by itself cause a rebuild here.
  if (UpperBound(package.pfLineArray()) < package.PinCount()) psBuildLineArray(package);
  bool xMirrored = false, yDown = false;
  gsGetSurfaceFlip(surface, xMirrored, yDown);
  // The pads' fill style is passed through the surface, while their colours travel in the style
  // record, so it has to be set before the pads are drawn.
  surface.SetFillStyle(request.padFillStyle);
  DrawPadLineArray(package, surface, xMirrored, yDown, request);
  if (package.BodyOutline()) {
    // The outline is drawn at width 2; psDrawDrillHoles sets the width back to 1 for its circles.
    surface.SetDrawWidth(2);
    DrawBodyOutline(package, surface, xMirrored, yDown, request);
  }
  surface.SetForeColor(request.drillColor);
  surface.SetFillColor(request.drillFillColor);
  surface.SetFillStyle(request.drillFillStyle);
  psDrawDrillHoles(package, surface, request.window);
  // Fixed at false, so the labels run through to the last pin.
  const bool cancel = false;
  psDrawPinNames(package, cancel, surface, true, request.labelFont, request.labelColor, request.window);
}

void psDrawDrillHoles(GCPackage& package, platform::DrawingSurface& surface, const ViewWindow& window) {
  surface.SetDrawWidth(1);
  for (int32_t i = 1; i <= package.PinCount(); ++i) {
    const GCPackagePin& pin = package.pfPins()[static_cast<size_t>(i)];
    // The window test looks at the hole's centre alone: a circle centred just outside is left out
    // even if its rim reaches in. Circle takes a radius, so a drill of 0.04 is drawn with 0.02.
    if (pin.Drill > 0 && InWindow(window, pin.X, pin.Y)) surface.Circle(pin.X, pin.Y, pin.Drill / 2);
  }
}

void psDrawPinNames(GCPackage& package, const bool& cancel, platform::DrawingSurface& surface, bool onScreen,
                    const std::string& fontName, int32_t labelColor, const ViewWindow& window) {
  if (cancel || package.PinCount() == 0) return;
  // Printing needs the printer of the rendering state; without one the method returns before it
  // touches a font or colour.
  platform::PrinterSurface* printer = onScreen ? nullptr : RenderingState().printer;
  if (!onScreen && !printer) return;
  platform::FontSpec font = surface.Font();
  font.name = fontName;
  font.size = kLabelSize;
  font.bold = false;
  font.rotation = 0;
  if (onScreen) {
    surface.SetForeColor(labelColor);
  } else {
    printer->SetForeColor(labelColor);
    platform::FontSpec printerFont = printer->Font();
    printerFont.name = fontName;
    printerFont.size = kLabelSize;
    printerFont.bold = false;
    printer->SetFont(printerFont);
  }
  surface.SetFont(font);
  // On screen this one height, taken from a digit, serves for all labels; on the printer it is
  // measured again for each label.
  double h = surface.TextHeight("1");
  const bool msFont = pfIsMSFont(fontName);
  int32_t previousCode = 0;
  float padW = 0, padH = 0;
  for (int32_t i = 1; i <= package.PinCount(); ++i) {
    const GCPackagePin pin = package.pfPins()[static_cast<size_t>(i)];
    if (!InWindow(window, pin.X, pin.Y)) continue;
    if (cancel) return;
    if (pin.TopCode != previousCode) {
      // Starts from the last pad's size, because a code without a shape leaves the description
      // untouched and a line code sets no height. Pins ahead of the first code other than 0 have a
      // 0 by 0 pad and so get no label.
      GCShapeDesc d{0, padW, padH, 0};
      package.pfGetShapeDesc(pin.TopCode, d);
      padW = d.Width;
      padH = d.Height;
      previousCode = pin.TopCode;
    }
    const std::string label = pin.Name.empty() ? platform::FormatInt(i) : pin.Name;
    double w = surface.TextWidth(label);
    if (!onScreen) {
      w = printer->TextWidth(label);
      h = printer->TextHeight(label);
    }
    // The width needs a tenth of slack, while the height may exceed the pad a little: a label 0.05
    // wide and 0.06 high needs a pad wider than 0.055 and higher than 0.048. One that fits the
    // width but not the height is dropped, not tried turned. Absolute values keep the test valid
    // for negative measures.
    if (std::fabs(1.1 * w) < padW) {
      if (std::fabs(0.8 * h) >= padH) continue;
      const float x = static_cast<float>(pin.X - w / 2), y = static_cast<float>(pin.Y - h / 2);
      if (onScreen) {
        surface.SetCurrentX(x);
        surface.SetCurrentY(y);
        surface.Print(label);
      } else {
        gsPrintText(x, y, label);
      }
    } else if (std::fabs(1.1 * w) < padH && !msFont && std::fabs(0.8 * h) < padW) {
      // Turned text is centred by swapping the half sizes: for a pin at (1, 2), w 0.06 and h 0.04
      // it starts at (0.98, 2.03). The signs reverse the shifts when the surface measures negative
      // sizes.
      const float x = static_cast<float>(pin.X - std::fabs(h / 2) * Sign(w));
      const float y = static_cast<float>(pin.Y + std::fabs(w / 2) * Sign(h));
      if (onScreen)
        gsDrawRotatedText(surface, fontName, kLabelSize, false, label, 90, x, y);
      else
        gsPrintRotatedText(static_cast<float>(printer->ScaleLeft()), static_cast<float>(printer->ScaleTop()),
                           label, 90, kLabelSize, x, y);
    }
  }
}

}  // namespace qsb
