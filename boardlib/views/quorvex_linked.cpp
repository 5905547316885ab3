// Linked views: a source view shows the area of a second view as a rectangle, and reports the
// rectangles the user draws and the drags of the rectangle; the host passes them on.
#include <algorithm>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/model/system.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
float LinkedSign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

// Drawn with an inverting pen: drawing it a second time restores the picture underneath.
void Quorvex::psDrawLinkRect() {
  LinkRect& r = linkRect_;
  if (!qsb::System::Current() || r.Side != side_ || r.X2 == r.X1) return;
  try {
    platform::DrawingSurface& p = *picture_;
    p.SetDrawWidth(outlineWidth_);
    p.SetFillStyle(platform::FillStyle::Transparent);
    if (!State().fixedColorDraw) p.SetForeColor(outlineColor_);
    p.SetDrawMode(backColor_ != qviBackColor::qvBCBlack ? platform::DrawMode::NotXorPen
                                                        : platform::DrawMode::XorPen);
    if (!hideView_) p.Box(r.X1, r.Y1, r.X2, r.Y2, false);
    p.SetDrawMode(platform::DrawMode::CopyPen);
  } catch (const platform::Error&) {
  }
  r.Drawn = true;
}

void Quorvex::SetLinkedView(qviLinkedView v) {
  linkedView_ = v;
  if (v != qviLinkedView::qvLVNone) return;
  if (linkRect_.Drawn) psDrawLinkRect();
  linkRect_ = LinkRect{};
  Notify("LinkedView");
}

void Quorvex::ScaleLinkView(float ScaleLeft, float ScaleTop, float ScaleWidth, float ScaleHeight,
                            qviSides side) {
  if (linkRect_.Drawn) {
    psDrawLinkRect();
    linkRect_.Drawn = false;
  }
  if (linkedView_ != qviLinkedView::qvLVSource) return;
  LinkRect& r = linkRect_;
  r.X1 = ScaleLeft;
  r.X2 = ScaleLeft + ScaleWidth;
  r.Y1 = ScaleTop;
  r.Y2 = ScaleTop + ScaleHeight;
  if (r.X1 > r.X2) std::swap(r.X1, r.X2);
  if (r.Y1 > r.Y2) std::swap(r.Y1, r.Y2);
  r.Side = side;
  psDrawLinkRect();
}

// The rectangle drawn with the mouse, given as this view's own scale is given: the corner at
// the upper left of the screen and the signed sizes.
void Quorvex::psRaiseScaledLinkedView(float X1, float Y1, float X2, float Y2) {
  if (X1 == X2) return;
  if (X1 > X2) std::swap(X1, X2);
  if (Y1 > Y2) std::swap(Y1, Y2);
  const float sw = ViewScaleWidth(), sh = ViewScaleHeight();
  if (events_.ScaledLinkedView)
    events_.ScaledLinkedView(sw > 0 ? X1 : X2, sh > 0 ? Y1 : Y2, (X2 - X1) * LinkedSign(sw), (Y2 - Y1) * LinkedSign(sh),
                             side_);
}

bool Quorvex::psIsInLinkedView(float X, float Y) const {
  const LinkRect& r = linkRect_;
  return linkedView_ == qviLinkedView::qvLVSource && r.Side == side_ && X >= r.X1 && X <= r.X2 && Y >= r.Y1 &&
         Y <= r.Y2;
}

void Quorvex::psMoveLinkedView(float X, float Y) {
  LinkRect& r = linkRect_;
  if (r.Drawn) psDrawLinkRect();
  const float w = r.X2 - r.X1, h = r.Y2 - r.Y1;
  r.X1 = X - w / 2;
  r.X2 = X + w / 2;
  r.Y1 = Y - h / 2;
  r.Y2 = Y + h / 2;
  psDrawLinkRect();
  if (events_.DragLinkedView) events_.DragLinkedView(X, Y, side_);
}

}  // namespace qsb
