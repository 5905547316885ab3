// Cursor modes, the test point drag, the board and test point draw modes, markers and snapping.
#include <algorithm>

#include "app/base/program_settings.h"
#include "app/views/cut_down_drawing.h"
#include "app/views/main_views.h"
#include "app/views/markers_form.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_names.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/ui/desktop.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Area modes that draw without snapping.
bool CursorModeDrawsUnsnapped(int32_t mode) {
  // A linear search over a short list; a mode that is not listed leaves the view's click snap as
  // it was.
  static const int32_t modes[] = {cmLayerInsideArea, cmSelectPlateItems, cmSelectDrills,
                                  cmSelectRods, cmSelectGuidePins, cmSelectTestJet,
                                  cmSelectRodsInArea, cmLayerOutsideArea, cmSelectStandoffs};
  return std::find(std::begin(modes), std::end(modes), mode) != std::end(modes);
}

// The test is a range, so the rod placing modes must stay contiguous: a mode numbered between the
// two ends counts as a plate cursor whatever it does.
bool PlateCursorMode(int32_t mode) { return mode >= cmPlaceRod && mode <= kLastPlaceRodMode; }

constexpr int32_t kCrossPointer = 2;
constexpr int32_t kDragCircleColor = 255;
// Drawing twice in the same place with a not-xor pen restores what was beneath, which suits a
// shape that moves with the mouse.
constexpr int16_t kNotXorPen = 10;
constexpr int32_t kTPDrawAllBothSides = 3, kTPDrawAllOnSide = 2;

// The two settings go together: a cursor mode passes false and its own pointer, and CancelCursor
// passes true and pointer 0.
void SetViewMouse(qsb::Quorvex& view, bool autoSearch, int32_t pointer) {
  view.SetMouseClickAutoSearch(autoSearch);
  view.SetMousePointer(static_cast<qsb::qviMousePointers>(pointer));
}

}  // namespace

void MainViews::SetCursor(int32_t mode, int32_t pointer) {
  // This reads the mode being left, so it has to run before gCursorMode is assigned. Going from
  // one rod mode to another cancels the first; setting the same mode again cancels nothing.
  if (PlateCursorMode(gCursorMode) && mode != gCursorMode) calls_->gsCancelPlateCursor();
  SetViewMouse(Quorvex1(), false, pointer);
  // Only the first view's own snap is turned off here; gMouseDownSnap keeps its mask.
  if (CursorModeDrawsUnsnapped(mode)) Quorvex1().SetMouseClickSnap(0);
  gCursorMode = mode;
  // The second view joins in only for the two marker modes, and only while it is shown.
  if ((mode == cmSetMarker1 || mode == cmSetMarker2) && ports_[1].visible) SetViewMouse(Quorvex2(), false, pointer);
  followers_.Follow("frmMagGlass", [&](ToolWindowFollower& f) { f.SetViewMouse(false, pointer); });
}

void MainViews::PreviewTransferBlock() {
  SetCursor(cmAddTransferBlock, kCrossPointer);
  calls_->gsDrawTransferBlockOutline();
}

// Ends the plate cursor's drawing only. gCursorMode is left as it is, unlike in CancelCursor.
void MainViews::EndPlateCursor() {
  if (PlateCursorMode(gCursorMode)) calls_->gsCancelPlateCursor();
}

// Puts both views and the magnifier back to the resting mouse, finishes or drops whatever the mode
// was drawing, and only then clears the mode. It may be called with no mode active.
void MainViews::CancelCursor() {
  SetViewMouse(Quorvex1(), true, 0);
  SetViewMouse(Quorvex2(), true, 0);
  followers_.Follow("frmMagGlass", [](ToolWindowFollower& f) { f.SetViewMouse(true, 0); });
  if (miTestPointsView_ == kTPDrawAllBothSides) SetTestPointsView(kTPDrawAllOnSide);
  // The checks below share this copy, so they agree on which mode ended even if one of the calls
  // changes gCursorMode.
  const int32_t ended = gCursorMode;
  if (ended == cmPlateKeepout || ended == cmDrawKeepout || ended == cmNewCutoutShape || ended == cmAddCutoutShape)
    Quorvex1().SetMouseClickSnap(gMouseDownSnap);
  if (PlateCursorMode(ended) || ended == cmPlaceHoldDown) calls_->gsCancelPlateCursor();
  // The second test limits the redraw to the case where an open cut-down polygon really exists;
  // the mode alone does not prove that one was started.
  if (ended == cmDrawPolygon && gfCutDownPolygonBeingDrawn()) {
    // A polygon of three points or more becomes an area; a shorter one is dropped.
    gfEndCutDownPolygon();
    RedrawViewPorts();
    followers_.Follow("frmLayerThickness", [](ToolWindowFollower& f) { f.RefreshDisplay(); });
  }
  if (ended == cmPolygonPoints) {
    // The polygon keep-out left open goes with every other selected bead keep-out, unasked.
    calls_->DeleteSelectedBeadKeepOuts(CurrentCB().get());
    RedrawViewPorts();
  }
  gCursorMode = cmNone;
  calls_->ClearPlateDragCutout();
  Quorvex1().SetMousePopUpShow(true);
  calls_->gsRemoveGeneralDraw();
  if (ports_[1].visible) {
    Quorvex2().SetMousePointer(static_cast<qsb::qviMousePointers>(0));
    Quorvex2().SetMouseClickSnap(gMouseDownSnap);
    Quorvex2().SetMouseClickAutoSearch(true);
  }
  calls_->psRefreshCutoutToolbar();
  followers_.Follow("frmPressureRods", [](ToolWindowFollower& f) { f.ClearManual(); });
  gDragCB.reset();
}

