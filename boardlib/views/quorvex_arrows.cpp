#include "boardlib/views/quorvex_arrows.h"

#include "boardlib/core/library_state.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

ArrowSettings::ArrowSettings() {
  entry.side = qviSides::qvNone;
  entry.arrowType = static_cast<qviArrowType>(0);
  entry.arrowWidth = 0;
  entry.boxColor = 0x00FF00;
  entry.boxLineWidth = 1;
}

bool ViewArrows::OnSide(int32_t element, qviSides viewSide) const {
  const qviSides s = arrows[static_cast<size_t>(element)].entry.side;
  return s == viewSide || s == qviSides::qvBoth || s == qviSides::qvAny;
}

bool ViewArrows::HasPadType(const ArrowSettings& a) {
  return a.entry.arrowType == qviArrowType::qvATHighlightPad ||
         a.entry.arrowType == qviArrowType::qvATFlashPad;
}

int32_t ViewArrows::SetArrow(const ArrowView& view, int32_t Index, const ArrowArguments& a, bool Show) {
  if (!ValidIndex(Index)) return 0;
  const int32_t e = Index - 1;
  ArrowSettings& s = arrows[static_cast<size_t>(e)];
  ArrowEntry& r = s.entry;
  // The old image goes before the settings change.
  if (!view.hidden && r.shown && OnSide(e, view.side) && view.picture) {
    gsDrawArrow(r, *view.picture, view.backColor);
    if (HasPadType(s) && s.padDrawn) psTogglePadFlash(view, e);
  }
  r.shown = Show;
  if (a.ArrowWidth >= 1 && a.ArrowWidth <= 9)
    r.arrowWidth = a.ArrowWidth;
  else if (r.arrowWidth == 0)
    r.arrowWidth = 1;
  if (static_cast<int32_t>(a.ArrowType) > 0) r.arrowType = a.ArrowType;
  if (a.Color != 0) r.arrowColor = a.Color;
  // qvFromRight is 0, the same as no direction: once qvFromLeft, an arrow stays so here.
  if (a.FromDirection && *a.FromDirection != qviArrowDirection::qvFromRight)
    r.fromDirection = *a.FromDirection;
  const auto side = static_cast<int32_t>(a.Side);
  if (side >= 1 && side <= 4) {
    r.X = a.X;
    r.Y = a.Y;
    r.side = a.Side;
    r.arrowColor = a.Color;
  }
  switch (r.arrowType) {
    case qviArrowType::qvATStandard:
    case qviArrowType::qvATPointerCrossTip: r.pointerLine = true; break;
    case qviArrowType::qvATHighlightPad:
    case qviArrowType::qvATFlashPad:
      r.pointerLine = false;
      if (view.findPad) {
        const ArrowPadLookup pad = view.findPad(a.Side, a.X, a.Y);
        if (pad.board) {
          s.padHalfWidth = pad.halfWidth;
          s.padHalfHeight = pad.halfHeight;
          s.padShape = pad.shape;
        }
      }
      break;
    default: r.pointerLine = false; break;
  }
  if (!Show) return -1;
  if (view.hidden) return 0;
  if (OnSide(e, view.side) && view.picture) {
    gsDrawArrow(r, *view.picture, view.backColor);
    if (HasPadType(s)) psTogglePadFlash(view, e);
  }
  return r.arrowType == qviArrowType::qvATFlashPad ? 1 : 0;
}

void ViewArrows::SetArrowBox(const ArrowView& view, int32_t Index, const ArrowBoxArguments& a,
                             qviArrowBoxShape shape) {
  if (!ValidIndex(Index)) return;
  const int32_t e = Index - 1;
  ArrowEntry& r = arrows[static_cast<size_t>(e)].entry;
  const bool redraw = !view.hidden && r.shown && OnSide(e, view.side) && view.picture;
  if (redraw) gsDrawArrow(r, *view.picture, view.backColor);
  if (a.Width > 0) r.boxWidth = a.Width;
  if (a.Height > 0) r.boxHeight = a.Height;
  if (a.Angle >= 0 && a.Angle <= 360) r.boxAngle = a.Angle;
  r.boxShape = shape;
  if (a.LineWidth >= 1 && a.LineWidth <= 9) r.boxLineWidth = a.LineWidth;
  if (a.Color > 0) r.boxColor = a.Color;
  if (redraw) gsDrawArrow(r, *view.picture, view.backColor);
}

void ViewArrows::psTogglePadFlash(const ArrowView& view, int32_t element) {
  if (view.printing || !view.picture) return;
  ArrowSettings& s = arrows[static_cast<size_t>(element)];
  platform::DrawingSurface& p = *view.picture;
  try {
    p.SetFillStyle(platform::FillStyle::Solid);
    if (!State().fixedColorDraw) p.SetFillColor(s.entry.arrowColor);
    p.SetDrawMode(platform::DrawMode::NotXorPen);
    p.SetDrawWidth(1);
    if (!HasPadType(s) || s.padShape <= 0) return;
    const float X = s.entry.X, Y = s.entry.Y;
    if (s.padShape == 1)
      p.Circle(X, Y, s.padHalfWidth, s.entry.arrowColor);
    else
      p.Box(X - s.padHalfWidth, Y - s.padHalfHeight, X + s.padHalfWidth, Y + s.padHalfHeight, true,
            s.entry.arrowColor);
    s.padDrawn = !s.padDrawn;
  } catch (const platform::Error&) {
  }
}

void ViewArrows::DrawShown(const ArrowView& view, int32_t element, bool withPad) {
  ArrowSettings& s = arrows[static_cast<size_t>(element)];
  if (!s.entry.shown || !OnSide(element, view.side) || !view.picture) return;
  gsDrawArrow(s.entry, *view.picture, view.backColor);
  if (withPad && HasPadType(s)) psTogglePadFlash(view, element);
}

void ViewArrows::DrawAll(const ArrowView& view) {
  if (view.hidden) return;
  for (int32_t e = 0; e < 2; ++e) {
    arrows[static_cast<size_t>(e)].padDrawn = false;  // the repaint cleared the picture
    DrawShown(view, e, true);
  }
}

}  // namespace qsb
