// A board of 20,000 parts with 100,000 pins: building it, and finding every pin by its name.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "boardlib/fileformat/file_version.h"
#include "boardlib/fileformat/xml_helpers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kPartsParts = 20000;
constexpr int kPartsPinsPerPart = 5;

void PartsBuildBoard(qsb::CircuitBoard& board) {
  qsb::Parts& parts = *board.Parts();
  for (int p = 0; p < kPartsParts; ++p) {
    auto part = parts.Add("U" + std::to_string(p + 1), qsb::qviSides::qvTop, float(p % 200), float(p / 200));
    for (int k = 1; k <= kPartsPinsPerPart; ++k)
      part->PinAdd(std::to_string(k), float(p % 200) + 0.01f * float(k), float(p / 200),
                   qsb::qviSides::qvTop);
  }
}

void BM_PartsBuildBoard(benchmark::State& state) {
  {
    // The first board of the process also pays for the heap's first growth.
    qsb::CircuitBoard warmUp;
    PartsBuildBoard(warmUp);
  }
  for (auto _ : state) {
    qsb::CircuitBoard board;
    PartsBuildBoard(board);
    benchmark::DoNotOptimize(board.Parts()->pfPinTableCount());
  }
  state.counters["pins"] = kPartsParts * kPartsPinsPerPart;
}
BENCHMARK(BM_PartsBuildBoard)->Unit(benchmark::kMillisecond);

void BM_PartsLookUpEveryPin(benchmark::State& state) {
  qsb::CircuitBoard board;
  PartsBuildBoard(board);
  const std::string names[kPartsPinsPerPart] = {"1", "2", "3", "4", "5"};
  for (auto _ : state) {
    int64_t sum = 0;
    for (const auto& part : *board.Parts())
      for (const std::string& name : names) sum += part->LookUpPin(name);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["lookups"] = kPartsParts * kPartsPinsPerPart;
}
BENCHMARK(BM_PartsLookUpEveryPin)->Unit(benchmark::kMillisecond);

// Reaching a part by its name first, as a reader resolving "U123.4" does.
void BM_PartsLookUpEveryPinByPartName(benchmark::State& state) {
  qsb::CircuitBoard board;
  PartsBuildBoard(board);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int p = 1; p <= kPartsParts; ++p) {
      auto part = board.Parts()->Item("U" + std::to_string(p));
      for (int k = 1; k <= kPartsPinsPerPart; ++k) sum += part->LookUpPin(std::to_string(k));
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PartsLookUpEveryPinByPartName)->Unit(benchmark::kMillisecond);

// Writing the parts element of the board and reading it back into a new board.
void BM_PartsSaveElement(benchmark::State& state) {
  qsb::CircuitBoard board;
  PartsBuildBoard(board);
  size_t bytes = 0;
  for (auto _ : state) {
    platform::MemoryTextWriter w;
    qsb::psWritePartsXML(*board.Parts(), w, "  ");
    bytes = w.Text().size();
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PartsSaveElement)->Unit(benchmark::kMillisecond);

void BM_PartsLoadElement(benchmark::State& state) {
  std::string text;
  {
    qsb::CircuitBoard board;
    PartsBuildBoard(board);
    platform::MemoryTextWriter w;
    qsb::psWritePartsXML(*board.Parts(), w, "  ");
    text = w.Text();
  }
  qsb::FileVersion version;
  qsb::gsParseXMLVersion("10.2.7", version);  // sets the file's list separator
  for (auto _ : state) {
    qsb::CircuitBoard board;
    platform::MemoryTextReader reader(text);
    std::string first;
    reader.ReadLine(first);
    qsb::psReadPartsXML(*board.Parts(), reader, 10, 2, 7);
    benchmark::DoNotOptimize(board.Parts()->Count());
  }
}
BENCHMARK(BM_PartsLoadElement)->Unit(benchmark::kMillisecond);

// Putting the parts in name order after a save marked them out of order.
void BM_PartsSortByName(benchmark::State& state) {
  qsb::CircuitBoard board;
  PartsBuildBoard(board);
  for (auto _ : state) qsb::psSortParts(*board.Parts());
}
BENCHMARK(BM_PartsSortByName)->Unit(benchmark::kMillisecond);

}  // namespace
