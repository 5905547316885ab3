/*
 * Keeps the page state that printing and preview share. Palette, pen width, margin and print
 * window go straight into PrintingState() and RenderingState(), so a value set through one control
 * holds for the others too, while scale mode, fixed factor and caption font belong to the object.
 * psSetUpPrinterPage gives the printer its scale, derives the margin from it and ends by setting
 * the print window. The page frame reads that margin and window, so the set-up has to come before
 * psDrawPageParts.
 */
#include "boardlib/rendering/print_control.h"

#include <cmath>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr double kTwipsPerInch = 1440.0;
}

// A new print control puts the whole process back on grey-scale printing.
PrintControl::PrintControl() {
  PrintingState().printerPalette = static_cast<int32_t>(qviPrinterPalette::qvGrayScale);
  PrintingState().drawnSide = 1;
}

PrintControl::~PrintControl() = default;

qviPrinterPalette PrintControl::Palette() const {
  return static_cast<qviPrinterPalette>(PrintingState().printerPalette);
}

void PrintControl::SetPalette(qviPrinterPalette v) { PrintingState().printerPalette = static_cast<int32_t>(v); }

float PrintControl::ScaleFactor() const {
  switch (scaleMode_) {
    case qviPrinterScale::qvSPActualSize: return 1.0f;
    case qviPrinterScale::qvSPFixedScale: return fixedScaleFactor_;
    default: break;
  }
  const platform::PrinterSurface* printer = RenderingState().printer;
  if (!printer) return 0;
  const double width = printer->ScaleWidth();
  if (width == 0) return 0;
  // The whole width is converted and then divided by itself in user units: 10 inches across 5000
  // units gives 0.002. fabs keeps the factor positive when the scale runs backwards and width is
  // negative.
  const double inches = printer->ScaleX(width, platform::ScaleUnits::User, platform::ScaleUnits::Inch);
  return static_cast<float>(std::fabs(inches / width));
}

void PrintControl::SetScaleFactor(float v) {
  // A value outside the range is dropped, not clamped: 12 leaves the earlier factor in force. NaN
  // fails both comparisons and is dropped too.
  if (v >= 0.1f && v <= 10.0f) fixedScaleFactor_ = v;
}

qviProbeTipPrintStyle PrintControl::ProbeTipPrintStyle() const {
  return static_cast<qviProbeTipPrintStyle>(PrintingState().probeTipPrintStyle);
}

void PrintControl::SetProbeTipPrintStyle(qviProbeTipPrintStyle v) {
  PrintingState().probeTipPrintStyle = static_cast<int32_t>(v);
}

int16_t PrintControl::MinPenWidth() const { return RenderingState().minPenWidth; }

void PrintControl::SetMinPenWidth(int16_t v) {
  if (v > 0 && v < 1000) RenderingState().minPenWidth = v;
}

void PrintControl::psSetPrintWindow(float margin, float left, float top, float width, float height) {
  RenderState& r = RenderingState();
  r.printXMin = left;
  r.printXMax = left + width;
  if (r.printXMin > r.printXMax) std::swap(r.printXMin, r.printXMax);
  r.printYMin = top;
  r.printYMax = top + height;
  // The ends must be in order before the margin comes off. Top 100 with height -100 becomes 0 to
  // 100, and a margin of 5 then leaves 5 to 95; taken from the unordered pair, the margin would
  // widen the window.
  if (r.printYMin > r.printYMax) std::swap(r.printYMin, r.printYMax);
  r.printXMin += margin;
  r.printYMin += margin;
  r.printXMax -= margin;
  r.printYMax -= margin;
}

void PrintControl::psPlacePreviewBox(PreviewPicture& picture, float left, float top, float width,
                                     float height) const {
  const platform::PrinterSurface* printer = RenderingState().printer;
  if (!printer) return;
  const double pw = printer->PageWidthInches() * kTwipsPerInch,
               ph = printer->PageHeightInches() * kTwipsPerInch;
  // Negated comparisons also turn away NaN, which a test for <= 0 would let through to the
  // division.
  if (!(pw > 0) || !(ph > 0)) return;
  const double ratio = pw / ph;
  double boxWidth, boxHeight;
  // The longer page side takes 90% of the view and the other follows from the ratio. A page of
  // 12240 by 15840 twips in a view 1000 high gets a box 900 high and about 695 wide. A square page
  // takes the second branch.
  if (pw > ph) {
    boxWidth = 0.9 * width;
    boxHeight = boxWidth / ratio;
  } else {
    boxHeight = 0.9 * height;
    boxWidth = ratio * boxHeight;
  }
  picture.Move(static_cast<float>(left + (width - boxWidth) / 2),
               static_cast<float>(top + (height - boxHeight) / 2), static_cast<float>(boxWidth),
               static_cast<float>(boxHeight));
}

