// The page frame of the print control: a single line at the page margin, a ruler of inch or
// centimetre intervals, or a grid frame whose band carries the labels of the grid overlay's
// coordinate cells; and the grid location queries over those cells.
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/fitted_label.h"
#include "boardlib/rendering/page_ruler.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/rendering/print_frame.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/ruler_marks.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

float PrintControl::GridOrigin(qviAxes Axis) const {
  if (Axis == qviAxes::qvXAxis) return gridOriginX_;
  if (Axis == qviAxes::qvYAxis) return gridOriginY_;
  // Another axis reads as 0, and SetGridOrigin ignores it.
  return 0;
}

void PrintControl::SetGridOrigin(qviAxes Axis, float v) {
  if (Axis == qviAxes::qvXAxis) gridOriginX_ = v;
  if (Axis == qviAxes::qvYAxis) gridOriginY_ = v;
}

// Looks only at the grid overlay's cells, not the ruler's. A change of grid origin alone does not
// alter the answer; the layout given to psSetGridLayout does.
std::string PrintControl::GridLocationHorizontal(float X) const {
  return gfGridCellLabelAt(pageGridLayout_.xCells, pageGridLayout_.minX, pageGridLayout_.maxX, X);
}

std::string PrintControl::GridLocationVertical(float Y) const {
  return gfGridCellLabelAt(pageGridLayout_.yCells, pageGridLayout_.minY, pageGridLayout_.maxY, Y);
}

void PrintControl::psDrawPageFrame(platform::DrawingSurface& surface, bool onScreen, qviBorderStyle style,
                                   qviUnits units) {
  // Must run before the switch, since the ruler and grid cases dereference defaultCaptionFont_.
  EnsureDefaultCaptionFont(surface);
  const float margin = PrintingState().pageMargin;
  const RenderState& r = RenderingState();
  switch (style) {
    case qviBorderStyle::qvSingleLine:
      // Strips before frame, here and in the other styles: they end on the line where the frame
      // runs and would paint over part of it.
      gsClearPrintMargins(surface, margin);
      gsDrawPrintAreaFrame(surface, margin);
      break;
    case qviBorderStyle::qvRuler:
      psSaveRestoreFont(surface, true);
      gsClearPrintMargins(surface, margin);
      gsDrawPrintAreaFrame(surface, margin);
      // Every unit has a ruler of its system, so a page never shows cells of an earlier one.
      gsBuildGridNumbering(pageRulerLayout_, gridOriginX_, gridOriginY_, gfRulerInterval(units), r.printXMin,
                           r.printYMin, r.printXMax, r.printYMax);
      gsDrawPageRuler(surface, onScreen, 2, pageRulerLayout_, defaultCaptionFont_->name, 8, r.printXMin,
                      r.printYMin, r.printXMax, r.printYMax);
      psSaveRestoreFont(surface, false);
      break;
    case qviBorderStyle::qvGrid: {
      psSaveRestoreFont(surface, true);
      // Pixels decide which side is shorter, then scale units measure it. At 2550 by 3300 pixels
      // and a scale width of 12240 the band is 367.2.
      const double shorter = surface.PixelWidth() > surface.PixelHeight() ? std::fabs(surface.ScaleHeight())
                                                                          : std::fabs(surface.ScaleWidth());
      const float band = static_cast<float>(0.03 * shorter);
      // Clearing by the band, not the margin, also removes board drawing from the strip between
      // the two frames, where the labels go.
      gsClearPrintMargins(surface, band);
      gsDrawPrintAreaFrame(surface, margin);
      gsDrawPrintAreaFrame(surface, band);
      psDrawGridFrameLabels(surface, onScreen, band, defaultCaptionFont_->name, 12);
      psSaveRestoreFont(surface, false);
      break;
    }
    default: break;
  }
}

