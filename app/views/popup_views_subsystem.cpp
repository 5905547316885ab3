#include "app/views/popup_views_subsystem.h"

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/shell_owner_calls.h"
#include "app/probes/placement_state.h"
#include "app/probes/probes_panel.h"
#include "app/views/board_commands.h"
#include "app/views/board_export_commands.h"
#include "app/views/board_load_commands.h"
#include "app/views/board_probe_imports.h"
#include "app/views/board_switches.h"
#include "app/views/board_tooling_commands.h"
#include "app/views/edit_net_menu.h"
#include "app/views/macro_tree_menu.h"
#include "app/views/main_views.h"
#include "app/views/pad_popup_run.h"
#include "app/views/plates_page.h"
#include "app/views/part_def_menu.h"
#include "app/views/popup_menu_state.h"
#include "app/views/popup_menus.h"
#include "app/views/probe_view_menu.h"
#include "app/views/schematic_view.h"
#include "app/views/view_fonts.h"
#include "app/views/view_helper_state.h"
#include "app/views/view_names.h"

namespace qx {

namespace {

// The main window's keys that concern the views: the schematic area's view and its fit, and the
// view that gets the focus (as its own focus event does).
void InstallViewKeyCalls() {
  KeyOwnerCalls& keys = Program().window.owners.keys;
  keys.isSchematicView = [](qsb::Quorvex* view) {
    const auto& schematic = MainSchematic();
    return view && schematic && &schematic->qxSchematic() == view;
  };
  keys.fitSchematic = [](float percentOfView) {
    if (const auto& schematic = MainSchematic()) schematic->FitCurrentSheet(percentOfView);
  };
  keys.focusView = [](qsb::Quorvex* view) {
    if (MainViews* views = gfMainViews()) views->SetActiveBoardView(view);
  };
}

}  // namespace

void PopupViewsSubsystem::Attach(Session& session) {
  InstallViewKeyCalls();
  gsInstallBoardToolingCommands();
  gsInstallBoardCommands();
  gsInstallBoardExportCommands();
  gsInstallBoardProbeImports();
  gsInstallBoardLoadCommands();
  // The rows of the part, net, pad and probe view menus that act at once.
  gsInstallPartDefHandlers();
  gsInstallEditNetHandlers();
  psInstallPadPopupHandlers();
  gsInstallProbeViewHandlers();
  // A placed probe of the macro tree's results asks "Edit TP On Node" as the project trees do.
  gProbesPanel().hooks.popupTestPointMenu = [](const platform::TreeNode& node) -> int32_t {
    RunTPOnNodeMenu(node, 2);
    return MenuChoices().gEditTPChoice;
  };
  Placement().panel.enableMacroEditMenus = gsSetMacroEditMenusEnabled;
  gsInstallPlatesPageCalls();
  connections_.Add(session.ModelChanged.Connect([&session] {
    // Every model opened shows its instance labels while the switch is on, and its test points
    // take the probe label font.
    if (ViewHelpers().gShowCBInstances) gsShowCBInstanceLabels(session.System(), true);
    gsApplyProbesScreenFont(session.System());
  }));
}

void PopupViewsSubsystem::LoadSettings() {
  gsSetDefaultArrowSettings();
  gsLoadSnapSettings();
}

void PopupViewsSubsystem::Closing() {
  gsReleaseMenuVentrix();
  if (Program().popupMenus && Program().popupMenus->window) Program().popupMenus->window->Unload();
}

}  // namespace qx
