// Drawing of the grid overlay: the ruler grid's scales and dot lattice, or the coordinate grid's
// marks or lines at the cell edges with the cell labels and dots or crosses at the corners.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/grid_view.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/ruler_marks.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

// The set-up both grids share: label font, label room, mark length, pen and base lines.
struct GridSetup {
  // The surface's font size before the set-up changes it, kept so that the grid can put it back
  // after drawing.
  float savedSize = 0;
  float tw = 0, th = 0;
  bool labelsOn = false;
  float t = 0;  // signed mark length of the X scale
  // y0 is the Y edge the X scale's marks start from; yL is the row its labels are written at, just
  // past the end of the marks.
  float y0 = 0, yL = 0;
  float inMinX = 0, inMaxX = 0, inMinY = 0, inMaxY = 0;  // the inner window
};

// The font is set before anything is measured, because label room and mark length both follow from
// the text size in use.
GridSetup CommonSetup(platform::DrawingSurface& surface, bool onScreen, int16_t mode,
                      const std::string& fontName, float fontSize, float major, int32_t color, float MinX,
                      float MinY, float MaxX, float MaxY) {
  GridSetup g;
  g.savedSize = surface.Font().size;
  gsTrySetFontName(surface, fontName);
  if (onScreen && mode == 2) {
    // A preview size under 3 is not applied and the surface keeps its current size: fontSize 8 at
    // a scale of 0.25 gives 2, at 0.5 it gives 4 and is set.
    const float size = fontSize * PrintingState().previewFontScale;
    if (size >= 3) gfTrySetFontSize(surface, size);
  } else {
    gfTrySetFontSize(surface, fontSize);
  }
  g.tw = static_cast<float>(std::fabs(surface.TextWidth("-22")));
  g.th = static_cast<float>(std::fabs(surface.TextHeight("A")));
  // Labels need the sample text to fit in 85% of an interval: with major 1, a width of 0.8 shows
  // them and 0.9 drops them all.
  g.labelsOn = major * 0.85f > g.tw;
  if (g.labelsOn) {
    g.t = std::fabs(1.25f * g.th);
  } else {
    // Without labels the text height says nothing about the marks, so they take 2.5% of the
    // shorter side: 0.2 on a 10 by 8 view.
    g.t = static_cast<float>(0.025 *
                             std::min(std::fabs(surface.ScaleWidth()), std::fabs(surface.ScaleHeight())));
  }
  surface.SetDrawWidth(1);
  surface.SetForeColor(color);
  surface.SetDrawMode(platform::DrawMode::CopyPen);
  surface.SetFillStyle(platform::FillStyle::Transparent);
  // A negative scale height means Y grows upward. The base is the bottom edge either way, and the
  // sign of t makes the marks point into the view.
  if (surface.ScaleHeight() < 0) {
    g.y0 = MinY;
  } else {
    g.y0 = MaxY;
    g.t = -g.t;
  }
  g.yL = g.y0 + 1.1f * g.t;
  // The inner window leaves a strip one mark long along each edge, where the scales stand; edges
  // and lattice points falling in it are skipped.
  const float at = std::fabs(g.t);
  g.inMinX = MinX + at;
  g.inMaxX = MaxX - at;
  g.inMinY = MinY + at;
  g.inMaxY = MaxY - at;
  return g;
}

// Marks at the subdivision points of every Y cell and the end of the last one, along x.
void DrawMarksAlong(platform::DrawingSurface& surface, const GridSetup& g,
                    const std::vector<GridCell>& yCells, int32_t n, float m, float x, bool crosses) {
  const float q = std::fabs(g.t) / 4;
  auto mark = [&](float y) {
    if (y < g.inMinY || y > g.inMaxY) return;
    if (crosses) {
      surface.Line(x - q, y, x + q, y);
      surface.Line(x, y - q, x, y + q);
    } else {
      surface.PSet(x, y);
    }
  };
  // Cells give only their start and inner points, so the last cell's end is added afterwards. With
  // n 2 and m 0.5, a cell starting at 3 marks 3 and 3.5.
  for (const GridCell& c : yCells)
    for (int32_t j = 0; j < n; ++j) mark(c.start + static_cast<float>(j) * m);
  if (!yCells.empty()) mark(yCells.back().end);
}

}  // namespace

void GridView::DrawGrid(platform::DrawingSurface& surface, int16_t& cancelFlag, bool onScreen, int16_t mode,
                        const std::string& fontName, float fontSize, float MinX, float MinY, float MaxX,
                        float MaxY) {
  if (!visible_) return;
  // Preview overrides the caller's mode, which also turns off the lattice and corner marks, as
  // they need mode 1.
  if (PrintingState().printPreviewOn) mode = 2;
  surface.SetForeColor(color_);
  if (view_ == qviGridView::qvGVRuler) {
    DrawRulerGrid(surface, onScreen, mode, fontName, fontSize, MinX, MinY, MaxX, MaxY);
  } else if (view_ == qviGridView::qvGVCoordinates) {
    DrawCoordinateGrid(surface, cancelFlag, onScreen, mode, fontName, fontSize, MinX, MinY, MaxX, MaxY);
  }
}

