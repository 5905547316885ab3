#include "app/analysis/dft_subsystem.h"

#include "app/shell/program_state.h"

namespace qx {

DftSubsystem::DftSubsystem() {
  dftSettings_.question = "DFT Settings have changed! Save Settings?";
  dftSettings_.title = kProgramTitle;
  dftSettings_.kind = "DFT Settings";
  keepouts_.question = "Package Height Keepouts have changed! Save Changes?";
  keepouts_.title = kProgramTitle;
  keepouts_.kind = "Save Package Height Keepouts File";
}

}  // namespace qx
