// Drawing one drawing object: the draw pass over its elements, the element pens, the figures of
// every kind on screen and on the printer, and the selection marks.
#include <algorithm>
#include <cmath>

#include "boardlib/core/library_state.h"
#include "boardlib/drawings/text_objects.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/view_scale.h"
#include "boardlib/model/model_state.h"
#include "boardlib/rendering/draw_pass.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/rotated_text.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "boardlib/rendering/sensor_symbols.h"
#include "boardlib/rendering/symbol_outlines.h"
#include "boardlib/rendering/tip_symbols.h"
#include "boardlib/shapes/drawing_objects.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {

using Shape = qviDrawingShapes;

// Colours are packed with red in the lowest byte: 255 is red alone, and 10330054 is 198 + 159 *
// 256 + 157 * 65536.
constexpr int32_t kSelectedColor = 255;           // pure red
constexpr int32_t kSelectedFillColor = 10330054;  // red 198, green 159, blue 157
constexpr double kHalfPi = 1.570796326794895;
constexpr double kPi = kPiD;
constexpr double kThreeHalfPi = 4.71238898038469;
// End angle for arcs that run up to the full turn: a hair past angle 0 instead of exactly on it.
constexpr double kArcEnd = 0.000000001;
// One over the square root of two, which puts the ends of a 45-degree spoke on the circle of the
// same centre.
constexpr float kSpokeFactor = 0.7071067811865f;

int32_t Kind(Shape shape) { return static_cast<int32_t>(shape); }

// The sign is dropped after rounding, so a width of -3 gives 3. A width that rounds to 0 stays 0
// here and is raised to 1 by ElementWidth.
int32_t RoundWidth(double width) {
  const double rounded = platform::RoundHalfEven(width);
  if (!(rounded < 1e6)) return 1000000;  // a width beyond any surface, also for NaN
  return static_cast<int32_t>(std::fabs(rounded));
}

// The pen width of an element: fixed widths in pixels, others scaled by the view's factor;
// circles without a fixed width are one pixel wide; never below 1.
int32_t ElementWidth(const DrawingElement& e, float widthFactor) {
  // With a factor of 5, a line width of 3 gives 3 when fixed and 15 when scaled. A scaled width of
  // 0.3 rounds to 0 and ends as 1.
  int32_t width;
  if (e.fixedWidth)
    width = RoundWidth(e.lineWidth);
  else if (e.shape == Shape::qvDSCircle)
    width = 1;
  else
    width = RoundWidth(static_cast<double>(e.lineWidth * widthFactor));
  return width == 0 ? 1 : width;
}

// A width for the pen routines, which take 16 bits: the widest pen at most.
int16_t PenWidth(int32_t width) {
  // The limit is applied before the narrowing cast; cast first, a large width such as 40000 would
  // turn negative in 16 bits.
  return static_cast<int16_t>(std::min<int32_t>(width, platform::DrawingSurface::kMaxDrawWidth));
}

// What the pass keeps of the pen it set last.
struct PenCache {
  // Kept apart from color because the palette may answer with another colour: comparing the wanted
  // colour with the answer would ask the palette again for every element.
  int32_t sourceColor = 0;  // the element colour the palette colour was asked for
  int32_t color = 0;
  int32_t fillColor = 0;
  int32_t fillStyle = 0;
  // Starts at 13, the copy pen, so a first element with another mode sets the pen afresh.
  int16_t drawMode = 13;
  int32_t width = 0;
};

// Both line ends beyond the same side of the window.
bool LineOutside(float x1, float y1, float x2, float y2, float minX, float minY, float maxX, float maxY) {
  // A quick rejection, not an exact test. With a window from 0 to 10 both ways, the line from (-5,
  // 5) to (5, 20) passes outside the corner, yet it shares no single side and is still drawn.
  return (x1 < minX && x2 < minX) || (x1 > maxX && x2 > maxX) || (y1 < minY && y2 < minY) ||
         (y1 > maxY && y2 > maxY);
}

}  // namespace

// The wildcards count on the element's side alone: an element for none, both or any matches every
// view, while a view side of both does not match a top element.
bool pfElementSideMatches(qviSides viewSide, qviSides elementSide) {
  if (elementSide == qviSides::qvNone || elementSide == qviSides::qvBoth || elementSide == qviSides::qvAny)
    return true;
  return elementSide == viewSide;
}

