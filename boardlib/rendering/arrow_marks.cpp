#include "boardlib/rendering/arrow_marks.h"

#include <algorithm>

#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/pens.h"
#include "boardlib/rendering/print_state.h"
#include "boardlib/rendering/render_target.h"
#include "boardlib/rendering/rounded_rectangle.h"
#include "boardlib/rendering/view_helpers.h"

namespace qsb {

void gsDrawArrow(const ArrowEntry& e, platform::DrawingSurface& s, int32_t backColor) {
  if (PrintingState().printPageOn) return;
  s.SetDrawMode(backColor == 0 ? platform::DrawMode::XorPen : platform::DrawMode::NotXorPen);
  s.SetDrawWidth(std::max<int32_t>(1, e.arrowWidth));
  const double left = s.ScaleLeft(), top = s.ScaleTop(), width = s.ScaleWidth(), height = s.ScaleHeight();
  if (e.pointerLine) {
    double fx = 0, fy = 0;
    if (e.fromDirection == qviArrowDirection::qvFromLeft) {
      fx = left;
      fy = top + 0.005 * height;
    } else if (e.fromDirection == qviArrowDirection::qvFromRight) {
      fx = left + 1.005 * width;
      fy = top + 0.005 * height;
    }
    s.Line(e.X, e.Y, fx, fy, e.arrowColor);
  }
  if (e.arrowType == qviArrowType::qvATCrossTip || e.arrowType == qviArrowType::qvATPointerCrossTip) {
    const double a = 0.04 * width;
    s.Line(e.X - a, e.Y, e.X + a, e.Y, e.arrowColor);
    s.Line(e.X, e.Y - a, e.X, e.Y + a, e.arrowColor);
  } else if (e.arrowType == qviArrowType::qvATLargeCross) {
    float minX, minY, maxX, maxY;
    gsGetViewBounds(s, minX, minY, maxX, maxY);
    if (e.X >= minX && e.X <= maxX && e.Y >= minY && e.Y <= maxY) {
      s.Line(left, e.Y, left + width, e.Y, e.arrowColor);
      s.Line(e.X, top, e.X, top + height, e.arrowColor);
    }
  }
  if (static_cast<int32_t>(e.boxShape) <= 0) return;
  s.SetFillStyle(platform::FillStyle::Transparent);
  s.SetDrawWidth(std::clamp<int32_t>(e.boxLineWidth, 1, 9));
  if (!State().fixedColorDraw) s.SetForeColor(e.boxColor);
  const float hw = e.boxWidth / 2, hh = e.boxHeight / 2;
  auto turnedBox = [&] {
    CornerList corners;
    gsGetRotatedRectCorners(e.X, e.Y, e.boxWidth, e.boxHeight, e.boxAngle, corners);
    gsDrawCornerBox(s, corners);
  };
  switch (e.boxShape) {
    case qviArrowBoxShape::qvABSRectangle:
      if (e.boxAngle == 0)
        s.Box(e.X - hw, e.Y - hh, e.X + hw, e.Y + hh, false);
      else
        turnedBox();
      break;
    case qviArrowBoxShape::qvABSCircle: s.Circle(e.X, e.Y, hw); break;
    case qviArrowBoxShape::qvABSRoundedRectangle:
      if (e.boxAngle == 0) {
        bool xMirrored = false, yDown = false;
        gsGetSurfaceFlip(s, xMirrored, yDown);
        float minX, minY, maxX, maxY;
        gsGetViewBounds(s, minX, minY, maxX, maxY);
        gsDrawRoundedRectangle(s, true, xMirrored, yDown, e.X - hw, e.Y - hh, e.X + hw, e.Y + hh,
                               0.2f * std::min(e.boxWidth, e.boxHeight), minX, minY, maxX, maxY, false, 0);
      } else {
        turnedBox();
      }
      break;
    default: break;
  }
}

}  // namespace qsb
