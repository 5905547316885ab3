// The markers menu, its place commands and the marker shortcut keys of the markers window.
#include <cmath>

#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/units.h"
#include "app/model/board_outline_polygon.h"
#include "app/views/click_record.h"
#include "app/views/markers_form.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_names.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/quorvex_markers.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/ui/desktop.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

using qsb::qviWhichMarker;

// RunMarkerShortCuts compares the whole shift value with these, so a chord with a further modifier
// held matches neither.
constexpr int32_t kMarkerKeyCtrl = 2;
constexpr int32_t kMarkerKeyAlt = 4;

// False means the marker is not set, and callers then leave x and y unused. Besides marks 1 and 2,
// RunMarkerSetMenu passes 3 to read the datum.
bool ReadViewMarker(qsb::Quorvex& view, int32_t which, float& x, float& y) {
  return view.Marker(static_cast<qviWhichMarker>(which), &x, &y);
}

}  // namespace

// Loading comes first because Load reads the nudge step that the caption shows. Binding comes
// before the captions because they depend on the bound view's offset mode; a null view binds the
// main view. The menu itself is popped up later, through startMenuTimer and TakePendingMenu.
void frmMarkers::RunMarkerMenu(qsb::Quorvex* view, int32_t menuType) {
  EnsureLoaded();
  SetQuorvex(view);
  mMenuType = menuType;
  mark1ToXYCaption = "At " + gfOffsetOriginCaption(*mView, false);
  mark2ToXYCaption = mView->XYOffset() == qsb::qviOffset::qvFromDatum ? "At X,Y Offset From Datum"
                                                                       : "At X,Y (From 0,0)";
  nudgeValueCaption = "Nudge Value (" + gfGetUnitsLabel(Program().tables.gDisplayUnits, false) +
                      "): " + platform::FormatSingle(gfConvInchesToDisplayUnits(ViewHelpers().gMarkerNudge, 0));
  menuPending_ = true;
  if (startMenuTimer) startMenuTimer();
}

int32_t frmMarkers::TakePendingMenu() {
  // The request is used up by the first call, so when several timers were started the later ones
  // get -1. A menu type outside 0 to 2 also gives -1, and its request is used up too.
  if (!menuPending_) return -1;
  menuPending_ = false;
  return mMenuType >= 0 && mMenuType <= 2 ? mMenuType : -1;
}

