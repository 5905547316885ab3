// Loading and saving a macro library of 50 templates, each of 8 probe series with 4 nets groups
// of 4 placement steps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/probes/macro_library.h"
#include "app/probes/place_probes.h"
#include "app/probes/placement_selection.h"
#include "app/base/probe_types.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "platform/services.h"
#include "platform/ui/messages.h"
#include "platform/ui/settings.h"

namespace {

namespace fs = std::filesystem;
// Every benchmark works on its own LibraryFolder, whose constructor resets the program, points the
// settings at a temporary folder, builds the library in memory and saves it there. The load pass
// then reads that folder into a new collection, while the save pass loads it once and writes it
// back repeatedly. Setup and removal of the folder lie outside the timed loops.
constexpr int kMacros = 50, kSeries = 8, kGroups = 4, kSteps = 4;

struct LibraryFolder {
  // The process id keeps two runs at the same time out of each other's files. This member must
  // stay before folder, which is initialised from it.
  fs::path dir = fs::temp_directory_path() / ("quorvex_macro_bench_" + std::to_string(::getpid()));
  std::string folder = (dir / "lib").string() + "/";
  LibraryFolder() {
    qx::ResetProgramState();
    platform::ResetServices();
    fs::remove_all(dir);
    fs::create_directories(dir / "lib");
    // The file store has to be in place before SaveTarnwickSetting below, so that the setting goes
    // to the temporary folder.
    platform::Services().settings = std::make_shared<platform::FileSettingsStore>((dir / "config").string());
    platform::UseScriptedMessages();
    qx::gsFillProbeTypeTable(qx::Program().tables.probeTypes);
    qx::SaveTarnwickSetting("DefaultPlaceProbesDir", folder);
    qx::colMacros library;
    for (int m = 0; m < kMacros; ++m) {
      auto macro = library.Add("Macro" + std::to_string(m), "Macro" + std::to_string(m));
      for (int s = 0; s < kSeries; ++s) {
        auto series = qx::gfAddProbeSeries(macro->ProbeSeriesPtr());
        series->SetSide(s % 2 + 1);
        for (int g = 0; g < kGroups; ++g) {
          auto group = qx::gfAddGroupToSeries(*series);
          group->SetNet("NET" + std::to_string(g) + "*");
          for (int k = 0; k < kSteps; ++k) {
            // The last of the four steps is a wiring step, the first three place probes: 50 x 8 x
            // 4 groups give 4,800 placing and 1,600 wiring steps.
            auto step = k == 3 ? group->PlaceProbes().AddWiringStep(group)
                               : group->PlaceProbes().AddPlaceProbesStep(group);
            step->SetPadWidth(0, 0.02f + 0.001f * static_cast<float>(k));
          }
        }
      }
      macro->Changed = true;
    }
    library.Save();
  }
  ~LibraryFolder() { fs::remove_all(dir); }
};

void BM_LoadMacroLibrary(benchmark::State& state) {
  LibraryFolder lib;
  for (auto _ : state) {
    qx::colMacros library;
    library.LoadMacros(lib.folder);
    if (library.Count() != kMacros) state.SkipWithError("not every macro loaded");
    benchmark::DoNotOptimize(library.Count());
  }
}
BENCHMARK(BM_LoadMacroLibrary)->Unit(benchmark::kMillisecond);

void BM_SaveMacroLibrary(benchmark::State& state) {
  LibraryFolder lib;
  qx::colMacros library;
  library.LoadMacros(lib.folder);
  for (auto _ : state) {
    // The flags are set again before each Save, so that no pass depends on what the previous one
    // did with them.
    for (const auto& macro : library) macro->Changed = true;
    if (!library.Save().empty()) state.SkipWithError("a macro was not saved");
  }
}
BENCHMARK(BM_SaveMacroLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
