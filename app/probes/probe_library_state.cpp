#include "app/probes/probe_library_state.h"

#include <memory>

#include "app/probes/probe_parameters.h"
#include "app/probes/probes_file.h"
#include "app/base/program_state.h"

namespace qx {

ProbeLibraryState& ProbeLib() {
  ProgramState& p = Program();
  if (!p.probeLibrary) {
    p.probeLibrary = std::make_shared<ProbeLibraryState>();
    gsInitProbeFamiliesAndParameters();
    gsInitProbeLibraryTables();
  }
  return *p.probeLibrary;
}

}  // namespace qx
