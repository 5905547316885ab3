// The macro menu's file commands.
#include "app/probes/macro_file_commands.h"

#include <filesystem>

#include "app/probes/macro_library.h"
#include "app/probes/macro_template.h"
#include "app/probes/macro_tree.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_panel.h"
#include "app/probes/placement_selection.h"
#include "app/base/file_prompts.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Moves a placement macro between the library and a file the user picks. Opening parses the file
// into a separate macro, hands the result to the library's macro, then points the current series,
// group and step, the tree, the rule panel and the grid at it. Saving writes the current macro out
// and clears the changed marks. Both work on the state behind Placement(). Paths are compared in
// canonical form, or as plain text when one cannot be resolved, and an empty path matches nothing.
bool SameFile(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  namespace fs = std::filesystem;
  const auto ca = fs::weakly_canonical(fs::path(a), ec);
  if (ec) return a == b;
  const auto cb = fs::weakly_canonical(fs::path(b), ec);
  if (ec) return a == b;
  return ca == cb;
}

}  // namespace

void gsLoadMacroFile(CommonDialog& dialog) {
  PlacementState& s = Placement();
  const std::string path = gfGetFileNameByKind(dialog, "Template", true, "");
  if (path.empty()) return;
  if (!gfFileContainsText(path, "Tarnwick", 0)) {
    platform::MsgBox(path + " is not a Quorvex Ruvavudez File!", platform::MsgBoxStyle::OK,
                     "Load Quorvex Ruvavudez File");
    return;
  }
  const std::string name = gfGetFileTitleNoExt(path);
  colMacros& library = *s.macros;
  auto macro = library.Item(name);
  if (macro && platform::MsgBox("Macro " + name + " already exists! Overwrite?",
                                platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  // The file is read first; a file that fails leaves the library as it was.
  clsMacro loaded;
  if (!loaded.LoadTemplate(path)) return;
  // After a Yes the existing macro object is reused, so it keeps its place in the library; only a
  // new name adds an entry.
  if (!macro) macro = library.Add(name, name);
  gsClearCurrentMacro();
  // TakeLoaded leaves Changed false, so the mark for a file from elsewhere has to be set after it.
  macro->TakeLoaded(loaded);
  // A macro opened from elsewhere than its library file goes into the library at the next save.
  if (!SameFile(path, gfMacroLibraryFolder() + name + ".twt")) macro->Changed = true;
  library.SetCurrentMacro(macro);
  s.active.series = macro->ProbeSeriesPtr();
  gCurrentSeries() = s.active.series->Item(1);
  gCurrentGroup() = gfGetFirstGroup(gCurrentSeries().get());
  gCurrentStep() = gfGetFirstStep(gCurrentGroup().get());
  // A template that gave no series still needs one to edit, so a first series is made here.
  if (!gCurrentSeries()) gsAddFirstProbeSeries(true);
  s.macroFilePath = path;
  s.macroName = name;
  gsListMacroTree(MacroTree(), false);
  // Cleared only after the series and the tree are set up, so a mark left by those steps does not
  // outlast the load.
  Program().flags.gbMacroChanged = false;
  s.panel.ShowRuleSettings();
  s.panel.SetRulesDisplay("Macro");
  gsEnableMacroEditMenus(true);
  library.FillFlexGrid(MacroLibraryGrid());
  library.HighlightMacro(MacroLibraryGrid(), name, true);
  SaveTarnwickSetting("DefaultTemplateFile", path);
}

bool gfSaveMacroFileAs(CommonDialog& dialog) {
  PlacementState& s = Placement();
  const std::string path = gfGetFileNameByKind(dialog, "Template", false, s.macroName);
  if (path.empty()) return false;
  if (!gsWriteMacroTemplate(path)) return false;
  s.macroFilePath = path;
  Program().flags.gbMacroChanged = false;
  // The library keeps the macro under its own name and file; only the changed flags are cleared.
  if (const auto& macro = s.macros->CurrentMacro()) macro->Changed = false;
  gsListMacroTree(MacroTree(), false);
  return true;
}

}  // namespace qx
