#include "boardlib/rendering/page_ruler.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/ruler_marks.h"
#include "platform/ui/surface.h"

namespace qsb {

void gsDrawPageRuler(platform::DrawingSurface& surface, bool onScreen, int16_t mode, GridLayout& layout,
                     const std::string& fontName, float fontSize, float xMin, float yMin, float xMax,
                     float yMax) {
  if (layout.majorInterval == 0) layout.majorInterval = 1;
  float c = layout.majorInterval;
  // The page keeps to 10 marks per interval at most.
  RulerDivision division;
  if (!gfChooseRulerDivision(std::fabs(xMax - xMin) / c, false, division)) return;
  const int32_t n = division.subdivisions;
  const bool skipOdd = division.doubled;
  if (skipOdd) c *= 2;
  const float step = c / static_cast<float>(n);
  layout.minorSpacing = step;
  layout.subdivisions = n;

  const float savedSize = surface.Font().size;
  gsTrySetFontName(surface, fontName);
  if (onScreen && mode == 2) {
    const float size = fontSize * PrintingState().previewFontScale;
    if (size >= 3) gfTrySetFontSize(surface, size);
  } else {
    gfTrySetFontSize(surface, fontSize);
  }
  RulerMarks marks;
  marks.labelWidth = static_cast<float>(std::fabs(surface.TextWidth("-22")));
  marks.labelHeight = static_cast<float>(std::fabs(surface.TextHeight("A")));
  const float room = c * 0.85f;
  marks.labelsOn = !std::isfinite(room) || room > marks.labelWidth;
  if (marks.labelsOn) {
    marks.tick = 1.25f * marks.labelHeight;
  } else {
    const double sw = std::fabs(surface.ScaleWidth()), sh = std::fabs(surface.ScaleHeight());
    marks.tick = static_cast<float>(0.025 * (sh > sw ? sh : sw));
  }
  surface.SetDrawWidth(1);
  if (!State().fixedColorDraw) surface.SetForeColor(0);
  surface.SetDrawMode(platform::DrawMode::CopyPen);
  surface.SetFillStyle(platform::FillStyle::Transparent);
  marks.subdivisions = n;
  marks.step = step;
  marks.skipOdd = skipOdd;
  marks.onScreen = onScreen;
  marks.labelFaultsStop = true;
  if (mode == 1 && onScreen) {
    const float at = std::fabs(marks.tick);
    marks.afterXMark = [&surface, &layout, onScreen, n, step, at, xMin, yMin, xMax, yMax](float x) {
      gsDrawDottedGridLine(surface, onScreen, n, step, x, layout.yCells, xMin + at, yMin + at, xMax - at,
                           yMax - at);
    };
  }
  gsDrawRulerMarks(surface, layout, marks, xMin, yMin, xMax, yMax);
  gfTrySetFontSize(surface, savedSize);
}

}  // namespace qsb
