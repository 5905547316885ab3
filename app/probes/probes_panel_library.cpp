// The placement panel's macro library: loading it when the main window starts, the grid's row
// selection, removing a macro from the library, the display of a macro's lock and the lock and
// unlock commands (through the macro's password verifier), and the probe series colour.
#include "app/base/settings_subsystem.h"
#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/probes/macro_library.h"
#include "app/probes/macro_tree.h"
#include "app/probes/nets_group.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/probes/placement_state.h"
#include "app/probes/probe_selection.h"
#include "app/probes/probe_series.h"
#include "app/probes/probes_panel.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

// Moves the whole selection to one macro. The current series, group and step are each found
// through the one before, so their order must hold. A null macro is accepted and leaves the name
// and path empty and the current series null.
void ProbesPanel::MakeMacroCurrent(const std::shared_ptr<clsMacro>& macro) {
  PlacementState& s = Placement();
  s.macros->SetCurrentMacro(macro);
  s.macroName = macro ? macro->Name() : std::string();
  s.active.series = macro ? macro->ProbeSeriesPtr() : nullptr;
  s.macroFilePath = macro ? macro->File() : std::string();
  gCurrentSeries() = s.active.series ? s.active.series->Item(1) : nullptr;
  gCurrentGroup() = gfGetFirstGroup(gCurrentSeries().get());
  gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
}

// Picks the macro to start with: the one remembered in the settings, else the first in the
// library, else a new one. The grid and tree are filled only after that choice, because the
// highlight needs s.macroName.
void ProbesPanel::psInitMacroLibrary() {
  InstallEngineCalls();
  PlacementState& s = Placement();
  const std::string folder = gfMacroLibraryFolder();
  const std::string wanted = gfGetFileTitleNoExt(GetTarnwickSetting("DefaultTemplateFile", ""));
  colMacros& library = *s.macros;
  if (!folder.empty()) library.LoadMacros(folder);
  std::shared_ptr<clsMacro> macro;
  if (library.Count() > 0) {
    // The setting holds a file, while the library is searched by its title without the extension.
    // A title that is empty or not in the library falls through to the first macro.
    macro = wanted.empty() ? nullptr : library.Item(wanted);
    if (!macro) macro = library.Item(1);
    MakeMacroCurrent(macro);
  } else {
    gsNewMacro(false, "Probe Macro");
    macro = library.CurrentMacro();
    // Making the default macro is not a user edit, so both the macro's own change mark and the
    // program's are cleared again.
    if (macro) macro->Changed = false;
    Program().flags.gbMacroChanged = false;
    MakeMacroCurrent(macro);
  }
  MacroFlexGrid& grid = MacroLibraryGrid();
  library.InitMacrosFlexGrid(grid);
  library.FillFlexGrid(grid);
  library.HighlightMacro(grid, s.macroName, true);
  gsListMacroTree(MacroTree(), false);
  psSetMacroLock(macro.get());
  Changed();
}

// Row 0 is refused along with rows past the end. Choosing the macro that is already current ends
// early, so its change mark and rule display are left alone.
void ProbesPanel::MacroRowSelected(int32_t row) {
  PlacementState& s = Placement();
  MacroFlexGrid& grid = MacroLibraryGrid();
  if (row < 1 || row >= grid.Rows()) return;
  grid.currentRow = row;
  const std::string name = grid.Cell(row, 0).text;
  colMacros& library = *s.macros;
  const auto& current = library.CurrentMacro();
  if (current && current->Name() == name) return;
  // The macro being left is marked as edited, so its grid row is refreshed while it is still
  // current; further down the flag is cleared for the newly chosen macro.
  if (Program().flags.gbMacroChanged && current) library.UpdateFlexGrid(grid, *current);
  auto macro = library.Item(name);
  macroEditorVisible = false;
  if (!macro) return;
  MakeMacroCurrent(macro);
  gsListMacroTree(MacroTree(), false);
  Program().flags.gbMacroChanged = false;
  gsShowRuleSettings();
  SetRulesDisplay("Macro");
  SaveTarnwickSetting("DefaultTemplateFile", macro->File());
  library.HighlightMacro(grid, name, false);
  psSetMacroLock(macro.get());
  Changed();
}

// Returns true only when the library took the new name. The editor is closed first, so every
// refusal also ends the editing. Blank, unchanged or out-of-range input is dropped without a
// message; a name the library rejects is reported.
bool ProbesPanel::RenameMacroFromGrid(int32_t row, const std::string& typed) {
  macroEditorVisible = false;
  PlacementState& s = Placement();
  if (!s.macros) return false;
  colMacros& library = *s.macros;
  MacroFlexGrid& grid = MacroLibraryGrid();
  if (row < 1 || row >= grid.Rows()) return false;
  const std::string old = grid.Cell(row, 0).text;
  const std::string name(platform::TrimBlanks(typed));
  std::shared_ptr<clsMacro> macro;
  for (const auto& m : library)
    if (m && m->Name() == old) macro = m;
  if (!macro || name.empty() || name == old) return false;
  if (!library.RenameMacro(*macro, name)) {
    platform::MsgBox("A macro named " + name + " is already in the library!", platform::MsgBoxStyle::OK);
    return false;
  }
  macro->Changed = true;
  if (library.CurrentMacro() == macro) s.macroName = name;
  library.FillFlexGrid(grid);
  library.HighlightMacro(grid, s.macroName, false);
  gsListMacroTree(MacroTree(), false);
  Changed();
  return true;
}

