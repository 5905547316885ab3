/*
 * Connects probe placement to the shell through replaceable calls. The constructor installs the
 * pad rules handler and the destructor removes it, while Attach fills the paste keys and the panel
 * slots. Closing and the saved-file entry both read the macro library from Placement() at the
 * moment they are asked.
 */
#include "app/probes/placement_subsystem.h"

#include <memory>
#include <string>

#include "app/base/main_window_values.h"
#include "app/base/program_state.h"
#include "app/base/shell_owner_calls.h"
#include "app/model/net_display.h"
#include "app/probes/macro_library.h"
#include "app/probes/macro_scaffolds.h"
#include "app/probes/pad_rules_display.h"
#include "app/probes/placement_state.h"
#include "app/probes/probes_editor.h"
#include "app/probes/probes_panel.h"

namespace qx {

PlacementSubsystem::PlacementSubsystem() {
  // A pad row of a net's pad grid shows the pad's placement rules.
  clsNetDisplay::ShowPadRules() = [](int32_t pad, int32_t netID, clsMyCircuitBoard* board, int32_t side) {
    gsShowPadRules(pad, netID, board, side, nullptr);
  };
}

// The slot belongs to clsNetDisplay and outlives this object, so it is emptied here.
PlacementSubsystem::~PlacementSubsystem() { clsNetDisplay::ShowPadRules() = nullptr; }

void PlacementSubsystem::Attach(Session& /*session*/) {
  KeyOwnerCalls& keys = Program().window.owners.keys;
  keys.pasteProbesToCB = [] { gProbesEditor().RunPasteProbesToCBMenu(0); };
  keys.pasteProbes = [](int32_t index) { gProbesEditor().RunPasteProbesMenu(index); };
  // The engine's calls into the placement panel, and its scaffolds of a new macro's series.
  ProbesPanel::InstallEngineCalls();
  // These two slots are assigned after InstallEngineCalls, so they end up with the scaffolds
  // whatever that call put in them.
  PlacementPanelCalls& panel = Placement().panel;
  panel.buildDftMacro = gsBuildDefaultDFTMacro;
  panel.addDefaultGroupSteps = gsAddDefaultGroupSteps;
}

bool PlacementSubsystem::QueryClose() {
  // With no library there is nothing to ask about, and the close goes ahead.
  if (!Placement().macros) return true;
  return gfPromptSaveMacros() != kAnswerCancel;
}

// Refreshes the one macros_ member and returns it, so a kept reference shows the state of the
// latest call. Without a current macro the path is empty; without a library it also counts as
// unchanged.
SavedFile& PlacementSubsystem::Macros() {
  const colMacros* library = Placement().macros.get();
  const std::shared_ptr<clsMacro> current = library ? library->CurrentMacro() : nullptr;
  macros_.path = current ? current->File() : std::string();
  macros_.changed = library && library->Changed();
  return macros_;
}

}  // namespace qx