// Puts an element's own pen on the surface without palette or selection colours. DrawPassElements
// calls it once, for element 1, as the starting state; the pens of the loop are then set through
// its cache. An index outside the slots leaves the surface as it was.
void DrawingObject::psSetElementPen(platform::DrawingSurface& surface, bool toScreen, int32_t Index,
                                    float widthFactor) {
  if (!InSlots(Index)) return;
  const DrawingElement& e = Slot(Index);
  if (!State().fixedColorDraw) surface.SetForeColor(e.foreColor);
  surface.SetDrawWidth(ElementWidth(e, widthFactor));
  // Fixed-colour drawing holds the pen colour only: a solid element brings its fill colour.
  if (e.fillStyle == qviFillStyle::qvFillSolid) surface.SetFillColor(e.fillColor);
  const int32_t style = static_cast<int32_t>(e.fillStyle);
  // A style outside 0 to 7 has no counterpart on the surface, which then keeps the style it had.
  if (style >= 0 && style <= 7) surface.SetFillStyle(static_cast<platform::FillStyle>(style));
  // Modes below 1 count as 10, and modes above 16 leave the surface's mode alone.
  const int16_t mode = e.drawMode < 1 ? int16_t{10} : e.drawMode;
  if (mode <= 16) surface.SetDrawMode(static_cast<platform::DrawMode>(mode));
  // Must come after the element's own mode, which it overrides: on paper the figures are drawn
  // with the plain copy pen.
  if (!toScreen) surface.SetDrawMode(platform::DrawMode::CopyPen);
}

void DrawingObject::psDrawDrawingObject(const DrawPass& pass, int16_t& cancel) {
  if (!visible_ || !pass.surface) return;
  // The object of a running element drag shows only through its drag outline.
  if (ModelRootState().currentDrawingObject.get() == this) return;
  // Extents are brought up to date lazily: moves and mirrors just mark them changed. This has to
  // happen before the window test below, which would otherwise judge the object by its old place.
  if (extentsChanged_) pfRecalcDrawingObjectExtents();
  const ViewWindow& w = pass.window;
  // Touching counts as in view: an object whose maxX_ equals the window's minX is drawn.
  const bool inView = !(maxX_ < w.minX || minX_ > w.maxX || maxY_ < w.minY || minY_ > w.maxY);
  // SetDrag sets the object's own flag and does not clear it. The flag is therefore refreshed here
  // from the shared drag state: while the drag runs the object stays hidden, and the first pass
  // after its end clears the flag and draws it again.
  if (objectDrag_) {
    objectDrag_ = ModelRootState().drag.objectDrag;
    if (objectDrag_) return;
  }
  if (inView) {
    DrawPassElements(pass, cancel);
    // A pass cancelled between its elements draws no texts.
    if (cancel) return;
  }
  // The texts are drawn also when the elements lie outside the window.
  if (textObjects_)
    textObjects_->psDrawTextObjects(cancel, *pass.surface, pass.toScreen, w.minX, w.minY, w.maxX, w.maxY,
                                    pass.side);
}