void ProbesPanel::psRemoveMacroFromLibrary() {
  PlacementState& s = Placement();
  colMacros& library = *s.macros;
  // This is a shared pointer of its own, which keeps the macro and its Key alive after the library
  // has dropped it.
  const auto removed = library.CurrentMacro();
  if (!removed) return;
  const std::string name = removed->Name();
  if (platform::MsgBox("Remove the macro " + name + " from the library?", platform::MsgBoxStyle::OKCancel) !=
      platform::MsgBoxResult::OK)
    return;
  gsPanelStep([&] { SaveTarnwickSetting("LoadMacro:" + name, "False"); });
  gsPanelStep([&] { library.Remove(removed->Key.empty() ? name : removed->Key); });
  // The removal has to come before this step, so that Count no longer includes the removed macro
  // when the next current one is chosen.
  gsPanelStep([&] {
    if (library.Count() > 0) {
      auto first = library.Item(1);
      MakeMacroCurrent(first);
      Program().flags.gbMacroChanged = false;
      SaveTarnwickSetting("DefaultTemplateFile", first->File());
      psSetMacroLock(first.get());
    } else {
      // With the library empty nothing may stay selected, so series, group and step are cleared by
      // hand. The lock display is then set for no macro, which enables the pages.
      gCurrentSeries() = nullptr;
      gCurrentGroup() = nullptr;
      gCurrentStep() = nullptr;
      library.SetCurrentMacro(nullptr);
      s.active.series = nullptr;
      s.macroName.clear();
      psSetMacroLock(nullptr);
    }
  });
  gsPanelStep([&] { library.FillFlexGrid(MacroLibraryGrid()); });
  gsPanelStep([&] {
    const auto& now = library.CurrentMacro();
    library.HighlightMacro(MacroLibraryGrid(), now ? now->Name() : name, false);
  });
  gsPanelStep([&] { gsListMacroTree(MacroTree(), false); });
  gsPanelStep([&] { gsShowRuleSettings(); });
  gsPanelStep([&] { SetRulesDisplay("Macro"); });
  Changed();
}

// Locked pages stay usable outside placement mode 0: a locked macro gives enable = true in mode 1
// and false in mode 0. A null macro counts as unlocked. Page 3 is not touched.
void ProbesPanel::psSetMacroLock(clsMacro* macro) {
  const bool locked = macro && macro->Locked();
  editMacroTabLocked = locked;
  const bool enable = !locked || Placement().mode != 0;
  for (int p : {0, 1, 2, 4}) pageEnabled[static_cast<size_t>(p)] = enable;
  Changed();
}

// Unlocking needs the right password and also a macro that is locked; both failures give the same
// message. An empty answer stops either command with nothing changed.
void ProbesPanel::LockMenuClick(const std::string& itemKey) {
  if (itemKey != "LockMacro" && itemKey != "UnlockMacro") return;
  PlacementState& s = Placement();
  const auto macro = s.macros->CurrentMacro();
  if (!macro) {
    platform::MsgBox("No Macro Selected.", platform::MsgBoxStyle::OK);
    return;
  }
  if (itemKey == "LockMacro") {
    if (macro->Locked()) {
      platform::MsgBox("Macro is already locked!", platform::MsgBoxStyle::OK);
      return;
    }
    const std::string typed = platform::InputBox("Enter the Macro unlock password.", "Lock Macro", "");
    if (typed.empty()) return;
    // The macro keeps a verifier of the password, never the text.
    macro->SetPassword(typed);
    macro->SetLocked(true);
  } else {
    const std::string typed = platform::InputBox("Enter the Macro password.", "Unlock Macro", "");
    if (typed.empty()) return;
    if (!macro->Locked() || !macro->PasswordMatches(typed)) {
      platform::MsgBox("Incorrect Password!", platform::MsgBoxStyle::OK);
      return;
    }
    macro->SetLocked(false);
    macro->SetPassword("");
  }
  psSetMacroLock(macro.get());
  s.macros->UpdateFlexGrid(MacroLibraryGrid(), *macro);
  Changed();
}

// The colour belongs to the probe family, not to the single series: it is stored in the shared
// table under ProbeSize, so other series of that family take it as well.
void ProbesPanel::ProbeSeriesColorClick() {
  const auto& series = gCurrentSeries();
  if (!series) return;
  auto& table = ProbeTypeTable();
  const platform::ColorAnswer answer = platform::Messages().ChooseColor(c.lblProbeSeriesColor);
  if (answer.cancelled) return;
  c.lblProbeSeriesColor = answer.color;
  // A family the probe type table lacks shows the colour on the label only: no entry takes it.
  if (series->ProbeSize() < 0 || static_cast<size_t>(series->ProbeSize()) >= table.size()) {
    Changed();
    return;
  }
  table[static_cast<size_t>(series->ProbeSize())].Color = answer.color;
  if (const auto product = CurrentSession().CurrentProduct()) gsSetProductTestPointColors(product.get(), 0, false);
  MainWindow().RedrawViewPorts();
  gsMarkSettingsChanged();
  Changed();
}

}  // namespace qx
