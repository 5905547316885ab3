// The press and release halves of the cursor modes: the rubber bands, the plate items added at a
// press, and what each mode makes of the box or point of the release; the drag of a plate item
// picked at a plain press and the end of the drags that started there.
#include <algorithm>

#include "app/analysis/board_alignment.h"
#include "app/analysis/dft_analysis.h"
#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/view_markers.h"
#include "app/fixture/board_keepouts.h"
#include "app/fixture/cutout_drawing.h"
#include "app/fixture/drill_defs.h"
#include "app/fixture/guide_pins.h"
#include "app/fixture/panel_moves.h"
#include "app/fixture/plate_drawing_objects.h"
#include "app/fixture/plate_holes.h"
#include "app/fixture/plate_item_pick.h"
#include "app/fixture/plate_pick.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plate_state.h"
#include "app/fixture/plates.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/fixture/probe_drilling.h"
#include "app/fixture/rod_checks.h"
#include "app/fixture/rod_items.h"
#include "app/fixture/transfer_probes.h"
#include "app/model/board_outline_polygon.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_circuit_board.h"
#include "app/probes/probe_selection.h"
#include "app/views/cut_down_drawing.h"
#include "app/views/main_views.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/parts.h"
#include "boardlib/shapes/drawing_objects.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

using Band = qsb::qviMouseDrawShapes;

// The modes whose press starts a rectangle that the release uses.
bool ModeDrawsAreaBox(int32_t mode) {
  // Read only from the default branch of the press switch. A mode with its own case there, such as
  // 2, has to arm its rectangle itself, and an entry here would have no effect for it.
  static const int32_t modes[] = {27, 34, 36, 41, 42, 49, 53, 54, 55, 57,
                                  59, 60, 63, 64, 68, 69, 74, 77, 78, 79};
  return std::find(std::begin(modes), std::end(modes), mode) != std::end(modes);
}

// The rubber band of a cutout shape code: 15 rounded rectangle, 1 circle, 9 oval, 17 polygon.
Band CutoutBandOf(int32_t code) {
  // An unlisted code gives qvMDDrawNone, which the press of modes 45 and 47 takes as "arm nothing"
  // and so leaves the view's mouse drawing as it was.
  switch (code) {
    case 15: return Band::qvMDRectangle;
    case 1: return Band::qvMDCircle;
    case 9: return Band::qvMDHorizVertLine;
    case 17: return Band::qvMDLine;
    default: return Band::qvMDDrawNone;
  }
}

// A rubber-band line from the polygon's last vertex.
void BandFromLastVertex(qsb::Quorvex& view, const qsb::GCPolyGon* polygon) {
  float lx = 0, ly = 0;
  gsGetLastVertexLoc(polygon, lx, ly);
  // The band starts at the last vertex and not at the press point, so the line on the screen is
  // the edge that the release would add.
  view.SetMouseDraw(lx, ly, Band::qvMDLine);
}

// Red and blue are full and green is zero, so the value reads as magenta in either byte order.
constexpr int32_t kRodsAreaColor = 0xFF00FF;
constexpr int16_t kNotXorDrawMode = 10;
constexpr int32_t kPanelMoveHourglass = 11;
constexpr int32_t kSnapToDrawingObjectBit = 32;

}  // namespace

