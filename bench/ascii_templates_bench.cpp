// The template translator: compiling a 2,000-line template, and a pick-and-place template run
// over a generated 200,000-line placement file (fixed columns, coordinates to inches).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "asciitemplates/core/cls_template.h"
#include "tests/asciitemplates/run_loop.h"

namespace {

// A template of 2,000 lines: headers with fields in columns, nested data lines, variables.
rowlex::clsTemplate LargeTemplate() {
  rowlex::clsTemplate t;
  t.AddLine("Format: X0(Double,Abs,2.54),Y0(Double),N0(Integer)", 1);
  t.AddLine("Dim Count As AutoInc", 1);
  for (int i = 0; i < 1998 / 2; ++i) {
    std::string n = std::to_string(i);
    t.AddLine("\"HDR" + n + "\" Name" + n + "[20] Kind" + n + "\",\" Or [EOL]", 1);
    t.AddLine("X" + n + "\",\" Y" + n + "\",\" N" + n + "=Count \"[A-Z]#*\" Save", 2);
  }
  return t;
}

void BM_CompileTemplate2000Lines(benchmark::State& state) {
  rowlex::clsTemplate t = LargeTemplate();
  for (auto _ : state) {
    bool ok = t.CompileTemplate();
    benchmark::DoNotOptimize(ok);
    if (!ok) state.SkipWithError("compile failed");
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(t.LineCount()) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CompileTemplate2000Lines)->Unit(benchmark::kMillisecond);

// A placement file like a CAD program's: "#" comment lines, then fixed columns in millimetres.
class PlacementFile {
 public:
  explicit PlacementFile(int lines) : lines_(lines) {
    path_ = (std::filesystem::temp_directory_path() / ("rowlex_bench_" + std::to_string(::getpid()) + ".pos"))
                .string();
    std::FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) return;
    std::fputs("### Footprint positions\n## Unit = mm, Angle = deg.\n# Ref     Val           Package\n", f);
    char line[256];
    for (int i = 0; i < lines; ++i) {
      std::snprintf(line, sizeof line, "%-10s%-14s%-92s%11.4f%11.4f%10.4f  %s\n",
                    ("R" + std::to_string(i)).c_str(), "10K", "R_0603_1608Metric", 10.0 + (i % 3000) * 0.127,
                    -20.0 - (i % 1700) * 0.254, (i % 4) * 90.0, i % 2 ? "top" : "bottom");
      std::fputs(line, f);
    }
    std::fputs("## End\n", f);
    std::fclose(f);
  }
  ~PlacementFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  const std::string& Path() const { return path_; }
  int Lines() const { return lines_; }

 private:
  std::string path_;
  int lines_;
};

void BM_RunPlacementTemplate200000Lines(benchmark::State& state) {
  static PlacementFile file(200000);
  rowlex::clsTemplate t;
  t.AddLine("Format: PosX(Double,Abs,0.0393700787401575),PosY(Double,Abs,0.0393700787401575),Rot(Double)", 1);
  t.AddLine("(1)\"[#]\"", 1);
  t.AddLine("Ref[11] Val[25] Package[117] PosX[128] PosY[139] Rot[149] Side[EOL] Save", 1);
  if (!t.CompileTemplate()) {
    state.SkipWithError("compile failed");
    return;
  }
  for (auto _ : state) {
    bool ok = rowlex::testing::RunOverFile(t, file.Path());
    if (!ok || t.ResultsCount() != file.Lines()) state.SkipWithError("run failed");
  }
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(file.Lines()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunPlacementTemplate200000Lines)->Unit(benchmark::kMillisecond);

}  // namespace
