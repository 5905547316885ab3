// The press and release actions of the board views: the press point, markers 1 and 2 by Ctrl
// (a Ctrl-drag measures between two points), the snap masks and the rubber bands of the modes.
#include <cmath>

#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/probe_helpers.h"
#include "app/probes/probe_selection.h"
#include "app/base/model_lookups.h"
#include "app/base/session.h"
#include "app/views/main_views.h"
#include "app/views/markers_form.h"
#include "app/views/view_names.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kCtrl = 2, kShiftCtrl = 3;
constexpr int32_t kArcSnapBit = 512;

float RoundTo4Places(float v) {
  return static_cast<float>(std::round(static_cast<double>(v) * 10000.0) / 10000.0);
}

}  // namespace

void MainViews::QuorvexMouseDown(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y,
                                 int32_t snappedTo) {
  gMouseDownX = RoundTo4Places(x);
  gMouseDownY = RoundTo4Places(y);
  // Only this press's own pick counts at the release.
  gPlateItemPicked = false;
  if (shift == kCtrl || gCursorMode == 10) {
    // With snapping on, the mark goes only where the press snapped (or, with arc snapping at
    // the release, onto a part under the point).
    if (gMouseDownSnap == 0 || snappedTo != 0 || (gMouseUpSnap & kArcSnapBit) != 0) {
      view.SetMouseClickSnap(gMouseUpSnap);
      fsvSetMarker(view, 1, gMouseDownSnap, snappedTo, x, y);
      if (snappedTo > 0 || gMouseDownSnap == 0) {
        view.SetMouseDraw(x, y, qsb::qviMouseDrawShapes::qvMDLine);
      } else if (auto board = CurrentCB()) {
        if (board->Parts()->Find(x, y, view.Side())) fsvSetMarker(view, 1, 0, 0, x, y);
      }
      view.SetMouseClickAutoSearch(false);
      gCursorMode = 11;
    } else {
      platform::CurrentDesktop().Beep();
    }
    return;
  }
  if (shift == kShiftCtrl) {
    if (gMouseDownSnap == 0 || snappedTo != 0) {
      fsvSetMarker(view, 2, gMouseDownSnap, snappedTo, x, y);
      view.SetMouseClickAutoSearch(false);
    } else {
      platform::CurrentDesktop().Beep();
    }
  } else if (shift == 0) {
    view.SetMouseClickSnap(gMouseUpSnap);
  }
  if (button == 2) return;
  if (gCursorMode != 0 && gCursorMode != 39) {
    QuorvexMouseDownCursor(view, button, shift, x, y, snappedTo);
    return;
  }
  StartShapeDrag(view, button, shift, x, y);
  view.SetMouseClickAutoSearch(true);
}

