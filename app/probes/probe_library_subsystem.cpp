#include "app/probes/probe_library_subsystem.h"

#include "app/probes/default_tips.h"
#include "app/probes/probe_library_state.h"
#include "app/probes/probes_file_load.h"
#include "app/base/command_line.h"
#include "app/base/install_folder.h"

namespace qx {

ProbeLibrarySubsystem::ProbeLibrarySubsystem() = default;

void ProbeLibrarySubsystem::LoadSettings() {
  ProbeLib();
  gsLoadDefaultProbesFile();
  gsLoadDefaultTipAssignments();
}

bool ProbeLibrarySubsystem::QueryClose() { return gfPromptSaveProbes(dialog_) != kAnswerCancel; }

SavedFile& ProbeLibrarySubsystem::TipAssignments() { return ProbeLib().tipAssignments; }

void ProbeLibrarySubsystem::Closing() { gsSaveChangedTipAssignments(); }

}  // namespace qx