// Runs the press half of the current mode. Some modes finish their work here (holes, pins, datum,
// fiducials); the others only arm a band or a drag flag and leave the geometry to
// ReleaseCursorMode, which takes the press point from gMouseDownX and gMouseDownY. A mode with
// neither a case nor an entry in ModeDrawsAreaBox does nothing at the press.
void MainViews::QuorvexMouseDownCursor(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y,
                                       int32_t snappedTo) {
  (void)button;
  const int32_t mode = gCursorMode;
  const int32_t side = static_cast<int32_t>(view.Side());
  auto plate = gfCurrentPlate();
  // A shift value of 1 keeps the present selection, so the new item joins it. The callers run this
  // after their checks, so a refused press leaves the selection as it was.
  auto unselectPlate = [&] {
    if (shift != 1) gsUnselectPlateObjects(plate.get());
  };
  switch (mode) {
    case 1:
      // A board already held in gDragCB goes before the current board. With neither, mbMovingCB
      // becomes false and the release skips the move.
      if (!gDragCB) gDragCB = CurrentCB();
      mbMovingCB = gDragCB != nullptr;
      if (gDragCB) gDragCB->SetDrag(true);
      return;
    case 2:
      if (!plate)
        platform::MsgBox("Keepout must be placed on selected plate!", platform::MsgBoxStyle::OK);
      else
        view.SetMouseDraw(x, y, Band::qvMDRectangle);
      return;
    case 11: fsvSetMarker(view, 2, gMouseDownSnap, snappedTo, x, y); return;
    case 14:
    case 62:
      // The point must pass the snap check first and then lie in the plate; if either fails,
      // nothing is unselected, added or redrawn.
      if (!VerifySnap(snappedTo) || !gfIsPointInPlate(plate.get(), x, y, true)) return;
      unselectPlate();
      if (mode == 14)
        gfAddPlateHole(plate.get(), nullptr, gDrillDefs().currentDrillDiameter, x, y, true, "Drill");
      else
        gfAddCounterSink(plate.get(), nullptr, gfCounterSinkDiameter(), gfCounterSinkDepth(), side, x, y,
                         true, "CounterSink");
      RedrawViewPorts();
      return;
    case 20:
    case 56:
      if (!VerifySnap(snappedTo) || !gfIsPlateSelected(true)) return;
      unselectPlate();
      if (mode == 20)
        gsAddGuidePin(plate.get(), gCurrentGuidePinDef(), x, y, true);
      else
        gsAddTransferProbe(plate.get(), x, y, true);
      view.Redraw();
      return;
    case 24:
      if (!plate) {
        platform::MsgBox("No plate selected!", platform::MsgBoxStyle::OK);
        return;
      }
      gsSetPlateDatum(plate.get(), x, y, &view);
      // The datum is set once, so the cursor is cancelled at the press, while the hole and pin
      // branches above leave their mode on for the next press.
      CancelCursor();
      session_.MarkChanged();
      RedrawViewPorts();
      calls_->UpdatePlateDatum();
      followers_.Follow("frmFlyingProbes", [](ToolWindowFollower& f) { f.SetDatumCombo(); });
      return;
    case 31:
      calls_->gsSetToolingDrillAtXY(CurrentCB().get(), x, y);
      followers_.Follow("frmVision", [](ToolWindowFollower& f) { f.psSetFiducialOptions(); });
      return;
    case 37: gsStartPanelMove(); return;
    case 75:
      if (!VerifySnap(snappedTo)) return;
      gsAddFiducialMark(CurrentProduct().get(), x, y,
                        gFiducialBothSides() ? static_cast<int32_t>(qsb::qviSides::qvBoth) : side);
      session_.MarkChanged();
      RedrawViewPorts();
      return;
    case 45:
    case 47:
      // The cutout drawing gets the press before pendingShape is read, so the band fits the shape
      // as it stands after that call.
      gsCutoutDrawMouseDown(x, y);
      if (const Band band = CutoutBandOf(PlateDesign().pendingShape); band != Band::qvMDDrawNone)
        view.SetMouseDraw(x, y, band);
      return;
    case 65: view.SetMouseDraw(x, y, Band::qvMDLine); return;
    case 67:
      // The first press has no vertex to start from, so its band starts at the press point. Later
      // presses continue from the polygon, in step with the two branches of the release of mode
      // 67.
      if (auto polygon = gfCutDownPolygonBeingDrawn())
        BandFromLastVertex(view, polygon.get());
      else
        view.SetMouseDraw(x, y, Band::qvMDLine);
      return;
    case 48:
    case 66:
      if (auto polygon = gfCurrentPolygon()) BandFromLastVertex(view, polygon.get());
      return;
    case 71: {
      auto board = CurrentCB();
      // The outline is fetched again at each press, so a change of board can't leave an old one
      // here. Without a board the global becomes null, and mode 72 then has nothing to draw on.
      gCBOutlinePolyGon = board ? gfGetCBOutlinePolyGon(board.get()) : nullptr;
      if (!gCBOutlinePolyGon) return;
      gCBOutlinePolyGon->SetVisible(true);
      gCBOutlinePolyGon->SetLineWidth(2);
      // An empty outline stays in mode 71, whose release lays the first line. An outline with
      // vertices moves on to mode 72 during the press, so the release of this same click already
      // adds to it: with three vertices the band starts at the third, and the release adds a
      // fourth or closes the shape.
      if (gCBOutlinePolyGon->VertexCount() == 0) {
        view.SetMouseDraw(x, y, Band::qvMDLine);  // the release starts the outline
      } else {
        BandFromLastVertex(view, gCBOutlinePolyGon.get());
        SetCursor(72, 2);
      }
      return;
    }
    case 72:
      if (gCBOutlinePolyGon) BandFromLastVertex(view, gCBOutlinePolyGon.get());
      return;
    default:
      if (ModeDrawsAreaBox(mode)) view.SetMouseDraw(x, y, Band::qvMDRectangle);
      return;
  }
}

