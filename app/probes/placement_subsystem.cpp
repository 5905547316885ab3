#include "app/probes/placement_subsystem.h"

#include "app/model/net_display.h"
#include "app/probes/macro_library.h"
#include "app/probes/pad_rules_display.h"

namespace qx {

PlacementSubsystem::PlacementSubsystem() {
  macros_.question = "Save changes to the Quorvex Ruvavudez Macro(s)?";
  macros_.title = "Save Macro Library";
  macros_.kind = "Macros";
  // A pad row of a net's pad grid shows the pad's placement rules.
  clsNetDisplay::ShowPadRules() = [](int32_t pad, int32_t netID, clsMyCircuitBoard* board, int32_t side) {
    gsShowPadRules(pad, netID, board, side, nullptr);
  };
}

PlacementSubsystem::~PlacementSubsystem() { clsNetDisplay::ShowPadRules() = nullptr; }

bool PlacementSubsystem::QueryClose() {
  if (!Subsystem::QueryClose()) return false;
  return gfPromptSaveMacros() != kAnswerCancel;
}

}  // namespace qx
