// The pins of a board side drawn from the board pin table, and the pin names printed into them.
#include <cmath>
#include <string>
#include <unordered_map>

#include "boardlib/core/library_state.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_state.h"
#include "boardlib/packages/gc_package_draw.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/parts_draw.h"
#include "boardlib/rendering/complex_primitive.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/parts_draw_helpers.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/print_text.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/rotated_text.h"
#include "boardlib/rendering/shape_sizes.h"
#include "boardlib/rendering/vertex_paths.h"
#include "boardlib/shapes/polygon_offsets.h"
#include "platform/core/conversions.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/font.h"
#include "platform/ui/surface.h"

namespace qsb {
namespace {

// Draws the pins of one board side as pad shapes and, in a separate pass, writes their names
// inside the pads. Both passes walk the pin table in order and skip pins of the other side,
// outside the window or of hidden parts. The drawing pass picks a colour, resolves the shape code
// to a size or table entry, then draws on the surface or sends print calls. Runs of pins with one
// shape code, part or fill colour reuse the last result, so the remembered values must match the
// surface's real state. The cancel flag is read again inside both loops.
constexpr int32_t kEventsEvery = 20;
// Used both for the font the names are measured with and for the turned text, so the fit tests
// hold for what is drawn.
constexpr float kPinNameSize = 6;

// Points on an edge count as inside. Only the one point is tested, so a pad's size plays no part
// in whether its pin is taken.
bool InWindow(const ViewWindow& w, float x, float y) {
  return x >= w.minX && x <= w.maxX && y >= w.minY && y <= w.maxY;
}

// A net ID of the pin table read as an index of the net colour table: IDs outside it (negative,
// 0 or past its end) have no colour.
bool NetColourTableHolds(int32_t netID) {
  // The sign test comes first, so a negative ID is never cast to a huge unsigned index.
  return netID > 0 && static_cast<size_t>(netID) < RenderingState().netDrawColors.size();
}

// 0 stands for "no colour", both for an ID outside the table and for a table entry that holds 0;
// the caller takes a colour only from 1 up.
int32_t NetColour(int32_t netID) {
  return NetColourTableHolds(netID) ? RenderingState().netDrawColors[static_cast<size_t>(netID)] : 0;
}

// A part ID read from the pin table: only a part the collection knows can be hidden.
bool PartShown(const Parts& parts, int32_t partID) {
  // False is returned only for an ID in range whose part exists and is not visible. Pins with no
  // part, or with an ID the collection doesn't hold, count as shown.
  if (parts.pfPartVisibleByID(partID)) return true;
  if (partID <= 0 || partID > parts.pfMaxPartID()) return true;
  return parts.LookUpID(partID) == nullptr;
}

// What a pin's shape code draws as, looked up once per code.
struct PinShape {
  qviShapesTypes kind = qviShapesTypes::qvSTNoShape;
  float width = 0, height = 0, rotation = 0;
  // Points into the shape tables without owning the entry, so the tables must stay in place while
  // this shape is in use.
  const ComplexPrimitiveEntry* complex = nullptr;
  VertexList polyDef;
};

// A code that leads nowhere gives qvSTNoShape, for which the drawing switch does nothing.
PinShape LookUpShape(const ShapeTables& tables, int32_t code) {
  PinShape s;
  // Complex primitives are settled here and return early: their size stays 0 because they are
  // drawn from the table entry. An index past the table leaves the shape as none.
  if (code >= shapecode::kComplexPrimitives && code <= shapecode::kLast) {
    const auto index = static_cast<size_t>(code - shapecode::kComplexPrimitives);
    if (index < tables.ComplexPrimitives.size()) {
      s.kind = qviShapesTypes::qvSTComplexPrimitive;
      s.complex = &tables.ComplexPrimitives[index];
    }
    return s;
  }
  BoardShapeParams params;
  if (!gfGetTableShapeParams(tables, code, params)) return s;
  s.kind = params.Shape;
  s.width = params.Width;
  s.height = params.Height;
  s.rotation = params.Rotation;
  // A polygon needs its vertices besides the size. If the index is past the table, the kind stays
  // polygon with an empty vertex list.
  if (s.kind == qviShapesTypes::qvSTPolydef && code >= shapecode::kPolyDefs) {
    const auto index = static_cast<size_t>(code - shapecode::kPolyDefs);
    if (index < tables.PolyDefs.size()) s.polyDef = gfPolyDefVertexList(tables.PolyDefs[index]);
  }
  return s;
}

// Angles are in radians. Only 0, a half turn and a full turn are flat; a quarter turn is not, and
// takes the sine and cosine path for oblongs.
bool IsFlatAngle(float r) { return r == 0 || std::fabs(r - kPiS) < 1e-6f || std::fabs(r - 2 * kPiS) < 1e-6f; }

// A pen width from 1 to 32767: the sign is dropped, the top is capped before the cast to 16 bits,
// and a thin stroke such as 0.3 pixels rounds to 0 and becomes 1, so it stays visible.
int16_t WholePen(double pixels) {
  const auto p = static_cast<int16_t>(std::min(32767.0, std::fabs(platform::RoundHalfEven(pixels))));
  return p == 0 ? 1 : p;
}

}  // namespace

void psDrawPins(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                const ShapeTables& tables, qviSides side, int32_t net1, int32_t net2,
                const ViewWindow& window, float penScale, int32_t outlineColor, int32_t fillColor,
                bool plainPins) {
  if (cancel) return;
  const bool printColours = gfPrintingParts(toScreen) || gfPrintPaletteParts(toScreen);
  platform::DrawingSurface& target = gfDrawTarget(surface, toScreen);
  // With fixed colours the surface keeps the fore and fill colours it came with; the colour
  // setters on it below are skipped.
  const bool fixed = State().fixedColorDraw;
  // Runs f and swallows what it throws, so a failing surface call costs one step and not the
  // remaining pins. Calls after the failing one in the same f are skipped too.
  auto may = [&](auto&& f) {
    try {
      f();
    } catch (...) {
    }
  };
  // Print and palette colours replace both colours the caller passed, so outline and plain fill
  // become the same.
  if (printColours) {
    outlineColor = gfPaletteViewColor(kViewPads);
    may([&] {
      target.SetDrawMode(platform::DrawMode::CopyPen);
      target.SetDrawWidth(1);
    });
    fillColor = outlineColor;
  }
  // For example 800 pixels over 4000 units give 0.2. A scale width of 0 gives 0 instead of a
  // division by zero, and the polygon hatch below is then left out.
  const float pixelsPerUnit = target.ScaleWidth() == 0
                                  ? 0.0f
                                  : static_cast<float>(std::fabs(target.PixelWidth() / target.ScaleWidth()));
  const auto viewFill = static_cast<platform::FillStyle>(ModelRootState().viewFillStyle);
  // In the overlay mode, drawing the same pins a second time over themselves restores the pixels
  // beneath.
  const auto penMode =
      RenderingState().overlayPen != 0 ? platform::DrawMode::NotXorPen : platform::DrawMode::CopyPen;
  may([&] {
    surface.SetFillStyle(viewFill);
    surface.SetDrawMode(penMode);
    surface.SetDrawWidth(1);
    if (!fixed) {
      surface.SetForeColor(outlineColor);
      surface.SetFillColor(fillColor);
    }
  });
  bool flipX = false, flipY = false;
  gsGetSurfaceFlip(surface, flipX, flipY);
  const int32_t backColor = surface.BackColor();
  const auto hiddenMode = static_cast<qviHiddenPartsView>(RenderingState().hiddenPartsView);
  const bool polarity = parts.HighlightPolarityPin();
  // The highlighted nets take their palette colours only when printing or previewing a page; a
  // palette shown on the screen alone keeps their screen colours.
  const bool printing = gfPrintingParts(toScreen);
  auto colourOf = [&](size_t entry) {
    return printing ? gfPaletteViewColor(entry) : gfViewColor(entry).Screen;
  };
  const int32_t net1Colour = colourOf(kViewNet1), net2Colour = colourOf(kViewNet2);
  const int32_t polarityColour = gfViewColor(kViewPolarityPin).Screen;
  const int32_t shadowColour = gfViewColor(kViewHiddenShadow).Screen;
  const int32_t padsPrintColour = gfPaletteViewColor(kViewPads);

  // The fill colour last chosen for the surface; it starts as the one set above, so plain pins
  // need no further call.
  int32_t lastFill = fillColor;
  int32_t lastCode = -1;
  PinShape shape;
  const PinTable& pins = parts.pfPinTable();
  int32_t visited = 0;
  // The pins of a part follow one another: its visibility is looked up once for the run.
  int32_t shownPartID = 0;
  bool shownKnown = false, partShown = true;
  for (size_t i = 0; i < pins.size(); ++i) {
    const PinRecord& pin = pins[i];
    // Pins are counted before the side and window tests, so events run on the 20th, 40th and so on
    // even through long stretches of skipped pins. Printing runs none.
    if (toScreen && ++visited % kEventsEvery == 0) {
      platform::DoEvents();
      shownKnown = false;  // the events may have shown or hidden a part
      // Work done by the events may have drawn on the same surface. The last fill is put back, not
      // the plain one, because the comparison with lastFill below relies on it.
      may([&] {
        if (!fixed) {
          surface.SetForeColor(outlineColor);
          surface.SetFillColor(lastFill);
        }
        surface.SetDrawMode(penMode);
      });
    }
    if (pin.Side != static_cast<int32_t>(side)) continue;
    // The pad is drawn at its offset centre, and that is the point tested against the window; the
    // name pass uses the pin position without the offset.
    const float cx = pin.X + pin.PadOffsetX, cy = pin.Y + pin.PadOffsetY;
    if (!InWindow(window, cx, cy)) continue;

    // A net past the net colour table is no highlighted net either.
    const int32_t net = NetColourTableHolds(pin.NetID) ? pin.NetID : 0;
    int32_t fill = fillColor;
    bool drawn = true;
    auto pinFill = viewFill;
    // The first match wins: net1, net2, the net's own colour, the pin's colour, then polarity. Net
    // 0 matches nothing, so passing 0 for net1 or net2 highlights no pins.
    if (net != 0 && net == net1) {
      fill = net1Colour;
    } else if (net != 0 && net == net2) {
      fill = net2Colour;
    } else if (const int32_t c = NetColour(net); c >= 1) {
      fill = c;
    } else if (pin.PinColor != 0) {
      fill = pin.PinColor;
      // A pin with its own colour is filled solid whatever the view's fill style.
      pinFill = platform::FillStyle::Solid;
    } else if (pin.IsPolarityPin != 0 && polarity) {
      fill = polarityColour;
    } else {
      // A pin with no colour of its own is drawn only if the caller asked for plain pins.
      drawn = plainPins;
    }
    // The flag is a reference, so code run by the events can set it while the loop is under way.
    if (cancel) return;
    if (!shownKnown || pin.PartID != shownPartID) {
      shownPartID = pin.PartID;
      partShown = PartShown(parts, pin.PartID);
      shownKnown = true;
    }
    if (!partShown) {
      if (hiddenMode == qviHiddenPartsView::qvHPVNotVisible) continue;
      // Comes after the colour choice, so the shadow colour replaces even a net highlight. It
      // doesn't make an undrawn pin drawn.
      if (hiddenMode == qviHiddenPartsView::qvHPVShadow) {
        fill = shadowColour;
        pinFill = platform::FillStyle::Solid;
      }
    }
    if (!drawn) continue;
    if (fill != lastFill && !fixed) may([&] { surface.SetFillColor(fill); });
    lastFill = fill;

    if (pin.ShapeCode != lastCode) {
      shape = LookUpShape(tables, pin.ShapeCode);
      lastCode = pin.ShapeCode;
    }
    // The oblong's stroke, or the outline pen of every other kind.
    int16_t oblongPen = 1;
    float ox = 0, oy = 0;
    bool oblongAsBox = false;
    if (shape.kind == qviShapesTypes::qvSTOblong) {
      const float hw = shape.width / 2, hh = shape.height / 2;
      if (!IsFlatAngle(shape.rotation)) {
        // The oblong is a thick line along its long axis. For 4 by 10 turned by a quarter of pi,
        // the half length is 3 and the angle three quarters of pi, so ox is about -2.12 and oy
        // 2.12.
        const float shortSide = std::min(shape.width, shape.height);
        oblongPen = WholePen(shortSide * penScale);
        const float half = std::fabs(shape.width - shape.height) / 2;
        const float angle = shape.rotation + (shape.height > shape.width ? kPiS / 2 : 0);
        ox = half * std::cos(angle);
        oy = half * std::sin(angle);
      } else if (hw > hh) {
        // For 10 by 4, ox is 5 - 2 = 3 and the pen covers 4 units; round stroke ends add 2 on each
        // side and bring the length back to 10.
        ox = hw - hh;
        oblongPen = WholePen(2 * hh * penScale);
      } else if (hh > hw) {
        oy = hh - hw;
        oblongPen = WholePen(2 * hw * penScale);
      } else {
        // Equal sides at a flat angle leave a line of no length, so the pin goes on to the
        // rectangle case.
        oblongAsBox = true;
      }
    } else if (!fixed && surface.ForeColor() != outlineColor) {
      // A polygon that threw before restoring the fore colour would otherwise pass its fill on to
      // this pin's outline.
      may([&] { surface.SetForeColor(outlineColor); });
    }
    // Drops the wide pen an earlier oblong may have left.
    if (shape.kind != qviShapesTypes::qvSTOblong) may([&] { surface.SetDrawWidth(1); });
    const bool styleChanged = pinFill != viewFill;
    if (styleChanged) may([&] { surface.SetFillStyle(pinFill); });
    const bool solid = pinFill == platform::FillStyle::Solid;

    may([&] {
      switch (shape.kind) {
        case qviShapesTypes::qvSTCircle:
          if (toScreen)
            surface.Circle(cx, cy, shape.width / 2);
          else
            gsPrintCircle(cx, cy, shape.width / 2, static_cast<int32_t>(pinFill), padsPrintColour, fill, 0);
          break;
        case qviShapesTypes::qvSTOblong:
          if (!oblongAsBox) {
            // For oblongs the polarity colour outranks the fill chosen above, but only while no
            // net is highlighted.
            const bool polarityLine = pin.IsPolarityPin != 0 && polarity && net1 == 0 && net2 == 0;
            const int32_t lineColour = polarityLine ? polarityColour : fill;
            if (toScreen) {
              surface.SetDrawWidth(oblongPen);
              surface.Line(cx - ox, cy - oy, cx + ox, cy + oy, fixed ? surface.ForeColor() : lineColour);
            } else {
              gsPrintLine(cx - ox, cy - oy, cx + ox, cy + oy, padsPrintColour, oblongPen);
            }
            break;
          }
          [[fallthrough]];
        case qviShapesTypes::qvSTRectangle:
        case qviShapesTypes::qvSTSquare:
          if (shape.rotation != 0) {
            gsDrawRectPad(surface, toScreen, shape.width, shape.height, cx, cy, shape.rotation, outlineColor,
                          fill);
          } else if (toScreen) {
            // Needed for the oblong drawn as a box, which skipped the width reset above.
            surface.SetDrawWidth(1);
            surface.Box(cx - shape.width / 2, cy - shape.height / 2, cx + shape.width / 2,
                        cy + shape.height / 2, false);
          } else {
            gsPrintRectangle(cx - shape.width / 2, cy - shape.height / 2, cx + shape.width / 2,
                             cy + shape.height / 2, solid, 0, outlineColor, fill, true);
          }
          break;
        case qviShapesTypes::qvSTPolydef: {
          const int32_t kept = surface.ForeColor();
          if (!fixed) surface.SetForeColor(fill);
          if (!toScreen) target.SetForeColor(fill);
          gsDrawPolyGonVertices(surface, toScreen, shape.polyDef, cx, cy, flipX, flipY, false);
          // The hatch step is one pixel in board units: 0.2 pixels per unit gives 5.
          if (viewFill == platform::FillStyle::Solid && pixelsPerUnit > 0) {
            const bool noCancel = false;
            gsFillPolyGonHatch(noCancel, surface, toScreen, 1 / pixelsPerUnit, shape.polyDef, cx, cy, fill,
                               flipX, flipY);
          }
          if (!fixed) surface.SetForeColor(kept);
          break;
        }
        case qviShapesTypes::qvSTDiamond:
          gsDrawDiamond(surface, toScreen, shape.width, shape.height, cx, cy, shape.rotation, pixelsPerUnit,
                        outlineColor, fill);
          break;
        case qviShapesTypes::qvSTHexagon:
          gsDrawHexagon(surface, toScreen, shape.width, cx, cy, pixelsPerUnit, outlineColor, fill);
          break;
        case qviShapesTypes::qvSTOctagon:
          gsDrawOctagon(surface, toScreen, shape.width, cx, cy, pixelsPerUnit, outlineColor, fill);
          break;
        case qviShapesTypes::qvSTComplexPrimitive:
          if (shape.complex)
            gsDrawComplexPrimitive(surface, toScreen, pixelsPerUnit, cx, cy, *shape.complex, tables,
                                   static_cast<int32_t>(pinFill), outlineColor, fill, backColor, true, flipX,
                                   flipY);
          break;
        default: break;
      }
    });
    // Kept apart from the drawing call, so the view's style returns even if the shape threw.
    if (styleChanged) may([&] { surface.SetFillStyle(viewFill); });
  }
}

// A name is written upright if it fits the pad, turned by 90 degrees if it fits only that way, and
// otherwise left out.
void psPrintPinNames(Parts& parts, int16_t& cancel, platform::DrawingSurface& surface, bool toScreen,
                     qviSides side, const ViewWindow& window) {
  const PinTable& pins = parts.pfPinTable();
  if (!parts.PrintPinsNames() || cancel || !parts.Visible() || pins.size() <= 1) return;
  // The font made here is kept in the parts, so later calls reuse it.
  if (!parts.Font()) {
    auto font = std::make_shared<platform::FontSpec>();
    font->name = surface.Font().name;
    parts.SetFont(font);
  }
  const std::string fontName = parts.Font()->name;
  platform::DrawingSurface& target = gfDrawTarget(surface, toScreen);
  const bool cannotTurn = pfIsMSFont(fontName);
  float oneHeight = 0;
  try {
    if (!toScreen || !State().fixedColorDraw) target.SetForeColor(parts.FontColor());
    platform::FontSpec f = target.Font();
    f.name = fontName;
    f.size = kPinNameSize;
    f.bold = false;
    target.SetFont(f);
    // On the screen this one height serves all names; in print each name is measured.
    oneHeight = static_cast<float>(target.TextHeight("1"));
  } catch (...) {
  }
  // Without a board the pad sizes stay 0, no name passes the fit tests, and nothing is written.
  const ShapeTables* tables = nullptr;
  if (CircuitBoard* board = parts.pfOwner()) tables = &board->pfShapeTables();
  int32_t lastCode = -1;
  float padW = 0, padH = 0;
  for (size_t i = 0; i < pins.size(); ++i) {
    const PinRecord& pin = pins[i];
    if (pin.Side != static_cast<int32_t>(side) || !InWindow(window, pin.X, pin.Y)) continue;
    if (!PartShown(parts, pin.PartID) || parts.pfPinNamesHiddenByID(pin.PartID)) continue;
    if (cancel) return;
    if (pin.ShapeCode != lastCode) {
      lastCode = pin.ShapeCode;
      // Cleared first, so a code without parameters doesn't inherit the previous pad's size.
      padW = padH = 0;
      BoardShapeParams params;
      if (tables && gfGetTableShapeParams(*tables, pin.ShapeCode, params)) {
        padW = params.Width;
        padH = params.Height;
      }
    }
    try {
      const float tw = static_cast<float>(target.TextWidth(pin.PinName));
      const float th = toScreen ? oneHeight : static_cast<float>(target.TextHeight(pin.PinName));
      // The text needs a tenth more than its width: on a pad 10 wide, 9 fits (9.9) and 9.5 doesn't
      // (10.45). Measures can be negative, hence the absolute values.
      if (std::fabs(1.1f * tw) < padW) {
        // A name that fits in width but not in height is dropped here; turning is tried only when
        // the width fails.
        if (std::fabs(0.8f * th) < padH) {
          const float x = pin.X - tw / 2, y = pin.Y - th / 2;
          if (toScreen) {
            surface.SetCurrentX(x);
            surface.SetCurrentY(y);
            surface.Print(pin.PinName, false);
          } else {
            gsPrintText(x, y, pin.PinName);
          }
        }
      } else if (std::fabs(1.1f * tw) < padH && !cannotTurn && std::fabs(0.8f * th) < padW) {
        // The signs keep the turned text centred when a measure is negative. With tw 4 and th 2 it
        // starts at X - 1, Y + 2; with th -2, at X + 1, Y - 2.
        const float sw = tw < 0 ? -1.0f : 1.0f, sh = th < 0 ? -1.0f : 1.0f;
        const float x = pin.X - (th / 2) * sw, y = pin.Y + (tw / 2) * sh;
        if (toScreen)
          gsDrawRotatedText(surface, fontName, kPinNameSize, false, pin.PinName, 90, x, y);
        else
          gsPrintRotatedText(static_cast<float>(target.ScaleLeft()), static_cast<float>(target.ScaleTop()),
                             pin.PinName, 90, kPinNameSize, x, y);
      }
    } catch (...) {
    }
  }
}

}  // namespace qsb
