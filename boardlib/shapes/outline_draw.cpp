/*
 * Paints a body outline on the screen or the printer and lets the mouse drag the whole outline or
 * one vertex. psDrawOutline refreshes a changed outline first, then paints in a fixed order: box
 * or hatch, vertex path, grown outline, tolerance outlines, so later strokes lie over earlier
 * ones. The drag functions share the one state behind PolyGonDrag(): it is cleared, armed with an
 * outline and a vertex, fed mouse steps and disarmed at the end. Changes to the outline go through
 * its own methods, Move and SetVertexLoc.
 */
#include "boardlib/shapes/outline_draw.h"

#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/enums/geometry.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/vertex_paths.h"
#include "boardlib/shapes/gcpolygon_draw_state.h"
#include "boardlib/shapes/outline.h"
#include "boardlib/shapes/polygon_geometry.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "boardlib/shapes/shape_drag.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

constexpr int32_t kGrownColor = 14671839;   // light grey
constexpr size_t kToleranceColorBase = 27;  // view colours 28 to 30: the three tolerances
constexpr int32_t kToleranceDefaults[] = {4227327, 16711935, 255};
constexpr int32_t kHatchLimit = 100;  // from this upper bound on, a box stands for the hatch

// The type must be 1 to 3. Type 1 reads table entry 28; a table of 28 entries or fewer ends before
// it, so the default at position 0 is used instead.
int32_t ToleranceColor(int32_t type) {
  const auto& table = RenderingState().highlightColors;
  const size_t entry = kToleranceColorBase + static_cast<size_t>(type);
  return entry < table.size() ? table[entry].Screen : kToleranceDefaults[type - 1];
}

// The scale width may be negative, hence fabs: 500 pixels over a width of -250 give 2 pixels per
// unit. A width of 0 gives 0, which the hatch steps test before they divide by it.
float OutlinePixelsPerUnit(const platform::DrawingSurface& target) {
  const double width = target.ScaleWidth();
  return width == 0 ? 0.0f : static_cast<float>(std::fabs(target.PixelWidth() / width));
}

void DrawPath(platform::DrawingSurface& surface, bool toScreen, const VertexList& list, bool flipX,
              bool flipY, bool marks) {
  gsDrawPolyGonVertices(surface, toScreen, list, 0, 0, flipX, flipY, marks);
}

void SetOutlinePoint(Outline& outline, int32_t index, float X, float Y) {
  outline.SetVertexLoc(qviAxes::qvXAxis, index, X);
  outline.SetVertexLoc(qviAxes::qvYAxis, index, Y);
}

}  // namespace

