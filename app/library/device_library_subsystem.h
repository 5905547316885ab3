#pragma once
// The device library joins the program: while it is part of the program, the tester files take
// the default values of a device class from its "DefaultValues" table and the testability report
// counts the board's parts by its device type table.
#include "app/base/subsystem.h"

namespace qx {

class DeviceLibrarySubsystem final : public Subsystem {
 public:
  DeviceLibrarySubsystem();
  ~DeviceLibrarySubsystem() override;
  std::string Name() const override { return "Device library"; }
};

}  // namespace qx
