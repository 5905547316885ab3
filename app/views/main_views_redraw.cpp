// Redraw entry points, the two pointer arrows, hiding the views and the view lock.
#include "app/analysis/revision_products.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "boardlib/rendering/arrow_marks.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_arrows.h"
#include "boardlib/views/thumbnail.h"

namespace qx {

namespace {

// Repaints the board views, places their arrows and keeps the second view port in step with the
// first. Quorvex2 is redrawn or given an arrow only while ports_[1].visible is set, and tool
// windows are reached by form name through followers_. Two small guard structs put the view or the
// pointer back when their scope ends, even after an exception.
constexpr int32_t kPinArrowColor = 255;
constexpr int32_t kHourglassPointer = 11;

qsb::ArrowArguments ArrowAt(float x, float y, int32_t side, int32_t color, int32_t type, int32_t width) {
  qsb::ArrowArguments a;
  a.X = x;
  a.Y = y;
  a.Side = static_cast<qsb::qviSides>(side);
  a.Color = color;
  a.FromDirection = qsb::qviArrowDirection::qvFromLeft;
  a.ArrowType = static_cast<qsb::qviArrowType>(type);
  a.ArrowWidth = static_cast<int16_t>(width);
  return a;
}

}  // namespace

void MainViews::RedrawViewPorts() {
  // The recolouring comes before the redraws, so this same repaint can show the new pad colours.
  if (miPadColorView == 1 && calls_->DFTPadsCleared())
    calls_->gsColorPadsByProbeability(CurrentProduct().get(), false);
  Quorvex1().Redraw();
  if (ports_[1].visible) Quorvex2().Redraw();
  followers_.Follow("frmMagGlass", [](ToolWindowFollower& f) { f.Redraw(); });
  followers_.Follow("frmVision", [](ToolWindowFollower& f) { f.psSetFiducialOptions(); });
}

// Unlike RedrawViewPorts, this repaints the thumbnails too, but leaves pad colours and the
// fiducial options alone.
void MainViews::RedrawAll() {
  Quorvex1().Redraw();
  ThumbNail1().Redraw();
  ThumbNail2().Redraw();
  if (ports_[1].visible) Quorvex2().Redraw();
  followers_.Follow("frmMagGlass", [](ToolWindowFollower& f) { f.Redraw(); });
}

void MainViews::SetHideViews(bool hide) {
  if (hide) {
    if (!gViewsHidden) {
      Quorvex1().SetHideView(true);
      Quorvex2().SetHideView(true);
      ThumbNail1().SetHideView(true);
      ThumbNail2().SetHideView(true);
    }
  } else {
    // Showing starts from the state of the first view. If the second port is not visible, Quorvex2
    // keeps its hidden state here.
    if (Quorvex1().HideView()) {
      Quorvex1().SetHideView(false);
      if (ports_[1].visible) Quorvex2().SetHideView(false);
    }
    ThumbNail1().Redraw();
    ThumbNail2().Redraw();
    ThumbNail1().SetHideView(false);
    ThumbNail2().SetHideView(false);
  }
  gViewsHidden = hide;
}

void MainViews::SetViewsLocked(bool locked) {
  mbViewsLocked = locked;
  ports_[1].sbViewPort.SetText("Lock", locked ? "Locked" : "Un-Locked");
  calls_->ViewPortsChanged();
  // The caption and the port change call above apply to both states; only locking with a visible
  // second view goes on to copy the scale.
  if (!locked || !ports_[1].visible) return;
  // The second view is hidden while it is scaled and shown again on every path.
  qsb::Quorvex& q1 = Quorvex1();
  qsb::Quorvex& q2 = Quorvex2();
  const bool wasHidden = q2.HideView();
  // Restores the earlier hidden state instead of forcing the view visible. Exceptions are
  // swallowed because one leaving a destructor would end the program.
  struct ShowAgain {
    qsb::Quorvex& view;
    bool hidden;
    ~ShowAgain() {
      try {
        view.SetHideView(hidden);
      } catch (...) {
      }
    }
  } showAgain{q2, wasHidden};
  q2.SetHideView(true);
  SetLinkedViewScale(1, q1.ViewScaleLeft(), q1.ViewScaleTop(), q1.ViewScaleWidth(), q1.ViewScaleHeight(), q1.Side());
}

void MainViews::SetLinkedViewScale(int32_t port, float left, float top, float width, float height,
                                   qsb::qviSides side) {
  // Port 0 is the first view; any other number means the second.
  ViewPortControls& controls = ports_[port == 0 ? 0 : 1];
  if (port != 0 && !controls.visible) return;
  qsb::Quorvex& view = *controls.view;
  // Two revisions stay on the same side of the board; two views of one product keep their own.
  const bool different = gfViewsShowDifferentProducts(Quorvex1().Key(), Quorvex2().Key());
  view.ScaleView(left, top, width, height, different ? side : view.Side());
}

// Writes arrow 1, which gsPointMainViewAt also sets, so the two share one arrow. The pin arrow has
// number 2 and does not replace it.
void MainViews::gsSetViewArrow(float x, float y, int32_t side, bool visible) {
  const auto args = ArrowAt(x, y, side, gArrowColor, gArrowType, gArrowWidth);
  Quorvex1().SetArrow(1, args, visible);
  if (ports_[1].visible) Quorvex2().SetArrow(1, args, visible);
}

void MainViews::gsPointMainViewAt(float x, float y, int32_t side, int32_t arrowColor, int32_t arrowType) {
  const auto s = static_cast<qsb::qviSides>(side);
  qsb::Quorvex& view = Quorvex1();
  if (view.Side() != s) SetSideView(side);  // the side's menu ticks and the thumbnail follow
  view.SetSide(s, x, y);
  // The arrow is given for both sides, although the view itself was turned to one side just above.
  view.SetArrow(1, ArrowAt(x, y, static_cast<int32_t>(qsb::qviSides::qvBoth), arrowColor, arrowType, 1), true);
}

void MainViews::gsSetPinArrow(float x, float y, int32_t side, bool visible) {
  const auto args =
      ArrowAt(x, y, side, kPinArrowColor, static_cast<int32_t>(qsb::qviArrowType::qvATCrossTip), 1);
  Quorvex1().SetArrow(2, args, visible);
  if (ports_[1].visible) Quorvex2().SetArrow(2, args, visible);
}

void MainViews::psOnViewModeChanged(int32_t mode) {
  SetCircuitBoardView(mode);
  RedrawViewPorts();
}

void MainViews::psOnFixtureChanged() { session_.SetProjectChanged(true); }

void MainViews::psOnPadsChanged() {
  calls_->SetMousePointer(kHourglassPointer);
  // Must stay a named local: it lives to the end of the method, so the default pointer returns
  // only after the evaluation has ended.
  struct DefaultPointer {
    MainViewsCalls& calls;
    ~DefaultPointer() {
      try {
        calls.SetMousePointer(0);
      } catch (...) {
      }
    }
  } pointer{*calls_};
  calls_->gsEvaluatePadProbeability(CurrentProduct().get(), false);
}

}  // namespace qx
