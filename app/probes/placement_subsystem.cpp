#include "app/probes/placement_subsystem.h"

#include "app/probes/macro_library.h"

namespace qx {

PlacementSubsystem::PlacementSubsystem() {
  macros_.question = "Save changes to the Quorvex Ruvavudez Macro(s)?";
  macros_.title = "Save Macro Library";
  macros_.kind = "Macros";
}

bool PlacementSubsystem::QueryClose() {
  if (!Subsystem::QueryClose()) return false;
  return gfPromptSaveMacros() != kAnswerCancel;
}

}  // namespace qx
