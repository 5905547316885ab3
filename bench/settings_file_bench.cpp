// A settings file of 200,000 net names: read into trimmed lines, then through the section reader.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/base/file_helpers.h"
#include "app/base/settings_file.h"
#include "platform/core/text_file.h"

namespace {

std::string BigSettingsFile() {
  const auto path = std::filesystem::temp_directory_path() / "quorvex_bench_settings.tws";
  qx::SettingsData data;
  std::vector<std::string>& names = data.netLists["SignalNets"];
  for (int i = 0; i < 200000; ++i) names.push_back("NET_" + std::to_string(i));
  platform::FileTextWriter file(path.string());
  qx::gsWriteSettings(file, data);
  file.Commit();
  return path.string();
}

void BM_SettingsFile200kNetNames(benchmark::State& state) {
  const std::string path = BigSettingsFile();
  for (auto _ : state) {
    std::vector<std::string> lines;
    qx::gfReadFileLines(path, lines);
    qx::SettingsData data;
    size_t index = 0;
    qx::gsReadSettingsSections(lines, index, data);
    benchmark::DoNotOptimize(data.netLists["SignalNets"].size());
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_SettingsFile200kNetNames)->Unit(benchmark::kMillisecond);

}  // namespace
