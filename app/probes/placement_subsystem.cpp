#include "app/probes/placement_subsystem.h"

namespace qx {

PlacementSubsystem::PlacementSubsystem() {
  macros_.question = "Save changes to the Quorvex Ruvavudez Macro(s)?";
  macros_.title = "Save Macro Library";
  macros_.kind = "Macros";
}

}  // namespace qx
