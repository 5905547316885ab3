/*
 * Draws arcs onto a recording surface and checks the angles, radius and kind of call that come
 * out, not pixels. Arcs go in as start, centre and end points with a direction, and are recorded
 * as a centre, a radius and two angles that run counterclockwise. The surface keeps its calls,
 * scale and fill style between draws, so tests that draw more than once clear the calls or read
 * the last one of a kind. Mirroring is read from the surface's scale by `gsGetSurfaceFlip` and
 * handed to the drawing functions as flags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "boardlib/core/library_state.h"
#include "boardlib/rendering/draw_primitives.h"
#include "boardlib/rendering/render_state.h"
#include "platform/ui/recording_surface.h"
#include "tests/boardlib/library_fixture.h"

namespace qsb {
namespace {

using platform::DrawKind;
constexpr double kPi = std::numbers::pi;

class Arcs : public test::LibraryTest {
 protected:
  // Start and end angles of the one arc drawn, or none.
  bool Drawn(double& start, double& end) const {
    // Full circles are recorded under another kind, so they count as "none" here. The outputs are
    // left unset when this returns false, and callers must not read them then.
    if (surface_.Count(DrawKind::Arc) + surface_.Count(DrawKind::Pie) != 1) return false;
    const auto& c = surface_.Calls().back();
    start = c.args[3];
    end = c.args[4];
    return true;
  }
  platform::RecordingSurface surface_{400, 400};
};

TEST_F(Arcs, MidAngleAndSweep) {
  float sweep;
  // The points go in as start, centre, end: from 0 to 90 degrees gives a middle of 45 and a sweep
  // of 90. The second arc starts at -90 degrees and crosses the +X axis, where a plain average of
  // 270 and 90 would give 180; the middle must come out as 0.
  EXPECT_FLOAT_EQ(gfGetArcMidAngle(1, 0, 0, 0, 0, 1, sweep), kPi / 4);
  EXPECT_FLOAT_EQ(sweep, kPi / 2);
  EXPECT_NEAR(gfGetArcMidAngle(0, -1, 0, 0, 0, 1, sweep), 0, 1e-6);
  EXPECT_FLOAT_EQ(sweep, kPi);
}

TEST_F(Arcs, DirectionsEndsOnPlusXAndTinySweeps) {
  // Clockwise arcs are recorded with their ends exchanged. An end on +X must become a full turn,
  // not 0, or the arc would run the wrong way; for the clockwise arc it stops 0.0005 short of
  // that. Angles 1.0 and 0.998 test the size limit: clockwise the sweep is 0.002 and nothing is
  // drawn, while counterclockwise it is almost a full turn and is drawn.
  struct Case {
    const char* what;
    float sx, sy, ex, ey;
    bool clockwise;
    bool drawn;
    double start, end;
  } cases[] = {
      {"ccw quarter", 1, 0, 0, 1, false, true, 0, kPi / 2},
      {"cw quarter, ends exchanged", 0, 1, 1, 0, true, true, 0, kPi / 2},
      {"cw from +X", 1, 0, 0, -1, true, true, 3 * kPi / 2, 6.28268530717958},
      {"ccw ending on +X reaches it", 0, 1, 1, 0, false, true, kPi / 2, 6.28318530717958},
      {"ccw near-full arc draws", float(std::cos(1.0)), float(std::sin(1.0)), float(std::cos(0.998)),
       float(std::sin(0.998)), false, true, 1.0, 0.998},
      {"cw sliver draws nothing", float(std::cos(1.0)), float(std::sin(1.0)), float(std::cos(0.998)),
       float(std::sin(0.998)), true, false, 0, 0},
      {"ccw sliver draws nothing", float(std::cos(0.998)), float(std::sin(0.998)), float(std::cos(1.0)),
       float(std::sin(1.0)), false, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // `Drawn` expects exactly one arc on the surface, so the calls of the case before must go
    // first.
    surface_.ClearCalls();
    gsDrawArc(surface_, true, c.sx, c.sy, 0, 0, c.ex, c.ey, c.clockwise, false, false, false);
    double s, e;
    ASSERT_EQ(Drawn(s, e), c.drawn);
    if (!c.drawn) continue;
    EXPECT_NEAR(s, c.start, 1e-6);
    EXPECT_NEAR(e, c.end, 1e-6);
    EXPECT_NEAR(surface_.Calls().back().args[2], 1, 1e-6);  // radius
  }
}

TEST_F(Arcs, DeviceAnglesUnderTheFourScaleSignPairs) {
  // With y pointing up the scale height is negative, so 10, -10 is the plain case. Mirroring x
  // turns an angle a into 180 - a, which takes 0 to 90 into 90 to 180; y down turns it into -a,
  // giving 270 to 360.
  struct Case {
    double scaleWidth, scaleHeight;
    bool xMirrored, yDown;
    double start, end;  // where the model's first quarter shows on the device
  } cases[] = {
      {10, -10, false, false, 0, kPi / 2},
      {-10, -10, true, false, kPi / 2, kPi},
      {10, 10, false, true, 3 * kPi / 2, 2 * kPi},
      {-10, 10, true, true, kPi, 3 * kPi / 2},  // both mirrors: a half turn
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scaleWidth << " x " << c.scaleHeight);
    surface_.ClearCalls();
    surface_.Scale(-c.scaleWidth / 2, -c.scaleHeight / 2, c.scaleWidth / 2, c.scaleHeight / 2);
    // Both flags must start as false for each case, because the call sets them but does not clear
    // them.
    bool xm = false, yd = false;
    gsGetSurfaceFlip(surface_, xm, yd);
    EXPECT_EQ(xm, c.xMirrored);
    EXPECT_EQ(yd, c.yDown);
    gsDrawArc(surface_, true, 1, 0, 0, 0, 0, 1, false, xm, yd, false);
    double s, e;
    ASSERT_TRUE(Drawn(s, e));
    EXPECT_NEAR(s, c.start, 1e-6);
    EXPECT_NEAR(e, c.end, 1e-5);
  }
}

TEST_F(Arcs, SurfaceFlipOnlySetsFlags) {
  // Width -10 sets the x flag. Height -8 is the upright direction, so the y flag is not set and
  // keeps the true it came in with.
  surface_.Scale(0, 0, -10, -8);
  bool xm = false, yd = true;
  gsGetSurfaceFlip(surface_, xm, yd);
  EXPECT_TRUE(xm);
  EXPECT_TRUE(yd);  // kept: the test failed, the flag was not cleared
}

TEST_F(Arcs, FullCirclesPiesAndThePrinter) {
  surface_.SetFillStyle(platform::FillStyle::Solid);
  // Start and end at the same point mean a full circle, not an empty arc. The last argument asks
  // for filling, and the fill style it selects stays on the surface after the draw.
  gsDrawArc(surface_, true, 2, 0, 0, 0, 2, 0, false, false, false, false);
  ASSERT_EQ(surface_.Count(DrawKind::Circle), 1u);
  EXPECT_EQ(surface_.Last(DrawKind::Circle).args[2], 2);
  EXPECT_EQ(surface_.FillStyle(), platform::FillStyle::Transparent);
  gsDrawArc(surface_, true, 2, 0, 0, 0, 2, 0, false, false, false, true);
  EXPECT_EQ(surface_.FillStyle(), platform::FillStyle::Solid);

  surface_.ClearCalls();
  // A filled arc becomes a pie, and its start on +X is recorded as 0.000001 instead of 0.
  gsDrawArc(surface_, true, 1, 0, 0, 0, 0, 1, false, false, false, true);
  ASSERT_EQ(surface_.Count(DrawKind::Pie), 1u);
  EXPECT_NEAR(surface_.Last(DrawKind::Pie).args[3], 0.000001, 1e-12);
  EXPECT_NEAR(surface_.Last(DrawKind::Pie).args[4], kPi / 2, 1e-6);

  platform::RecordingPrinter printer;
  RenderingState().printer = &printer;
  surface_.ClearCalls();
  // With the second argument false the arc goes to the printer held in the rendering state, and
  // the surface receives nothing.
  gsDrawArc(surface_, false, 1, 0, 0, 0, 0, 1, false, false, false, false);
  EXPECT_TRUE(surface_.Calls().empty());
  EXPECT_EQ(printer.Calls().size(), 1u);
  // A zero radius draws nothing anywhere.
  gsDrawArc(surface_, false, 0, 0, 0, 0, 0, 1, false, false, false, false);
  EXPECT_EQ(printer.Calls().size(), 1u);
}

TEST_F(Arcs, QuadrantArcsFindTheirCentre) {
  // The three pairs are the start, the distances from start to centre, and the end. From start 0,
  // 1 with distances 0, 1 the centre could be 0, 0 or 0, 2; only 0, 0 is as far from the end 1, 0
  // as from the start.
  gsDrawQuadrantArc(surface_, true, 0, 1, 0, 1, 1, 0, true, false, false);
  ASSERT_EQ(surface_.Count(DrawKind::Arc), 1u);
  auto a = surface_.Last(DrawKind::Arc).args;
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 0);
  EXPECT_NEAR(a[3], 0, 1e-6);
  EXPECT_NEAR(a[4], kPi / 2, 1e-6);
  gsDrawQuadrantArc(surface_, true, 1, 0, -1, 0, 0, 1, false, false, false);  // signs ignored
  a = surface_.Last(DrawKind::Arc).args;
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 0);
  EXPECT_NEAR(a[4], kPi / 2, 1e-6);
  // Mirrored both ways: the half turn.
  gsDrawQuadrantArc(surface_, true, 1, 0, 1, 0, 0, 1, false, true, true);
  a = surface_.Last(DrawKind::Arc).args;
  EXPECT_NEAR(a[3], kPi, 1e-6);
  EXPECT_NEAR(a[4], 3 * kPi / 2, 1e-6);
  // Across an axis: clockwise from 10 degrees to -30 degrees on the unit circle, about the origin.
  const double s = 10 * kPi / 180, e = -30 * kPi / 180;
  gsDrawQuadrantArc(surface_, true, std::cos(s), std::sin(s), std::cos(s), std::sin(s), std::cos(e),
                    std::sin(e), true, false, false);
  a = surface_.Last(DrawKind::Arc).args;
  EXPECT_NEAR(a[0], 0, 1e-5);
  EXPECT_NEAR(a[1], 0, 1e-5);
  EXPECT_NEAR(a[2], 1, 1e-5);
  surface_.ClearCalls();
  // Distances of 0, 0 put the centre on the start, which leaves no radius, so nothing is drawn.
  gsDrawQuadrantArc(surface_, true, 0, 1, 0, 0, 1, 0, true, false, false);
  EXPECT_TRUE(surface_.Calls().empty());
}

}  // namespace
}  // namespace qsb
