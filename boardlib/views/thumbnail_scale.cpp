// The overview control: the stored scale, fitting, flips and FitObjectInView.
#include <cmath>

#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/surface.h"

namespace qsb {

// Scales one or two drawing surfaces so that a board region fits with equal units both ways, y
// upwards and an optional mirror. A fit takes its extents from the fit fields, scales the
// surfaces, then stores the zoom as an unsigned width and a centre. The flip setters rebuild the
// scale from that stored zoom, so a flip keeps size and position. Mirroring is by sign alone: flip
// 1 negates the width, 2 the height.
void ThumbNail::ApplyFlip(qviSides side, double& width, double& height) const {
  int32_t flip = 0;
  if (side == qviSides::qvTop) flip = static_cast<int32_t>(topFlip_);
  if (side == qviSides::qvBottom) flip = static_cast<int32_t>(bottomFlip_);
  if (flip == 1) width = -width;
  if (flip == 2) height = -height;
}

// The height comes from the pixel aspect before the flip, so mirroring x leaves y alone. A stored
// width of 1000 around (0, 0) on 200 by 100 pixels gives Scale(-500, 250, 500, -250); with flip 1
// the x ends swap.
void ThumbNail::psApplyScale(int32_t index, qviSides side) {
  platform::DrawingSurface& s = Surface(index);
  if (scaleWidth_ == 0) psStoreScale();
  const double pw = s.PixelWidth(), ph = s.PixelHeight();
  if (pw <= 0 || ph <= 0 || scaleWidth_ == 0) return;
  double width = scaleWidth_;
  double height = -width * ph / pw;
  ApplyFlip(side, width, height);
  s.Scale(centreX_ - width / 2, centreY_ - height / 2, centreX_ + width / 2, centreY_ + height / 2);
}

void ThumbNail::psStoreScale() {
  const platform::DrawingSurface& s = Surface(1);
  if (!s.UserScale() || s.ScaleWidth() == 0) return;
  // The sign is dropped because it carries the flip, which is applied anew with each scale; the
  // centre needs the signed width. Left 500 and width -1000 store width 1000 and centre 0.
  scaleWidth_ = static_cast<float>(std::fabs(s.ScaleWidth()));
  centreX_ = static_cast<float>(s.ScaleLeft() + s.ScaleWidth() / 2);
  centreY_ = static_cast<float>(s.ScaleTop() + s.ScaleHeight() / 2);
}

void ThumbNail::psFitPicture(int32_t index, qviSides side, float minX, float minY, float maxX, float maxY,
                             float percent) {
  platform::DrawingSurface& s = Surface(index);
  const double f = 100.0 / percent;
  const double w = std::fabs(maxX - minX), h = std::fabs(maxY - minY);
  if (w == 0 || h == 0) return;
  const double pw = s.PixelWidth(), ph = s.PixelHeight();
  if (pw <= 0 || ph <= 0) return;
  const double a = (maxX - minX) / static_cast<double>(maxY - minY), r = pw / ph;
  double width, height;
  // A region wider in proportion than the surface is limited by its width, otherwise by its
  // height. For x 0 to 200 and y 0 to 50 at 80 percent on a square surface, f is 1.25 and a is 4:
  // width 250, height -250, left -25, top 150.
  if (a > r) {
    width = w * f;
    height = -width / r;
  } else {
    height = -h * f;
    width = r * h * f;
  }
  ApplyFlip(side, width, height);
  // A negative size starts from the maximum edge, which keeps the region centred: width -250 in
  // that example runs from 225 to -25.
  const double left = width > 0 ? minX - (width - w) / 2 : maxX + (std::fabs(width) - w) / 2;
  const double top = height > 0 ? minY - (std::fabs(height) - h) / 2 : maxY + (std::fabs(height) - h) / 2;
  s.Scale(left, top, left + width, top + height);
}

void ThumbNail::FitObjectInView(const ThumbViewObject& ViewObject, float PercentOfView, qviSides Side) {
  const float P = PercentOfView >= 1 && PercentOfView <= 100 ? PercentOfView : 80;
  if (Side == qviSides::qvTop || Side == qviSides::qvBottom) currentSide_ = Side;
  if (currentSide_ == qviSides::qvNone) currentSide_ = qviSides::qvTop;
  try {
    if (!ViewObject.extents && !ViewObject.part) {
      // Four zeros stand for no earlier fit; otherwise a call without an object fits the last
      // extents again.
      if (fitMinX_ == 0 && fitMinY_ == 0 && fitMaxX_ == 0 && fitMaxY_ == 0) {
        qsb::System* system = System();
        if (!system) return;
        fitMinX_ = system->MinX();
        fitMinY_ = system->MinY();
        fitMaxX_ = system->MaxX();
        fitMaxY_ = system->MaxY();
      }
    } else {
      // The part's side overrides the Side argument, even when the extents come from the callback.
      if (ViewObject.part) {
        const qviSides side = ViewObject.part->Side();
        currentSide_ = side == qviSides::qvBottom ? qviSides::qvBottom : qviSides::qvTop;
      }
      // Extents read before a failure stay.
      if (ViewObject.extents) {
        ViewObject.extents(fitMinX_, fitMinY_, fitMaxX_, fitMaxY_);
      } else {
        fitMinX_ = ViewObject.part->MinX();
        fitMinY_ = ViewObject.part->MinY();
        fitMaxX_ = ViewObject.part->MaxX();
        fitMaxY_ = ViewObject.part->MaxY();
      }
    }
  } catch (...) {
    return;
  }
  if (SingleView()) {
    psFitPicture(1, currentSide_, fitMinX_, fitMinY_, fitMaxX_, fitMaxY_, P);
  } else {
    psFitPicture(1, qviSides::qvTop, fitMinX_, fitMinY_, fitMaxX_, fitMaxY_, P);
    psFitPicture(2, qviSides::qvBottom, fitMinX_, fitMinY_, fitMaxX_, fitMaxY_, P);
  }
  psStoreScale();
  Redraw();
  // Keeps the argument as passed; an out-of-range value becomes 80 again on the next resize.
  lastPercent_ = PercentOfView;
}

void ThumbNail::PictureResize(int32_t index) {
  try {
    if (fitMinX_ != 0 || fitMaxX_ != 0)
      FitObjectInView({}, lastPercent_);
    else
      psDrawPicture(index, pfSideOfPicture(index));
  } catch (...) {
  }
}

void ThumbNail::SetBottomViewFlip(qviBottomViewFlip v) {
  Notify("BottomViewFlip");
  bottomFlip_ = v;
  if (SingleView()) {
    psApplyScale(1, EffectiveCurrentSide());
  } else {
    psApplyScale(1, qviSides::qvTop);
    psApplyScale(2, qviSides::qvBottom);
  }
  Redraw();
  psStoreScale();
}

qviViewFlip ThumbNail::ViewFlip(qviSides Side) const {
  // Any side but top, including none and both, answers with the bottom flip.
  if (Side == qviSides::qvTop) return topFlip_;
  return static_cast<qviViewFlip>(bottomFlip_);
}

void ThumbNail::SetViewFlip(qviSides Side, qviViewFlip v) {
  if (Side == qviSides::qvTop) {
    topFlip_ = v;
  } else if (Side == qviSides::qvBottom) {
    bottomFlip_ = static_cast<qviBottomViewFlip>(v);
  } else if (Side == qviSides::qvBoth) {
    topFlip_ = v;
    bottomFlip_ = static_cast<qviBottomViewFlip>(v);
  } else {
    return;
  }
  if (SingleView()) {
    psApplyScale(1, EffectiveCurrentSide());
    psDrawPicture(1, EffectiveCurrentSide());
  } else if (Side == qviSides::qvTop) {
    psApplyScale(1, qviSides::qvTop);
    psDrawPicture(1, qviSides::qvTop);
  } else if (Side == qviSides::qvBottom) {
    psApplyScale(2, qviSides::qvBottom);
    psDrawPicture(2, qviSides::qvBottom);
  } else {
    psApplyScale(1, qviSides::qvTop);
    psApplyScale(2, qviSides::qvBottom);
    Redraw();
  }
  psStoreScale();
}

}  // namespace qsb