// Fills the strip between the outer and inner frame with ticks and labels from pageGridLayout_,
// which must be set beforehand; with no cells nothing is drawn. The font is saved in a local
// because psDrawPageFrame is already using the savedFont_ slot.
void PrintControl::psDrawGridFrameLabels(platform::DrawingSurface& surface, bool onScreen, float band,
                                         const std::string& fontName, float fontSize) {
  const platform::FontSpec saved = surface.Font();
  gsTrySetFontName(surface, fontName);
  bool labels = true;
  if (onScreen) {
    // A preview scale of 0.5 turns size 12 into 4 and labels are drawn; 0.4 gives 2.8, below the
    // limit, and only ticks remain. On the printer a refused size does not switch labels off.
    const float size = fontSize * PrintingState().previewFontScale - 2;
    labels = size >= 3 && gfTrySetFontSize(surface, size);
  } else {
    gfTrySetFontSize(surface, fontSize);
  }
  const RenderState& r = RenderingState();
  const float margin = PrintingState().pageMargin;
  // The print window already lies one margin inside the page, so only band - margin is added. With
  // margin 122.4 and band 367.2, a window starting at 122.4 gives an inner edge of 367.2 and a
  // strip 244.8 wide.
  innerLeft_ = r.printXMin + band - margin;
  innerTop_ = r.printYMin + band - margin;
  innerRight_ = r.printXMax - band + margin;
  innerBottom_ = r.printYMax - band + margin;
  const float tick = 0.4f * band;
  const float bandWidth = std::fabs(band - margin);

  surface.SetDrawWidth(1);
  surface.SetForeColor(0);
  surface.SetDrawMode(platform::DrawMode::CopyPen);
  surface.SetFillStyle(platform::FillStyle::Transparent);
  if (!onScreen) {
    try {
      gfFitPrinterFontHeight(bandWidth);
    } catch (const platform::Error&) {
    }
  }
  bool bold = false;
  float ratio = 0;
  auto label = [&](const std::string& text, float w, float h, float cx, float cy) {
    if (labels) gfDrawFittedLabel(surface, onScreen, fontName, 5, bold, text, w, h, cx, cy, ratio);
  };

  const float cell = pageGridLayout_.majorInterval;
  for (size_t i = 0; i < pageGridLayout_.xCells.size(); ++i) {
    const GridCell& c = pageGridLayout_.xCells[i];
    // Cells more than one cell size outside the inner frame are skipped. With the edge at 367.2
    // and cells of 1000, a start of -700 is skipped, while -500 passes but has its middle at 0 and
    // gets no label.
    if (c.start > innerRight_ + std::fabs(cell) || c.start < innerLeft_ - std::fabs(cell)) continue;
    // The first cell has no tick, nor does one starting in the last tenth of a cell before the far
    // edge, where it would crowd the corner.
    const bool ticks = i > 0 && innerLeft_ <= c.start && c.start <= innerRight_ - cell / 10;
    const float mid = c.start + cell / 2;
    const bool labelled = innerLeft_ <= mid && mid <= innerRight_;
    if (ticks) surface.Line(c.start, innerTop_, c.start, innerTop_ - tick);
    if (labelled) label(c.label, cell, bandWidth, mid, r.printYMin + bandWidth / 2);
    if (ticks) surface.Line(c.start, innerBottom_, c.start, innerBottom_ + tick);
    if (labelled) label(c.label, cell, bandWidth, mid, r.printYMax - bandWidth / 2);
  }
  // Rows take their own cell size: the coordinate grid's Y interval may differ from its X one.
  for (size_t i = 0; i < pageGridLayout_.yCells.size(); ++i) {
    const GridCell& c = pageGridLayout_.yCells[i];
    // The sign is kept so that the middle falls inside the cell when end is below start: 500 to
    // 400 gives -100 and a middle of 450. Only the label's height needs the absolute value.
    const float ycell = c.end - c.start;
    if (c.start > innerBottom_ + std::fabs(ycell) || c.start < innerTop_ - std::fabs(ycell)) continue;
    const bool ticks = i > 0 && innerTop_ <= c.start && c.start <= innerBottom_ - ycell / 10;
    const float mid = c.start + ycell / 2;
    const bool labelled = innerTop_ <= mid && mid <= innerBottom_;
    if (ticks) surface.Line(innerLeft_, c.start, innerLeft_ - tick, c.start);
    // For rows the strip limits the label's width and the cell its height, the reverse of the
    // columns.
    if (labelled) label(c.label, bandWidth, std::fabs(ycell), r.printXMin + bandWidth / 2, mid);
    if (ticks) surface.Line(innerRight_, c.start, innerRight_ + tick, c.start);
    if (labelled) label(c.label, bandWidth, std::fabs(ycell), r.printXMax - bandWidth / 2, mid);
  }
  try {
    // Only the font is put back; pen width, fore colour, draw mode and fill style stay as set
    // above.
    surface.SetFont(saved);
  } catch (const platform::Error&) {
  }
}

}  // namespace qsb
