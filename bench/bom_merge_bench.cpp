// The import wizard's merge and store at size: a generated BOM of 20,000 items merged into a
// board of 20,000 two-pin resistors with the "Part Name" match filter on, then stored into the
// board's base version.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/compare_records.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

// Times the BOM wizard in its two roles: merging a parts list into a board and storing the result,
// and comparing two lists with two boards. Both set-ups write CSV files to the temporary folder
// and take the wizard through the steps a user would: type, board, source, delimiter, field codes,
// parse. Each wizard is built once and kept in a static, so later benchmarks reuse its parsed
// data. Whatever a benchmark needs fresh is therefore redone inside its loop with the timer
// paused.
constexpr int kBomMergeBenchParts = 20000;

struct BomMergeBench {
  std::shared_ptr<qsb::CircuitBoard> board;
  std::unique_ptr<qx::BomWizard> wizard;
};

BomMergeBench& BomMergeBenchSetUp() {
  static BomMergeBench bench = [] {
    BomMergeBench b;
    auto product = qx::CurrentSession().System().Products().Add("BOMBENCH", "BOMBENCH|");
    b.board = product->CircuitBoards().Add("BB1", "");
    for (int i = 0; i < kBomMergeBenchParts; ++i) {
      auto part = b.board->Parts()->Add("R" + std::to_string(i + 1));
      part->SetPartType("RES");
      part->PinAdd("1", 0, 0, qsb::qviSides::qvTop);
      part->PinAdd("2", 0.1f, 0, qsb::qviSides::qvTop);
    }
    const auto file = std::filesystem::temp_directory_path() / "quorvex_bom_merge_bench.csv";
    {
      // The inner block closes the stream, so the whole file is on disk before the wizard reads
      // it.
      std::ofstream out(file, std::ios::binary);
      // Values repeat every 97 rows: R1 and R98 both read 1K,5%.
      for (int i = 0; i < kBomMergeBenchParts; ++i)
        out << "R" << (i + 1) << "," << (i % 97 + 1) << "K,5%\r\n";
    }
    auto& filter = qx::MatchFilters()[0];
    filter.enabled = true;
    filter.defs = {qx::MatchDef{"_", "", "", ""}};
    b.wizard = std::make_unique<qx::BomWizard>();
    b.wizard->SetWizardType(qx::kBomWizardBom);
    b.wizard->SetCircuitBoard(0, b.board);
    b.wizard->LoadAndShowSource(file.string());
    b.wizard->SetDelimiterIndex(2);
    // Field codes are given by column position, in the order the rows were written, and must be
    // set before RunParse splits the rows by them.
    auto& fields = b.wizard->MutableParsers()[1].Fields;
    fields[0].FieldCode = 1;
    fields[1].FieldCode = 3;
    fields[2].FieldCode = 4;
    b.wizard->RunParse(0, true);
    return b;
  }();
  return bench;
}

void BM_BomMergeTwentyThousand(benchmark::State& state) {
  BomMergeBench& b = BomMergeBenchSetUp();
  for (auto _ : state) {
    b.wizard->MergeCommand();
    benchmark::DoNotOptimize(b.wizard->BOMMatches(0).Count());
  }
  state.counters["matches"] = b.wizard->BOMMatches(0).Count();
}
BENCHMARK(BM_BomMergeTwentyThousand)->Unit(benchmark::kMillisecond);

void BM_BomStoreTwentyThousand(benchmark::State& state) {
  BomMergeBench& b = BomMergeBenchSetUp();
  for (auto _ : state) {
    state.PauseTiming();
    // The merge is repeated untimed before each store, so SaveBOMToBoard always starts from a
    // newly made match list.
    b.wizard->MergeCommand();
    state.ResumeTiming();
    b.wizard->SaveBOMToBoard(0);
  }
  // Every item names a part that the board already has, so a count other than 20,000 would show
  // that storing added or dropped parts.
  state.counters["parts"] = b.board->Parts()->Count();
}
BENCHMARK(BM_BomStoreTwentyThousand)->Unit(benchmark::kMillisecond)->Iterations(3);

