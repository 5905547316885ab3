#include "boardlib/rendering/complex_primitive.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "boardlib/model/model_state.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/primitive_shapes.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/shape_sizes.h"
#include "boardlib/rendering/vertex_paths.h"
#include "boardlib/shapes/polygon_offsets.h"

namespace qsb {

namespace {

template <class T>
const T* Entry(const std::vector<T>& table, int64_t index) {
  return index >= 0 && static_cast<size_t>(index) < table.size() ? &table[static_cast<size_t>(index)]
                                                                 : nullptr;
}

// A polygon of straight sides only, filled without an outline; false (nothing drawn) when the
// path holds an arc or too few points.
bool FillStraightPolygon(platform::DrawingSurface& surface, const VertexList& path, float X, float Y,
                         int32_t colour) {
  std::vector<double> xy;
  xy.reserve(path.size() * 2);
  for (const PolyGonVertex& v : path) {
    if (static_cast<int32_t>(v.VertexType) == 0) continue;  // the list's unused first slot
    if (v.VertexType != qviPolyGonElementType::qvPGDStartAt &&
        v.VertexType != qviPolyGonElementType::qvPGDLINETO &&
        v.VertexType != qviPolyGonElementType::qvPGDENDLINE)
      return false;
    xy.push_back(static_cast<double>(X) + v.EndX);
    xy.push_back(static_cast<double>(Y) + v.EndY);
  }
  if (xy.size() < 6) return false;
  const platform::DrawStyle style = surface.DrawStyle();
  const platform::FillStyle fill = surface.FillStyle();
  const int32_t fillColour = surface.FillColor();
  surface.SetDrawStyle(platform::DrawStyle::Transparent);
  surface.SetFillStyle(platform::FillStyle::Solid);
  surface.SetFillColor(colour);
  surface.Polygon(xy, true, colour);
  surface.SetDrawStyle(style);
  surface.SetFillStyle(fill);
  surface.SetFillColor(fillColour);
  return true;
}

}  // namespace

void gsDrawExactCircle(platform::DrawingSurface& surface, double x, double y, double diameter) {
  const double unitsPerPixelX = surface.ScaleWidth() / surface.PixelWidth();
  const double unitsPerPixelY = surface.ScaleHeight() / surface.PixelHeight();
  const double across = std::fabs(diameter / unitsPerPixelX);
  if (!(across < 1e7)) return;
  const auto n = std::max<int64_t>(1, std::llround(across));
  if (n % 2 == 1) {
    surface.Circle(x, y, static_cast<double>((n - 1) / 2) * std::fabs(unitsPerPixelX));
    return;
  }
  const platform::DrawStyle style = surface.DrawStyle();
  surface.SetDrawStyle(platform::DrawStyle::Transparent);
  surface.Circle(x + unitsPerPixelX / 2, y + unitsPerPixelY / 2,
                 static_cast<double>(n / 2) * std::fabs(unitsPerPixelX));
  surface.SetDrawStyle(style);
}

bool gsDrawComplexPrimitive(platform::DrawingSurface& surface, bool onScreen, float pixelsPerUnit, float X,
                            float Y, const ComplexPrimitiveEntry& primitive, const ShapeTables& tables,
                            int32_t fillStyle, int32_t foreColour, int32_t fillColour, int32_t backColour,
                            bool allowWidth, bool flipX, bool flipY, bool exact) {
  using namespace shapecode;
  const bool fixed = State().fixedColorDraw;
  // Filling to scale is for the solid view only: in the outline view every element is drawn the
  // ordinary way, its polygons outlined.
  exact = exact && ModelRootState().viewFillStyle == 0;
  int32_t pen = foreColour, fill = fillColour;
  for (size_t i = 1; i < primitive.Parts.size(); ++i) {
    const ComplexPart& part = primitive.Parts[i];
    const int32_t code = part.ShapeCode;
    if (code < kPrimitives1) continue;
    const float px = X + part.X, py = Y + part.Y;
    int32_t colour;
    if (part.Clear) {
      surface.SetFillColor(backColour);
      surface.SetForeColor(backColour);
      pen = fill = colour = backColour;
    } else {
      if (fillColour != pen) {
        if (!fixed) {
          surface.SetForeColor(fillColour);
          surface.SetFillColor(fillColour);
        }
        pen = fill = fillColour;
      }
      colour = fillColour;
    }
    // An element naming an entry its table does not hold ends the drawing there, the colours
    // left as they are, and tells the caller.
    if (code < kPrimitives2) {
      auto* e = Entry(tables.Primitives1, int64_t(code) - kPrimitives1);
      if (!e) return false;
      if (exact && onScreen && e->Kind == primkind::kCircle)
        gsDrawExactCircle(surface, px, py, e->D1);
      else
        gsDrawPrimitiveShape(surface, onScreen, *e, px, py, colour, fill);
    } else if (code < kPrimitives3) {
      auto* e = Entry(tables.Primitives2, int64_t(code) - kPrimitives2);
      if (!e) return false;
      gsDrawPrimitives2Shape(surface, onScreen, *e, pixelsPerUnit, px, py, fillStyle, colour, fill, backColour);
    } else if (code < kColors) {
      auto* e = Entry(tables.Primitives3, int64_t(code) - kPrimitives3);
      if (!e) return false;
      gsDrawPrimitives3Shape(surface, onScreen, *e, pixelsPerUnit, px, py, fillStyle, colour, fill, backColour,
                             allowWidth, flipX, flipY);
    } else if (code >= kPolyDefs && code < kComplexPrimitives) {
      auto* e = Entry(tables.PolyDefs, int64_t(code) - kPolyDefs);
      if (!e) return false;
      VertexList path = gfPolyDefVertexList(*e);
      if (exact && onScreen && FillStraightPolygon(surface, path, px, py, colour)) continue;
      gsDrawPolyGonVertices(surface, onScreen, path, px, py, flipX, flipY, false);
      if (ModelRootState().viewFillStyle == 0) {
        const bool neverCancelled = false;
        gsFillPolyGonHatch(neverCancelled, surface, onScreen, 1.0f / pixelsPerUnit, path, px, py, colour, flipX,
                           flipY);
      }
    }
  }
  if (pen != foreColour && !fixed) {
    surface.SetForeColor(foreColour);
    surface.SetFillColor(fillColour);
  }
  return true;
}

}  // namespace qsb
