/*
 * Records what a click in a board view hit, reads markers for commands and moves them by key. The
 * record lives in the shared view helper state: a mouse-down empties it, the ClickedOn events fill
 * it one by one, and ClickedOnDone hands over to the window's handling and empties it again. Code
 * that needs the clicked items must therefore read them during that handling. The marker functions
 * work directly on the view, and the nudge step is shared by all views.
 */
#include "app/views/click_record.h"

#include <cmath>
#include <utility>

#include "app/base/view_markers.h"
#include "app/views/view_helper_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/in_view.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"

namespace qx {

namespace {

using qsb::qviWhichMarker;

// The view's handler, then the added one.
template <typename F, typename G>
F Chained(F before, G added) {
  // An empty earlier handler is skipped, since calling an empty std::function would throw. If the
  // earlier handler throws, the added one does not run.
  return [before = std::move(before), added = std::move(added)](auto... args) {
    if (before) before(args...);
    added(args...);
  };
}

}  // namespace

void gsClearClickedItems() { ViewHelpers().click = ClickRecord{}; }

// Each call wraps the handlers already there, so connecting the same view twice would run
// clickDone twice for one click.
void gsConnectClickRecord(qsb::Quorvex& view, std::function<void(int32_t, int32_t)> clickDone) {
  qsb::QuorvexEvents& e = view.Events();
  e.MouseDown = Chained(std::move(e.MouseDown),
                        [](int32_t, int32_t, float, float, qsb::qviSnapTo) { gsClearClickedItems(); });
  e.ClickedOnCircuitBoard = Chained(std::move(e.ClickedOnCircuitBoard), [](qsb::CircuitBoard* board) {
    // The raw pointer is turned into an owning one; a board that no shared pointer owns gives
    // null.
    ViewHelpers().click.gClickedCircuitBoard = board ? board->weak_from_this().lock() : nullptr;
  });
  e.ClickedOnPart =
      Chained(std::move(e.ClickedOnPart), [](qsb::Part* part) { ViewHelpers().click.gClickedPart = part; });
  e.ClickedOnNet =
      Chained(std::move(e.ClickedOnNet), [](qsb::Net* net) { ViewHelpers().click.gClickedNet = net; });
  e.ClickedOnCircuitBoardText =
      Chained(std::move(e.ClickedOnCircuitBoardText),
              [](qsb::TextObject* text, int32_t index) {
                ViewHelpers().click.gClickedCBText = text;
                ViewHelpers().click.gClickedCBTextIndex = index;
              });
  e.ClickedOnFixture = Chained(std::move(e.ClickedOnFixture),
                               [](qsb::Fixture* fixture) { ViewHelpers().click.gClickedFixture = fixture; });
  e.ClickedOnTestPoint = Chained(std::move(e.ClickedOnTestPoint),
                                 [](int32_t index) { ViewHelpers().click.gClickedTestPoint = index; });
  e.ClickedOnPin =
      Chained(std::move(e.ClickedOnPin), [](int32_t index) { ViewHelpers().click.gClickedPin = index; });
  e.ClickedOnDone =
      Chained(std::move(e.ClickedOnDone),
              [done = std::move(clickDone)](int32_t button, int32_t shift, float, float, qsb::qviSnapTo) {
                // Whatever the handling does, nothing the click hit is kept alive after it.
                struct Emptier {
                  ~Emptier() { gsClearClickedItems(); }
                } emptier;
                if (done) done(button, shift);
              });
}

bool gfGetMarkerInProductView(qsb::Product* product, int32_t whichMarker, qsb::Quorvex* view1,
                              qsb::Quorvex* view2, const std::string& title, float& x, float& y, float& x2,
                              float& y2) {
  if (!product || !product->InView()) return false;
  const qsb::InView& inView = *product->InView();
  qsb::Quorvex* view = nullptr;
  // View 1 wins when the product shows in both views.
  if (view1 && inView.Visible(view1->Key()))
    view = view1;
  else if (view2 && inView.Visible(view2->Key()))
    view = view2;
  if (!view) return false;
  // For a single marker only x and y are filled; x2 and y2 stay untouched.
  if (whichMarker != 0) {
    if (view->Marker(gfWhichMarkerOf(whichMarker), &x, &y)) return true;
    gsMarkerMessage("Marker " + std::to_string(whichMarker == 2 ? 2 : 1) + " not set!", title);
    return false;
  }
  if (!view->Marker(qviWhichMarker::qvMarker1, &x, &y)) {
    gsMarkerMessage("Markers not set!", title);
    return false;
  }
  // When only Mark 2 is missing, x and y already hold Mark 1 although the result is false.
  if (!view->Marker(qviWhichMarker::qvMarker2, &x2, &y2)) {
    gsMarkerMessage("Marker 2 not set!", title);
    return false;
  }
  return true;
}

void gsNudgeMarkerByKey(int16_t keyCode, qsb::Quorvex& view, int32_t whichMarker) {
  float& step = ViewHelpers().gMarkerNudge;
  // Taken from the view's width at the first nudge and then kept, so zooming does not change it
  // until it is set to 0 again. A width of 5 gives a step of 0.01.
  if (step == 0.0f) step = 0.002f * std::fabs(view.ViewScaleWidth());
  float x = 0, y = 0;
  qsb::qviSides side = qsb::qviSides::qvNone;
  const qsb::qviWhichMarker which = gfWhichMarkerOf(whichMarker);
  // An unset marker ends the call, and this holds for the Page keys as well.
  if (!view.Marker(which, &x, &y, &side)) return;
  // The sign of the view scale carries the direction of the axis. With a negative height scale the
  // up key computes y -= step * -1, so y grows and the marker still moves up on the screen.
  auto sign = [](float v) { return v < 0 ? -1.0f : (v > 0 ? 1.0f : 0.0f); };
  switch (keyCode) {
    case 38: y -= step * sign(view.ViewScaleHeight()); break;
    case 40: y += step * sign(view.ViewScaleHeight()); break;
    case 37: x -= step * sign(view.ViewScaleWidth()); break;
    case 39: x += step * sign(view.ViewScaleWidth()); break;
    case 33:
    case 34: {
      float diam = 0;
      // The size keys act on Mark 1 whichever marker was passed, and only in the bomb-sight style.
      // A diameter of 1 becomes 1.01, and then 0.9999 on the way back.
      if (view.MarkerStyle(qviWhichMarker::qvMarker1, &diam) != qsb::qviMarkerStyle::qvMSBombSight) return;
      diam *= keyCode == 33 ? 1.01f : 0.99f;
      view.SetMarkerStyle(qviWhichMarker::qvMarker1, diam, qsb::qviMarkerStyle::qvMSBombSight);
      return;
    }
    default: return;
  }
  // The side read above is passed back, so a nudge does not move the marker to the other side.
  view.SetMarker(which, x, y, side, true);
}

}  // namespace qx
