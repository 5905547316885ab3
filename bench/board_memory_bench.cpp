// What a real-size board holds once read: the GenCAD reader's run on the tiled video board
// (bench/tiled_board.h) into a product of its own, with the heap that stays in use after it and
// that heap per net, part, pin and pad, next to the file's size; and the layers' line records and
// pad entries used against the room their tables keep. Skipped with a message when the sample is
// missing.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>

#include "bench/tiled_board.h"
#include "boardlib/geometry/line_array.h"
#include "boardlib/geometry/pad_entry.h"
#include "boardlib/geometry/pin_table.h"
#include "boardlib/layers/layer.h"
#include "boardlib/layers/layers.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/parts.h"
#include "cadreader/core/cad_reader.h"
#include "cadreader/core/data_reader.h"
#include "cadreader/core/import_context.h"

namespace {

double HeapInUseBytes() {
  const struct mallinfo2 m = ::mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd);
}

void BM_RealBoardHeldMemory(benchmark::State& state) {
  const int copies = std::max(1, (static_cast<int>(state.range(0)) + 294) / 588);
  int columns = 1;
  while (columns * columns < copies) ++columns;
  quorvex::bench::TiledVideoFile file("qx_board_memory_bench", copies, columns);
  if (file.Size() == 0) {
    state.SkipWithError("video sample not found");
    return;
  }
  double held = 0, nets = 0, parts = 0, pins = 0, pads = 0, layers = 0;
  // The layers' tables as they stand: records and pad entries used against the room kept,
  // and how many pads carry a label or a name, and how many records a colour of their own.
  double lineRecords = 0, lineRoom = 0, padRoom = 0, labelled = 0, named = 0, coloured = 0;
  double pinStrings = 0;
  for (auto _ : state) {
    qdr::ResetImportContext();
    const double before = HeapInUseBytes();
    auto product = std::make_shared<qsb::Product>();
    {
      qdr::QuorvexDataReader root;
      root.SetProduct(product);
      auto reader = root.CADReaders().Item("gcad");
      if (!reader) {
        state.SkipWithError("GenCAD reader not registered");
        break;
      }
      reader->SetFilePath(1, file.Path());
      reader->SetfbvNoProgress(true);
      if (!reader->Run() || product->CircuitBoards().Count() != 1) {
        state.SkipWithError("board not imported");
        break;
      }
    }
    held = HeapInUseBytes() - before;
    auto board = product->CircuitBoards().Item(1);
    nets = board->Nets()->Count();
    parts = board->Parts()->Count();
    pins = board->Parts()->pfPinTableCount();
    pads = 0;
    auto all = board->Layers();
    layers = all->Count();
    lineRecords = lineRoom = padRoom = labelled = named = coloured = pinStrings = 0;
    for (int32_t i = 1; i <= all->Count(); ++i) {
      const auto layer = all->Item(i);
      pads += layer->PadCount();
      lineRoom += static_cast<double>(layer->Lines().capacity());
      for (const auto& r : layer->Lines()) {
        if (r.Pen == qsb::pen::kFree) continue;
        ++lineRecords;
        if (r.Color != 0) ++coloured;
      }
      padRoom += static_cast<double>(layer->Pads().capacity());
      for (const auto& e : layer->Pads()) {
        if (!e.Label.empty()) ++labelled;
        if (!e.Name.empty()) ++named;
      }
    }
    const qsb::Parts& boardParts = *board->Parts();
    for (const auto& r : boardParts.pfPinTable())
      pinStrings += !r.PinAlias.empty() + !r.BoundaryScanCell.empty();
  }
  state.counters["file_MB"] = static_cast<double>(file.Size()) / 1e6;
  state.counters["held_MB"] = held / 1e6;
  state.counters["held_x_file"] = held / static_cast<double>(file.Size());
  state.counters["nets"] = nets;
  state.counters["parts"] = parts;
  state.counters["pins"] = pins;
  state.counters["pads"] = pads;
  state.counters["layers"] = layers;
  state.counters["line_records"] = lineRecords;
  state.counters["line_room"] = lineRoom;
  state.counters["pad_room"] = padRoom;
  state.counters["pads_labelled"] = labelled;
  state.counters["pads_named"] = named;
  state.counters["records_coloured"] = coloured;
  state.counters["pin_alias_or_scan"] = pinStrings;
  state.counters["B_per_pad"] = pads > 0 ? held / pads : 0;
  state.counters["B_per_pin"] = pins > 0 ? held / pins : 0;
  state.counters["B_per_net"] = nets > 0 ? held / nets : 0;
}
BENCHMARK(BM_RealBoardHeldMemory)->Arg(30000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
