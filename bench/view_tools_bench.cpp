// The search window filled with the 30,000 nets of a board and its selection following typed
// prefixes, the device part names of a large library put in the search window's order, and
// squaring and deleting vertices of a 10,000-vertex outline.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/base/program_state.h"
#include "app/fixture/polygon_vertex_edit.h"
#include "app/views/fixture_drawings.h"
#include "app/views/search_form.h"
#include "boardlib/enums/shapes.h"
#include "boardlib/shapes/closed_shape.h"
#include "boardlib/shapes/gcpolygon.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "platform/services.h"

namespace {

constexpr int kSearchNets = 30000;

std::shared_ptr<qsb::CircuitBoard> NetsBoard(qsb::System& system) {
  auto product = system.Products().Add("P", "P1|");
  auto board = product->CircuitBoards().Add("B");
  for (int i = 0; i < kSearchNets; ++i) board->Nets()->Add("NET_" + std::to_string(i));
  return board;
}

void BM_SearchFillNets(benchmark::State& state) {
  qx::ResetProgramState();
  auto system = qsb::System::Create();
  auto board = NetsBoard(*system);
  for (auto _ : state) {
    qx::frmSearch form;
    form.SetSearch(board, 0);
    benchmark::DoNotOptimize(form.items.size());
  }
}
BENCHMARK(BM_SearchFillNets)->Unit(benchmark::kMillisecond);

// One key typed: the selection moves to the first net beginning with the text (late in the list).
void BM_SearchTypedPrefix(benchmark::State& state) {
  qx::ResetProgramState();
  auto system = qsb::System::Create();
  auto board = NetsBoard(*system);
  qx::frmSearch form;
  form.SetSearch(board, 0);
  const std::string typed[] = {"n", "ne", "net_", "net_2", "net_29", "net_299", "net_2999"};
  size_t k = 0;
  for (auto _ : state) {
    form.text = typed[k++ % std::size(typed)];
    form.TextKeyUp('A');
    benchmark::DoNotOptimize(form.selected);
  }
}
BENCHMARK(BM_SearchTypedPrefix)->Unit(benchmark::kMicrosecond);

void BM_SortDeviceNames(benchmark::State& state) {
  std::vector<std::string> names;
  for (int i = 0; i < 20000; ++i) names.push_back(std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
  for (auto _ : state) {
    auto copy = names;
    qx::gsSortStringArray(copy);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_SortDeviceNames)->Unit(benchmark::kMillisecond);

constexpr int kOutlineVertices = 10000;

// A closed staircase outline of 10,000 vertices whose corners are slightly off square.
std::shared_ptr<qsb::GCPolyGon> StairOutline(qsb::CircuitBoard& board) {
  auto polygon = board.Outline("", "", "")->PolyGon("", "", "");
  for (int i = 0; i < kOutlineVertices; ++i) {
    const float step = static_cast<float>(i / 2);
    const float x = step + (i % 2 ? 1.0f : 0.0f), y = step + 0.01f * static_cast<float>(i % 3);
    polygon->VertexAdd(i + 1, i == 0 ? qsb::qviPolyGonElementType::qvPGDStartAt : qsb::qviPolyGonElementType::qvPGDLINETO,
                       x, y);
  }
  qx::gsClosePolyGonToStart(polygon.get());
  return polygon;
}

void BM_SquareOutlineVertices(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    qsb::CircuitBoard board;
    auto polygon = StairOutline(board);
    state.ResumeTiming();
    for (int i = 1; i <= kOutlineVertices; i += 100) qx::gfSquareVertex(polygon.get(), false, i);
    benchmark::DoNotOptimize(polygon->VertexCount());
  }
}
BENCHMARK(BM_SquareOutlineVertices)->Unit(benchmark::kMillisecond);

// Every other vertex selected and deleted.
void BM_DeleteOutlineVertices(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    qsb::CircuitBoard board;
    auto polygon = StairOutline(board);
    for (int i = 2; i <= kOutlineVertices; i += 2) polygon->SetVertexSelect(i, true);
    state.ResumeTiming();
    qx::gsDeleteSelectedVertices(polygon.get(), false);
    benchmark::DoNotOptimize(polygon->VertexCount());
  }
}
BENCHMARK(BM_DeleteOutlineVertices)->Unit(benchmark::kMillisecond);

}  // namespace