// Fails only when snapping is on and nothing was hit. With a mask of 0, a snappedTo of 0 passes;
// with a mask of 4 the same value shows the message and returns false.
bool MainViews::VerifySnap(int32_t snappedTo) {
  if (gMouseDownSnap >= 1 && snappedTo <= 0) {
    platform::MsgBox("No Snap Object Found!", platform::MsgBoxStyle::OK);
    return false;
  }
  return true;
}

// Adds a circle of the test point's size to the general drawing and marks it as the dragged
// element. A diameter of 0.5 gives a radius of 0.25. The mode and pointer are set even when no
// drawing could be had.
void MainViews::SetTestPointDrag(float diameter) {
  gDragDrawing = calls_->gfGetEmptyGeneralDraw();
  if (gDragDrawing) {
    mlDragElement = gDragDrawing->ElementAdd(qsb::qviDrawingShapes::qvDSCircle, 0, 0, 0, 0, diameter / 2,
                                             static_cast<qsb::qviFillStyle>(1), 1.0f, kDragCircleColor,
                                             kDragCircleColor, true, kNotXorPen);
    gDragDrawing->SetElementDrag(mlDragElement, true);
  }
  gCursorMode = cmDragTestPoint;
  // The drag belongs to the view that was last pressed; before any press the first view stands in.
  SetViewMouse(gMouseDownView ? *gMouseDownView : Quorvex1(), false, kCrossPointer);
}

void MainViews::CancelTestPointDrag() {
  CancelCursor();
  calls_->gsRemoveGeneralDraw();
  // Zero means that no element is being dragged; the key is dropped once the drawing that held it
  // has been removed.
  mlDragElement = 0;
}

// Applies the draw mode to the boards of every product in the system, not just the current one,
// then brings the menu and toolbars into line. A value outside 0 to 3 still reaches the boards and
// gCBViewMode_, but leaves no menu item checked.
void MainViews::SetCircuitBoardView(int32_t value) {
  if (qsb::System* system = qsb::System::Current())
    for (const auto& product : system->Products())
      if (product)
        for (const auto& board : product->CircuitBoards())
          if (board) board->SetView(static_cast<qsb::qviCircuitBoardView>(value));
  // The four items act as one radio group, so all are cleared before one is checked: value 2
  // checks item 14.
  for (int32_t item = 12; item <= 15; ++item) calls_->SetMenuChecked("mnuViewPort", item, false);
  // The image names run against the values: 0 shows Draw4 and 3 shows Draw1.
  static const char* const images[] = {"Draw4", "Draw3", "Draw2", "Draw1"};
  if (value >= 0 && value <= 3) {
    for (int32_t toolbar : {3, 4}) calls_->SetToolbarButton(toolbar, "DrawMode", images[value], -1, "");
    calls_->SetMenuChecked("mnuViewPort", 12 + value, true);
    if (value <= 2) {
      calls_->SetToolbarButton(0, "ShowParts", "", 1, "");
      calls_->gsSetPartsVisible(true);
    }
    // Values 0 and 2 leave the instance labels as they were.
    if (value == 1) calls_->gsShowCBInstanceLabels(false);
    if (value == 3) calls_->gsShowCBInstanceLabels(true);
  }
  gCBViewMode_ = value;
}

// Reaches the current fixture of each board in the current product. The value is remembered even
// with no product open, because CancelCursor tests it.
void MainViews::SetTestPointsView(int32_t value) {
  if (auto product = CurrentProduct())
    for (const auto& board : product->CircuitBoards())
      if (board)
        if (auto set = board->Fixtures()->Current()) set->SetView(static_cast<qsb::qviTestPointsView>(value));
  miTestPointsView_ = value;
}

// ---- Markers and snapping ----

// The program's snap state is read once, by its own loader, and the views take it from there.
void MainViews::gsLoadSnapSettings() {
  // The qualifier picks the free function. Without it the name would resolve to this method, which
  // would call itself without end.
  qx::gsLoadSnapSettings();
  const SnapState& s = ViewHelpers().snap;
  gMouseDownSnapSetting = s.gMDSnap;
  gMouseUpSnapSetting = s.gMUSnap;
  gSnapOn = s.gSnapEnabled;
  gMouseDownSnap = s.gMDSnapInUse;
  gMouseUpSnap = s.gMUSnapInUse;
}