void psDrawOutline(const Outline& outline, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                   bool flipX, bool flipY, int32_t /*backColor*/, bool edit, int32_t lineColor,
                   int32_t fillStyle, int32_t fillColor) {
  if (outline.pfChanged()) outline.psRefreshOutline();
  const bool fixed = State().fixedColorDraw;
  const bool rectangle = outline.pfIsOutlineRectangle();
  const bool closed = outline.pfIsOutlineClosed();
  const VertexList& list = outline.Vertices();
  // The inverted start box is replaced only for a rectangle or a closed outline, and only the
  // branches for those two read it.
  float minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  if (rectangle || closed) gsGetPolyGonExtents(list, minX, minY, maxX, maxY, 0, 0, false);
  platform::DrawingSurface& target = gfDrawTarget(surface, toScreen);
  // A step that throws loses just its own remaining calls; a colour or width it had already set
  // stays on the surface.
  auto step = [](auto&& f) {
    try {
      f();
    } catch (...) {
      // A step the surface refuses is passed over; the next one runs.
    }
  };

  // With a fill style other than 0 nothing is filled: a rectangle gets its border here, or from
  // the path step below while editing, and other closed outlines get no hatch.
  if (fillStyle != 0) {
    if (rectangle && !edit) {
      step([&] {
        if (toScreen) {
          // Box fills with the surface's current style, so a solid one would cover what lies
          // inside the border.
          if (surface.FillStyle() == platform::FillStyle::Solid)
            surface.SetFillStyle(platform::FillStyle::Transparent);
          // Under a fixed colour no colour is passed, so the box keeps the one the surface already
          // has.
          if (fixed)
            surface.Box(minX, minY, maxX, maxY, false);
          else
            surface.Box(minX, minY, maxX, maxY, false, lineColor);
        } else {
          gsPrintRectangle(minX, minY, maxX, maxY, false, 0, lineColor, fillColor, true);
        }
      });
    }
  } else if (rectangle) {
    step([&] {
      if (toScreen)
        surface.Box(minX, minY, maxX, maxY, false);
      else
        gsPrintRectangle(minX, minY, maxX, maxY, true, 0, lineColor, fillColor, true);
    });
  } else if (closed) {
    step([&] {
      const float pixels = OutlinePixelsPerUnit(target);
      VertexList hatch = list;  // the hatch caches arc sides in its own copy
      if (toScreen) {
        if (!fixed) surface.SetForeColor(fillColor);
        surface.SetDrawWidth(3);
        // An upper bound of 99 is still hatched, 100 gets the plain box. The printer branch has no
        // such limit.
        if (gfUpperBound(list) >= kHatchLimit)
          surface.Box(minX, minY, maxX, maxY, false);
        else if (pixels > 0)
          gsFillPolyGonHatch(cancel, surface, true, 3 / pixels, hatch, 0, 0, fillColor, flipX, flipY);
      } else {
        target.SetForeColor(lineColor);
        target.SetDrawWidth(2);
        if (pixels > 0)
          gsFillPolyGonHatch(cancel, surface, false, 2 / pixels, hatch, 0, 0, fillColor, flipX, flipY);
        target.SetForeColor(lineColor);
      }
    });
  }

  step([&] {
    if (!fixed) surface.SetForeColor(lineColor);
  });
  if (!rectangle || edit)
    step([&] {
      surface.SetDrawWidth(2);
      DrawPath(surface, toScreen, list, flipX, flipY, edit);
    });
  if (outline.pfGetShowGrownOutline())
    step([&] {
      if (!fixed) surface.SetForeColor(kGrownColor);
      surface.SetDrawWidth(1);
      DrawPath(surface, toScreen, outline.pfGrownVertices(), flipX, flipY, false);
    });
  step([&] { surface.SetDrawWidth(1); });
  for (int32_t t = 1; t <= 3; ++t) {
    const auto type = static_cast<qviToleranceType>(t);
    // DrawTolerance would answer false for a type whose own tolerances are 0 and so drop an
    // outline grown by a lower type.
    if (!outline.pfToleranceDrawFlag(type)) continue;
    step([&] {
      surface.SetForeColor(ToleranceColor(t));  // also under a fixed colour
      DrawPath(surface, toScreen, outline.pfToleranceVertices(type), flipX, flipY, false);
    });
  }
}

void psResetOutlineDrag(const Outline& /*outline*/) { PolyGonDrag().psClearSteps(); }

void psArmOutlineDrag(Outline& outline, int32_t vertex) { PolyGonDrag().psArm(&outline, vertex); }

void psDragOutline(Outline& outline, platform::DrawingSurface& surface, float X, float Y,
                   int32_t /*backColor*/, bool& started) {
  gsDragShapeStep(
      surface, PolyGonDrag().outlinePoints, X, Y, 0, started,
      [&](bool flipX, bool flipY) {
        gsDrawPolyGonVertices(surface, true, outline.Vertices(), 0, 0, flipX, flipY, true);
      },
      [&](float dx, float dy) { outline.Move(dx, dy); },
      [&](int32_t vertex, float x, float y) { SetOutlinePoint(outline, vertex, x, y); });
}

void psFinishOutlineVertexDrag(Outline& outline, float X, float Y) {
  PolyGonDragState& d = PolyGonDrag();
  const int32_t vertex = d.vertex;
  // Vertex 0, the whole outline, and a number past the end of the list place nothing, but the drag
  // is still disarmed below.
  if (vertex >= 1 && vertex <= gfUpperBound(outline.Vertices())) {
    SetOutlinePoint(outline, vertex, X, Y);
    // Record 1 takes the same point so that start and end meet: in a closed outline of 5 records,
    // dropping record 5 at (10, 0) puts record 1 there too, while dropping record 3 moves that
    // record alone.
    if (outline.Closed() && vertex == gfUpperBound(outline.Vertices())) SetOutlinePoint(outline, 1, X, Y);
  }
  d.psDisarm();
}

}  // namespace qsb
