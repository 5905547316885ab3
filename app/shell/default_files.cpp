#include "app/shell/default_files.h"

#include "app/views/test_head_overlays.h"

#include "app/fixture/drill_defs.h"
#include "app/probes/default_tips.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "app/fixture/fixture_hardware.h"
#include "app/fixture/plates.h"
#include "app/probes/testjet_preamps.h"
#include "app/probes/probe_library_subsystem.h"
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

// A tip assignment file is kept as read; larger files are not read into memory.
constexpr std::uintmax_t kMaxTipAssignmentsBytes = 64u << 20;

// Each step on its own: a failing step is passed over and the next one runs.
template <typename F>
void Step(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxTipAssignmentsBytes) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void LoadAllSettings(const std::function<void()>& hidePanelBoxes) {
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
  // The settings file and the probes file are loaded by their subsystems, with the rest of the
  // subsystems' settings; one that fails does not keep the others from loading.
  for (const auto& subsystem : ProgramSubsystems().Subsystems()) Step([&] { subsystem->LoadSettings(); });
  Step([&] {
    auto* probes = ProgramSubsystems().Find<ProbeLibrarySubsystem>();
    if (!probes) return;
    SavedFile& tips = probes->TipAssignments();
    const std::string path = GetTarnwickSetting("DefaultTipAssignments", gfStandardTipAssignmentsFile());
    if (!gfFileExistsNotEmpty(path)) {
      tips.path.clear();
      return;
    }
    if (SettingsData* data = ProgramSettingsData()) gsLoadXMLSettingsFile(path, *data);
    tips.text = ReadWholeFile(path);
    tips.changed = false;
    SetTipAssignmentPanel(path);
    if (SettingsShownHook()) SettingsShownHook()();
  });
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