// Goes through the elements in slot order, so later ones lie over earlier ones. For each visible
// element of the viewed side it sets the pen, draws the figure by its kind and then handles the
// selection marks. A partial pass redraws a figure just when it is not yet drawn or an object drag
// is on.
void DrawingObject::DrawPassElements(const DrawPass& pass, int16_t& cancel) {
  platform::DrawingSurface& surface = *pass.surface;
  const bool toScreen = pass.toScreen;
  const float widthFactor = pass.settings.widthFactor;
  const bool full = pass.settings.fullPass;
  const ViewWindow& w = pass.window;
  // An object without a font takes the surface's font name at 7.8 and keeps it for later passes.
  // Text elements read it in psDrawElement.
  if (!font_) {
    platform::FontSpec font;
    font.name = surface.Font().name;
    font.size = 7.8f;
    font_ = font;
  }
  // Serves as the half size of the selection marks.
  const float scale = gfGetViewScaleFactor(&surface);
  psSetElementPen(surface, toScreen, 1, widthFactor);
  // Remembered for rotated texts on paper, which are placed relative to this origin.
  lastScaleLeft_ = surface.ScaleLeft();
  lastScaleTop_ = surface.ScaleTop();
  PenCache cache;
  cache.sourceColor = elements_[0].foreColor;
  cache.color = gfGetPaletteColor(cache.sourceColor, cache.sourceColor, 0, toScreen);
  cache.fillColor = gfGetPaletteColor(elements_[0].fillColor, elements_[0].fillColor, 0, toScreen);
  cache.fillStyle = static_cast<int32_t>(elements_[0].fillStyle);
  bool xFlipped = false, yFlipped = false;
  gsGetSurfaceFlip(surface, xFlipped, yFlipped);

  // The size is read anew in each round and the element fetched again by index, because event
  // handlers run by DoEvents below may change the elements in the meantime.
  for (int32_t i = 1; i <= static_cast<int32_t>(elements_.size()); ++i) {
    DrawingElement& e = Slot(i);
    if (pfElementSideMatches(pass.side, e.side) && e.visible) {
      const int32_t kind = Kind(e.shape);
      if (full || e.notYetDrawn || ModelRootState().drag.objectDrag) {
        // The pen: red for a selected element, the palette asked only when the colour changes.
        const int32_t wanted = e.selected ? kSelectedColor : e.foreColor;
        // A run of elements with the same colour costs one palette request. Selecting an element
        // changes the wanted colour to red, so the next unselected one asks again.
        if (wanted != cache.sourceColor) {
          cache.sourceColor = wanted;
          cache.color = gfGetPaletteColor(wanted, wanted, 0, toScreen);
        }
        cache.fillStyle = static_cast<int32_t>(e.fillStyle);
        // Elements that are not solid carry the fill colour of the last solid one along.
        if (e.fillStyle == qviFillStyle::qvFillSolid) {
          const int32_t fill = e.selected ? kSelectedFillColor : e.fillColor;
          cache.fillColor = gfGetPaletteColor(fill, fill, 0, toScreen);
        }
        cache.width = ElementWidth(e, widthFactor);
        if (toScreen) {
          // A selected element is drawn with mode 13, the copy pen, so that its red appears as it
          // is and is not combined with what lies beneath.
          const int16_t mode = e.selected ? int16_t{13} : e.drawMode;
          if (mode != cache.drawMode) {
            cache.drawMode = mode;
            gsSetDrawPen(surface, cache.color, cache.fillStyle, cache.fillColor, mode, PenWidth(cache.width),
                         0);
          }
          // Asks the surface itself and not the cache, so a pen colour changed by other drawing is
          // noticed and the pen is set in full.
          if (surface.ForeColor() != cache.color)
            gsSetDrawPen(surface, cache.color, cache.fillStyle, cache.fillColor, mode, PenWidth(cache.width),
                         0);
          else
            gsSetDrawPenIfChanged(surface, cache.color, cache.fillStyle, cache.fillColor, mode,
                                  PenWidth(cache.width), 0);
        } else {
          if (cache.drawMode != 13) {
            surface.SetDrawMode(platform::DrawMode::CopyPen);
            cache.drawMode = 13;
          }
          // psDrawElement reads this width back from the surface for its lines and passes it to
          // the print routine.
          surface.SetDrawWidth(cache.width);
          if (!State().fixedColorDraw) surface.SetForeColor(cache.color);
        }
        // The figure.
        if (kind < 21 || kind == 111 || (kind > 33 && kind < 99)) {
          try {
            psDrawElement(surface, toScreen, i, scale, xFlipped, yFlipped, w.minX, w.minY, w.maxX, w.maxY);
          } catch (const platform::Error&) {
            // The element stays not yet drawn; the pass goes on with the next one.
          }
        } else if (kind >= 21 && kind <= 33) {
          // The sign of the scale height tells which way Y runs on the surface, so the tip symbol
          // can be turned to suit: a height of -500 gives -1.
          const int32_t ySign = surface.ScaleHeight() < 0 ? -1 : (surface.ScaleHeight() > 0 ? 1 : 0);
          if (toScreen)
            gsDrawTipSymbol(surface, kind - 20, e.xStart, e.yStart, e.radius, static_cast<int16_t>(ySign));
          else
            gsPrintTipSymbol(kind - 20, e.xStart, e.yStart, e.radius, static_cast<int16_t>(ySign),
                             e.foreColor);
        } else {
          psDrawSpecialElement(surface, toScreen, i);
        }
      }
      // Selection marks: drawn in a full pass, toggled in a partial one.
      if (i <= static_cast<int32_t>(elements_.size())) {
        DrawingElement& after = Slot(i);
        // In a partial pass an element that was just deselected has selectionChanged set, so its
        // marks are drawn a second time and vanish. An element whose selection did not change is
        // left alone, as a repeat would wipe its marks.
        const bool marks = full ? after.selected : after.selectionChanged;
        if (marks && Kind(after.shape) < 1000) psDrawSelectionMarks(surface, i, scale);
        after.selectionChanged = false;
      }
    }
    // Events are handled after every tenth slot, hidden elements included. A handler can set the
    // caller's cancel flag, which this loop reads just here, so up to ten more elements may be
    // drawn before the pass stops.
    if (i % 10 == 0) {
      platform::DoEvents();
      if (cancel) return;
    }
  }
}

