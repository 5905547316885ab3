// The one list of the program's subsystems. A subsystem joins the program with one line here; its
// order is the order in which the close asks.
#include "app/shell/subsystem_list.h"

#include "app/analysis/dft_subsystem.h"
#include "app/fixture/fixture_subsystem.h"
#include "app/library/device_library_subsystem.h"
#include "app/probes/placement_subsystem.h"
#include "app/probes/probe_library_subsystem.h"
#include "app/shell/project_subsystem.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "app/testers/readiness_subsystem.h"
#include "app/views/project_tree_subsystem.h"
#include "app/views/current_item_subsystem.h"
#include "app/views/popup_views_subsystem.h"
#include "app/views/view_tools_subsystem.h"
#include "app/analysis/revision_actions.h"

namespace qx {

// The program's state makes its registry from this list.
const bool kProgramSubsystemListSet = [] {
  ProgramSubsystemList() = AddProgramSubsystems;
  return true;
}();

void AddProgramSubsystems(SubsystemRegistry& registry) {
  registry.Add<ProjectSubsystem>();
  registry.Add<PlacementSubsystem>();
  registry.Add<SettingsSubsystem>();
  registry.Add<ProbeLibrarySubsystem>();
  registry.Add<DeviceLibrarySubsystem>();
  registry.Add<DftSubsystem>();
  registry.Add<CompareSubsystem>();
  registry.Add<ReadinessSubsystem>();
  registry.Add<ProjectTreeSubsystem>();
  registry.Add<CurrentItemSubsystem>();
  registry.Add<PopupViewsSubsystem>();
  registry.Add<FixtureSubsystem>();
  registry.Add<ViewToolsSubsystem>();
}

}  // namespace qx