// There is a single slot, so a second save before the restore overwrites the first, and a restore
// needs an earlier save. The restore starts from the surface's present font, so only the four
// saved attributes change.
void PrintControl::psSaveRestoreFont(platform::DrawingSurface& surface, bool save) {
  if (save) {
    const platform::FontSpec& f = surface.Font();
    savedFont_ = SavedFont{f.name, f.size, f.bold, f.italic};
    return;
  }
  platform::FontSpec f = surface.Font();
  f.name = savedFont_.name;
  f.size = savedFont_.size;
  f.bold = savedFont_.bold;
  f.italic = savedFont_.italic;
  try {
    surface.SetFont(f);
  } catch (const platform::Error&) {
    // A font the surface refuses leaves the surface's own.
  }
}

void PrintControl::EnsureDefaultCaptionFont(const platform::DrawingSurface& surface) {
  // A font already there is kept, so the face comes from the surface in use when the font is first
  // made, not from later ones.
  if (defaultCaptionFont_) return;
  defaultCaptionFont_ = std::make_shared<platform::FontSpec>();
  defaultCaptionFont_->name = surface.Font().name;
  defaultCaptionFont_->size = 8;
}

void PrintControl::psDrawPageParts(platform::DrawingSurface& surface, bool onScreen, qviUnits units,
                                   float viewMinX, float viewMinY, float viewMaxX, float viewMaxY,
                                   float viewScale) {
  const PrintState& p = PrintingState();
  // The frame goes first because its styles paint white strips along the edges, which would wipe
  // out caption parts already drawn there.
  if (p.printPageOn || p.printPreviewOn) {
    if (borderStyle_ != qviBorderStyle::qvNoBorder) psDrawPageFrame(surface, onScreen, borderStyle_, units);
  }
  if (CaptionVisible()) psDrawCaptions(surface, onScreen, viewMinX, viewMinY, viewMaxX, viewMaxY, viewScale);
}

void psSetUpPrinterPage(platform::DrawingSurface& printer, float left, float top, float width, float height,
                        const std::string& fontName, platform::DrawingSurface* preview, float* pixelScale) {
  try {
    // The corner is added up in double, so a large left or top does not lose digits to float
    // rounding first.
    printer.Scale(left, top, static_cast<double>(left) + width, static_cast<double>(top) + height);
  } catch (const platform::Error&) {
    // A page of no size keeps the printer's scale.
  }
  platform::FontSpec font = printer.Font();
  font.name = fontName;
  font.size = 10;
  try {
    printer.SetFont(font);
  } catch (const platform::Error&) {
  }
  // Measured after Scale, so the margin is in the units just set: a width of 12240 gives 122.4. If
  // Scale threw, it is 1% of the printer's former width.
  PrintingState().pageMargin = static_cast<float>(0.01 * std::fabs(printer.ScaleWidth()));
  // A preview surface takes precedence: pixelScale is then left untouched even when given, as it
  // is when the printer's width is 0, so the caller should give it a starting value.
  if (preview) {
    PrintingState().previewFontScale = gfPreviewFontScale(printer, *preview, fontName);
  } else if (pixelScale) {
    const double sw = printer.ScaleWidth();
    if (sw != 0) *pixelScale = static_cast<float>(std::fabs(printer.PixelWidth() / sw));
  }
  // Comes last because it needs the new margin. The window is built from the arguments, so it
  // follows the requested page even when the printer refused the scale.
  PrintControl::psSetPrintWindow(PrintingState().pageMargin, left, top, width, height);
}

float gfPreviewFontScale(platform::DrawingSurface& printer, platform::DrawingSurface& preview,
                         const std::string& fontName) {
  float scale = 0;
  try {
    // Both surfaces keep this font afterwards; a caller that needs its own font has to set it
    // again.
    for (platform::DrawingSurface* surface : {&printer, &preview}) {
      platform::FontSpec font = surface->Font();
      font.name = fontName;
      font.size = 10;
      surface->SetFont(font);
    }
    const double previewHeight = preview.TextHeight("A");
    if (previewHeight != 0) scale = static_cast<float>(std::fabs(printer.TextHeight("A") / previewHeight));
  } catch (const platform::Error&) {
    scale = 0;
  }
  // Here 0 means that a step threw or a height was 0. Heights of 40 on the printer and 25 on the
  // preview give 1.6; a ratio of 12 is discarded and becomes 1.
  return scale == 0 || scale > 10 ? 1.0f : scale;
}

}  // namespace qsb