void DrawingObject::psDrawElement(platform::DrawingSurface& surface, bool toScreen, int32_t Index,
                                  float /*scale*/, bool xFlipped, bool yFlipped, float viewMinX,
                                  float viewMinY, float viewMaxX, float viewMaxY) {
  if (!InSlots(Index)) return;
  DrawingElement& e = Slot(Index);
  // Working copies: clipping to the window below must not alter the stored element.
  float x1 = e.xStart, y1 = e.yStart, x2 = e.xEnd, y2 = e.yEnd;
  const float r = e.radius;
  const int32_t color = e.foreColor, fill = e.fillColor;
  const int32_t transparent = static_cast<int32_t>(qviFillStyle::qvFillTransparent);
  // The width argument counts on paper alone; on screen the line takes the pen width already set
  // on the surface.
  auto line = [&](float ax, float ay, float bx, float by, int32_t width) {
    if (toScreen)
      surface.Line(ax, ay, bx, by);
    else
      gsPrintLine(ax, ay, bx, by, color, PenWidth(width));
  };
  // Likewise the fill style passed here is for paper; on screen the surface's current fill style
  // applies.
  auto circle = [&](float cx, float cy, float radius, int32_t fillStyle) {
    if (toScreen)
      surface.Circle(cx, cy, radius);
    else
      gsPrintCircle(cx, cy, radius, fillStyle, color, fill, 0);
  };
  auto arc = [&](float cx, float cy, float radius, double start, double end) {
    if (toScreen)
      surface.Arc(cx, cy, radius, start, end);
    else
      gsPrintArc(cx, cy, radius, static_cast<float>(start), static_cast<float>(end), color);
  };
  switch (Kind(e.shape)) {
    case 1:
    case 111:
      if (!LineOutside(x1, y1, x2, y2, viewMinX, viewMinY, viewMaxX, viewMaxY)) {
        // Level and upright lines are cut to the window. A slanted line is left whole, since
        // limiting its coordinates one by one would change its slope.
        if (y1 == y2 && x1 != x2)
          gsClampPairToRange(x1, x2, viewMinX, viewMaxX);
        else if (x1 == x2)
          gsClampPairToRange(y1, y2, viewMinY, viewMaxY);
        line(x1, y1, x2, y2, surface.DrawWidth());
      }
      break;
    case 2:
      if (toScreen)
        surface.Box(x1, y1, x2, y2, false);
      else
        gsPrintRectangle(x1, y1, x2, y2, false, 0, color, fill, true);
      break;
    case 3: circle(x1, y1, r, transparent); break;
    case 4:
      gsDrawRoundedRectangle(surface, toScreen, xFlipped, yFlipped, x1, y1, x2, y2, r, viewMinX, viewMinY,
                             viewMaxX, viewMaxY, false, 0);
      break;
    case 5: {
      // An oblong with round ends, the shorter side giving their diameter. The corners must be in
      // order, start below end in X and Y, because the centres are reckoned inward from them; the
      // mirroring methods put them back in order for this reason.
      const float w = std::fabs(x1 - x2), h = std::fabs(y1 - y2);
      const bool solid = e.fillStyle == qviFillStyle::qvFillSolid;
      const int32_t solidStyle = static_cast<int32_t>(qviFillStyle::qvFillSolid);
      if (w > h) {  // lying
        // From (0, 0) to (10, 4) the radius is 2, the centres are (2, 2) and (8, 2), and the
        // straight edges run from X 2 to 8.
        const float rr = h / 2, c1x = x1 + rr, c2x = x2 - rr, cy = y1 + rr;
        if (solid) {
          circle(c1x, cy, rr, solidStyle);
          circle(c2x, cy, rr, solidStyle);
          if (toScreen)
            surface.Box(x1 + rr, y1, x2 - rr, y2, false);
          else
            gsPrintRectangle(x1 + rr, y1, x2 - rr, y2, true, 0, color, fill, false);
        } else {
          line(x1 + rr, y1, x2 - rr, y1, 1);
          line(x1 + rr, y2, x2 - rr, y2, 1);
          arc(c1x, cy, rr, kHalfPi, kThreeHalfPi);
          // The right-hand end passes through angle 0, so it is drawn as two quarter arcs that
          // meet there.
          arc(c2x, cy, rr, 0, kHalfPi);
          arc(c2x, cy, rr, kThreeHalfPi, kArcEnd);
        }
      } else {  // standing, also a square
        // For a square both centres coincide and the straight part has no length: 4 by 4 gives
        // radius 2 and a plain circle.
        const float rr = w / 2, cx = x1 + rr, c1y = y1 + rr, c2y = y2 - rr;
        if (solid) {
          if (toScreen)
            surface.Box(x1, y1 + rr, x2, y2 - rr, false);
          else
            gsPrintRectangle(x1, y1 + rr, x2, y2 - rr, true, 0, color, fill, false);
          circle(cx, c1y, rr, solidStyle);
          circle(cx, c2y, rr, solidStyle);
        } else {
          line(x1, y1 + rr, x1, y2 - rr, 1);
          line(x2, y1 + rr, x2, y2 - rr, 1);
          arc(cx, c1y, rr, 0, kPi);
          arc(cx, c2y, rr, kPi, kArcEnd);
        }
      }
      break;
    }
    case 7: line(x1, y1, x2, y2, surface.DrawWidth()); break;
    case 8:
    case 12:
    case 40:
      circle(x1, y1, r, transparent);
      if (toScreen) {
        line(x1, y1 + r, x1, y1 - r, 1);
        line(x1 + r, y1, x1 - r, y1, 1);
      } else {  // on paper the cross reaches twice the radius
        line(x1, y1 + 2 * r, x1, y1 - 2 * r, 1);
        line(x1 + 2 * r, y1, x1 - 2 * r, y1, 1);
      }
      break;
    case 9:
      // For a text the radius field holds its rotation. Zero means an unrotated text, printed at
      // the surface's current position.
      if (r != 0) {
        const platform::FontSpec font = font_.value_or(platform::FontSpec{});
        if (toScreen)
          gsDrawRotatedText(surface, font.name, font.size, false, e.tag, r, x1, y1);
        else
          gsPrintRotatedText(static_cast<float>(lastScaleLeft_), static_cast<float>(lastScaleTop_), e.tag, r,
                             font.size, x1, y1);
      } else {
        surface.SetCurrentX(x1);
        surface.SetCurrentY(y1);
        surface.Print(e.tag);
      }
      break;
    case 10: gsDrawRotatedBox(surface, toScreen, x1, y1, x2, y2, 0); break;
    case 11:
      if (toScreen) {
        surface.Box(x1, y1, x2, y2, false);
        surface.Line(x1, y1, x2, y2);
        surface.Line(x1, y2, x2, y1);
      } else {
        gsPrintRectangle(x1, y1, x2, y2, false, 0, color, fill, false);
      }
      break;
    case 13: gsDrawTriangle(surface, toScreen, r, x1, y1); break;
    case 14: gsDrawHexagon(surface, toScreen, r, x1, y1, 0, 0, 0); break;
    case 15: gsDrawOctagon(surface, toScreen, r, x1, y1, 0, 0, 0); break;
    case 16: gsDrawDiamond(surface, toScreen, r, r, x1, y1, 0, 0, 0, 0); break;
    case 17: gsDrawCross(surface, toScreen, r, x1, y1); break;
    case 18: gsDrawOctagonAngledCross(surface, toScreen, r, x1, y1); break;
    case 19: {
      // With a radius of 10 the spokes reach about 7.07 each way, which ends them on the circle.
      const float k = kSpokeFactor * r;
      circle(x1, y1, r, transparent);
      line(x1 - k, y1 + k, x1 + k, y1 - k, 1);
      line(x1 - k, y1 - k, x1 + k, y1 + k, 1);
      break;
    }
    // The end point holds two further radii here, not a position. A value of zero or less adds no
    // circle, and paper shows the first circle alone.
    case 50:
    case 51:
      circle(x1, y1, r, transparent);
      if (toScreen) {
        if (x2 > 0) surface.Circle(x1, y1, x2);
        if (y2 > 0) surface.Circle(x1, y1, y2);
      }
      break;
    default: break;
  }
  // Not reached when a drawing call throws, so a failed figure keeps its flag and the next partial
  // pass tries it again. Kinds without a figure are marked as drawn too.
  e.notYetDrawn = false;
}

