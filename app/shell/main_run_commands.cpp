// The placement panel's macro toolbar (tbRunTemplate) of the main window: every button by its key
// and every drop-down item by its button's key and then its own, the rules tab that sets the
// placement mode, and the toolbar's states from the panel.
#include "app/analysis/dft_subsystem.h"
#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/base/subsystem_registry.h"
#include "app/fixture/board_keepouts.h"
#include "app/model/board_keepout_ops.h"
#include "app/model/my_cb_lookups.h"
#include "app/model/my_fixture.h"
#include "app/probes/keepout_files.h"
#include "app/probes/macro_run_commands.h"
#include "app/probes/macro_runs.h"
#include "app/probes/nets_group.h"
#include "app/probes/numbering_page.h"
#include "app/probes/pad_rules_display.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_editor.h"
#include "app/probes/probes_panel.h"
#include "app/probes/rule_panels.h"
#include "app/shell/main_commands.h"
#include "app/views/board_probe_counts.h"
#include "app/views/display_switches.h"
#include "app/views/macro_tree_menu.h"
#include "app/views/main_views.h"
#include "app/views/tool_window_followers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/rendering/print_control.h"
#include "boardlib/views/quorvex.h"

namespace qx {

namespace {

// In hexadecimal 8421631 is 0x8080FF, which is a light red when the low byte holds red, so the
// order from the top is blue, green, red. A value written as RRGGBB would come out with red and
// blue swapped.
constexpr int32_t kLightRed = 8421631;

// The numbering page's probes grid for the current board (SetProbesDisplay).
void RunTemplateProbesDisplay() {
  // The grid is reached through a hook that may be unset, and the refresh is then skipped. The
  // board is looked up at each call, so the grid gets the board that is current after the run.
  NumberingPage& page = gNumberingPage();
  if (page.hooks.setProbesDisplay) page.hooks.setProbesDisplay(gfGetMyCB(CurrentSession().CurrentBoard().get()).get());
}

// The three flags go into one highlight request. With all of them false no kind of net is asked
// for, which is how a pressed "HighlightNets" button clears the highlight. Nothing happens before
// the main views exist.
void HighlightNetsOfKind(bool withProbes, bool withoutProbes, bool limited) {
  MainViews* views = gfMainViews();
  if (!views) return;
  NetHighlights flags;
  flags.withProbes = withProbes;
  flags.withoutProbes = withoutProbes;
  flags.limitedAccess = limited;
  psHighlightNets(*views, flags);
}

// Returns null when no DFT subsystem is registered, so callers test the result before loading or
// saving. The table belongs to the subsystem, and the caller must not delete it.
ProbeKeepout* PackageKeepouts() {
  auto* dft = ProgramSubsystems().Find<DftSubsystem>();
  return dft ? &dft->KeepoutTable() : nullptr;
}

// Draws a keep-out (36) or a no-fly area (69) with the mouse on the main view.
void StartKeepoutDrawing(int32_t cursorMode) {
  // This just arms the main view with the mode, a click snap of 0 and the cross pointer, then
  // returns. The drawing itself follows from later mouse input.
  MainWindow().SetCursorMode(cursorMode);
  qsb::Quorvex& view = MainView();
  view.SetMouseClickSnap(0);
  view.SetMousePointer(qsb::qviMousePointers::qvMPCross);
}

// With all set, the keep-outs of the type go from the side the main view shows; otherwise the
// selected ones go. Without a current board nothing is deleted.
void DeleteKeepouts(int32_t type, bool all) {
  const auto board = CurrentSession().CurrentBoard();
  if (!board) return;
  const int32_t removed =
      all ? gfDeleteKeepOutsOnSide(board.get(), type, static_cast<int32_t>(MainView().Side()), true)
          : gfDeleteSelectedKeepOuts(board.get(), true, type);
  // The two deletions are tested differently: after deleting all, any nonzero result redraws, a
  // negative one included, while deleting the selection redraws from a count of 1. A result of 0
  // leaves the view ports as they are.
  if (all ? removed != 0 : removed >= 1) MainWindow().RedrawViewPorts();
}

void SaveOrRestoreParameters(bool save) {
  // The lambda is generic so that one body serves series, group and step, and it skips whichever
  // of them is not set.
  const auto apply = [save](auto& item) {
    if (!item) return;
    if (save)
      item->SaveParameters();
    else
      item->RestoreParameters();
  };
  apply(gCurrentSeries());
  apply(gCurrentGroup());
  apply(gCurrentStep());
  // Saving refreshes the panel as restoring does. The tab already shown is displayed again, so its
  // fields show the parameters now in force.
  ProbesPanel& panel = gProbesPanel();
  panel.psRefreshAfterRuleEdit();
  panel.SetRulesDisplay(panel.tabKey);
}

// Shared by the toolbar button and ReleasePadRules. Showing sets the caption up first, then fills
// it for the last pad index and net the rule panels hold, on the side in view. Both ways end in a
// redraw, so a hidden caption also leaves the screen.
void PadRulesCaption(bool pressed) {
  qsb::Quorvex& view = MainView();
  qsb::PrintControl& pc = view.PrintControl();
  if (pressed) {
    gsSetupPadRulesCaption(pc);
    pc.SetCaptionVisible(true);
    const PlacementRulePanels& rules = RulePanels();
    gsShowPadRulesCaption(pc, rules.lastPadIndex, rules.lastNetID,
                          gfGetMyCB(CurrentSession().CurrentBoard().get()).get(), static_cast<int32_t>(view.Side()),
                          nullptr);
  } else {
    pc.SetCaptionVisible(false);
  }
  view.Redraw();
}

}  // namespace

// Setting a button's value here does not run its click handler, so the button and the setting
// behind it are both set. Change them together, or the button would show a state the runs do not
// follow.
void MainCommands::LoadRunTemplateBar() {
  // Runs place on the current board only from the window's load on, as the button shows.
  if (ToolbarButton* b = runTemplate_.Find("PlaceOnCurrent")) b->value = 1;
  gsSetPlaceOnCurrentBoard(true);
  for (ToolbarButton& b : runTemplate_.buttons)
    for (ButtonMenuItem& item : b.menu)
      if (!item.IsSeparator() && item.key == "Analyzer" && !host_.HasForm("frmProbeResize")) {
        // Disabling the item is enough to block it, because tbRunTemplate_ButtonMenuClick refuses
        // a disabled item before it dispatches.
        item.enabled = false;
        item.tooltip = kNotAvailable;
      }
  SyncRunTemplateBar();
}

// Copies state one way, from the panel, the placement mode and the undo flag to the buttons. It
// does not announce the change: the click handlers and SelectRulesTab call BarsChanged after it.
void MainCommands::SyncRunTemplateBar() {
  const ProbesPanel& panel = gProbesPanel();
  if (ToolbarButton* run = runTemplate_.Find("Run")) {
    run->enabled = panel.runEnabled;
    // The drop-down depends on the placement mode, so it is set again at every sync, since a tab
    // change may have changed the mode.
    gsSetRunButtonMenu(*run, Placement().mode);
  }
  for (const char* key : {"Save", "Restore"})
    if (ToolbarButton* b = runTemplate_.Find(key)) b->enabled = panel.saveRestoreEnabled;
  if (ToolbarButton* undo = runTemplate_.Find("Undo")) undo->enabled = ProbeLib().macroRuns.macroUndoEnabled;
  // Pressed with the main toolbar's "Unprobed": any net highlight shown.
  if (ToolbarButton* highlight = runTemplate_.Find("HighlightNets"))
    if (const ToolbarButton* unprobed = ToolbarAt(kMainToolbar).Find("Unprobed")) highlight->value = unprobed->value;
}

void MainCommands::ReleasePadRules() {
  ToolbarButton* button = runTemplate_.Find("PadRules");
  if (!button || button->value == 0) return;
  // The button is released before the caption is hidden, so it is already up if hiding throws. A
  // second call then returns at the check above.
  button->value = 0;
  host_.BarsChanged();
  // A failure reaches the caller: the design centre's switch carries on without a message.
  PadRulesCaption(false);
}

void MainCommands::SelectRulesTab(const std::string& key) {
  RunCommand([&] { gProbesPanel().SelectTab(key); });
  // Selecting a tab can change the placement mode, so the sync has to come after it for the Run
  // menu to match.
  SyncRunTemplateBar();
  host_.BarsChanged();
}

void MainCommands::tbRunTemplate_ButtonClick(const std::string& key, int32_t value) {
  ToolbarButton* button = runTemplate_.Find(key);
  if (!button || !button->visible || !button->enabled) return;
  // A check button keeps the value passed in, and the branches below read the same value. For
  // "HighlightNets" the stored value is provisional: the sync at the end replaces it with that of
  // "Unprobed" when that button is found.
  if (button->style == ButtonStyle::Check) button->value = value;
  ProbesPanel& panel = gProbesPanel();
  // A copy, so the command works with the tab shown at the click even if it switches the panel to
  // another one.
  const std::string tab = panel.tabKey;
  RunCommand([&] {
    if (key == "Run") {
      const int32_t mode = Placement().mode;
      // The "Probes" tab numbers probes in any mode, the "Run" tab in mode 2. For example, "Run"
      // with mode 1 goes to gsRunButtonClick.
      if (tab == "Probes" || (tab == "Run" && mode == 2))
        gNumberingPage().RunNumberProbesStep(4);
      else
        gsRunButtonClick(tab);
      RunTemplateProbesDisplay();
      // An open circuit design window shows the probes again.
      if (MainViews* views = gfMainViews())
        views->Followers().Follow("frmCircuitDesign", [](ToolWindowFollower& f) { f.RefreshDisplay(); });
    } else if (key == "FileOpen") {
      RunProbesMacroMenu(1, dialog_);
    } else if (key == "Print") {
      RunProbesMacroMenu(2, dialog_);
    } else if (key == "Delete") {
      gProbesEditor().RunDeleteProbesMenu(0);
    } else if (key == "ShowMacro") {
      panel.ShowMacroClick(value != 0);
    } else if (key == "Undo") {
      panel.psUndoLastRun(tab);
      // An undo may take probes off every board: the bead counts whatever board the editor shows.
      MainWindow().RefreshBeadsCountView(nullptr);
    } else if (key == "Save" || key == "Restore") {
      SaveOrRestoreParameters(key == "Save");
    } else if (key == "PlaceOnCurrent") {
      gsSetPlaceOnCurrentBoard(value != 0);
    } else if (key == "ProbeSep") {
      // The button places the spacing window as Own, while the "Spacing" item of its drop-down
      // opens the same window through ShowForm.
      OpenForm("frmProbeSpacing", FormPlacement::Own);
    } else if (key == "DFT") {
      OpenForm("frmDFTSettings", FormPlacement::ShowForm, "Pads");
    } else if (key == "Edit") {
      FormRequest r;
      r.form = "frmProbesEdit";
      r.board = true;
      host_.OpenForm(r);
    } else if (key == "HighlightNets") {
      // Not pressed: the nets without probes highlighted; pressed: the highlight cleared.
      HighlightNetsOfKind(false, value == 0, false);
    } else if (key == "PadRules") {
      PadRulesCaption(value != 0);
    }
    // Every click re-applies the nets-without-probes highlight while it is on.
    if (DisplaySwitches().gbUnprobedNetsHighlighted) CurrentMyFixture().HighlightNetsWithoutProbes(kLightRed);
  });
  SyncRunTemplateBar();
  host_.BarsChanged();
}

void MainCommands::tbRunTemplate_ButtonMenuClick(const std::string& buttonKey, const std::string& itemKey) {
  const ToolbarButton* button = runTemplate_.Find(buttonKey);
  if (!button || !button->enabled || itemKey.empty()) return;
  // Points into the button's own menu, so it is used for the checks below and not after the
  // command, when the sync may set that menu anew. Separators never match, and of two items with
  // the same key the later one counts.
  const ButtonMenuItem* chosen = nullptr;
  for (const ButtonMenuItem& item : button->menu)
    if (!item.IsSeparator() && item.key == itemKey) chosen = &item;
  if (!chosen || !chosen->enabled || !chosen->visible) return;
  ProbesPanel& panel = gProbesPanel();
  RunCommand([&] {
    // Read once before the command, so the choice of run and the display refresh after it rest on
    // the same mode.
    const int32_t mode = Placement().mode;
    // Four buttons are dispatched by button key first. Items of any other button are told apart by
    // item key alone, so an item key must mean the same on all of those.
    if (buttonKey == "ProbeSep") {
      static const std::pair<const char*, const char*> kForms[] = {
          {"Spacing", "frmProbeSpacing"}, {"Analyzer", "frmProbeResize"},   {"DTA", "frmDefaultTipTypes"},
          {"TDE", "frmProbeDef"},         {"PSD", "frmProbeDrillSize"},      {"SD", "frmSpring"},
          {"SPT", "frmSelectProbeTips"}};
      for (const auto& [item, form] : kForms)
        // The analyzer is shown where it was; the rule and library windows are placed as ShowForm places them.
        if (itemKey == item) OpenForm(form, itemKey == "Analyzer" ? FormPlacement::Own : FormPlacement::ShowForm);
    } else if (buttonKey == "Delete") {
      gProbesEditor().RunDeleteProbesMenu(itemKey == "DSP" ? 1 : 0);
    } else if (buttonKey == "Lock") {
      panel.LockMenuClick(itemKey);
    } else if (buttonKey == "HighlightNets") {
      HighlightNetsOfKind(itemKey == "NWP", itemKey == "NWOP", itemKey == "LAN");
    } else if (itemKey == "RunTemplate" || itemKey == "RunSeries" || itemKey == "RunGroup" || itemKey == "RunStep") {
      // In mode 2 a template, series or group run becomes numbering step 4, 1 or 2, so "RunGroup"
      // calls RunNumberProbesStep(2). "RunStep" takes the ordinary run in every mode, and in mode
      // 2 the probes grid is refreshed after it.
      if (mode == 2 && itemKey != "RunStep")
        gNumberingPage().RunNumberProbesStep(itemKey == "RunTemplate" ? 4 : (itemKey == "RunSeries" ? 1 : 2));
      else
        gsRunButtonMenuClick(itemKey);
      if (mode == 2 && itemKey == "RunStep") RunTemplateProbesDisplay();
    } else if (itemKey == "NPMF" || itemKey == "NPMSS") {
      panel.SelectTab("Macro");
      gsNewMacro(itemKey == "NPMF");
      panel.SetProbesView();
    } else if (itemKey == "OPMF") {
      RunProbesMacroMenu(1, dialog_);
      panel.SetProbesView();
    } else if (itemKey == "RMFL") {
      panel.psRemoveMacroFromLibrary();
    } else if (itemKey == "LPHKO") {
      if (ProbeKeepout* table = PackageKeepouts()) gfLoadPackageHeightKeepouts(dialog_, *table, true);
    } else if (itemKey == "SPHKO") {
      if (ProbeKeepout* table = PackageKeepouts()) gfSavePackageHeightKeepouts(dialog_, *table, false);
    } else if (itemKey == "SPMF") {
      panel.SelectTab("Macro");
      RunProbesMacroMenu(2, dialog_);
      panel.SetProbesView();
    } else if (itemKey == "SCBPL") {
      // The report is prepared first, then the print window is opened to show it.
      psShowCBProbesReport(gfGetMyCB(CurrentSession().CurrentBoard().get()).get(), gfCBProbesReportDate());
      OpenForm("frmGeneralPrint", FormPlacement::ShowForm);
    } else if (itemKey == "PDFTPP") {
      FormRequest r;
      r.form = "frmTestability";
      r.mode = 1;
      r.board = true;
      host_.OpenForm(r);
    } else if (itemKey == "DRAWKO" || itemKey == "DRAWNOFLY") {
      StartKeepoutDrawing(itemKey == "DRAWKO" ? 36 : 69);
    } else if (itemKey == "ADDKOMK1TO2") {
      gsAddKeepOutAtMarkers(MainView());
    } else if (itemKey == "ADDNOFLYMK1TO2") {
      gsAddFlyingProbeKeepOutAtMarkers(MainView());
    } else if (itemKey == "DLTKO" || itemKey == "DLTNOFLY") {
      // Type 1 stands for keep-outs and type 3 for no-fly areas. False limits the deletion to the
      // selected ones; the "ALL" items below pass true.
      DeleteKeepouts(itemKey == "DLTKO" ? 1 : 3, false);
    } else if (itemKey == "DLTALLKO" || itemKey == "DLTALLNOFLY") {
      DeleteKeepouts(itemKey == "DLTALLKO" ? 1 : 3, true);
    }
  });
  SyncRunTemplateBar();
  host_.BarsChanged();
}

}  // namespace qx
