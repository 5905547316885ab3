/*
 * Draws a box with interior marks in three forms, on the surface or printer that gfDrawTarget
 * returns. Each form sends a rotation other than 0 to TurnedBox, which draws one common figure,
 * and otherwise draws an upright box with its own lines.
 */
#include "boardlib/rendering/sensor_symbols.h"

#include <utility>

#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_target.h"

namespace qsb {

namespace {

// The outline and centre cross turned about the centre.
void TurnedBox(platform::DrawingSurface& t, float X1, float Y1, float X2, float Y2, float rotation) {
  // Ordering the corners leaves the centre unchanged, so the turned figure is the same for either
  // order.
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  const float CX = gfGetMidValue(X1, X2), CY = gfGetMidValue(Y1, Y2);
  // Both ends turn about the same centre. For corners (0, 0) and (4, 2) the centre is (2, 1), and
  // a half turn takes (0, 0) to (4, 2).
  auto line = [&](float ax, float ay, float bx, float by) {
    float rax, ray, rbx, rby;
    gsRotatePointAbout(ax, ay, rotation, rax, ray, CX, CY);
    gsRotatePointAbout(bx, by, rotation, rbx, rby, CX, CY);
    t.Line(rax, ray, rbx, rby);
  };
  line(X1, Y1, X1, Y2);
  line(X1, Y2, X2, Y2);
  line(X2, Y2, X2, Y1);
  line(X2, Y1, X1, Y1);
  line(X1, CY, X2, CY);
  line(CX, Y1, CX, Y2);
}

// The diamond through the edge midpoints.
void Diamond(platform::DrawingSurface& t, float X1, float Y1, float X2, float Y2, float CX, float CY) {
  // For a box from (0, 0) to (4, 2) the path runs (0, 1), (2, 0), (4, 1), (2, 2) and back.
  t.Line(X1, CY, CX, Y1);
  t.Line(CX, Y1, X2, CY);
  t.Line(X2, CY, CX, Y2);
  t.Line(CX, Y2, X1, CY);
}

}  // namespace

void gsDrawRotatedBox(platform::DrawingSurface& surface, bool onScreen, float X1, float Y1, float X2,
                      float Y2, float rotation) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  if (rotation != 0) return TurnedBox(t, X1, Y1, X2, Y2, rotation);
  t.Box(X1, Y1, X2, Y2, false);
  // The halved difference is signed, so corners in either order work: 10 and 4 give 7.
  const float CX = X1 + (X2 - X1) / 2, CY = Y1 + (Y2 - Y1) / 2;
  t.Line(CX, Y1, CX, Y2);
  t.Line(X1, CY, X2, CY);
}

void gsDrawCoverExtendBox(platform::DrawingSurface& surface, bool onScreen, float X1, float Y1, float X2,
                          float Y2, float rotation) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  // The comparison is exact, so even a full turn of 2 pi takes the turned path and loses this
  // form's own marks.
  if (rotation != 0) return TurnedBox(t, X1, Y1, X2, Y2, rotation);
  t.Box(X1, Y1, X2, Y2, false);
  const float CX = gfGetMidValue(X1, X2), CY = gfGetMidValue(Y1, Y2);
  // The screen shows one diagonal and two lines parallel to it between edge midpoints; the printer
  // gets the whole diamond and no diagonal.
  if (onScreen) {
    t.Line(X1, Y1, X2, Y2);
    t.Line(CX, Y1, X2, CY);
    t.Line(X1, CY, CX, Y2);
  } else {
    Diamond(t, X1, Y1, X2, Y2, CX, CY);
  }
}

void gsDrawVtepBox(platform::DrawingSurface& surface, bool onScreen, float X1, float Y1, float X2, float Y2,
                   float rotation) {
  platform::DrawingSurface& t = gfDrawTarget(surface, onScreen);
  if (rotation != 0) return TurnedBox(t, X1, Y1, X2, Y2, rotation);
  t.Box(X1, Y1, X2, Y2, false);
  const float CX = gfGetMidValue(X1, X2), CY = gfGetMidValue(Y1, Y2);
  // Both targets show the diamond, but the screen adds the corner diagonals and the printer the
  // upright centre cross.
  if (onScreen) {
    t.Line(X1, Y1, X2, Y2);
    t.Line(X2, Y1, X1, Y2);
    Diamond(t, X1, Y1, X2, Y2, CX, CY);
  } else {
    t.Line(X1, CY, CX, Y1);
    t.Line(X1, CY, X2, CY);
    t.Line(CX, Y1, CX, Y2);
    t.Line(CX, Y1, X2, CY);
    t.Line(X2, CY, CX, Y2);
    t.Line(CX, Y2, X1, CY);
  }
}

}  // namespace qsb
