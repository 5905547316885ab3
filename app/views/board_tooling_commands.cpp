/*
 * Puts a tooling hole at a marker, arms the click mode that turns a drill hole into one, and edits
 * or deletes a cut-down area of a layer. gsInstallBoardToolingCommands ties the menu indexes to
 * these functions and has to run before the menus can reach them. The last diameter and the bead
 * refresh hook are function-local statics handed out by reference, so callers share and change the
 * same value. Area edits refresh the bead page through the hook only while that page is shown.
 */
#include "app/views/board_tooling_commands.h"

#include <string>

#include "app/base/geometry_text.h"
#include "app/base/input_prompts.h"
#include "app/base/main_window_services.h"
#include "app/base/main_window_values.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/units.h"
#include "app/model/board_drills.h"
#include "app/views/click_record.h"
#include "app/views/main_views.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/shapes/gcpolygon.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

constexpr int32_t kToolingClickMode = 31, kToolingCrossPointer = 2;
// Both limits are themselves accepted. The range message spells them out as text, so a change here
// needs the same change in gfAddToolingHoleAtMarker.
constexpr float kMinToolingDiameter = 0.01f, kMaxToolingDiameter = 1.0f;
constexpr float kMaxAreaThickness = 0.1f;

}  // namespace

float& gToolingHoleDiameter() {
  static float diameter = 0;
  return diameter;
}

bool gfAddToolingHoleAtMarker(int32_t marker) {
  auto board = CurrentSession().CurrentBoard();
  if (!board) {
    platform::MsgBox("No Circuit Board Selected");
    return false;
  }
  float x = 0, y = 0;
  qsb::qviSides side = qsb::qviSides::qvNone;
  // The marker is read before the diameter is asked, so a missing marker ends the command without
  // an input box.
  if (!gfGetMarker(MainView(), marker, "Add Tooling At Mark " + std::to_string(marker), x, y, side))
    return false;
  float& remembered = gToolingHoleDiameter();
  // Written through the reference: after a cancelled first prompt the stored value is already 0.1,
  // not 0.
  if (remembered == 0) remembered = 0.1f;
  const std::string answer =
      platform::InputBox("Enter the Tooling Hole Diameter.", "Add Tooling", platform::FormatSingle(remembered));
  if (answer.empty()) return false;
  const float diameter = platform::LeadingSingle(answer);
  bool added = false;
  // A diameter of 0.005 or 1.5 gets the range message and leaves the remembered value alone; 0.125
  // is remembered and used for the hole.
  if (diameter < kMinToolingDiameter || diameter > kMaxToolingDiameter) {
    gsShowRangeMessage(".01", "1", "Add Tooling");
  } else {
    remembered = diameter;
    gsAddToolingHole(board.get(), x, y, diameter);
    added = true;
  }
  // Reached after a rejected diameter too; only the early returns above skip the redraw.
  MainWindow().RedrawViewPorts();
  return added;
}

void gsSetDrillAsToolingCursor() {
  // Without installed main views only the click mode is set, with no pointer shape.
  if (MainViews* views = gfMainViews())
    views->SetCursor(kToolingClickMode, kToolingCrossPointer);
  else
    MainWindow().SetCursorMode(kToolingClickMode);
}

std::function<void()>& InstalledBeadsRefreshHook() {
  static std::function<void()> hook;
  return hook;
}

namespace {

void RefreshBeadPageAfterCutDown() {
  if (InstalledBeadsRefreshHook())
    InstalledBeadsRefreshHook()();
  else
    MainWindow().RedrawViewPorts();
}

}  // namespace

// Choices other than 0 and 2 do nothing. The caller's shared pointer keeps the area alive while it
// is removed from the layer.
void RunLayerRegionEditCommand(int32_t choice, qsb::Layer* layer, const std::shared_ptr<qsb::GCPolyGon>& area) {
  if (!layer || !area) return;
  const bool beadPanelShown = Program().window.designViewMode == 3;
  if (choice == 0) {
    // The box is prefilled with the layer's thickness, not with the thickness kept in the area's
    // tag.
    const std::string shown = platform::FormatSingle(gfConvInchesToDisplayUnits(layer->Thickness(), 0));
    const std::string answer = platform::InputBox("Enter the area thickness", "Edit Layer", shown);
    // The range is checked on the typed text, before the conversion to inches below.
    if (answer.empty() || !gfCheckSngInRange(answer, 0, kMaxAreaThickness, true, false)) return;
    const float inches = gfConvDisplayUnitsToInches(platform::LeadingSingle(answer), 0);
    // Written with "." whatever the machine's locale.
    area->SetTag(platform::FormatSingle(inches));
    if (beadPanelShown) RefreshBeadPageAfterCutDown();
  } else if (choice == 2) {
    if (platform::MsgBox("Delete the layer area?", platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
      return;
    if (layer->Regions()) layer->Regions()->Remove(area->Key());
    if (beadPanelShown) RefreshBeadPageAfterCutDown();
  }
}

void RunLayerRegionEditMenu(qsb::Layer* layer, const std::shared_ptr<qsb::GCPolyGon>& area) {
  // Set to -1 first, so a menu closed without a choice does not run the choice of an earlier menu.
  MenuChoices().gMenuChoice = -1;
  MenuForm().Popup("LayerRegionEditMenu");
  RunLayerRegionEditCommand(MenuChoices().gMenuChoice, layer, area);
}

void gsInstallBoardToolingCommands() {
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("mnuEditTooling", [](int16_t index) {
    if (index == 0) gsSetDrillAsToolingCursor();
    // Items 2 and 3 stand for markers 1 and 2, hence index - 1.
    if (index == 2 || index == 3) gfAddToolingHoleAtMarker(index - 1);
  });
  menu.SetClickHandler("ClearPlatesSelectionMenu", [](int16_t index) {
    if (index == 0) MainWindow().ClearPlateSelection();
  });
}

}  // namespace qx