// Composes the symbols from a few shared strokes, all centred on the start point with the radius
// as half size. An unknown kind draws nothing.
void DrawingObject::psDrawSpecialElement(platform::DrawingSurface& surface, bool toScreen, int32_t Index) {
  if (!InSlots(Index)) return;
  const DrawingElement& e = Slot(Index);
  const float x = e.xStart, y = e.yStart, r = e.radius;
  const int32_t color = e.foreColor, fill = e.fillColor;
  auto line = [&](float ax, float ay, float bx, float by) {
    if (toScreen)
      surface.Line(ax, ay, bx, by);
    else
      gsPrintLine(ax, ay, bx, by, color, 1);
  };
  auto square = [&] {
    if (toScreen)
      surface.Box(x - r, y - r, x + r, y + r, false);
    else
      gsPrintRectangle(x - r, y - r, x + r, y + r, false, 0, color, fill, false);
  };
  auto circle = [&] {
    if (toScreen)
      surface.Circle(x, y, r);
    else
      gsPrintCircle(x, y, r, static_cast<int32_t>(qviFillStyle::qvFillTransparent), color, fill, 0);
  };
  auto plus = [&] {
    line(x, y - r, x, y + r);
    line(x - r, y, x + r, y);
  };
  auto cross = [&] {
    line(x - r, y - r, x + r, y + r);
    line(x - r, y + r, x + r, y - r);
  };
  // The corners lie on the axes at the radius, so they touch the circle and the middles of the
  // square's sides.
  auto diamond = [&] {
    line(x - r, y, x, y + r);
    line(x, y + r, x + r, y);
    line(x + r, y, x, y - r);
    line(x, y - r, x - r, y);
  };
  // Two sides of a triangle with its apex at y + r. Kind 1005 adds the base at y - r, while in
  // 1009 the square's own edge serves as the base.
  auto upSides = [&] {
    line(x - r, y - r, x, y + r);
    line(x, y + r, x + r, y - r);
  };
  auto downSides = [&] {
    line(x - r, y + r, x, y - r);
    line(x, y - r, x + r, y + r);
  };
  switch (Kind(e.shape)) {
    case 1001:
      circle();
      plus();
      break;
    case 1002: square(); break;
    case 1003:
      square();
      plus();
      break;
    case 1004:
      square();
      cross();
      break;
    case 1005:
      line(x - r, y - r, x + r, y - r);
      upSides();
      break;
    case 1006:
      line(x - r, y + r, x + r, y + r);
      downSides();
      break;
    case 1007: diamond(); break;
    case 1008:
      diamond();
      plus();
      break;
    case 1009:
      square();
      upSides();
      break;
    case 1010:
      square();
      downSides();
      break;
    case 1011:
      square();
      diamond();
      break;
    case 1012:
      circle();
      diamond();
      break;
    case 1013:
      circle();
      line(x, y - r, x, y + r);
      break;
    default: break;
  }
}