bool frmMarkers::RunMarkerShortCuts(qsb::Quorvex* view, int32_t keyCode, int32_t shift) {
  EnsureLoaded();
  // Item and marker of Ctrl+F1 .. Ctrl+F8.
  static constexpr int32_t kShortcutItem[8][2] = {{0, 1}, {0, 2}, {1, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {4, 2}};
  if (shift == kMarkerKeyCtrl) {
    if (keyCode < 112 || keyCode > 119) return false;
    // Each pair is an item and a marker for RunMarkerSetMenu. Key 115 (Ctrl+F4) picks entry 3, {3,
    // 1}, which puts Mark 1 midway between the marks; key 117 (Ctrl+F6) picks {1, 2}, Mark 2 at a
    // typed offset from Mark 1.
    const auto& entry = kShortcutItem[keyCode - 112];
    RunMarkerSetMenu(view, entry[0], entry[1], ViewHelpers().snap.gMDSnapInUse);
    return true;
  }
  if (shift == kMarkerKeyAlt && keyCode == 8) {
    if (!view) return false;
    qsb::qviSides side = qsb::qviSides::qvNone;
    view->SetMarker(qviWhichMarker::qvMarker1, 0, 0, side, false);
    view->SetMarker(qviWhichMarker::qvMarker2, 0, 0, side, false);
    return true;
  }
  return false;
}

// Asks for X, then Y, in the given units. An empty answer to either question gives false with x
// and y untouched, so a caller never sees half a position.
bool frmMarkers::PromptXY(int32_t whichMarker, const std::string& promptX, const std::string& promptY,
                          int32_t units, float& x, float& y) {
  const std::string title = "Set Mark " + std::to_string(whichMarker);
  const std::string unitName = gfGetUnitsLabel(units, true) + ".";
  const std::string answerX = platform::InputBox(promptX + unitName, title, "0");
  if (answerX.empty()) return false;
  const std::string answerY = platform::InputBox(promptY + unitName, title, "0");
  if (answerY.empty()) return false;
  x = gfConvUnits(platform::LeadingSingle(answerX), units, 0);
  y = gfConvUnits(platform::LeadingSingle(answerY), units, 0);
  return true;
}

// Item numbers mean different things for the two marks. Item 1 of Mark 1 and item 2 of Mark 2 take
// a typed position, item 1 of Mark 2 is an offset from Mark 1, item 3 (and item 2 of Mark 1) is
// the midpoint, item 4 moves a mark relative to itself, and item 0 prepares the view for a mouse
// click. A cancelled prompt returns without a refresh.
void frmMarkers::RunMarkerSetMenu(qsb::Quorvex* view, int32_t item, int32_t whichMarker, int32_t snapValue) {
  EnsureLoaded();
  if (!view) return;
  qsb::Quorvex& v = *view;
  const int32_t units = static_cast<int32_t>(v.Units());
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Both marks are read before anything moves, so the branches below work from the old positions
  // even when they replace one of them.
  const bool set1 = ReadViewMarker(v, 1, x1, y1);
  const bool set2 = ReadViewMarker(v, 2, x2, y2);
  // A typed position from an origin, centred in the view.
  auto typedPosition = [&](float originX, float originY, const std::string& label) {
    float x = 0, y = 0;
    if (!PromptXY(whichMarker, "Enter X" + label, "Enter Y" + label, units, x, y)) return false;
    gsSetMarker(v, whichMarker, originX + x, originY + y, 0);
    // Passing the view's current side keeps that side in front while the view goes to the new
    // position.
    v.SetSide(v.Side(), originX + x, originY + y);
    return true;
  };
  float xd = 0, yd = 0;
  // When the view measures from a datum that is not set, this is false and the typed position is
  // taken from Mark 1 or from 0,0 instead.
  const bool fromDatum = v.XYOffset() == qsb::qviOffset::qvFromDatum && ReadViewMarker(v, 3, xd, yd);
  if (item == 0) {
    // No marker is placed here: the cursor mode, 10 for Mark 1 and 11 for Mark 2, records which
    // one the click is meant for.
    MainWindow().SetCursorMode(whichMarker == 1 ? 10 : 11);
    v.SetMouseClickSnap(snapValue);
    v.SetMouseClickAutoSearch(false);
    v.SetMousePointer(qsb::qviMousePointers::qvMPCross);
  } else if ((item == 1 && whichMarker == 1) || (item == 2 && whichMarker == 2)) {
    bool done = false;
    if (fromDatum)
      done = typedPosition(xd, yd, " Relative To Datum In ");
    else if (whichMarker == 1 && v.XYOffset() == qsb::qviOffset::qvFromMarker1 && set1)
      done = typedPosition(x1, y1, " Relative To Mark 1 In ");
    else
      done = typedPosition(0, 0, " In ");
    if (!done) return;
  } else if (item == 1) {
    if (!set1) {
      platform::MsgBox("Mark 1 Not Set");
      return;
    }
    if (!typedPosition(x1, y1, " Relative To Mark 1 In ")) return;
  } else if (item == 2 || item == 3) {
    // With X at 1 and 4 the midpoint is 1 + 3 / 2 = 2.5. Unless both marks are set, nothing moves
    // and no message appears.
    if (set1 && set2) gsSetMarker(v, whichMarker, x1 + (x2 - x1) / 2, y1 + (y2 - y1) / 2, 0);
  } else if (item == 4) {
    // A marker that is not set is refused with a message; the window still refreshes.
    const bool isSet = whichMarker == 1 ? set1 : set2;
    if (!isSet) {
      platform::MsgBox(whichMarker == 1 ? "Mark 1 Not Set" : "Mark 2 Not Set");
    } else {
      float dx = 0, dy = 0;
      if (!PromptXY(whichMarker, "Enter the Relative X Coordinate in ", "Enter the Relative Y Coordinate in ",
                    units, dx, dy))
        return;
      // The typed values are added to the mark's own old position: a mark at X 2 with 0.5 entered
      // goes to 2.5.
      const float x = (whichMarker == 1 ? x1 : x2) + dx, y = (whichMarker == 1 ? y1 : y2) + dy;
      gsSetMarker(v, whichMarker, x, y, 0);
      v.SetSide(v.Side(), x, y);
    }
  }
  RefreshIfVisible();
}

void frmMarkers::RunCornerSetMenu(qsb::Quorvex* view, int32_t corner) {
  EnsureLoaded();
  if (!view) return;
  const auto board = view->CurrentCircuitBoard();
  if (!board) return;
  float x = 0, y = 0;
  fsSetMarkerToCBCorner(*view, *board, corner, x, y);
  RefreshIfVisible();
}

// Puts Mark 1 on a corner of the board and hands the position back in x and y. A closed outline
// polygon gives the extents; otherwise the board's own are used.
void frmMarkers::fsSetMarkerToCBCorner(qsb::Quorvex& view, qsb::CircuitBoard& board, int32_t corner, float& x,
                                       float& y) {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  if (const auto outline = gfGetCBOutlinePolyGon(&board); outline && outline->Closed()) {
    minX = outline->Min(qsb::qviAxes::qvXAxis);
    maxX = outline->Max(qsb::qviAxes::qvXAxis);
    minY = outline->Min(qsb::qviAxes::qvYAxis);
    maxY = outline->Max(qsb::qviAxes::qvYAxis);
  }
  // Equal X limits mean that no closed outline was found, since both are still 0, or that the
  // outline has no width.
  if (minX == maxX) {
    minX = board.MinX();
    minY = board.MinY();
    maxX = board.MaxX();
    maxY = board.MaxY();
  }
  // Bit 0 of the corner picks the right edge and bit 1 the upper Y limit: 0 is min X, min Y; 1 is
  // max X, min Y; 2 is min X, max Y; 3 is max X, max Y.
  x = corner == 1 || corner == 3 ? maxX : minX;
  y = corner >= 2 ? maxY : minY;
  gsSetMarker(view, 1, x, y, 0);
}

void frmMarkers::MenuClick(const std::string& control, int32_t index) {
  EnsureLoaded();
  // This binds the main view when none is bound; a view already bound stays, together with its
  // saved colours and styles.
  if (control == "mnuMarkers" || control == "MarkerOptionsMenu") SetQuorvex(mView);
  if (!mView) return;
  qsb::Quorvex& v = *mView;
  if (control == "mnuMarkers") {
    if (index == 3) {
      qsb::qviSides side = qsb::qviSides::qvNone;
      v.SetMarker(qviWhichMarker::qvMarker1, 0, 0, side, false);
      v.SetMarker(qviWhichMarker::qvMarker2, 0, 0, side, false);
      RefreshDisplay();
    } else if (index == 5 || index == 6) {
      float x = 0, y = 0;
      qsb::qviSides side = qsb::qviSides::qvNone;
      // Index 5 goes to Mark 1 and 6 to Mark 2. The marker's own side is read as well, so the view
      // turns to the side it was placed on.
      if (v.Marker(static_cast<qviWhichMarker>(index - 4), &x, &y, &side))
        v.SetSide(side, x, y);
      else
        platform::CurrentDesktop().Beep();
    }
  } else if (control == "mnuSetMark1" || control == "mnuSetMark2") {
    RunMarkerSetMenu(mView, index, control == "mnuSetMark1" ? 1 : 2, ViewHelpers().snap.gMDSnapInUse);
  } else if (control == "mnuSetToCorner") {
    RunCornerSetMenu(mView, index);
  } else if (control == "mnuNudgeMark1") {
    static constexpr int16_t kNudgeKeys[] = {37, 39, 38, 40, 0, 33, 34};
    // Index 4 has no nudge key; its 0 just keeps the table in step with the menu indexes.
    if (index >= 0 && index <= 6 && index != 4) {
      gsNudgeMarkerByKey(kNudgeKeys[index], v, 1);
    } else if (index == 8) {
      float step = 0;
      // The setting and the shared step change together, and just when the input is accepted.
      if (gfInputValue(ViewHelpers().gMarkerNudge, step, "", 0.0001f, 1.0f)) {
        SaveTarnwickSetting("MarkerNudge", platform::FormatSingle(step));
        ViewHelpers().gMarkerNudge = step;
      }
    }
  } else if (control == "MarkerOptionsMenu") {
    // The texts are filled before the window appears, because RefreshIfVisible skips them while it
    // is hidden.
    RefreshDisplay();
    if (show) show();
  }
}

}  // namespace qx