// The reverse of the copy in gsLoadSnapSettings; a field added to one must be added to the other.
void MainViews::PublishSnapState() const {
  SnapState& s = ViewHelpers().snap;
  s.gMDSnap = gMouseDownSnapSetting;
  s.gMUSnap = gMouseUpSnapSetting;
  s.gSnapEnabled = gSnapOn;
  s.gMDSnapInUse = gMouseDownSnap;
  s.gMUSnapInUse = gMouseUpSnap;
}

void MainViews::SetSnap(bool refreshSnapWindow) {
  calls_->SetMenuChecked("mnuMarkers", 2, gSnapOn);
  // The settings keep the chosen masks while the values in use drop to 0. A setting of 5 gives 0
  // with snap off and 5 again when it is turned back on.
  gMouseDownSnap = gSnapOn ? gMouseDownSnapSetting : 0;
  gMouseUpSnap = gSnapOn ? gMouseUpSnapSetting : 0;
  // Published before the snap window is refreshed, so that a reader of the shared state finds the
  // new values.
  PublishSnapState();
  for (int32_t toolbar : {3, 4})
    calls_->SetToolbarButton(toolbar, "Snap", gSnapOn ? "SnapOn" : "SnapOff", gSnapOn ? 1 : 0,
                             gSnapOn ? "Snap On" : "Snap Off");
  calls_->SetStatusPanel("Snap", gSnapOn ? "Snap On" : "Snap Off");
  Quorvex1().SetMouseClickSnap(gMouseDownSnap);
  Quorvex2().SetMouseClickSnap(gMouseDownSnap);
  if (refreshSnapWindow) followers_.Follow("frmMouseSnap", [](ToolWindowFollower& f) { f.RefreshDisplay(); });
}

void MainViews::mnuMarkers_Click(int32_t index) {
  using qsb::qviWhichMarker;
  if (index == 0 || index == 1) {
    // With no press yet there is no view to act on, so the first one is taken and remembered.
    if (!gMouseDownView) gMouseDownView = &Quorvex1();
    qsb::Quorvex* view = gMouseDownView;
    // The markers window carries the menu whether it shows or not.
    followers_.FollowLoaded("frmMarkers", [&](ToolWindowFollower& f) { f.RunMarkerMenu(view, index + 1); });
  } else if (index == 2) {
    gSnapOn = !gSnapOn;
    SetSnap(true);
  } else if (index == 3) {
    for (auto& port : ports_) {
      qsb::qviSides side = port.view->Side();
      port.view->SetMarker(qviWhichMarker::qvMarker1, 0, 0, side, false);
      port.view->SetMarker(qviWhichMarker::qvMarker2, 0, 0, side, false);
    }
    RedrawViewPorts();
  }
}

void MainViews::fsvSetMarker(qsb::Quorvex& view, int32_t which, int32_t snapMask, int32_t snappedTo, float x,
                             float y) {
  // A snap was asked for but nothing was hit: the beep leaves the cursor mode on, so the user can
  // click again.
  if (snapMask != 0 && snappedTo == 0) {
    platform::CurrentDesktop().Beep();
    return;
  }
  CancelCursor();
  gsSetMarker(view, which, x, y, snappedTo);
}

// Mode 0 centers on the last press, mode 1 on a point the user types, and any other mode does
// nothing. A cancelled entry leaves the view where it was.
void MainViews::psCenterViewPort(qsb::Quorvex& view, int32_t mode) {
  float x = 0, y = 0;
  if (mode == 0) {
    x = gMouseDownX;
    y = gMouseDownY;
  } else if (mode == 1) {
    const qsb::qviOffset offset = view.XYOffset();
    if (offset == qsb::qviOffset::qvFromMarker1 || offset == qsb::qviOffset::qvFromDatum) {
      const bool fromMark1 = offset == qsb::qviOffset::qvFromMarker1;
      float dx = 0, dy = 0;
      if (!calls_->gfInputXYOffset(
              dx, dy, fromMark1 ? "Center At X,Y Offset From Mark 1" : "Center At X,Y Offset From the Datum",
              static_cast<int32_t>(view.BottomViewFlip()), static_cast<int32_t>(view.Side())))
        return;
      const auto marker = fromMark1 ? qsb::qviWhichMarker::qvMarker1 : qsb::qviWhichMarker::qvMarkerDatum;
      // The typed values are offsets from the marker: a mark at 2, 3 with an entry of 0.5, -1
      // centers at 2.5, 2. If the marker can't be read, the view stays put.
      if (!view.Marker(marker, &x, &y)) return;
      x += dx;
      y += dy;
    } else if (!calls_->gfInputXYLocation(x, y)) {
      return;
    }
  } else {
    return;
  }
  view.SetSide(Quorvex1().Side(), x, y);
  gsSetViewArrow(x, y, static_cast<int32_t>(qsb::qviSides::qvBoth), true);
}

}  // namespace qx
