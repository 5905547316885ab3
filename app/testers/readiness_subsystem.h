#pragma once
// Test readiness, as far as the shell keeps it today: the project tracking is written without
// asking when the program closes.
#include "app/base/saved_file.h"
#include "app/base/subsystem.h"

namespace qx {

class ReadinessSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Test readiness"; }
  // Changed tracking goes to "Settings/ProjectTrack.pts" of the install folder (under the
  // user's data folder); a failure is reported and does not hold the close.
  void Closing() override;
  SavedFile& ProjectTracking() { return projectTracking_; }

 private:
  SavedFile projectTracking_;
};

}  // namespace qx