void GridView::DrawRulerGrid(platform::DrawingSurface& surface, bool onScreen, int16_t mode,
                             const std::string& fontName, float fontSize, float MinX, float MinY, float MaxX,
                             float MaxY) {
  GridLayout& layout = rulerLayout_;
  // The interval is a divisor below, so zero becomes 1, and the layout keeps that value.
  if (layout.majorInterval == 0) layout.majorInterval = 1;
  float major = layout.majorInterval;
  RulerDivision division;
  if (!gfChooseRulerDivision(std::fabs(MaxX - MinX) / major, true, division)) return;
  const int32_t n = division.subdivisions;
  const bool doubled = division.doubled;
  // Only the local interval doubles; the layout's majorInterval stays. With an interval of 1 and 4
  // subdivisions, the spacing becomes 0.5 instead of 0.25.
  if (doubled) major *= 2;
  layout.minorSpacing = major / static_cast<float>(n);
  layout.subdivisions = n;
  const GridSetup g =
      CommonSetup(surface, onScreen, mode, fontName, fontSize, major, color_, MinX, MinY, MaxX, MaxY);
  RulerMarks marks;
  marks.subdivisions = n;
  marks.step = layout.minorSpacing;
  marks.skipOdd = doubled;
  marks.labelsOn = g.labelsOn;
  marks.tick = g.t;
  marks.labelWidth = g.tw;
  marks.labelHeight = g.th;
  marks.onScreen = onScreen;
  if (onScreen && mode == 1) {
    const float m = layout.minorSpacing;
    // g and layout are captured by reference, so this callback must not outlive the call. Each X
    // mark it receives gets a column of dots, which together form the lattice.
    marks.afterXMark = [&surface, &g, &layout, n, m](float x) {
      DrawMarksAlong(surface, g, layout.yCells, n, m, x, false);
    };
  }
  gsDrawRulerMarks(surface, layout, marks, MinX, MinY, MaxX, MaxY);
  // Only the font size is put back; font name, pen, draw mode and fill style stay as the set-up
  // left them.
  gfTrySetFontSize(surface, g.savedSize);
}

void GridView::DrawCoordinateGrid(platform::DrawingSurface& surface, int16_t& cancelFlag, bool onScreen,
                                  int16_t mode, const std::string& fontName, float fontSize, float MinX,
                                  float MinY, float MaxX, float MaxY) {
  GridLayout& layout = coordinateLayout_;
  if (rows_ == 0 || columns_ == 0) return;
  if (layout.majorInterval == 0) layout.majorInterval = 1;
  const float major = layout.majorInterval;
  // The limit looks at the width alone: at interval 1, a view 80 wide is drawn and one 81 wide
  // shows no grid.
  if (std::fabs(MaxX - MinX) / major > 80) return;
  layout.minorSpacing = major;
  layout.subdivisions = 1;
  GridSetup g =
      CommonSetup(surface, onScreen, mode, fontName, fontSize, major, color_, MinX, MinY, MaxX, MaxY);
  const bool lines = style_ == qviGridViewStyle::qvGVSLines;
  const bool corners = onScreen && mode == 1;
  // A grid line runs from the base line across the view to its other edge.
  const float farY = MinY + MaxY - g.y0;
  auto xEdge = [&](float x) {
    if (lines)
      surface.Line(x, g.y0, x, farY);
    else
      surface.Line(x, g.y0, x, g.y0 + g.t);
    // With one subdivision per cell, the marks fall on the cell corners. The line style has none.
    if (corners && style_ == qviGridViewStyle::qvGVSDots)
      DrawMarksAlong(surface, g, layout.yCells, 1, major, x, false);
    if (corners && style_ == qviGridViewStyle::qvGVSCrosses)
      DrawMarksAlong(surface, g, layout.yCells, 1, major, x, true);
  };
  for (const GridCell& c : layout.xCells) {
    const float x = c.start;
    // A cell whose start is outside the inner window loses its label too, even if its middle is in
    // view.
    if (x < g.inMinX || x > g.inMaxX) continue;
    xEdge(x);
    const float mid = c.start + (c.end - c.start) / 2;
    const float w = static_cast<float>(std::fabs(surface.TextWidth(c.label)));
    // Text starts at its left end, which has the larger X on a mirrored view: for mid 2 and width
    // 0.4, that is 1.8 normally and 2.2 mirrored.
    const float col = surface.ScaleWidth() > 0 ? mid - w / 2 : mid + w / 2;
    if (g.labelsOn) gsWriteGridLabel(surface, onScreen, col, g.yL, c.label);
    platform::DoEvents();
    if (cancelFlag) return;
  }
  if (!layout.xCells.empty()) xEdge(layout.xCells.back().end);

  // Y edges along the left side (the right on a mirrored view).
  float t = std::fabs(g.t);
  g.tw = static_cast<float>(std::fabs(surface.TextWidth("-22")));
  float x0, xL;
  if (surface.ScaleWidth() > 0) {
    x0 = MinX;
    xL = MinX + 0.55f * g.tw;
  } else {
    x0 = MaxX;
    t = -t;
    xL = MaxX - 0.55f * g.tw;
  }
  // The sum of both edges less the one used gives the opposite edge: for 0 to 10 with x0 at 10,
  // farX is 0.
  const float farX = MinX + MaxX - x0;
  auto yEdge = [&](float y) {
    if (lines)
      surface.Line(x0, y, farX, y);
    else
      surface.Line(x0, y, x0 + t, y);
  };
  for (const GridCell& c : layout.yCells) {
    const float y = c.start;
    if (y < g.inMinY || y > g.inMaxY) continue;
    yEdge(y);
    const float mid = c.start + (c.end - c.start) / 2;
    // Centres the label on the cell: its top lies half a text height from the middle, toward
    // smaller Y when Y grows downward and larger Y otherwise.
    const float line = surface.ScaleHeight() > 0 ? mid - g.th / 2 : mid + g.th / 2;
    if (g.labelsOn) gsWriteGridLabel(surface, onScreen, xL, line, c.label);
  }
  if (!layout.yCells.empty()) yEdge(layout.yCells.back().end);
  gfTrySetFontSize(surface, g.savedSize);
}

}  // namespace qsb
