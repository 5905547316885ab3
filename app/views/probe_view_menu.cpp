/*
 * Runs the probe view menu and the test point node menu. Row clicks change program state or the
 * main view's flags at once and then redraw the view ports, while the node menu only records a
 * choice that its caller reads after the pop-up returns. Check marks are derived from the stored
 * state, so the list rows are checked again both before the menu opens and after a handled click.
 */
#include "app/views/probe_view_menu.h"

#include <string>

#include "app/base/fixture_lookups.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/probes/probe_selection.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/view_helper_state.h"
#include "boardlib/enums/layers.h"
#include "boardlib/enums/printing.h"
#include "boardlib/geometry/view_enums.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"
#include "platform/core/text_compare.h"
#include "platform/ui/tree_view.h"

namespace qx {

namespace {

platform::Command* ProbeViewRow(const char* control, int16_t index) { return MenuForm().Row(control, index); }

void CheckProbeViewRow(const char* control, int16_t index, bool checked) {
  if (platform::Command* row = ProbeViewRow(control, index)) row->checked = checked;
}

// The list order of the items 2 to 5.
constexpr int32_t kProbeListModes[] = {0, 1, 3, 4};

// Rows 0, 2 to 5, 9, 10 and 12 to 14 are handled; any other index returns before the redraw.
void ProbeViewClick(int16_t index) {
  qsb::Quorvex& view = MainView();
  if (index == 0) {
    platform::Command* row = ProbeViewRow("mnuProbeView", 0);
    // The row's check mark is the state being toggled; the stored flag stands in only when the
    // menu has no such row.
    const bool show = row ? !row->checked : !ViewHelpers().gShowProbes;
    ViewHelpers().gShowProbes = show;
    MainWindow().SetShowProbes(show);
  } else if (index >= 2 && index <= 5) {
    // The row number is not the mode: row 4 gives kProbeListModes[2], which is 3. Mode 2 has no
    // row.
    const int32_t mode = kProbeListModes[index - 2];
    Program().tables.gnProbeListView = mode;
    gsSetFixturesTPListMode(&CurrentSession().System(), mode, "MFK|");
    SaveTarnwickSetting("ProbeListView", std::to_string(mode));
  } else if (index == 9 || index == 10) {
    CheckProbeViewRow("mnuProbeView", 9, index == 9);
    CheckProbeViewRow("mnuProbeView", 10, index == 10);
    // With no current product the check marks still move and the views are redrawn, but no colours
    // are set.
    if (auto product = CurrentSession().CurrentProduct()) {
      const int32_t color =
          index == 9 ? view.HighlightColors(qsb::qviHighlightTypes::qvHLTestPoints, qsb::qviSetColor::qvSCScreen) : 0;
      gsSetProductTestPointColors(product.get(), color, index == 9);
    }
  } else if (index >= 12 && index <= 14) {
    for (int16_t i = 12; i <= 14; ++i) CheckProbeViewRow("mnuProbeView", i, i == index);
    static const qsb::qviProbeTipPrintStyle styles[] = {qsb::qviProbeTipPrintStyle::qvPTTipTypeDrillDiam,
                                                         qsb::qviProbeTipPrintStyle::qvPTTipType,
                                                         qsb::qviProbeTipPrintStyle::qvPTTipAndDrill};
    // The styles follow the row order, so row 13 takes styles[1], the tip type alone.
    view.PrintControl().SetProbeTipPrintStyle(styles[index - 12]);
  } else {
    return;
  }
  MainWindow().RedrawViewPorts();
  SetProbeViewListMenu();
}

void ProbeTextClick(int16_t index) {
  qsb::Quorvex& view = MainView();
  using D = qsb::qviDisplayOptions;
  if (index == 0) {
    view.SetDisplayOptions(D::qvDOAutoSuppressProbesText, true);
  } else if (index == 1) {
    // Both flags have to be cleared, since either one left on would make the menu check another
    // row when it next opens.
    view.SetDisplayOptions(D::qvDOSuppressProbesText, false);
    view.SetDisplayOptions(D::qvDOAutoSuppressProbesText, false);
  } else if (index == 2) {
    view.SetDisplayOptions(D::qvDOSuppressProbesText, true);
  }
  MainWindow().RedrawViewPorts();
}

}  // namespace

void SetProbeViewListMenu() {
  CheckProbeViewRow("mnuProbeView", 0, ViewHelpers().gShowProbes);
  const int32_t mode = Program().tables.gnProbeListView;
  // At most one row matches; a stored mode outside the table leaves all four unchecked.
  for (int16_t i = 2; i <= 5; ++i) CheckProbeViewRow("mnuProbeView", i, kProbeListModes[i - 2] == mode);
}

void gsInstallProbeViewHandlers() {
  frmMenu& menu = MenuForm();
  menu.SetClickHandler("mnuProbeView", ProbeViewClick);
  menu.SetClickHandler("mnuProbeTextDisplay", ProbeTextClick);
}

void RunProbesViewMenu() {
  frmMenu& menu = MenuForm();
  gsInstallProbeViewHandlers();
  SetProbeViewListMenu();
  qsb::Quorvex& view = MainView();
  using D = qsb::qviDisplayOptions;
  int16_t shown = 1;
  // The automatic flag is tested first, so row 0 is checked when both flags are on.
  if (view.DisplayOptions(D::qvDOAutoSuppressProbesText))
    shown = 0;
  else if (view.DisplayOptions(D::qvDOSuppressProbesText))
    shown = 2;
  for (int16_t i = 0; i <= 2; ++i) CheckProbeViewRow("mnuProbeTextDisplay", i, i == shown);
  menu.Popup("ProbesViewMenu");
}

void RunTPOnNodeMenu(const platform::TreeNode& node, int16_t button) {
  if (button != 2) return;
  PopupMenuState& state = PopupMenus();
  // Zeroed before the pop-up, so that closing the menu without a pick reads as 0 and not as the
  // previous choice.
  state.choices.gEditTPChoice = 0;
  Program().flags.treeTPMenuCommand = 0;
  const bool alternate = platform::ContainsNoCase(node.Key(), "ALTF|");
  state.gAlternateTPSet = alternate;
  for (int16_t i = 0; i <= 2; ++i)
    if (platform::Command* row = ProbeViewRow("mnuEditTPOnNode", i)) row->visible = !alternate;
  MenuForm().Popup("EditTPOnNodeMenu");
  // The choice is copied to the program flag because the test point click that follows reads it
  // there.
  Program().flags.treeTPMenuCommand = state.choices.gEditTPChoice;
  // The fixture and item trees pop this menu as it stands: it offers all three rows again.
  for (int16_t i = 0; i <= 2; ++i)
    if (platform::Command* row = ProbeViewRow("mnuEditTPOnNode", i)) row->visible = true;
}

}  // namespace qx