// Runs the release half of the mode and returns true on every path, early exits included. Modes
// without a case here fall through to ReleaseDrag, which ends the drags begun at a plain press.
bool MainViews::ReleaseCursorMode(qsb::Quorvex& view, int32_t button, int32_t shift, float x, float y,
                                  int32_t snappedTo) {
  // Copied once, because the branches cancel or change the cursor and still test the mode
  // afterwards. Mode 66, for one, sets gCursorMode to 0 and then picks its refresh call by this
  // copy.
  const int32_t mode = gCursorMode;
  const int32_t side = static_cast<int32_t>(view.Side());
  // The press corner and the release corner are passed on unsorted: a drag to the left gives x1
  // greater than x, and one the other way in y does the same for y1.
  const float x1 = gMouseDownX, y1 = gMouseDownY;
  auto plate = gfCurrentPlate();
  auto board = CurrentCB();
  // The bead edits of the views wait while a bead placement run lets events through.
  if (mode >= 63 && mode <= 67 && Program().window.beadPlacing) return true;
  switch (mode) {
    case 1:
      if (mbMovingCB && gDragCB) {
        gDragCB->SetDrag(false);
        // The move is the difference between release and press, not the release point itself: a
        // press at (2, 3) and a release at (5, 1) move the board and its plate items by (3, -2).
        gsMoveCBWithPlateItems(gDragCB.get(), x - x1, y - y1);
        RedrawViewPorts();
        // Must be dropped once the move is done, since the next press takes the current board only
        // while gDragCB is empty.
        gDragCB.reset();
        CancelCursor();
        session_.MarkChanged();
      }
      // From here on the steps run even when no board was being moved, so the flag can't outlive
      // the mouse button.
      mbMovingCB = false;
      RedrawThumbNail1();
      FitProductInThumbNail2();
      calls_->gsRefreshCBPlacementNodes(CurrentCB().get());
      return true;
    case 2:
    case 34:
      // Without a plate nothing is added, but the mode still ends below.
      if (plate) {
        auto object =
            mode == 2 ? gfGetOrAddPlateKeepOutObject(plate.get()) : gfGetOrAddPlateKeepInObject(plate.get());
        if (object) {
          // The old elements are unselected before the new one is added, which leaves the new one
          // as the only selected element of this object.
          gsUnselectAllElements(object.get());
          const int32_t element = mode == 2 ? gfAddPlateKeepOutElement(*object, x1, y1, x, y)
                                            : gfAddRectangleElement(object.get(), x1, y1, x, y);
          object->SetElementSelected(element, true);
          if (mode == 2)
            calls_->gsAddKeepOutNode(plate.get(), element);
          else
            calls_->gsAddProbeableAreaNode(plate.get(), element);
          session_.MarkChanged();
        }
      }
      CancelCursor();
      view.Redraw();
      return true;
    case 4:
    case 5:
    case 6:
      // The rods window gets gMouseDownLocX and gMouseDownLocY, a pair kept apart from the press
      // point in x1 and y1, and not the release point. The mode stays on after the click.
      if (button == 1) {
        followers_.Follow("frmPressureRods", [&](ToolWindowFollower& f) {
          f.RodsMouseUp(mode, shift, gMouseDownLocX, gMouseDownLocY);
        });
      } else {
        // A rod under the point gets the pressure rods window's "Edit Rod" pop-up; elsewhere the
        // main window's "View&Port" menu.
        bool shown = false;
        // The flag stays false when the window isn't there to answer, so the view port menu then
        // appears as it does for a click that hits no rod.
        followers_.Follow("frmPressureRods",
                          [&](ToolWindowFollower& f) { shown = f.RodsRightMouseClick(x, y); });
        if (!shown) calls_->RunViewPortMenu("Center ViewPort At " + gfOffsetOriginCaption(view, false));
      }
      return true;
    case 59: {
      if (shift != 1) calls_->gsUnselectPlateObjects();
      // Held before the loop so that this board can be made current again at the end and handed to
      // the probes window, whatever the selecting does to the current board.
      auto selectCB = board;
      // The box works on each board of the product that has an "ALTF|" fixture, not just on the
      // current one. Empty entries and boards without that fixture are passed over.
      if (auto product = CurrentProduct())
        for (const auto& b : product->CircuitBoards())
          if (auto set = b ? gfGetFixture(b.get(), "ALTF|") : nullptr)
            gfSelectSetTestPointsInBox(set.get(), x1, y1, x, y, side);
      gCursorMode = 0;
      Quorvex1().SetMousePointer(static_cast<qsb::qviMousePointers>(1));  // arrow
      Quorvex1().SetMouseClickSnap(gMouseDownSnap);
      SetCurrentCB(CurrentProduct(), selectCB, false);
      RedrawViewPorts();
      followers_.Follow("frmProbesEdit", [&](ToolWindowFollower& f) {
        f.ClearSelectOptionControls();
        f.SetProbesSelected(selectCB.get());
      });
      return true;
    }
    case 30:
    case 38:
      // The picked numbers count from 1, and 0 means nothing was picked. The item moves only if
      // the placement check accepts the release point; otherwise it stays where it was. The mode
      // ends in both cases.
      if (gObjectDragging && plate) {
        const PickedPlateItems& picked = gPickedPlateItems();
        if (mode == 30) {
          auto rods = gfFindPlateObject(plate.get(), "PPRK|");
          if (rods && picked.rod > 0 &&
              gfRodPlacementOK(plate.get(), board.get(), x, y, rods, true, picked.rodDiameter, picked.rod))
            gsMoveRodItem(plate.get(), rods, x, y, picked.rod);
        } else {
          auto standoffs = gfFindPlateObject(plate.get(), "PSOK|");
          if (standoffs && picked.standoff > 0 &&
              gfStandoffPlacementOK(nullptr, board.get(), x, y, standoffs, true, picked.standoff))
            gsMoveStandoffItem(plate.get(), standoffs, x, y, picked.standoff);
        }
      }
      SetCursor(0, 0);
      // The view gets back the snap setting held in gMouseDownSnap, as at the end of mode 59.
      Quorvex1().SetMouseClickSnap(gMouseDownSnap);
      RedrawViewPorts();
      return true;
    case 36:
    case 69:
      if (gfAddDraggedKeepOut(view, mode == 69, x1, y1, x, y)) session_.MarkChanged();
      CancelCursor();
      RedrawViewPorts();
      return true;
    case 37:
      CancelCursor();
      // Set after CancelCursor, so that the cancel can't replace the hourglass while the move
      // runs. The 0 below takes it away again.
      calls_->SetMousePointer(kPanelMoveHourglass);
      // A panel that did not move leaves the project unchanged.
      if (gsEndPanelMove(x, y)) session_.MarkChanged();
      calls_->SetMousePointer(0);
      RedrawViewPorts();
      RedrawThumbNail1();
      FitProductInThumbNail2();
      return true;
    case 40:
      if (button != 1) return true;
      // Answering No keeps the mode, so the user can click at another place. Answering Yes ends
      // it, even when there is no plate to take the block.
      if (platform::MsgBox("Add transfer block?", platform::MsgBoxStyle::YesNo) ==
          platform::MsgBoxResult::Yes) {
        if (plate) {
          if (shift != 1) gsUnselectPlateObjects(plate.get());
          gsAddTransferBlockAt(plate.get(), x, y, true);
          session_.MarkChanged();
        }
        CancelCursor();
      }
      view.Redraw();
      return true;
    case 41:
    case 53:
    case 54:
    case 55:
    case 57:
    case 60:
    case 61:
    case 79:
      gfFinishPlateAreaSelect(mode, x1, y1, x, y, side, shift);
      SetCursor(0, 0);
      RedrawViewPorts();
      return true;
    // Makes the same selection as the modes above but leaves the cursor alone, so another box can
    // be dragged straight away.
    case 49: gfFinishPlateAreaSelect(mode, x1, y1, x, y, side, shift); return true;
    case 42:
      calls_->SetInsideSelectedArea(x1, y1, x, y, shift);
      RedrawViewPorts();
      return true;
    case 43:
      if (button != 1) return true;
      calls_->SetSelectOnMouseClick(x, y);
      RedrawViewPorts();
      return true;
    case 78:
      calls_->SetOutsideSelectedArea(x1, y1, x, y);
      RedrawViewPorts();
      return true;
    case 44:
      // The search is limited to the side this view shows. A click that finds no part opens no
      // form and leaves the mode on.
      if (auto part = board ? board->Parts()->Find(x, y, view.Side()) : nullptr) {
        calls_->ShowPartTestForm(gPartTestIndex, part.get());
        RedrawViewPorts();
      }
      return true;
    case 52: CancelCursor(); return true;
    case 74: {
      CancelCursor();
      // Without a board the analysis was never set up: there is nothing to narrow.
      if (auto my = board ? gfGetMyCB(board.get()) : nullptr)
        if (auto dft = my->DFTAnalysis(); dft && dft->CB()) {
          // The area is stored and switched on before psInitDFTAnalysis runs below, so the
          // analysis is set up with the box already in place.
          dft->SetArea(x1, y1, x, y);
          dft->SetAnalyzeArea(true);
        }
      RedrawViewPorts();
      MainWindow().ShowProgressBar("Initializing DFT Analysis", true);
      calls_->psInitDFTAnalysis(board.get(), true);
      MainWindow().ShowProgressBar("", false);
      calls_->PressDFTAnalyzeAreaButton();
      return true;
    }
    case 77: {
      if (auto area = gfGetRodsAreaObject()) {
        // The earlier elements go first, so the object holds one rectangle and a new box replaces
        // the old area instead of adding to it.
        area->CutAllElements();
        const int32_t element = area->ElementAdd(qsb::qviDrawingShapes::qvDSRectangle, x1, y1, x, y, 0,
                                                 qsb::qviFillStyle::qvFillTransparent, 2, kRodsAreaColor, 0,
                                                 true, kNotXorDrawMode, 1);
        area->SetElementSelected(element, true);
        session_.MarkChanged();
      }
      followers_.Follow("frmPressureRods", [](ToolWindowFollower& f) { f.UseDefinedArea(); });
      CancelCursor();
      view.Redraw();
      return true;
    }
    case 45:
    case 47:
      // Only the release point is passed, because the cutout drawing already had the press point
      // from gsCutoutDrawMouseDown.
      gfCutoutDrawMouseUp(mode, x, y);
      view.Redraw();
      calls_->psRefreshCutoutToolbar();
      return true;
    case 48:
      if (button != 1 || !gfCurrentPolygon()) return true;
      // True means the polygon goes on: the band is switched off until the next press arms it
      // again from the new last vertex. False means there is nothing more to add, and the mode
      // ends.
      if (gfPolygonDrawClick(button, x, y)) {
        view.SetMouseDraw(0, 0, Band::qvMDDrawNone);
      } else {
        CancelCursor();
      }
      view.Redraw();
      return true;
    case 63:
      calls_->DrawCutDownRegion(board.get(), side, x1, y1, x, y);
      CancelCursor();
      RedrawViewPorts();
      gsSelectCutDownMaskLayer();
      followers_.Follow("frmLayerThickness", [](ToolWindowFollower& f) { f.RefreshDisplay(); });
      calls_->psRefreshBeadCutDownRows();
      return true;
    case 67: {
      // The first release starts the polygon; each later one adds a point until a click on the
      // start point closes it.
      if (button != 1) return true;
      // A triangle takes three releases: a drag from A to B starts the polygon, a release at C
      // adds a point, and a release back on A makes gfAddPolyGonVertex return false. That last one
      // drops the current polygon and ends the mode.
      if (auto polygon = gfCutDownPolygonBeingDrawn()) {
        if (gfAddPolyGonVertex(polygon.get(), x, y)) {
          view.SetMouseDraw(0, 0, Band::qvMDDrawNone);
          view.Redraw();
        } else {
          gsSetCurrentPolygon(nullptr);
          CancelCursor();
          RedrawViewPorts();
          followers_.Follow("frmLayerThickness", [](ToolWindowFollower& f) { f.RefreshDisplay(); });
          calls_->psRefreshBeadCutDownRows();
        }
      } else if (gfStartCutDownPolygon(board.get(), side, x1, y1, x, y)) {
        view.Redraw();
      }
      session_.MarkChanged();
      return true;
    }
    case 64:
    case 65: {
      // The board under the release, else under the press, else the current one.
      std::shared_ptr<qsb::CircuitBoard> target;
      if (auto product = CurrentProduct()) {
        target = product->CircuitBoards().Find(x, y);
        if (!target) target = product->CircuitBoards().Find(x1, y1);
      }
      if (!target) target = board;
      if (!target) return true;
      gsUnselectKeepOuts(target.get(), 4);
      auto outline =
          calls_->AddBeadKeepout(target.get(), side, x1, y1, x, y, "BDKeepout", mode == 64 ? 2 : 7);
      if (mode == 64) {
        CancelCursor();
        RedrawViewPorts();
        session_.MarkChanged();
      } else {
        // The new outline is only the first line of a polygon here, so it becomes the current
        // polygon and the cursor goes on to mode 66, whose clicks add the other vertices. Mode 64
        // is complete after its one box.
        gsSetCurrentPolygon(outline);
        SetCursor(66, 2);
        view.Redraw();
      }
      calls_->psRefreshBeadKeepoutRows();
      return true;
    }
    case 66:
    case 72: {
      if (button != 1) return true;
      // The two modes share their steps and differ in the polygon they extend: 66 works on the
      // current polygon, a bead keep-out begun in mode 65, and 72 on the board outline begun or
      // resumed in mode 71.
      auto polygon = mode == 66 ? gfCurrentPolygon() : gCBOutlinePolyGon;
      if (!polygon) {
        if (mode == 72) {
          view.Redraw();
          calls_->gsRefreshCBOutlineNodes(board.get());
        }
        return true;
      }
      if (gfAddPolyGonVertex(polygon.get(), x, y)) {
        view.SetMouseDraw(0, 0, Band::qvMDDrawNone);
      } else {
        // Only the keep-out is let go when it closes; this branch leaves gCBOutlinePolyGon
        // pointing at the finished board outline.
        if (mode == 66) gsSetCurrentPolygon(nullptr);
        // Zeroed before the cancel, so CancelCursor runs with no polygon mode active.
        gCursorMode = 0;
        CancelCursor();
      }
      view.Redraw();
      if (mode == 66)
        calls_->psRefreshBeadKeepoutRows();
      else
        calls_->gsRefreshCBOutlineNodes(board.get());
      session_.MarkChanged();
      return true;
    }
    case 71:
      if (!board) return true;
      gCBOutlinePolyGon = gfGetCBOutlinePolyGon(board.get());
      if (!gCBOutlinePolyGon) return true;
      gCBOutlinePolyGon->SetVisible(true);
      // Reached when the press found an outline without vertices. The drag gives its first line,
      // and mode 72 takes the later clicks.
      gsStartPolyGonLine(gCBOutlinePolyGon.get(), x1, y1, x, y);
      SetCursor(72, 2);
      view.Redraw();
      calls_->gsRefreshCBOutlineNodes(board.get());
      session_.MarkChanged();
      return true;
    default: ReleaseDrag(view, x, y, snappedTo); return true;
  }
}

