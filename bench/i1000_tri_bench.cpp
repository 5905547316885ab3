// The I1000 and TRI programmers on a generated board: 20,000 parts with 100,000 pins (16,000
// two-pin R, C, L and diodes, 4,000 ICs of 17 pins) over 10,000 nets, 10,000 probes of the main
// set: the ATD data, the part pins list and the TRI test data listing written to files.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/testers/i1000_atd.h"
#include "app/testers/i1000_reports.h"
#include "app/testers/tri_listings.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/fixtures/fixtures.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_file.h"

namespace {

struct ItbBoard {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();
  std::shared_ptr<qsb::CircuitBoard> board = product->CircuitBoards().Add("ITB");

  ItbBoard() {
    board->SetName("ITB");
    std::vector<int32_t> nets;
    for (int n = 0; n < 10000; ++n) nets.push_back(board->Nets()->Add("N" + std::to_string(n))->ID());
    auto res = std::make_shared<qsb::Device>("R4K7");
    res->SetDeviceType("RES");
    res->PinAdd("1", qsb::qviPinFunction::qvPFNone);
    res->PinAdd("2", qsb::qviPinFunction::qvPFNone);
    res->ValueAdd(4700, qsb::qviValueType::qvVTOhm, 5, 5);
    const char* types[] = {"RES", "CAP", "IND", "DIODE"};
    int pinNet = 0;
    for (int p = 0; p < 20000; ++p) {
      const bool ic = p % 5 == 4;
      auto part = board->Parts()->Add((ic ? "U" : "P") + std::to_string(p + 1), qsb::qviSides::qvTop, 1, 1);
      for (int k = 0; k < (ic ? 17 : 2); ++k)
        part->PinAdd1(std::to_string(k + 1), 1 + 0.05f * static_cast<float>(k), 1, qsb::qviSides::qvTop,
                      nets[static_cast<size_t>(pinNet++ % 10000)], qsb::qviAccessType::qvATAccessible,
                      qsb::qviPinConnect::qviPMNone);
      part->SetPartType(ic ? "LOGIC" : types[p % 4]);  // after the pins
      if (p % 5 == 0) part->SetDevice(res);
    }
    auto set = board->Fixtures()->Add("MFK|", "MFK|");
    for (int p = 1; p <= 10000; ++p)
      set->TPAddWithNet(p, "T", 0.1f * static_cast<float>(p % 100), 0.1f * static_cast<float>(p / 100),
                        qsb::qviSides::qvBottom, 0.03f, nets[static_cast<size_t>(p - 1)]);
  }
};

ItbBoard& ItbTheBoard() {
  static ItbBoard board;
  return board;
}

// Writes the lines through the safe writer; the bytes written.
size_t ItbWrite(const std::vector<std::string>& lines, const std::string& name) {
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  platform::FileTextWriter file(path);
  size_t bytes = 0;
  for (const std::string& line : lines) {
    file.Write(line + "\r\n");
    bytes += line.size() + 2;
  }
  file.Commit();
  std::filesystem::remove(path);
  return bytes;
}

template <typename Make>
void ItbRun(benchmark::State& state, const char* file, Make make) {
  ItbBoard& b = ItbTheBoard();
  size_t bytes = 0;
  for (auto _ : state) {
    qx::I1000Lines lines;
    make(*b.board, lines);
    bytes = ItbWrite(lines.lines, file);
  }
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}

void BM_I1000ATDToFile(benchmark::State& state) {
  ItbRun(state, "quorvex_i1000_bench.atd", [](qsb::CircuitBoard& board, qx::I1000Lines& out) {
    qx::I1000ATDWriter(board, nullptr, out).PrintATDFile();
  });
}
BENCHMARK(BM_I1000ATDToFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_I1000PartPinsToFile(benchmark::State& state) {
  ItbRun(state, "quorvex_i1000_bench.pin", [](qsb::CircuitBoard& board, qx::I1000Lines& out) {
    qx::gsPrintI1000PinsReport(board, "2026-01-01", out);
  });
}
BENCHMARK(BM_I1000PartPinsToFile)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_TRIDATListingToFile(benchmark::State& state) {
  ItbRun(state, "quorvex_tri_bench.dat", [](qsb::CircuitBoard& board, qx::I1000Lines& out) {
    qx::TRIListings listings;
    listings.SetCB(ItbTheBoard().board);
    listings.psPrintDATListing(board.Name(), out);
  });
}
BENCHMARK(BM_TRIDATListingToFile)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
