// Reading the drill and layer elements of a board file: the per-line loop over their child lines.
#include <benchmark/benchmark.h>

#include <string>

#include "boardlib/fileformat/read_context.h"
#include "boardlib/layers/drill.h"
#include "boardlib/layers/layer.h"
#include "boardlib/model/circuit_board.h"
#include "platform/core/text_file.h"

namespace {

// A drill element of 100,000 points after 100,000 value lines its reader passes over.
const std::string& DrillText() {
  // The text is built once, on the first call, and later calls return the same string. Benchmarks
  // construct their reader inside the timed loop, but building these lines is paid only once, at
  // the first call.
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < 100000; ++i) t += "  <Comment>hole " + std::to_string(i) + "</Comment>\r\n";
    t += "  <Tools>\r\n  <T>1|0.035|True|1|0</T>\r\n  </Tools>\r\n  <DrillPoints>\r\n";
    // The fields vary with the index: i = 1234 gives 1|234.25|1.5|34.
    for (int i = 0; i < 100000; ++i)
      t += "  <D>1|" + std::to_string(i % 1000) + ".25|" + std::to_string(i / 1000) + ".5|" +
           std::to_string(i % 300) + "</D>\r\n";
    // The text ends with the element's closing tag but has no opening one, since the reader is
    // handed the element's body.
    t += "  </DrillPoints>\r\n</Drill>\r\n";
    return t;
  }();
  return text;
}

// A layer element of 200,000 value lines.
const std::string& LayerText() {
  // The same two value tags repeat 100,000 times, so one layer has its name and view flag given
  // again and again.
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < 100000; ++i) {
      t += "  <Name>Inner layer number " + std::to_string(i) + " of the stack</Name>\r\n";
      t += "  <ViewTop>True</ViewTop>\r\n";
    }
    t += "</Layer>\r\n";
    return t;
  }();
  return text;
}

void BM_DrillElementRead(benchmark::State& state) {
  qsb::CurrentReadContext().SetVersion(qsb::fileversion::kCurrent);
  for (auto _ : state) {
    // Each iteration needs a new drill and a new reader: the drill would otherwise carry over its
    // points, and a reader is used up once read through.
    qsb::Drill drill;
    platform::MemoryTextReader in(DrillText());
    drill.psReadDrillXML(in);
    benchmark::DoNotOptimize(drill.DrillCount());
  }
}
BENCHMARK(BM_DrillElementRead)->Unit(benchmark::kMillisecond);

void BM_LayerElementRead(benchmark::State& state) {
  // One board serves as path and parent for all iterations; only the layer and the reader are made
  // anew.
  qsb::CircuitBoard board;
  for (auto _ : state) {
    qsb::Layer layer;
    platform::MemoryTextReader in(LayerText());
    layer.psReadLayerXML(in, board.Path(), &board);
    benchmark::DoNotOptimize(layer.Name().size());
  }
}
BENCHMARK(BM_LayerElementRead)->Unit(benchmark::kMillisecond);

}  // namespace
