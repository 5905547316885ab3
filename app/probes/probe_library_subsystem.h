#pragma once
// The probe library in the shell: the start-up reads the default probes file, the close asks
// about a changed library (gfPromptSaveProbes) and then writes the default tip assignments
// without asking.
#include "app/base/file_helpers.h"
#include "app/base/saved_file.h"
#include "app/base/subsystem.h"

namespace qx {

class ProbeLibrarySubsystem final : public Subsystem {
 public:
  ProbeLibrarySubsystem();
  std::string Name() const override { return "Probe library"; }
  // The families, probe parameters and library tables are in force from here on; then the file
  // of "DefaultProbesFile" is read (gsLoadDefaultProbesFile).
  void LoadSettings() override;
  // gfPromptSaveProbes: Cancel, a cancelled dialog or a failed save keep the program running.
  bool QueryClose() override;
  // Changed tip assignments go to their file, or to "Probes/DefaultTipAssignments.dta" of the
  // install folder (under the user's data folder) when that file is missing or empty. A failure
  // is reported and does not hold the close.
  void Closing() override;
  // The default tip assignment file (the probe library's TipAssignmentFilePath and
  // TipAssignmentsChanged).
  SavedFile& TipAssignments();
  CommonDialog& Dialog() { return dialog_; }

 private:
  CommonDialog dialog_;
};

}  // namespace qx
