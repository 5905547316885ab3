// The main window's handlers of the events of its two board views and two thumbnails.
#include <string>

#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/views/click_record.h"
#include "app/views/main_views.h"
#include "app/fixture/plate_select.h"
#include "app/fixture/plates.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kAltShift = 4, kCtrlAltShift = 6, kCtrlKeyCode = 17;
constexpr int32_t kDrawMagnifierMode = 52;

// Runs a handler; a failure ends it silently (the views' events report nothing to the user).
template <class F>
void Handle(F&& f) {
  // A throw skips the rest of the wrapped call only. Statements after Handle in the same event
  // still run, so a failed undo record does not stop gObjectDragging from being set.
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

// Wires the events common to both views in a loop, then those of the first view and the
// thumbnails. The handlers hold this and a copy of the index, so this object must outlive any
// event the views raise.
void MainViews::ConnectViewEvents() {
  for (int32_t i = 0; i < 2; ++i) {
    qsb::QuorvexEvents& e = ports_[i].view->Events();
    e.MouseDown = [this, i](int32_t b, int32_t s, float x, float y, qsb::qviSnapTo snap) {
      Handle([&] { Quorvex_MouseDown(i, b, s, x, y, static_cast<int32_t>(snap)); });
    };
    e.MouseUp = [this, i](int32_t b, int32_t s, float x, float y, qsb::qviSnapTo snap) {
      Handle([&] { Quorvex_MouseUp(i, b, s, x, y, static_cast<int32_t>(snap)); });
    };
    e.ScaledView = [this, i](float l, float t, float w, float h, qsb::qviSides side) {
      Handle([&] { Quorvex_ScaledView(i, l, t, w, h, side); });
    };
    e.ChangedDisplayUnits = [this, i](qsb::qviUnits units) {
      Handle([&] { Quorvex_ChangedDisplayUnits(i, static_cast<int32_t>(units)); });
    };
    e.ClickedOnSideIndicator = [this, i](qsb::qviSides side) {
      Handle([&] { Quorvex_SideIndicator(i, side); });
    };
    e.MouseUpOnPanOrZoom = [this, i] { Handle([&] { Quorvex_MouseUpOnPanOrZoom(i); }); };
    // Starting a pan also clears the other view's scaled flag, so an old flag does not act as a
    // guard in Quorvex_ScaledView.
    e.MouseStartPan = [this, i] {
      mbPanning[i] = true;
      (i == 0 ? mbSecondViewScaled : mbMainViewScaled) = false;
    };
    // Either view's drag cancels the pending click, but only the first view's is recorded for undo
    // and flagged as an object drag.
    e.ObjectStartDrag = [this, i](const qsb::DragObject&) {
      if (i == 0) {
        Handle([&] { calls_->gsRecordDragForUndo(); });
        gObjectDragging = true;
      }
      gClickPending = false;
    };
    e.ClickedOnCircuitBoard = [this, i](qsb::CircuitBoard* board) {
      // A click chooses a board only when the first view has none. The event brings a raw pointer,
      // so the container is searched for the shared pointer that owns the same board.
      if (i == 0 && board && !Quorvex1().CurrentCircuitBoard() && board->Container())
        Handle([&] {
          for (const auto& b : board->Container()->CircuitBoards())
            if (b.get() == board) Quorvex1().SetCurrentCircuitBoard(b);
        });
    };
    e.ClickedOnDone = [this, i](int32_t b, int32_t s, float x, float y, qsb::qviSnapTo) {
      Handle([&] { ClickedDone(*ports_[i].view, b, s, x, y, i); });
    };
    // The click events fill the program's click record, which ClickedDone reads.
    gsConnectClickRecord(*ports_[i].view);
    e.LoadProgress = [this](float percent) {
      Handle([&] { SetProgressValue(static_cast<int32_t>(percent)); });
    };
  }
  qsb::QuorvexEvents& e1 = Quorvex1().Events();
  e1.MouseDownLoc = [this](float x, float y) {
    gMouseDownLocX = x;
    gMouseDownLocY = y;
  };
  // Quorvex_MouseDown leaves the release mask on the second view; this event puts the press mask
  // back.
  Quorvex2().Events().MouseDownLoc = [this](float, float) { Quorvex2().SetMouseClickSnap(gMouseDownSnap); };
  e1.KeyDown = [this](int32_t keyCode, int32_t shift) {
    // The shift state must be exactly Ctrl and Alt, and the press of Ctrl itself is ignored so
    // that only the key added to them nudges the marker.
    if (shift == kCtrlAltShift && keyCode != kCtrlKeyCode)
      Handle([&] { calls_->gsNudgeMarkerByKey(keyCode, &Quorvex1(), 1); });
  };
  e1.ScalingView = [this](float l, float t, float w, float h, qsb::qviSides side) {
    Handle([&] {
      ThumbNail1().DrawViewPortOutline(l, t, w, h, side);
      ThumbNail2().DrawViewPortOutline(l, t, w, h, side);
    });
  };
  e1.ClickedOnMarkerPanel = [this](int32_t) { Handle([&] { calls_->ShowForm("frmMarkers"); }); };
  e1.CompileProgress = [this](float percent) {
    Handle([&] {
      // Zero percent marks the start of a compile, when the bar has to be shown before it takes a
      // value.
      if (percent == 0) ShowProgressBar("Compiling Project", true);
      SetProgressValue(static_cast<int32_t>(percent));
    });
  };
  e1.ChangedDisplayOffset = [this](qsb::qviOffset) {
    Handle([&] {
      calls_->RefreshDisplay();
      RulerAndGridRefresh();
    });
  };
  e1.MouseUpOnLayerSelect = [this](int32_t button, qsb::Layer* layer) {
    Handle([&] { Quorvex1_MouseUpOnLayerSelect(button, layer); });
  };
  e1.MarkerSet = [this](qsb::qviWhichMarker which, float, float, qsb::qviSides) {
    Handle([&] { Quorvex_MarkerSet(static_cast<int32_t>(which)); });
  };
  for (int32_t t = 0; t < 2; ++t) {
    qsb::ThumbNailEvents& te = thumbs_[t]->Events();
    te.ClickedOnCircuitBoard = [this](qsb::CircuitBoard* board) {
      Handle([&] {
        auto product = CurrentProduct();
        // A click on the board that is already current ends here, sparing a full redraw.
        if (!board || board == CurrentCB().get() || !product) return;
        for (const auto& b : product->CircuitBoards())
          if (b.get() == board) SetCurrentCB(product, b, false);
        RedrawAll();
      });
    };
    te.ResizedViewPortOutline = [this, t](float l, float top, float w, float h, qsb::qviSides side) {
      Handle([&] {
        // Only the first thumbnail changes the side shown by the window; both rescale the first
        // view.
        if (t == 0) SetSideView(static_cast<int32_t>(side));
        Quorvex1().ScaleView(l, top, w, h, side);
      });
    };
  }
  thumbs_[0]->Events().DoubleClick = [this](qsb::qviSides side, int32_t, int32_t, float x, float y) {
    Handle([&] { Quorvex1().SetSide(side, x, y); });
  };
}

// Clears what the last press left behind, records which view was pressed, and then passes the
// press to QuorvexMouseDown. miPressedView counts from 1, so 0 is never stored here.
void MainViews::Quorvex_MouseDown(int32_t index, int32_t button, int32_t shift, float x, float y,
                                  int32_t snappedTo) {
  qsb::Quorvex& view = *ports_[index].view;
  miPressedView = index + 1;
  gClickPending = true;
  mbPanning[index] = false;
  if (index == 0) {
    gObjectDragging = mbSecondViewScaled = false;
    gCutoutDragging = gAreaDragging = gPlateOutlineDragging = gCBOutlineDragging = false;
  } else {
    mbMainViewScaled = false;
  }
  followers_.Follow("frmMouseSnap", [&](ToolWindowFollower& f) { f.MouseDownDisplay(snappedTo, x, y); });
  // Must come before QuorvexMouseDown, or the items picked by the last click would still be there
  // when the new one is handled.
  gsClearClickedItems();
  if (index == 0) view.SetMousePopUpShow(true);
  // Set ahead of the product check, so the marker menu and the drag find the pressed view even
  // when the press goes no further.
  gMouseDownView = &view;
  // The first view acts only with a product open; the second always.
  if (index == 0 && !CurrentProduct()) return;
  // Alt has to be the only shift key down, unless the magnifier mode is on, where any left press
  // chooses the view to magnify.
  if (button == 1 && (shift == kAltShift || gCursorMode == kDrawMagnifierMode)) {
    if (magnifierSource)
      magnifierSource(&view);
    else
      followers_.Follow("frmMagGlass", [&](ToolWindowFollower& f) { f.SetSource(&view); });
  }
  QuorvexMouseDown(view, button, shift, x, y, snappedTo);
  // From here the second view snaps by the release mask, since the press has been dealt with.
  if (index == 1) Quorvex2().SetMouseClickSnap(gMouseUpSnap);
}

void MainViews::Quorvex_MouseUp(int32_t index, int32_t button, int32_t shift, float x, float y,
                                int32_t snappedTo) {
  followers_.Follow("frmMouseSnap", [&](ToolWindowFollower& f) { f.MouseUpDisplay(snappedTo, x, y); });
  QuorvexMouseUp(*ports_[index].view, button, shift, x, y, snappedTo);
  // Cleared after QuorvexMouseUp, which can therefore still tell that the release ends a drag.
  if (index == 0) gObjectDragging = false;
  // A release may have drawn, picked or moved cutouts of the current plate.
  if (gfCurrentPlate()) gsSyncMainCutoutGrid();
}

// Carries a new scale to the other view while the views are locked. Say view 0 is scaled: its flag
// goes up and view 1 is rescaled. If view 1 raises its own event during that call, it finds the
// flag of view 0 set as its guard and sends nothing back. It then clears that flag, and the outer
// call clears view 1's, leaving both down.
void MainViews::Quorvex_ScaledView(int32_t index, float left, float top, float width, float height,
                                   qsb::qviSides side) {
  const int32_t other = 1 - index;
  bool guard = false;
  if (index == 0) {
    if (gPrintWindowOpen) followers_.Follow("frmPrint", [](ToolWindowFollower& f) { f.SetScale(0); });
    guard = mbSecondViewScaled;
    mbMainViewScaled = true;
  } else {
    mbSecondViewScaled = true;
    guard = mbMainViewScaled;
  }
  // The link never echoes back: the view rescaled by it sees the other's guard.
  if (!guard && !mbPanning[index] && mbViewsLocked) SetLinkedViewScale(other, left, top, width, height, side);
  (index == 0 ? mbSecondViewScaled : mbMainViewScaled) = false;
  // The toolbar and status bar are touched only when the side really changes, not on each zoom.
  if (side != maLastSide[index]) {
    calls_->SetToolbarButton(index == 0 ? 3 : 4, "Side", "", side == qsb::qviSides::qvTop ? 0 : 1, "");
    psShowSideInStatusBar(*ports_[index].view, ports_[index].sbViewPort);
    maLastSide[index] = side;
  }
}

void MainViews::Quorvex_ChangedDisplayUnits(int32_t index, int32_t units) {
  const auto u = static_cast<qsb::qviUnits>(units);
  // The second view only hands its unit to the first, whose own event then stores, saves and
  // refreshes. That work is thus done in one place.
  if (index == 1) {
    if (Quorvex1().Units() != u) Quorvex1().SetUnits(u);
    return;
  }
  Program().tables.gDisplayUnits = units;
  SaveTarnwickSetting("DisplayUnits", std::to_string(units));
  // A view told the unit it has already raises nothing: the two views cannot set each other in
  // a loop.
  if (Quorvex2().Units() != u) Quorvex2().SetUnits(u);
  // One refresh: it reaches every shown window, the board data editor among them.
  calls_->RefreshDisplay();
  RulerAndGridRefresh();
}

// With the print window shown its ruler offset is renewed, and the view is redrawn only for border
// style 2. Otherwise a redraw is needed only when the grid is drawn.
void MainViews::RulerAndGridRefresh() {
  if (followers_.Visible("frmPrint")) {
    followers_.Follow("frmPrint", [this](ToolWindowFollower& f) { f.SetRulerOffset(&Quorvex1()); });
    if (Quorvex1().PrintControl().BorderStyle() == static_cast<qsb::qviBorderStyle>(2)) Quorvex1().Redraw();
  } else if (Quorvex1().GridDraw()) {
    Quorvex1().Redraw();
  }
}

void MainViews::Quorvex_MarkerSet(int32_t which) {
  qsb::Quorvex& view = Quorvex1();
  if (!view.GridDraw()) return;
  const auto offset = view.XYOffset();
  // The grid moves only if the marker set is the one that offsets are measured from: marker 1, or
  // the datum, numbered 3. Setting marker 2 ends here.
  if (!((offset == qsb::qviOffset::qvFromMarker1 && which == 1) ||
        (offset == qsb::qviOffset::qvFromDatum && which == 3)))
    return;
  followers_.Follow("frmPrint", [&](ToolWindowFollower& f) { f.SetRulerOffset(&view); });
  view.Redraw();
}

void MainViews::Quorvex_SideIndicator(int32_t index, qsb::qviSides side) {
  // Top turns to bottom, and any other side, both included, turns to top.
  const qsb::qviSides next = side == qsb::qviSides::qvTop ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
  if (index == 0) SetSideView(static_cast<int32_t>(next));
  ports_[index].view->SetSide(next);
}

// Picks up the active cursor mode after a pan or zoom. The first view's modes handled here return
// early, so the change of revision below is not reached while one of them is on.
void MainViews::Quorvex_MouseUpOnPanOrZoom(int32_t index) {
  mbPanning[index] = false;
  if (index == 0) {
    const int32_t mode = gCursorMode;
    if (mode >= 4 && mode <= 6) {
      // The hook is tested before the call because it may not be set.
      if (followers_.isFormVisible && followers_.isFormVisible("frmPlates")) calls_->gsStartRodCursor(mode);
      return;
    }
    if (mode == 40) {
      if (followers_.isFormVisible && followers_.isFormVisible("frmPlates"))
        calls_->gsDrawTransferBlockOutline();
      return;
    }
    if (mode == 42 || mode == 43 || mode == 78) {
      followers_.Follow("frmLayer", [](ToolWindowFollower& f) { f.TakeFocus(); });
      return;
    }
  }
  // With split views each may show a board of another product, so finishing a pan or zoom in one
  // makes its board the current revision.
  if (!Program().window.gbSplitView) return;
  auto board = ports_[index].view->CurrentCircuitBoard();
  if (board && board->Container() && board->Container() != CurrentProduct().get())
    calls_->SetCurrentRevision(board->Container(), board.get(), index, true);
}

// Losing the focus normally cancels the cursor mode. An open print window and the modes listed
// here are exempt, among them 4 to 6, which Quorvex_MouseUpOnPanOrZoom restarts, and 42, 43 and
// 78, for which it moves the focus to the layer window itself.
void MainViews::Quorvex1_LostFocus(bool toMagnifierView) {
  const int32_t mode = gCursorMode;
  if (gPrintWindowOpen || (mode >= 4 && mode <= 6) || mode == 39 || mode == 42 || mode == 43 || mode == 78)
    return;
  // The mode goes on in the magnifier's view; any other control ends it.
  if (toMagnifierView && followers_.Visible("frmMagGlass")) return;
  CancelCursor();
}

// The left button only syncs the layer comparison, and only in design view 4 with revision mode 1.
// The right button opens the layer menu: item 0 asks for a color, item 1 takes the default, item 3
// opens the layer window, and any other answer changes nothing.
void MainViews::Quorvex1_MouseUpOnLayerSelect(int32_t button, qsb::Layer* layer) {
  if (!layer) return;
  auto board = Quorvex1().CurrentCircuitBoard();
  if (button == 1) {
    if (Program().window.designViewMode == 4 && calls_->RevisionViewMode() == 1) {
      calls_->gsSyncCompareLayerView(layer->GetCircuitBoard(), layer);
      RedrawViewPorts();
    }
    return;
  }
  if (button != 2) return;
  const int32_t item = calls_->RunLayerMenu();
  int32_t colour = 0;
  if (item == 0) {
    const platform::ColorAnswer answer =
        platform::Messages().ChooseColor(layer->Color(qsb::qviSetColor::qvSCScreen));
    // A cancelled dialog has to leave here, or the color 0 would be written to the layer.
    if (answer.cancelled) return;
    colour = answer.color;
  } else if (item == 1) {
    if (!DefaultLayerColorHook()) return;
    colour = DefaultLayerColorHook()(static_cast<int32_t>(layer->LayerType()),
                                     static_cast<int32_t>(layer->Surface()));
  } else {
    if (item == 3) calls_->ShowLayerWindow(layer, board.get());
    return;
  }
  layer->SetColor(qsb::qviSetColor::qvSCScreen, colour);
  // Screen and printer colors are kept equal, whichever menu item supplied the color.
  layer->SetColor(qsb::qviSetColor::qvSCPrinterColor, colour);
  // Layers of type 0 keep their pad colors; on the rest the pads follow the layer.
  if (static_cast<int32_t>(layer->LayerType()) != 0) {
    layer->SetPadsForeColor(colour);
    layer->SetPadsFillColor(colour);
  }
  Quorvex1().SetCurrentCircuitBoard(board);
  RedrawViewPorts();
}

}  // namespace qx
