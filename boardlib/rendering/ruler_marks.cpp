/*
 * Chooses how finely a ruler is divided and draws its two scales, with labels beside the long
 * marks. gsDrawRulerMarks walks the layout's cells, drops those gfIsOddCellLabel picks out when
 * asked to, and passes label text to gsWriteGridLabel, which writes on the surface or through the
 * printer. The signs of the surface's scale width and height decide which edge carries a scale and
 * which way its marks point.
 */
#include "boardlib/rendering/ruler_marks.h"

#include <cmath>

#include "boardlib/rendering/print_text.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

bool gfChooseRulerDivision(float intervals, bool fineSteps, RulerDivision& division) {
  // The reset comes first, so a false return still leaves 10 marks per interval and doubled off.
  division = RulerDivision{};
  // Limits are tested from the smallest up and the first match wins: 0.5 intervals give 50 with
  // fineSteps and 10 without.
  if (fineSteps && intervals < 0.3f)
    division.subdivisions = 100;
  else if (fineSteps && intervals < 1)
    division.subdivisions = 50;
  else if (intervals < 7)
    division.subdivisions = 10;
  else if (intervals < 20)
    division.subdivisions = 5;
  else if (intervals < 40)
    division.subdivisions = 1;
  else if (intervals < 80)
    division = RulerDivision{1, true};
  else
    return false;
  return true;
}

void gsWriteGridLabel(platform::DrawingSurface& surface, bool onScreen, float x, float y,
                      const std::string& label, bool faultsStop) {
  // The screen branch has no try block, so faultsStop matters for the printer alone.
  if (onScreen) {
    surface.SetCurrentX(x);
    surface.SetCurrentY(y);
    surface.Print(label);
  } else {
    try {
      gsPrintText(x, y, label);
    } catch (const platform::Error&) {
      // No printer: the label is left out.
      if (faultsStop) throw;
    }
  }
}

bool gfIsOddCellLabel(const std::string& label) {
  const double v = platform::LeadingNumber(label);  // "." whatever the locale
  // Zero, infinity and NaN leave here, since llround has no defined result for the last two.
  if (v == 0 || !std::isfinite(v)) return false;
  const long long whole = std::llround(v);
  // -3 % 2 is -1, so the test is against 0 rather than 1 to catch negative odd labels.
  return whole % 2 != 0;
}

bool gfTrySetFontSize(platform::DrawingSurface& surface, float size) {
  // The font is copied, changed in one field and set whole, so face and weight stay as they were.
  platform::FontSpec f = surface.Font();
  f.size = size;
  try {
    surface.SetFont(f);
    return true;
  } catch (const platform::Error&) {
    return false;
  }
}

void gsTrySetFontName(platform::DrawingSurface& surface, const std::string& name) {
  platform::FontSpec f = surface.Font();
  f.name = name;
  try {
    surface.SetFont(f);
  } catch (const platform::Error&) {
  }
}

void gsDrawRulerMarks(platform::DrawingSurface& surface, const GridLayout& layout, const RulerMarks& marks,
                      float xMin, float yMin, float xMax, float yMax) {
  const int32_t n = marks.subdivisions;
  // t changes sign with the direction of the marks, while at stays positive for the edge limits.
  float t = std::fabs(marks.tick);
  const float at = t;
  // Bottom scale: the base line is the lower edge of the page, marks pointing into it.
  float y0;
  if (surface.ScaleHeight() < 0) {
    y0 = yMin;
  } else {
    y0 = yMax;
    t = -t;
  }
  // Labels start just past the mark tips: a base line at 500 and t of -10 give 489.
  const float ly = y0 + 1.1f * t;
  for (const GridCell& cell : layout.xCells) {
    if (marks.skipOdd && gfIsOddCellLabel(cell.label)) continue;
    // The mark at j = 0 is the long, labelled one. A cell starting at 3 with 10 subdivisions and
    // step 0.1 gets short marks at 3.1 to 3.9.
    for (int32_t j = 0; j < n; ++j) {
      const float x = cell.start + marks.step * static_cast<float>(j);
      // Marks nearer to an end than one long mark are dropped, which keeps the two scales apart in
      // their shared corner.
      if (x < xMin + at || x > xMax - at) continue;
      if (j == 0) {
        surface.Line(x, y0, x, y0 + t);
        if (marks.labelsOn) {
          const float lx = surface.ScaleWidth() > 0
                               ? x + 0.25f * marks.labelWidth
                               : x - 1.25f * static_cast<float>(surface.TextWidth(cell.label));
          gsWriteGridLabel(surface, marks.onScreen, lx, ly, cell.label, marks.labelFaultsStop);
        }
      } else {
        surface.Line(x, y0, x, y0 + 0.4f * t);
      }
      if (marks.afterXMark) marks.afterXMark(x);
    }
  }
  // Left scale (the right edge on a mirrored page).
  t = at;
  float x0, lx;
  if (surface.ScaleWidth() > 0) {
    x0 = xMin;
    lx = xMin + 0.55f * marks.labelWidth;
  } else {
    x0 = xMax;
    t = -t;
    lx = xMax - 0.55f * marks.labelWidth;
  }
  // The same walk along Y, except that afterXMark is not called here.
  for (const GridCell& cell : layout.yCells) {
    if (marks.skipOdd && gfIsOddCellLabel(cell.label)) continue;
    for (int32_t j = 0; j < n; ++j) {
      const float y = cell.start + marks.step * static_cast<float>(j);
      if (y < yMin + at || y > yMax - at) continue;
      if (j == 0) {
        surface.Line(x0, y, x0 + t, y);
        if (marks.labelsOn) {
          const float labelY =
              surface.ScaleHeight() > 0 ? y + 0.25f * marks.labelHeight : y + marks.labelHeight;
          gsWriteGridLabel(surface, marks.onScreen, lx, labelY, cell.label, marks.labelFaultsStop);
        }
      } else {
        surface.Line(x0, y, x0 + 0.4f * t, y);
      }
    }
  }
}

}  // namespace qsb
