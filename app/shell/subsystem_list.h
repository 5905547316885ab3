#pragma once
// The program's subsystems, in the order the close asks them.
namespace qx {

class SubsystemRegistry;

void AddProgramSubsystems(SubsystemRegistry& registry);

}  // namespace qx
