/*
 * Gives the placement engine one process-wide state and lets it run with or without a window.
 * Placement() makes the state on first call, and MacroTree() keeps its fallback tree there, so
 * callers of either need no setup step. The panel members forward to replaceable slots and record
 * an unset slot instead of failing.
 */
#include "app/probes/placement_state.h"

#include "app/probes/macro_library.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
#include "platform/core/conversions.h"
#include "platform/core/reached_defaults.h"
#include "platform/ui/tree_view.h"

namespace qx {

void PlacementPanelCalls::ShowRuleSettings() const {
  // Calling an empty std::function throws, so the slot is tested first, here and in the three
  // forwarders below.
  if (showRuleSettings)
    showRuleSettings();
  else
    platform::NoteReachedDefault("PlacementPanelCalls::showRuleSettings");
}

void PlacementPanelCalls::SetRulesDisplay(const std::string& panel) const {
  if (setRulesDisplay)
    setRulesDisplay(panel);
  else
    platform::NoteReachedDefault("PlacementPanelCalls::setRulesDisplay");
}

void PlacementPanelCalls::SetPadRulesOption(int32_t index) const {
  if (setPadRulesOption)
    setPadRulesOption(index);
  else
    platform::NoteReachedDefault("PlacementPanelCalls::setPadRulesOption");
}

void PlacementPanelCalls::EnableMacroEditMenus(bool enabled) const {
  if (enableMacroEditMenus)
    enableMacroEditMenus(enabled);
  else
    platform::NoteReachedDefault("PlacementPanelCalls::enableMacroEditMenus");
}

PlacementState::PlacementState() : macros(std::make_shared<colMacros>()) {}
PlacementState::~PlacementState() = default;

PlacementState& Placement() {
  ProgramState& p = Program();
  if (!p.placement) p.placement = std::make_shared<PlacementState>();
  return *p.placement;
}

platform::TreeView& MacroTree() {
  // The window is asked on each call, so its tree takes over as soon as there is one; texts set in
  // ownTree before that are not carried across.
  if (const auto& tree = Program().window.tvTemplate) return *tree;
  PlacementState& s = Placement();
  if (!s.ownTree) s.ownTree = std::make_shared<platform::TreeView>();
  return *s.ownTree;
}

void gsSetStepNodeCount(const std::string& nodeKey, const std::string& description, int64_t count) {
  if (nodeKey.empty()) return;
  // A description of "Pads" with a count of 12 shows as "Pads: 12".
  MacroTree().SetText(nodeKey, description + ": " + platform::FormatInt(count));
}

}  // namespace qx
