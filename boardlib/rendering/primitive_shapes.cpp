#include "boardlib/rendering/primitive_shapes.h"

#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/render_target.h"

namespace qsb {

namespace {

using platform::FillStyle;

constexpr int32_t kSolid = 0, kTransparent = 1;

void SetFill(platform::DrawingSurface& t, bool onScreen, int32_t colour) {
  if (gfMayChangeColour(onScreen)) t.SetFillColor(colour);
}
void SetFore(platform::DrawingSurface& t, bool onScreen, int32_t colour) {
  if (gfMayChangeColour(onScreen)) t.SetForeColor(colour);
}

}  // namespace

void gsDrawDonut(platform::DrawingSurface& surface, bool onScreen, const Primitive2Entry& entry,
                 float /*scale*/, float X, float Y, int32_t fillStyle, int32_t /*color*/, int32_t fillColor,
                 int32_t backColor) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  if (fillStyle != kSolid) t.SetFillStyle(FillStyle::Solid);
  const double outer = entry.D1 / 2.0, inner = entry.D2 / 2.0;
  // Shapes other than round and square draw nothing, but still leave the caller's fill behind.
  if (entry.I1 == 0) {
    if (outer > 0) t.Circle(X, Y, outer);
    if (inner > 0) {
      SetFill(t, onScreen, backColor);
      t.Circle(X, Y, inner);
    }
  } else if (entry.I1 == 1) {
    t.Box(X - outer, Y - outer, X + outer, Y + outer, false);
    SetFill(t, onScreen, backColor);
    t.Box(X - inner, Y - inner, X + inner, Y + inner, false);
  }
  if (fillStyle != kSolid) t.SetFillStyle(static_cast<FillStyle>(fillStyle));
  SetFill(t, onScreen, fillColor);
}

void gsDrawThermal(platform::DrawingSurface& surface, bool onScreen, const Primitive2Entry& entry,
                   float scale, float X, float Y, int32_t fillStyle, int32_t color, int32_t fillColor,
                   int32_t backColor) {
  if (entry.I1 != 0) return;  // only circular thermals have a drawing
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  if (fillStyle != kSolid) t.SetFillStyle(FillStyle::Solid);
  const double outer = entry.D1 / 2.0, inner = entry.D2 / 2.0;
  SetFill(t, onScreen, color);
  if (outer > 0) t.Circle(X, Y, outer, color);
  if (inner > 0) {
    SetFill(t, onScreen, backColor);
    t.Circle(X, Y, inner, backColor);
  }
  SetFore(t, onScreen, backColor);
  t.SetDrawWidth(gfScaledDrawWidth(true, entry.D3, scale));
  t.Line(X - outer, Y, X + outer, Y, backColor);
  t.Line(X, Y - outer, X, Y + outer, backColor);
  if (fillStyle != kSolid) t.SetFillStyle(static_cast<FillStyle>(fillStyle));
  SetFore(t, onScreen, color);
  SetFill(t, onScreen, fillColor);
}

void gsDrawPrimitives2Shape(platform::DrawingSurface& surface, bool onScreen, const Primitive2Entry& entry,
                            float scale, float X, float Y, int32_t fillStyle, int32_t color,
                            int32_t fillColor, int32_t backColor) {
  if (entry.Kind == primkind::kDonut)
    gsDrawDonut(surface, onScreen, entry, scale, X, Y, fillStyle, color, fillColor, backColor);
  else if (entry.Kind == primkind::kThermal)
    gsDrawThermal(surface, onScreen, entry, scale, X, Y, fillStyle, color, fillColor, backColor);
}

void gsDrawMoire(platform::DrawingSurface& surface, bool onScreen, const Primitive3Entry& entry, float scale,
                 float X, float Y, int32_t fillStyle, int32_t color) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  const int16_t pen = gfScaledDrawWidth(true, entry.D2, scale);
  if (fillStyle != kTransparent) t.SetFillStyle(FillStyle::Transparent);
  t.SetDrawWidth(pen);
  const double ring = static_cast<double>(entry.D2) + entry.D3;
  for (int32_t i = 1; i < entry.I1; ++i) {
    const double radius = ring * i;
    if (radius > 0) t.Circle(X, Y, radius, color);
  }
  t.Circle(X, Y, entry.D1 / 2.0, color);
  t.SetDrawWidth(gfScaledDrawWidth(true, entry.D4, scale));
  const double h = entry.D5 / 2.0;
  t.Line(X - h, Y, X + h, Y, color);
  t.Line(X, Y - h, X, Y + h, color);
  if (fillStyle != kTransparent) t.SetFillStyle(static_cast<FillStyle>(fillStyle));
}

void gsDrawPrimitives3Shape(platform::DrawingSurface& surface, bool onScreen, const Primitive3Entry& entry,
                            float scale, float X, float Y, int32_t fillStyle, int32_t color,
                            int32_t /*fillColor*/, int32_t /*backColor*/, bool scaled, bool flipX,
                            bool flipY) {
  if (entry.Kind == primkind::kMoire) {
    gsDrawMoire(surface, onScreen, entry, scale, X, Y, fillStyle, color);
    return;
  }
  if (entry.Kind != primkind::kLineDefinition && entry.Kind != primkind::kArcDefinition) return;
  // The pen goes where the stroke lands: the printer when printing, else the given surface.
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  const int32_t oldWidth = t.DrawWidth();
  if (entry.Kind == primkind::kLineDefinition) {
    t.SetDrawWidth(gfScaledDrawWidth(scaled, entry.D1, scale));
    t.Line(X + entry.D2, Y + entry.D3, X + entry.D4, Y + entry.D5);
  } else {
    t.SetDrawWidth(gfScaledDrawWidth(scaled, entry.D7, scale));
    gsDrawArc(surface, onScreen, X + entry.D1, Y + entry.D2, X + entry.D5, Y + entry.D6, X + entry.D3,
              Y + entry.D4, entry.I1 == 0, flipX, flipY, false);
  }
  t.SetDrawWidth(oldWidth);
}

}  // namespace qsb