void MainViews::QuorvexMouseUp(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y,
                               int32_t snappedTo) {
  view.SetMouseClickSnap(gMouseDownSnap);
  view.SetMouseDraw(x, y, qsb::qviMouseDrawShapes::qvMDDrawNone);
  if (shift == kCtrl || gCursorMode == 11) {
    gCursorMode = 0;
    view.SetMousePointer(static_cast<qsb::qviMousePointers>(0));
    view.SetMouseClickAutoSearch(true);
    if (gMouseUpSnap == 0 || snappedTo != 0) {
      gsSetMarker(view, 2, x, y, snappedTo);
      // With the magnifier shown, Mark 2 goes between it and the main view.
      float x2 = 0, y2 = 0;
      if (view.Marker(qsb::qviWhichMarker::qvMarker2, &x2, &y2))
        followers_.Follow("frmMagGlass", [&](ToolWindowFollower& f) { f.MirrorMark2(view, x2, y2); });
      gClickPending = false;
      return;
    }
    if (button == 2) {
      view.SetSide(view.Side(), x, y);
      return;
    }
  }
  // The click belongs to the mode, but for a right click in the drill modes, which the click's
  // right-click rule answers with the drill menu.
  if (gCursorMode != 0 && !(button == 2 && (gCursorMode == 14 || gCursorMode == 20)))
    gClickPending = false;
  else if (gCursorMode == 0)
    view.SetMousePointer(static_cast<qsb::qviMousePointers>(0));
  const int32_t mode = gCursorMode;
  const int32_t side = static_cast<int32_t>(view.Side());
  if (mode == 25) {
    if (!DropDraggedTestPoint(view, x, y)) return;
    view.Redraw();
  } else if (mode == 39) {
    if (auto board = CurrentCB()) {
      if (gfAddProbeAtLocation(static_cast<int16_t>(side), x, y, static_cast<int16_t>(snappedTo)) != 0)
        followers_.Follow("frmProbesEdit", [&](ToolWindowFollower& f) {
          f.ClearSelectOptionControls();
          f.SetProbesDisplay(board.get());
          f.SetProbesSelected(board.get());
        });
    }
    view.Redraw();
  } else if (mode == 27 || mode == 68) {
    if (shift != 1) calls_->gsUnselectPlateObjects();
    auto selectCB = CurrentCB();
    gfSelectTestPointsInBox(gMouseDownX, gMouseDownY, x, y,
                            mode == 68 ? static_cast<int32_t>(qsb::qviSides::qvBoth) : side);
    CancelCursor();
    Quorvex1().SetMouseClickSnap(gMouseDownSnap);
    SetCurrentCB(CurrentProduct(), selectCB, false);
    RedrawViewPorts();
    followers_.Follow("frmProbesEdit", [&](ToolWindowFollower& f) {
      f.ClearSelectOptionControls();
      f.SetProbesSelected(selectCB.get());
    });
  } else if (!ReleaseCursorMode(view, button, shift, x, y, snappedTo)) {
    return;
  }
  gDragVertex = 0;
  gDragPolygonOpen = false;
  gPlateOutlineDragging = false;
  gObjectDragging = false;
  gMouseDownView = nullptr;
}

bool MainViews::DropDraggedTestPoint(qsb::Quorvex& view, float x, float y) {
  auto board = CurrentCB();
  if (!board) return true;
  const int32_t side = static_cast<int32_t>(view.Side());
  auto layer = side == 2 ? gfGetBottomLayer(board.get()) : gfGetTopLayer(board.get());
  if (!layer) return true;
  const int32_t pad = layer->FindPad(x, y);
  auto step = gCurrentStep();
  if (!step) {
    platform::MsgBox("No Pad Step Selected. Select a pad step from the macro.", platform::MsgBoxStyle::OK);
    session_.SetProjectChanged(true);
    CancelTestPointDrag();
    return true;
  }
  auto set = board->Fixtures()->Current();
  // Dropped on no pad: no rules to ask; the test point stays and the drag ends.
  if (pad < 1 || !set || gDragTP < 1) {
    CancelTestPointDrag();
    return true;
  }
  float px = x, py = y, drill = 0.0f, spring = 0.0f;
  std::vector<int32_t> collisions;
  // The dragged test point is left out of the spacing checks: it does not collide with itself.
  int32_t moved = gDragTP, elementID = 0;
  const int32_t rule = step->PadOK(
      board.get(), set.get(), step->ProbeSize(), px, py, layer->PadWidth(pad), layer->PadHeight(pad),
      layer->PadType(pad), static_cast<int32_t>(layer->PadShape(pad)),
      static_cast<int32_t>(layer->PadAccess(pad)), side, collisions, false, moved, elementID, false, drill,
      spring);
  if (rule != 0 && rule != 22) {
    CancelCursor();
    return false;
  }
  if (layer->PadNetID(pad) != set->TPNetID(gDragTP) &&
      platform::MsgBox("Placing Test Point on a different net! Continue?", platform::MsgBoxStyle::YesNo,
                       "Move Test Point") != platform::MsgBoxResult::Yes) {
    CancelCursor();
    return false;
  }
  if (auto my = gfGetMyCB(board.get()))
    my->MoveTestPoint(set.get(), gDragTP, x - set->TPX(gDragTP), y - set->TPY(gDragTP), pad,
                      step->PadAccessSet(), side);
  session_.SetProjectChanged(true);
  CancelTestPointDrag();
  return true;
}

}  // namespace qx
