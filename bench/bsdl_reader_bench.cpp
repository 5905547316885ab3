// Reading a large generated BSDL description: 2,000 ports in the port clause and the pin map and
// 6,000 boundary cells (bytes per second over the whole text).
#include <benchmark/benchmark.h>

#include <string>

#include "app/testers/bsdl_reader.h"

namespace {

std::string BsdlBenchText() {
  constexpr int kPorts = 2000, kCells = 6000;
  std::string text = "entity BIG is\n  generic (PHYSICAL_PIN_MAP : string := \"BGA\");\n  port (\n";
  for (int i = 1; i <= kPorts; ++i)
    text += "    IO_" + std::to_string(i) + " : inout bit" + (i < kPorts ? ";\n" : ");\n");
  text += "  use STD_1149_1_2001.all;\n  constant BGA : PIN_MAP_STRING :=\n";
  for (int i = 1; i <= kPorts; ++i)
    text += "    \"IO_" + std::to_string(i) + ":P" + std::to_string(i) + (i < kPorts ? ", \" &\n" : "\";\n");
  text += "  attribute BOUNDARY_LENGTH of BIG : entity is 6000;\n  attribute BOUNDARY_REGISTER of BIG : entity is\n";
  for (int i = 0; i < kCells; ++i)
    text += "    \"" + std::to_string(i) + " (BC_1, IO_" + std::to_string(i % kPorts + 1) + ", bidir, X, " +
            std::to_string(i + 1) + ", 0, Z)" + (i + 1 < kCells ? ", \" &  -- cell\n" : "\";\n");
  text += "end BIG;\n";
  return text;
}

void BM_BsdlParseGenerated(benchmark::State& state) {
  const std::string text = BsdlBenchText();
  for (auto _ : state) {
    qx::BSDLDescription d = qx::gfParseBSDLText(text);
    if (d.ports.size() != 2000 || d.pinMaps.size() != 1 || d.HasErrors()) state.SkipWithError("not read");
    benchmark::DoNotOptimize(d);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_BsdlParseGenerated)->Unit(benchmark::kMillisecond);

}  // namespace
