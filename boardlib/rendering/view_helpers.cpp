/*
 * Small geometry helpers for views, plus the pen for rubber bands. Corner lists link several of
 * them: gsGetRotatedRectCorners fills a list of four, gsDrawCornerBox strokes it, and
 * gsGetRectFromCorners works back to centre and sides from the extremes. The last two read indices
 * 0 to 3 and so check the list's length first.
 */
#include "boardlib/rendering/view_helpers.h"

#include <cmath>
#include <utility>

#include "boardlib/core/library_state.h"
#include "boardlib/gencam/gencam_points.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/print_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "boardlib/util/value_conversions.h"
#include "platform/core/error.h"
#include "platform/ui/surface.h"

namespace qsb {

namespace {
constexpr int32_t kGreyBand = 9408399;
constexpr size_t kViewPortOutline = 13;

void NeedFourCorners(const CornerList& corners) {
  if (corners.size() < 4) platform::Raise(platform::err::kSubscriptOutOfRange, "gsGetRectFromCorners");
}

float Distance(const CornerPoint& a, const CornerPoint& b) {
  return static_cast<float>(std::hypot(static_cast<double>(b.X) - a.X, static_cast<double>(b.Y) - a.Y));
}
}  // namespace

bool gfPointInRect(float X, float Y, float X1, float Y1, float X2, float Y2) {
  // A value lies between two ends when it is no further from either end than they are from each
  // other. For ends 10 and 2, X = 5 gives 5 and 3 against a span of 8; X = 11 gives 9 and fails.
  const float spanX = std::fabs(X1 - X2), spanY = std::fabs(Y1 - Y2);
  return std::fabs(X1 - X) <= spanX && std::fabs(X2 - X) <= spanX && std::fabs(Y1 - Y) <= spanY &&
         std::fabs(Y2 - Y) <= spanY;
}

bool gfPointsWithinDistance(float x1, float y1, float x2, float y2, float limit) {
  // Computed in double but rounded to float before the comparison, so that both sides of it have
  // the same precision.
  const float d = static_cast<float>(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
  return d <= limit;
}

bool gfPointInCircle(float X, float Y, float centerX, float centerY, float radius) {
  return gfPointsWithinDistance(X, Y, centerX, centerY, radius);
}

void gsGetPrinterScaleArea(const platform::DrawingSurface& printer, float& left, float& top, float& right,
                           float& bottom) {
  left = static_cast<float>(printer.ScaleLeft());
  right = static_cast<float>(printer.ScaleLeft() + printer.ScaleWidth());
  top = static_cast<float>(printer.ScaleTop());
  bottom = static_cast<float>(printer.ScaleTop() + printer.ScaleHeight());
  // ScaleWidth and ScaleHeight can be negative when an axis is turned round, which would leave the
  // pair in descending order.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
}

void gsGetRotatedRectCorners(float centerX, float centerY, float width, float height, float rotation,
                             CornerList& corners) {
  corners.assign(4, CornerPoint{});
  const float hw = width / 2, hh = height / 2;
  const float offsets[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
  // An unturned rectangle skips the trigonometry, here and in the loop, so its corners are plain
  // sums: centre (10, 10) and 4 x 2 give (8, 9), (12, 9), (12, 11) and (8, 11).
  const double turn = rotation == 0 ? 0.0 : gfGCAngleToRad(false, rotation);
  for (size_t i = 0; i < 4; ++i) {
    float ox = offsets[i][0], oy = offsets[i][1];
    if (rotation != 0) gsRotatePointAbout(ox, oy, turn, ox, oy, 0, 0);
    corners[i] = {centerX + ox, centerY + oy};
  }
}

void gsDrawCornerBox(platform::DrawingSurface& surface, const CornerList& corners) {
  NeedFourCorners(corners);
  for (size_t i = 0; i < 4; ++i) {
    const CornerPoint& a = corners[i];
    // The modulus joins the last corner to the first and so closes the outline.
    const CornerPoint& b = corners[(i + 1) % 4];
    surface.Line(a.X, a.Y, b.X, b.Y);
  }
}

void gsGetRectFromCorners(const CornerList& corners, float& centerX, float& centerY, float& width,
                          float& height) {
  NeedFourCorners(corners);
  // Coordinates must lie between these starting values, or an extreme would not be picked up.
  float minX = 1000000, minY = 1000000, maxX = -1000000, maxY = -1000000;
  size_t iMinX = 0, iMaxX = 0, iMaxY = 0;
  for (size_t i = 0; i < 4; ++i) {
    const CornerPoint& c = corners[i];
    if (c.X < minX) minX = c.X, iMinX = i;
    if (c.X > maxX) maxX = c.X, iMaxX = i;
    if (c.Y < minY) minY = c.Y;
    if (c.Y > maxY) maxY = c.Y, iMaxY = i;
  }
  centerX = gfGetMidValue(minX, maxX);
  centerY = gfGetMidValue(minY, maxY);
  // Upright when every corner sits on the box's X and Y extremes; a square turned by 45 degrees
  // has two corners on one X but is not upright.
  bool upright = true;
  for (size_t i = 0; i < 4; ++i) {
    const CornerPoint& c = corners[i];
    const bool onX = std::fabs(c.X - minX) < 0.0001f || std::fabs(c.X - maxX) < 0.0001f;
    const bool onY = std::fabs(c.Y - minY) < 0.0001f || std::fabs(c.Y - maxY) < 0.0001f;
    upright = upright && onX && onY;
  }
  if (upright) {
    width = maxX - minX;
    height = maxY - minY;
  } else {
    // The sides meeting at the corner with the highest Y. Corners (0, 0), (4, 3), (-2, 11) and
    // (-6, 8) give width 5, from (-6, 8) to (-2, 11), and height 10, from there to (4, 3).
    width = Distance(corners[iMinX], corners[iMaxY]);
    height = Distance(corners[iMaxY], corners[iMaxX]);
  }
}

void gsGetRectFromDiagonal(float x1, float y1, float x2, float y2, float& width, float& height,
                           float& angle) {
  const double dx = static_cast<double>(x2) - x1, dy = static_cast<double>(y2) - y1;
  const float L = static_cast<float>(std::sqrt(dx * dx + dy * dy));
  // Two equal points give length 0, which must not become a divisor.
  const float s = L == 0 ? 0.0f : static_cast<float>(std::fabs(dx / L));
  const float beta = gfArcSin(s);
  // The angle between the diagonal and the nearer 45-degree line. From (0, 0) to (0, 10) it is 45
  // degrees and both sides become 7.07; from (0, 0) to (10, 10) it is 0, so the width is 14.14 and
  // the height 0.
  const double gamma = std::fabs(0.7853982 - beta);
  if (y2 >= y1) {
    height = static_cast<float>(std::fabs(L * std::sin(gamma)));
    width = static_cast<float>(std::fabs(L * std::cos(gamma)));
  } else {
    height = static_cast<float>(std::fabs(L * std::cos(gamma)));
    width = static_cast<float>(std::fabs(L * std::sin(gamma)));
  }
  if (L == 0) width = height = 0;
  angle = x2 > x1 ? 45.0f : 135.0f;
}

void gsSetRubberBandPen(platform::DrawingSurface& surface, int32_t backColor) {
  surface.SetFillStyle(platform::FillStyle::Transparent);
  surface.SetDrawMode(backColor != 0 ? platform::DrawMode::NotXorPen : platform::DrawMode::XorPen);
  const int32_t drag = RenderingState().dragMode;
  const bool framing = drag == 1 || drag == 4;
  if (!State().fixedColorDraw) {
    if (framing) {
      const auto& colors = RenderingState().highlightColors;
      // The outline colour is read by index, so the table needs at least 14 entries once a framing
      // drag is on and no fixed colour applies.
      if (colors.size() <= kViewPortOutline)
        platform::Raise(platform::err::kSubscriptOutOfRange, "gsSetRubberBandPen");
      surface.SetForeColor(colors[kViewPortOutline].Screen);
    } else {
      surface.SetForeColor(kGreyBand);
    }
  }
  surface.SetDrawWidth(framing ? 2 : 1);
}

}  // namespace qsb
