// The to-scale preview of a bead definition.
#include <cmath>

#include "app/model/bead.h"
#include "boardlib/geometry/geometry.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/surface.h"

namespace qx {
namespace {

// Draws one bead definition to scale around the origin: the trace or pad first, then the bead, the
// mask opening and the paste outlines on top. DrawPadStack sets a square user scale from the
// definition's sizes before drawing, because PreviewPen turns widths into pixels through that
// scale. Paste outlines that are not round go through DrawRectangle, which can also draw to the
// printer.
constexpr int32_t kPreviewTrace = 0xFF8000;    // RGB (0, 128, 255)
constexpr int32_t kPreviewBead = 0x8F8F8F;     // RGB (143, 143, 143)
constexpr int32_t kPreviewMask = 0xDFDFDF;     // RGB (223, 223, 223)
constexpr int32_t kPreviewRed = 0x0000FF;      // RGB (255, 0, 0)
constexpr int32_t kPreviewBlue = 0xFF0000;     // RGB (0, 0, 255)

// A width in user units as whole pixels, at least 1.
int32_t PreviewPen(const platform::DrawingSurface& pb, float width) {
  // Needs the surface's scale to be set already: with 400 pixels across 0.04 units, a width of
  // 0.005 gives a pen of 50 pixels.
  const double perUnit = std::fabs(pb.PixelWidth() / pb.ScaleWidth());
  const auto pixels = static_cast<int32_t>(std::lround(std::fabs(width * perUnit)));
  return pixels == 0 ? 1 : pixels;
}

}  // namespace

void clsBead::DrawRectangle(platform::DrawingSurface& pb, bool drawToScreen, float width, float height, float x,
                            float y, double rot) {
  platform::DrawingSurface* target = drawToScreen ? &pb : qsb::RenderingState().printer;
  if (!target) return;
  const float cx[4] = {x - width / 2, x - width / 2, x + width / 2, x + width / 2};
  // The corners run in order around the perimeter, so joining each to the next, the last wrapping
  // to the first, closes the outline.
  const float cy[4] = {y - height / 2, y + height / 2, y + height / 2, y - height / 2};
  float tx[4], ty[4];
  for (int i = 0; i < 4; ++i) qsb::gsRotatePointAbout(cx[i], cy[i], rot, tx[i], ty[i], x, y);
  for (int i = 0; i < 4; ++i) target->Line(tx[i], ty[i], tx[(i + 1) % 4], ty[(i + 1) % 4]);
}

void clsBead::DrawPadStack(platform::DrawingSurface& pb, float regError, bool drawExpected) const {
  const bool traceBead = BeadType == 1 || BeadType == 2;
  double view = 0;
  // A square paste aperture is drawn turned by 45 degrees, so its diagonal must fit: a side of
  // 0.03 gives a view of about 0.0467.
  if (traceBead)
    view = pmSide_[0] > 0 ? std::max(pmSide_[0], pmSide_[1]) * 1.414213562373 * 1.1 : 0.04;
  else
    view = 1.2 * (pmSide_[0] > TraceWidth ? pmSide_[0] : TraceWidth);
  if (view <= 0) view = 0.04;
  pb.Scale(-view / 2, -view / 2, view / 2, view / 2);
  pb.Cls();
  pb.SetDrawMode(platform::DrawMode::CopyPen);
  pb.SetFillStyle(platform::FillStyle::Transparent);
  // The trace (or the via or pad).
  pb.SetForeColor(kPreviewTrace);
  if (traceBead) {
    pb.SetDrawWidth(PreviewPen(pb, TraceWidth));
    pb.Line(-view / 2, 0, view / 2, 0);
  } else {
    pb.SetDrawWidth(1);
    pb.Circle(0, 0, TraceWidth / 2);
  }
  // The bead.
  pb.SetForeColor(kPreviewBead);
  if (BeadShape == 1) {
    pb.SetDrawWidth(1);
    pb.SetFillColor(kPreviewBead);
    pb.SetFillStyle(platform::FillStyle::Solid);
    pb.Circle(0, 0, Width / 2);
    pb.SetFillStyle(platform::FillStyle::Transparent);
  } else {
    // The line stops half a width short at both ends to leave room for the pen: Length 0.02 and
    // Width 0.005 run from -0.0075 to 0.0075.
    pb.SetDrawWidth(PreviewPen(pb, Width));
    pb.Line(-(Length - Width) / 2, 0, (Length - Width) / 2, 0);
  }
  // The solder mask opening, shifted by the registration error.
  pb.SetDrawMode(platform::DrawMode::NotXorPen);
  // Under not-xor the layers beneath still show: mask grey 0xDF over bead grey 0x8F gives 0xAF.
  pb.SetForeColor(kPreviewMask);
  if (SMShape == 1) {
    pb.SetDrawWidth(1);
    pb.Circle(0, regError, smWidth_[0] / 2);
  } else {
    pb.SetDrawWidth(PreviewPen(pb, smWidth_[0]));
    pb.Line(-(smLength_[0] - smWidth_[0]) / 2, regError, (smLength_[0] - smWidth_[0]) / 2, regError);
  }
  // The paste aperture outlines, at the registration offset too.
  pb.SetDrawWidth(2);
  const auto outline = [&](float d, int32_t color) {
    pb.SetForeColor(color);
    if (PMShape == 1)
      pb.Circle(0, regError, d / 2);
    else
      DrawRectangle(pb, true, d, d, 0, regError, 0.7853982);
  };
  // The second size appears only when asked for and with status bit 32 set; the first is then red,
  // otherwise it is drawn alone in blue.
  if (drawExpected && (Status() & 32)) {
    outline(pmSide_[0], kPreviewRed);
    outline(pmSide_[1], kPreviewBlue);
  } else {
    outline(pmSide_[0], kPreviewBlue);
  }
  pb.SetDrawMode(platform::DrawMode::CopyPen);
}

}  // namespace qx
