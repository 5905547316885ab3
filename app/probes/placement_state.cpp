#include "app/probes/placement_state.h"

#include "app/probes/macro_library.h"
#include "app/probes/place_probes.h"
#include "app/base/program_state.h"
#include "platform/ui/tree_view.h"

namespace qx {

PlacementState::PlacementState() : macros(std::make_shared<colMacros>()) {}
PlacementState::~PlacementState() = default;

PlacementState& Placement() {
  ProgramState& p = Program();
  if (!p.placement) p.placement = std::make_shared<PlacementState>();
  return *p.placement;
}

platform::TreeView& MacroTree() {
  if (const auto& tree = Program().window.tvTemplate) return *tree;
  PlacementState& s = Placement();
  if (!s.ownTree) s.ownTree = std::make_shared<platform::TreeView>();
  return *s.ownTree;
}

}  // namespace qx
