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
#include "app/probes/testjet_preamps.h"
#include "app/model/mod_nets.h"
#include "app/probes/probe_library_subsystem.h"
#include "app/model/probe_numbering.h"
#include "app/probes/probe_parameters.h"
#include "app/base/code_names.h"
#include "app/base/file_helpers.h"
#include "app/base/install_folder.h"
#include "app/base/part_filters.h"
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

void Fill(platform::ComboBox& box, std::initializer_list<std::pair<const char*, int32_t>> entries,
          bool selectFirst) {
  box.Clear();
  for (const auto& [text, code] : entries) box.AddItem(text, code);
  if (selectFirst) box.SetListIndex(0);
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxTipAssignmentsBytes) return {};
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

void gsFillPlacementRuleLists(PlacementRuleLists& l) {
  l.cmbPlaceOnParts.Clear();
  for (int32_t code : {0, 1, 2, 3, 4, 11, 5, 6, 7, 10})
    l.cmbPlaceOnParts.AddItem(gfGetPartFilterName(code), code);
  Fill(l.cmbPadShape,
       {{"Any", 0},
        {"Circle", 1},
        {"Rectangle", 2},
        {"Oblong", 5},
        {"Diamond", 8},
        {"Hexagon", 9},
        {"Octagon", 10},
        {"PolyGon", 7}},
       true);
  Fill(l.cmbPadAccess, {{"Any", 0}, {"Accessible", 1}, {"Preferred", 2}, {"Mandatory", 3}, {"Unreliable", 4}},
       true);
  l.cmbPlaceOnWhat.Clear();
  for (int32_t code = 0; code <= 6; ++code) l.cmbPlaceOnWhat.AddItem(gfGetPlaceOnWhatName(code));
  l.cmbPlaceOnWhat.SetListIndex(0);
  Fill(l.cmbRelief, {{"Ignore", 4}, {"At Least", 0}, {"Masked", 3}}, true);
  Fill(l.cmbDrill, {{"Ignore", 0}, {"Less Than", 0}}, true);
  Fill(l.cmbAnnulus, {{"Ignore", 0}, {"Minimum", 0}}, true);
  gsFillNumberingOrderCombo(l.cmbByLocation);
  l.cmbNetClass.Clear();
  for (int32_t code = 0; code <= 7; ++code) l.cmbNetClass.AddItem(gfGetNetClassName(code, false));
  l.cmbNetClass.SetListIndex(0);
  l.cmbProbeSize.Clear();
  gsFillProbeFamilyCombo(l.cmbProbeSize);
  l.cmbProbeSize.SetListIndex(-1);
}

void LoadAllSettings(PlacementRuleLists& lists, const std::function<void()>& hidePanelBoxes) {
  Step([&] {
    if (hidePanelBoxes) hidePanelBoxes();
  });
  Step([&] { gsFillPlacementRuleLists(lists); });
  Step([&] { gsLoadProbeColors(); });
  Step([&] {
    gsInitPlotDimensions();
    gsLoadPlotColors();
  });
  Step([&] { gsLoadPlateColors(); });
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
  Step([&] { gsFillProbeFamilyCombo(lists.cmbProbeSize); });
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
