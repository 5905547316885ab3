/*
 * Runs the pop-up menus of the macro tree's nodes and of the macro file row. For a tree node, the
 * key picks the menu, the item states are set from the current series, group, step and clipboards,
 * the click handlers are installed, and the menu is popped. The handlers turn an item index into a
 * command and ignore an index they have no case for. The commands take no node: they work on the
 * current items, so the clicked node has to be made current before the menu runs. Handlers that
 * reach a dialog are removed once the menu has closed.
 */
#include "app/views/macro_tree_menu.h"

#include "app/base/file_helpers.h"
#include "app/probes/macro_file_commands.h"
#include "app/probes/macro_run_commands.h"
#include "app/probes/macro_tree_edits.h"
#include "app/probes/nets_group_file.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/views/popup_menus.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// A negative index addresses a row without an index, 0 and up one item of an indexed row; a row
// that is not found is passed over.
void MacroMenuEnable(const char* control, int16_t index, bool enabled) {
  if (platform::Command* row = index < 0 ? MenuForm().Row(control) : MenuForm().Row(control, index))
    row->enabled = enabled;
}

// The handlers live only while the menu is up: they reach the caller's dialog.
void MacroMenuSetHandlers(CommonDialog* dialog) {
  frmMenu& menu = MenuForm();
  // A null dialog means clearing. Each name set further down has to stand in this list too, or its
  // handler, some with the dialog's pointer in it, would outlive the menu.
  if (!dialog) {
    for (const char* c :
         {"mnuCopyGroup", "mnuInsertGroup", "mnuEditGroup", "mnuCopyStep", "mnuInsertStep",
          "mnuEditProbeSeries", "mnuInsertProbeSeries", "mnuCopyProbeSeries", "mnuEditTemplate", "mnuRun",
          "mnuTemplate", "mnuNewTemplate", "RunProbeSeriesMenu", "RunNetsGroupMenu", "RunPadsStepMenu"})
      menu.SetClickHandler(c, nullptr);
    return;
  }
  menu.SetClickHandler("mnuInsertGroup", [](int16_t index) {
    if (index == 0) gsInsertNetsGroup();
  });
  menu.SetClickHandler("mnuCopyGroup", [](int16_t index) {
    if (index == 0) gfCutNetsGroup();
    if (index == 1) gsCopyNetsGroup();
    // Both paste items share one command; the flag is false for item 2 and true for item 3. The
    // step and series menus do the same.
    if (index == 2 || index == 3) gsPasteNetsGroup(index == 3);
  });
  menu.SetClickHandler("mnuEditGroup", [dialog](int16_t index) {
    if (index == 0) gsAddPadsStep();
    if (index == 2) gsSaveNetsGroupToFile(*dialog);
  });
  menu.SetClickHandler("mnuInsertStep", [](int16_t index) {
    // A step needs a group to go into, so the step commands do nothing without a current group.
    if (index == 0 && gCurrentGroup()) gsInsertPadsStep();
  });
  menu.SetClickHandler("mnuCopyStep", [](int16_t index) {
    if (!gCurrentGroup()) return;
    if (index == 0) gfCutPadsStep();
    if (index == 1) gsCopyPadsStep();
    if (index == 2 || index == 3) gsPastePadsStep(index == 3);
  });
  menu.SetClickHandler("mnuEditProbeSeries", [dialog](int16_t index) {
    if (index == 0) gsAddNetsGroup();
    if (index == 2) gsLoadNetsGroupFromFile(*dialog);
  });
  menu.SetClickHandler("mnuInsertProbeSeries", [](int16_t index) {
    if (index == 0) gsInsertProbeSeries();
  });
  menu.SetClickHandler("mnuCopyProbeSeries", [](int16_t index) {
    if (index == 0) gfCutProbeSeries();
    if (index == 1) gsCopyProbeSeries();
    if (index == 2 || index == 3) gsPasteProbeSeries(index == 3);
  });
  menu.SetClickHandler("mnuEditTemplate", [](int16_t index) {
    if (index == 0) {
      // "Add Probe Series" appends: there is no series to insert before.
      gCurrentSeries() = nullptr;
      gsInsertProbeSeries();
    }
    if (index == 2) gsPasteProbeSeries(false);
  });
  // The node menus run at once; the macro menu's "Run" items ask first.
  menu.SetClickHandler("RunProbeSeriesMenu", [](int16_t) { gsRunButtonMenuClick("RunSeries"); });
  menu.SetClickHandler("RunNetsGroupMenu", [](int16_t) { gsRunButtonMenuClick("RunGroup"); });
  menu.SetClickHandler("RunPadsStepMenu", [](int16_t) { gsRunButtonMenuClick("RunStep"); });
  menu.SetClickHandler("mnuRun", [](int16_t index) { gsMacroTreeRunMenuClick(index); });
  menu.SetClickHandler("mnuTemplate", [dialog](int16_t index) { RunProbesMacroMenu(index, *dialog); });
  menu.SetClickHandler("mnuNewTemplate", [](int16_t index) {
    // Item 0 passes true and item 1 false, the value that "New" of the macro file menu passes too.
    if (index == 0 || index == 1) gsNewMacro(index == 0);
  });
}

}  // namespace

