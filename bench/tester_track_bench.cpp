// The project track file of 16 testers with 200 test plans each, written to text and read back,
// and the tester options read from 5,000 option lines.
#include <benchmark/benchmark.h>

#include <string>

#include "app/base/program_state.h"
#include "app/testers/project_track_file.h"
#include "app/testers/tester_list.h"
#include "app/model/tester_options.h"
#include "boardlib/model/product.h"

namespace {

qx::TesterList BigTrackList() {
  qx::TesterList list = qx::gfBuiltInTesters();
  for (qx::TesterEntry& t : list) {
    const qx::JobEntry first = t.Jobs[0];
    t.Jobs.clear();
    for (int j = 0; j < 200; ++j) {
      qx::JobEntry job = first;
      job.JobName = "Plan " + std::to_string(j);
      job.CBDefList[static_cast<size_t>(j % 7)] = !job.CBDefList[static_cast<size_t>(j % 7)];
      t.Jobs.push_back(job);
    }
  }
  return list;
}

void BM_TrackFileWrite(benchmark::State& state) {
  const qx::TesterList list = BigTrackList();
  for (auto _ : state) benchmark::DoNotOptimize(qx::gfProjectTrackText(list));
}
BENCHMARK(BM_TrackFileWrite)->Unit(benchmark::kMillisecond);

void BM_TrackFileRead(benchmark::State& state) {
  qx::ResetProgramState();
  const std::string text = qx::gfProjectTrackText(BigTrackList());
  for (auto _ : state) {
    qx::TesterList list;
    qx::gsReadProjectTrackText(list, text);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(BM_TrackFileRead)->Unit(benchmark::kMillisecond);

void BM_LoadTesterOptions(benchmark::State& state) {
  qx::ResetProgramState();
  static const char* kLines[] = {"Tolerance Multiplier 2.5",   "Remote Sensing OFF", "Fixture Size Bank1",
                                 "Boundary Scan Overdrive ON", "WireWrapping AUTO",  "Nothing Known 3"};
  qsb::Product product;
  for (int i = 1; i <= 5000; ++i) product.SetParameters(i, kLines[i % 6]);
  for (auto _ : state) {
    qx::gsLoadTesterOptions(product);
    benchmark::DoNotOptimize(qx::TesterOptions().ToleranceMultiplier);
  }
}
BENCHMARK(BM_LoadTesterOptions)->Unit(benchmark::kMicrosecond);

}  // namespace
