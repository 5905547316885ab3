#pragma once
// The view tools' test head plots in the program: while they are part of it, choosing the 3070
// or the 5DX tester loads their plot colours and plot sizes.
#include "app/base/subsystem.h"

namespace qx {

class ViewToolsSubsystem final : public Subsystem {
 public:
  ViewToolsSubsystem();
  ~ViewToolsSubsystem() override;
  std::string Name() const override { return "View tools"; }
};

}  // namespace qx