// Works as a toggle: called twice for the same place and size, it leaves the screen as before. The
// caller must therefore keep count of whether marks are showing, which it does through
// selectionChanged.
void DrawingObject::psDrawSelectionMarks(platform::DrawingSurface& surface, int32_t Index, float halfSize) {
  if (!InSlots(Index)) return;
  DrawingElement& e = Slot(Index);
  e.selectionChanged = false;
  if (!visible_) return;
  // Not-XOR with a black pen inverts the screen under the mark, so a second pass removes it. The
  // remembered pen takes the mode too, so that the next element's pen puts its own mode back.
  surface.SetDrawMode(platform::DrawMode::NotXorPen);
  RenderingState().penSlots[0].drawMode = static_cast<int16_t>(platform::DrawMode::NotXorPen);
  const float s = halfSize;
  // A filled square about the point: half size 3 at (10, 20) covers (7, 17) to (13, 23).
  auto mark = [&](float x, float y) { surface.Box(x - s, y - s, x + s, y + s, true, 0); };
  // Lines are marked at both ends and box-like kinds at the four corners. Other kinds get no marks
  // and show their selection by the red pen.
  switch (Kind(e.shape)) {
    case 1:
    case 7:
      mark(e.xStart, e.yStart);
      mark(e.xEnd, e.yEnd);
      break;
    case 2:
    case 4:
    case 10:
    case 11:
      mark(e.xStart, e.yStart);
      mark(e.xStart, e.yEnd);
      mark(e.xEnd, e.yStart);
      mark(e.xEnd, e.yEnd);
      break;
    default: break;
  }
}

}  // namespace qsb
