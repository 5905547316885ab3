#include "app/shell/default_files.h"

#include "app/views/test_head_overlays.h"

#include "app/fixture/drill_defs.h"
#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plates.h"
#include "app/probes/testjet_preamps.h"
#include "app/probes/probe_parameters.h"
#include "app/probes/probes_panel.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/settings_subsystem.h"
#include "app/base/subsystem_registry.h"
#include "platform/core/conversions.h"
#include "platform/services.h"
#include "platform/ui/settings.h"

namespace qx {

namespace {

// Each step on its own: a failing step is passed over and the next one runs. The subsystems'
// loads hold the main window's own start-up reads (keep-outs, DFT settings), and a step left
// out would leave a file unread that the close later writes over.
template <typename F>
void Step(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

void LoadAllSettings(const std::function<void()>& hidePanelBoxes) {
  // The program's own tool list comes first: the settings file's "DrillDefs" section and the
  // default drill definitions file read below replace it, and must not be reset after them.
  Step([] { gsInitDrillDefs(); });
  Step([&] {
    if (hidePanelBoxes) hidePanelBoxes();
  });
  Step([] { gProbesPanel().FillRuleLists(); });
  Step([&] { gsLoadProbeColors(); });
  Step([&] {
    gsInitPlotDimensions();
    gsLoadPlotColors();
  });
  Step([&] { gsLoadPlateColors(); });
  Step([] { GetDefaultPlateSettings(); });
  Step([&] { gsSetTestJetDefaults(); });
  // The settings file, the probes file and the default tip assignments are loaded by their
  // subsystems, with the rest of the subsystems' settings; one that fails does not keep the
  // others from loading.
  for (const auto& subsystem : ProgramSubsystems().Subsystems()) Step([&] { subsystem->LoadSettings(); });
  Step([] {
    ProbesPanel& panel = gProbesPanel();
    gsFillProbeFamilyCombo(panel.c.cmbProbeSize);
    panel.SetPlaceProbesDisplay();
  });
  Step([&] {
    const std::string path = GetTarnwickSetting("DefaultDrillDef", "");
    if (gfFileExistsNotEmpty(path) && gfIsDrillDefsFile(path)) {
      gsLoadDrillDefsFile(path);
    } else {
      gsCurrentDrillDefsFile().clear();
    }
  });
  Step([] { gsInitPlateDefaults(); });
}

}  // namespace qx
