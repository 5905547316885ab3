#pragma once
// The probe library, as far as the shell keeps it today: the close asks about the probes file and
// then writes the default tip assignments without asking.
#include "app/shell/saved_file.h"
#include "app/shell/subsystem.h"

namespace qx {

class ProbeLibrarySubsystem final : public Subsystem {
 public:
  ProbeLibrarySubsystem();
  std::string Name() const override { return "Probe library"; }
  std::vector<SavedFile*> Files() override { return {&probesFile_}; }
  // Changed tip assignments go to their file, or to "Probes/DefaultTipAssignments.dta" of the
  // install folder (under the user's data folder) when that file is missing or empty. A failure
  // is reported and does not hold the close.
  void Closing() override;
  SavedFile& ProbesFile() { return probesFile_; }
  SavedFile& TipAssignments() { return tipAssignments_; }

 private:
  SavedFile probesFile_;
  SavedFile tipAssignments_;
};

}  // namespace qx
