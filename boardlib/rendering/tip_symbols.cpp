/*
 * Draws probe tip symbols from a few shared strokes scaled by one radius, and picks the colour a
 * view element gets for the palette in force. The screen and the printer entry both end in
 * DrawTip; the printer one first sets width, fill and fore colour, because DrawTip draws with
 * whatever pen the surface holds. The order of strokes matters as much as their shape: drawing
 * moves the surface's current position, and the place where a symbol leaves it is where a label
 * goes.
 */
#include "boardlib/rendering/tip_symbols.h"

#include <cmath>

#include "boardlib/enums/gencam.h"
#include "boardlib/rendering/pad_shapes.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/symbol_outlines.h"

namespace qsb {

namespace {

constexpr double kTipSin45 = 0.7071067811865, kTipSin60 = 0.8660254037844;
constexpr double kPiS = 3.1415927;

void DrawTip(platform::DrawingSurface& s, int32_t tipType, double X, double Y, double r, int16_t ySign) {
  using TT = qviTipType;
  if (tipType < 0 || tipType > 14) return;
  // c is half the side of the square whose corners lie on the circle: for r = 10 it is 7.07, so
  // the square and the diagonals end on the rim. k carries the direction of the Y axis.
  const double c = kTipSin45 * r, k = ySign;
  auto circle = [&] { s.Circle(X, Y, r); };
  auto horizontal = [&] { s.Line(X - r, Y, X + r, Y); };
  // Drawn towards Y + k r, so a symbol that ends with this stroke leaves the position on the
  // label's rim and needs no rimY.
  auto vertical = [&] { s.Line(X, Y - k * r, X, Y + k * r); };
  auto square = [&] {
    s.Line(X - c, Y + c, X + c, Y + c);
    s.Line(X - c, Y - c, X + c, Y - c);
    s.Line(X - c, Y + c, X - c, Y - c);
    s.Line(X + c, Y + c, X + c, Y - c);
  };
  auto diagonals = [&] {
    s.Line(X - c, Y + c, X + c, Y - c);
    s.Line(X - c, Y - c, X + c, Y + c);
  };
  // A V mark: two points of the circle joined to an inner point.
  auto v = [&](double ax, double ay, double bx, double by, double ix, double iy) {
    s.Line(X + ax * r, Y + ay * r, X + ix * r, Y + iy * r);
    s.Line(X + bx * r, Y + by * r, X + ix * r, Y + iy * r);
  };
  auto rimY = [&] { s.SetCurrentY(Y + k * r); };
  auto centreX = [&] { s.SetCurrentX(X); };
  switch (static_cast<TT>(tipType)) {
    case TT::qvTTNone:
      circle();
      horizontal();
      vertical();
      break;
    case TT::qvTTSpear:
      circle();
      circle();
      horizontal();
      vertical();
      diagonals();
      rimY();
      break;
    case TT::qvTTChisel:
      circle();
      vertical();
      break;
    case TT::qvTTCrown:
      circle();
      square();
      diagonals();
      rimY();
      centreX();
      break;
    case TT::qvTTTulip4:
      circle();
      // The outer points lie on the circle, as 0.866 squared plus 0.5 squared is 1. With r = 10
      // this mark runs from (-8.66, -5) and (-5, -8.66), seen from the centre, to (-2, -2).
      v(-kTipSin60, -0.5, -0.5, -kTipSin60, -0.2, -0.2);
      v(kTipSin60, -0.5, 0.5, -kTipSin60, 0.2, -0.2);
      v(kTipSin60, 0.5, 0.5, kTipSin60, 0.2, 0.2);
      v(-kTipSin60, 0.5, -0.5, kTipSin60, -0.2, 0.2);
      rimY();
      centreX();
      break;
    case TT::qvTTTulip3:
      circle();
      v(-0.5, -kTipSin60, 0.5, -kTipSin60, 0, -0.2);
      v(-1, 0, -0.5, kTipSin60, -0.2, 0.1);
      v(0.5, kTipSin60, 1, 0, 0.2, 0.1);
      rimY();
      centreX();
      break;
    case TT::qvTTCastle:
      square();
      circle();
      horizontal();
      vertical();
      break;
    case TT::qvTTRadius:
      circle();
      s.Circle(X, Y, r / 2);
      rimY();
      break;
    case TT::qvTTOther:
      circle();
      diagonals();
      rimY();
      centreX();
      break;
    case TT::qvTTCircle:
      circle();
      rimY();
      break;
    case TT::qvTTCross:
      horizontal();
      s.Line(X, Y - r, X, Y + r);
      rimY();
      break;
    case TT::qvTTSquare:
      s.Box(X - r, Y + r, X + r, Y - r, false);
      centreX();
      s.SetCurrentY(Y + r);
      break;
    case TT::qvTTOctagon:
      // The helper takes the full width, hence 2 r. onScreen stays true even when s is the
      // printer, because that makes the helper draw on the surface it is given.
      gsDrawOctagon(s, true, static_cast<float>(2 * r), static_cast<float>(X), static_cast<float>(Y), 0, 0,
                    0);
      rimY();
      centreX();
      break;
    case TT::qvTTTriangle:
      gsDrawTriangle(s, true, static_cast<float>(2 * r), static_cast<float>(X), static_cast<float>(Y));
      rimY();
      centreX();
      break;
    case TT::qvTTFlex:
      circle();
      // Two arcs of radius r / 2, centred half a radius to either side, so that they meet in the
      // symbol's centre.
      s.Arc(X - r / 2, Y, r / 2, 0, -kPiS, s.ForeColor());
      s.Arc(X + r / 2, Y, r / 2, kPiS, 0, s.ForeColor());
      horizontal();
      break;
  }
}

}  // namespace

void gsDrawTipSymbol(platform::DrawingSurface& surface, int32_t tipType, float X, float Y, float radius,
                     int16_t ySign) {
  DrawTip(surface, tipType, X, Y, radius, ySign);
}

void gsPrintTipSymbol(int32_t tipType, float X, float Y, float radius, int16_t ySign, int32_t colour) {
  platform::DrawingSurface* printer = RenderingState().printer;
  if (!printer) return;
  printer->SetDrawWidth(1);
  // The symbol's own fill: none, so no colour left by an earlier primitive fills its circles
  // and the Castle's square stays visible.
  printer->SetFillStyle(platform::FillStyle::Transparent);
  printer->SetForeColor(colour);
  DrawTip(*printer, tipType, X, Y, radius, ySign);
}

void gsDrawCircleAngledCross(platform::DrawingSurface& surface, int32_t colour, float X, float Y, float size,
                             int16_t ySign) {
  const double r = std::fabs(size), c = kTipSin45 * r;
  surface.Circle(X, Y, r, colour);
  surface.Line(X - c, Y + c, X + c, Y - c, colour);
  surface.Line(X - c, Y - c, X + c, Y + c, colour);
  // Set after the strokes, because drawing moves the current position.
  surface.SetCurrentY(Y + ySign * r);
  surface.SetCurrentX(X);
}

int32_t gfGetPaletteColor(int32_t viewColour, int32_t colourPrintColour, int32_t greyColour, bool onScreen) {
  // A print preview is on the screen but has to show printed colours, so it goes on to the
  // palette.
  if (onScreen && !PrintingState().printPreviewOn) return viewColour;
  switch (PrintingState().printerPalette) {
    case 0: return greyColour;         // qvGrayScale
    case 2: return colourPrintColour;  // qvColor
    default: return 0;                 // qvBlackAndWhite
  }
}

}  // namespace qsb