// Ends at most one drag. The flags are tested in a fixed order, cutout, area, plate outline, board
// outline, so an earlier one wins if two are set. An item picked without any of these drags just
// gets a redraw.
void MainViews::ReleaseDrag(qsb::Quorvex& view, float x, float y, int32_t snappedTo) {
  // The whole snap code is compared, not the single bit: 0 and exactly 32 don't count as an
  // object, while 33, which has the bit and another one, does.
  const bool snappedToAnObject = snappedTo != 0 && snappedTo != kSnapToDrawingObjectBit;
  if (gCutoutDragging) {
    FinishCutoutDrag(view, x, y, snappedTo);
    CancelCursor();
    RedrawViewPorts();
    // Cleared last, so the flag is still set while the drag is finished, the cursor cancelled and
    // the views redrawn.
    gCutoutDragging = false;
  } else if (gAreaDragging) {
    FinishAreaDrag(x, y);
    CancelCursor();
    RedrawViewPorts();
  } else if (gPlateOutlineDragging) {
    // Vertices count from 1, and a smaller number means none is held. The upper limit tested below
    // keeps a number past the end of the outline from being written.
    if (gDragVertex < 1) return;
    auto plate = gfCurrentPlate();
    if (snappedToAnObject && plate && plate->pfHasOutline() &&
        gDragVertex <= plate->Outline().VertexCount()) {
      plate->Outline().SetVertexLoc(qsb::qviAxes::qvXAxis, gDragVertex, x);
      plate->Outline().SetVertexLoc(qsb::qviAxes::qvYAxis, gDragVertex, y);
      session_.MarkChanged();
    }
    ThumbNail1().Redraw();
    ThumbNail2().Redraw();
  } else if (gCBOutlineDragging) {
    // Moving the vertex needs a release snapped to an object, but closing an open outline is
    // tested separately, so a release without a snap can still close it. The cursor is cancelled
    // even when no vertex was held.
    if (gDragVertex > 0) {
      // The outline the press armed: the one being drawn, else the one picked in the tree.
      auto outline = EditedBoardOutline();
      if (snappedToAnObject && outline && gDragVertex <= outline->VertexCount()) {
        // The polygon's own finish also moves the record that closes on the vertex and disarms
        // the drag.
        outline->FinishVertexDrag(x, y);
        session_.MarkChanged();
      }
      // The last vertex of an open outline dropped on its start closes the outline.
      if (outline && gDragPolygonOpen && gfCloseOnStartVertex(outline.get(), gDragVertex, x, y))
        session_.MarkChanged();
      calls_->gsRefreshCBOutlineNodes(CurrentCB().get());
      ThumbNail1().Redraw();
      ThumbNail2().Redraw();
    }
    CancelCursor();
    view.Redraw();
  } else if (gCursorMode == 0 && gPlateItemPicked) {
    RedrawViewPorts();
  }
}

}  // namespace qx
