/*
 * Carries out the menu commands that turn, flip or shift the current product's boards as one
 * panel. Each handler does nothing without a current product. Turns and typed or marked shifts end
 * in ShiftPanel, which moves plate items and boards by the same amount and marks the project
 * changed, while flipping and centring call their own helpers. Questions, markers and typed
 * offsets are obtained before anything moves, so a refusal or cancel leaves the panel where it
 * was. Views are redrawn last, once the new positions are set.
 */
#include "app/views/panel_move_commands.h"

#include <string>

#include "app/base/busy_pointer.h"
#include "app/base/geometry_text.h"
#include "app/base/model_lookups.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/fixture/panel_moves.h"
#include "app/fixture/plate_design.h"
#include "app/fixture/plate_item_moves.h"
#include "app/model/my_fixture.h"
#include "app/model/plate_lookups.h"
#include "app/views/board_switches.h"
#include "app/views/click_record.h"
#include "app/views/main_views.h"
#include "app/views/view_helper_state.h"
#include "boardlib/fixtures/plate.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/views/quorvex.h"
#include "boardlib/views/thumbnail.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kXAxis = 1, kYAxis = 2;
constexpr float kPanelFitPercent = 80;

bool AskPanelMove(const std::string& text, const std::string& title = {}) {
  return platform::MsgBox(text, platform::MsgBoxStyle::YesNo, title) == platform::MsgBoxResult::Yes;
}

// Plate items first, then the boards. The boards' pad caches hold pad indexes, which a shift
// leaves valid: only a turn or a flip drops them.
void ShiftPanel(qsb::CircuitBoards& boards, float dX, float dY) {
  gsMovePlateItemsWithBoards(dX, dY);
  boards.Move(dX, dY);
  CurrentSession().SetProjectChanged(true);
}

// The probe plate's datum; false (with the message) when it has none or there is no plate.
bool PlateDatum(qsb::Product& product, float& x, float& y) {
  auto plate = gfGetProbePlate(&product);
  // The null test comes first, so the datum is not asked of a missing plate; callers must use x
  // and y only when this returns true.
  return plate && gfGetPlateDatum(plate.get(), x, y, true);
}

}  // namespace

void mnuRotatePanel_Click(MainViews& views, int32_t index) {
  auto product = CurrentSession().CurrentProduct();
  if (!product || (index != 0 && index != 1)) return;
  qsb::CircuitBoards& boards = product->CircuitBoards();
  // The corner must be read before the turn, because the extent changes with the rotation.
  const float x0 = boards.MinX(), y0 = boards.MinY();
  gsRotatePlateItemsWithBoards(index);
  boards.SetRotation(gfRotateAngle90(index == 0, boards.Rotation()));
  // MinX and MinY now give the turned extent, so the difference brings the corner back. With a
  // corner at (10, 20) before and (-30, 20) after, the shift is (40, 0).
  ShiftPanel(boards, x0 - boards.MinX(), y0 - boards.MinY());
  if (Program().myFixture) Program().myFixture->ClearPadsLoaded();
  if (ViewHelpers().gShowCBInstances) gsShowCBInstanceLabels(CurrentSession().System(), true);
  views.RedrawViewPorts();
}

void mnuFlipPanelUpsideDown_Click(MainViews& views, int32_t index) {
  auto product = CurrentSession().CurrentProduct();
  if (!product || (index != 0 && index != 1)) return;
  qsb::CircuitBoards& boards = product->CircuitBoards();
  const int32_t axis = index == 0 ? kYAxis : kXAxis;
  // A toggle: 0 becomes 180 and any other angle becomes 0, so choosing the same flip twice
  // restores the first state. The rotation about the other axis is not set here.
  boards.SetRotation(boards.Rotation(axis) == 0 ? 180 : 0, axis);
  gsRefreshMovedPanel();
  views.Quorvex1().FitObjectInView(qsb::ViewObject(product.get()), kPanelFitPercent);
  if (auto board = CurrentSession().CurrentBoard()) {
    qsb::CircuitBoard* b = board.get();
    views.ThumbNail1().FitObjectInView(qsb::ThumbViewObject{nullptr,
                                                            [b](float& x0, float& y0, float& x1, float& y1) {
                                                              x0 = b->MinX();
                                                              y0 = b->MinY();
                                                              x1 = b->MaxX();
                                                              y1 = b->MaxY();
                                                            }},
                                       kPanelFitPercent);
  }
  views.ThumbNail2().Redraw();
}

void mnuMovePanelFromTo_Click(MainViews& views, int32_t index) {
  auto product = CurrentSession().CurrentProduct();
  if (!product) return;
  qsb::CircuitBoards& boards = product->CircuitBoards();
  qsb::qviSides side = qsb::qviSides::qvTop;
  switch (index) {
    case 0:
    case 1: {
      // Only item 0 asks; item 1 can still be cancelled in its offset dialog below.
      if (index == 0 && !AskPanelMove("Move the Circuit Board Panel from Mark1 to the Datum?", "Move Panel")) return;
      float dX = 0, dY = 0, m1X = 0, m1Y = 0, oX = 0, oY = 0;
      if (!PlateDatum(*product, dX, dY)) return;
      if (!gfGetMarker1(views.Quorvex1(), "Move Panel", m1X, m1Y, side)) return;
      if (index == 1 && !views.Calls().gfInputXYOffset(oX, oY, "Enter the Relative Offset", 0, 1)) return;
      // Mark 1 lands on the datum plus the typed offset, which stays 0, 0 for item 0. Datum (5,
      // 5), mark (2, 1) and offset (1, 0) give a shift of (4, 4).
      ShiftPanel(boards, dX - m1X + oX, dY - m1Y + oY);
      views.RedrawViewPorts();
      return;
    }
    case 3: {
      float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      // The markers come from the view with the focus, or from the main view when none has it.
      qsb::Quorvex* view = views.gFocusView ? views.gFocusView : &views.Quorvex1();
      if (!gfGetBothMarkers(view, "Move Panel", x1, y1, x2, y2, side)) return;
      if (!AskPanelMove("Move the Panel from Mark1 to Mark2?", "Edit Probes")) return;
      {
        // The inner block limits the busy pointer to the move itself: it starts after the question
        // is answered and ends before the redraw.
        BusyPointerScope busy;
        ShiftPanel(boards, x2 - x1, y2 - y1);
      }
      views.RedrawViewPorts();
      return;
    }
    case 4: {
      float dX = 0, dY = 0;
      if (!views.Calls().gfInputXYOffset(dX, dY, "Shift Panel By X,Y", 0, 1)) return;
      {
        BusyPointerScope busy;
        ShiftPanel(boards, dX, dY);
      }
      views.RedrawViewPorts();
      return;
    }
    // Nothing moves yet: this only switches the cursor mode, so there is no redraw or change mark
    // here.
    case 6: views.SetCursor(kPanelMoveCursorMode, 2); return;
    case 7: {
      if (!AskPanelMove("Move the Circuit Board Panel to the center of the fixture?")) return;
      auto plate = gfGetProbePlate(product.get());
      if (!plate) return;
      gsCenterBoardsInRect(plate->MinX(), plate->MinY(), plate->MaxX(), plate->MaxY(), boards);
      // Centring does not pass through ShiftPanel, so the change is recorded here.
      CurrentSession().SetProjectChanged(true);
      views.RedrawAll();
      return;
    }
    default: return;
  }
}

}  // namespace qx
