#pragma once
// Test readiness: with the settings at the main window's load the completion colours and the
// tester option defaults (the window's load reads the tester list with the stored tester and test
// plan later, gsLoadProjectTrack); at the close the project track file is written without asking
// when the tester list changed.
#include "app/base/subsystem.h"

namespace qx {

class ReadinessSubsystem final : public Subsystem {
 public:
  std::string Name() const override { return "Test readiness"; }
  void LoadSettings() override;
  // A changed tester list goes to the file of "ProgressTrack" (empty: the default file, under
  // the user's data folder); a failure is reported and does not hold the close.
  void Closing() override;
};

}  // namespace qx