// Two generated BOMs of 20,000 items (the second with every tenth value changed and every
// hundredth part number new) over two boards of 20,000 parts (the second without every fiftieth
// part): the comparison views 7 to 13 and the parts-group views, each built afresh.
qx::BomWizard& BomCompareBenchWizard() {
  static std::unique_ptr<qx::BomWizard> wizard = [] {
    auto w = std::make_unique<qx::BomWizard>();
    w->SetWizardType(qx::kBomWizardCompare);
    auto product = qx::CurrentSession().System().Products().Add("BOMCMPBENCH", "BOMCMPBENCH|");
    for (int s = 0; s < 2; ++s) {
      auto board = product->CircuitBoards().Add("CB" + std::to_string(s + 1), "");
      for (int i = 0; i < kBomMergeBenchParts; ++i) {
        // The second board lacks R1, R51, R101 and so on, 400 parts in all, which leaves it
        // 19,600. Its BOM still lists them, so the views have unmatched items to show.
        if (s == 1 && i % 50 == 0) continue;
        auto part = board->Parts()->Add("R" + std::to_string(i + 1));
        part->SetPartType("RES");
        part->SetValue(std::to_string(i % 97 + 1) + "K");
      }
      w->SetCircuitBoard(s, board);
    }
    for (int s = 0; s < 2; ++s) {
      const auto file = std::filesystem::temp_directory_path() /
                        ("quorvex_bom_compare_bench" + std::to_string(s) + ".csv");
      {
        std::ofstream out(file, std::ios::binary);
        for (int i = 0; i < kBomMergeBenchParts; ++i) {
          // At i = 100 the first file has 4K and the second 100 % 89 + 1 = 12K. The two formulas
          // agree wherever i % 89 equals i % 97, as at i = 10, which is 11K in both files.
          const int value = s == 1 && i % 10 == 0 ? i % 89 + 1 : i % 97 + 1;
          // Ordinary numbers stay below 500, so adding 100000 cannot give one already in use: i =
          // 100 is PN-100 in the first file and PN-100100 in the second.
          const int number = s == 1 && i % 100 == 0 ? i + 100000 : i % 500;
          out << "R" << (i + 1) << "," << value << "K,PN-" << number << "\r\n";
        }
      }
      // The source has to be selected first, because the load and delimiter calls that follow take
      // no source index.
      w->SelectSource(s);
      w->LoadAndShowSource(file.string());
      w->SetDelimiterIndex(2);
      auto& fields = w->MutableParsers()[1].Fields;
      fields[0].FieldCode = 1;
      fields[1].FieldCode = 3;
      fields[2].FieldCode = 8;
      w->RunParse(s, true);
    }
    return w;
  }();
  return *wizard;
}

void BM_BomCompareViews(benchmark::State& state) {
  qx::BomWizard* wizard = &BomCompareBenchWizard();
  const int32_t view = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    wizard->RunParse(1, true);  // every comparison list out of date again
    state.ResumeTiming();
    wizard->ShowView(view);
    // Adding both sizes covers a view whichever of the two lists it fills.
    benchmark::DoNotOptimize(wizard->Display().size() + wizard->GroupRows().size());
  }
  state.counters["rows"] = static_cast<double>(wizard->Display().size() + wizard->GroupRows().size());
}
// DenseRange includes both ends, so this registers seven comparison views and four group views,
// eleven runs in all.
BENCHMARK(BM_BomCompareViews)->DenseRange(7, 13)->DenseRange(21, 24)->Unit(benchmark::kMillisecond)->Iterations(5);

// The "BOM to BOM" report of the same two BOMs, its lists built afresh.
void BM_BomCompareReport(benchmark::State& state) {
  qx::BomWizard& wizard = BomCompareBenchWizard();
  size_t size = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Parsing the second source again makes the lists stale, so each timed report has to rebuild
    // them.
    wizard.RunParse(1, true);
    state.ResumeTiming();
    // The date is a fixed text, so the byte count does not change with the day of the run.
    size = wizard.ComparisonReportText(0, "2026-12-18").size();
    benchmark::DoNotOptimize(size);
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BomCompareReport)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