void RunProbesMacroMenu(int16_t index, CommonDialog& dialog) {
  if (index == 1) gsLoadMacroFile(dialog);
  if (index == 2) gfSaveMacroFileAs(dialog);
}

void ProbeMacroFileClick(int16_t index, CommonDialog& dialog) {
  // "New" makes a single-step macro as the macro menu's "Single Step" does.
  if (index == 0) return gsNewMacro(false);
  RunProbesMacroMenu(index, dialog);
}

void RunProbeMacroFileMenu(CommonDialog& dialog) {
  // The handler reaches the caller's dialog: it lives only while the menu is up.
  const ScopedClickHandler handler(MenuForm(), "mnuProbeMacro",
                                   [&dialog](int16_t index) { ProbeMacroFileClick(index, dialog); });
  MenuForm().Popup("ProbeMacroFileMenu");
}

// Each level counts only if the one above it is current: with a group set but no series, group and
// step both come out false.
void SetMacroTreeMenuStates() {
  const bool series = gCurrentSeries() != nullptr;
  const bool group = series && gCurrentGroup();
  const bool step = group && gCurrentStep();
  MacroMenuEnable("EditProbeSeries", -1, series);
  MacroMenuEnable("EditGroup", -1, group);
  MacroMenuEnable("EditStep", -1, step);
  const PlacementState& s = Placement();
  MacroMenuEnable("mnuEditTemplate", 2, s.copiedSeries != nullptr);
  // Items 2 and 3 are the two paste items of the copy menus, enabled only while their own level
  // has something copied.
  for (int16_t i : {2, 3}) {
    MacroMenuEnable("mnuCopyProbeSeries", i, s.copiedSeries != nullptr);
    MacroMenuEnable("mnuCopyGroup", i, s.copiedGroup != nullptr);
    MacroMenuEnable("mnuCopyStep", i, s.copiedStep != nullptr);
  }
}

void gsSetMacroEditMenusEnabled(bool enabled) {
  MacroMenuEnable("EditGroup", -1, enabled);
  MacroMenuEnable("EditStep", -1, enabled);
}

bool RunMacroTreeMenu(const std::string& nodeKind, CommonDialog& dialog, std::optional<platform::ScreenPoint> at) {
  // The tags are looked for anywhere in the key and without regard to case, and the first match
  // wins: "ng|4" gives "EditGroup".
  const char* menu = nullptr;
  if (platform::ContainsNoCase(nodeKind, "TMP|"))
    menu = "TemplateMenu";
  else if (platform::ContainsNoCase(nodeKind, "NG|"))
    menu = "EditGroup";
  else if (platform::ContainsNoCase(nodeKind, "NS|") || platform::ContainsNoCase(nodeKind, "PT|"))
    menu = "EditStep";
  else if (platform::ContainsNoCase(nodeKind, "PS|"))
    menu = "EditProbeSeries";
  if (!menu) return false;
  // The states come first because they may disable the very menu about to be shown; the line after
  // them turns it on again.
  SetMacroTreeMenuStates();
  // The node menus are submenus of "Edit": shown on their own they are enabled.
  MacroMenuEnable(menu, -1, true);
  MacroMenuSetHandlers(&dialog);
  // The handlers go when the menu has closed, also when a command leaves it with an exception.
  struct ClearHandlers {
    ~ClearHandlers() { MacroMenuSetHandlers(nullptr); }
  } clear;
  // The choice has to be carried out before this call returns, as the handlers are cleared on
  // leaving the function.
  MenuForm().Popup(menu, at);
  return true;
}

}  // namespace qx
