// The part test windows on large boards: the test matrix's rows for 20,000 parts of one type,
// copying a part's tests to 5,000 parts of its device, and the editor's SetPart.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/base/net_part_tests.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/model/part_test_operations.h"
#include "app/testers/part_tests_form.h"
#include "app/testers/test_matrix_form.h"
#include "boardlib/devices/device.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/ui/messages.h"

namespace {

constexpr int kMatrixParts = 20000;
constexpr int kDeviceParts = 5000;

// Lays the parts out 200 to a row, 0.1 apart: i = 450 gives R451 at (5.0, 0.2). A null device
// leaves the parts without one, which is how the matrix and editor benchmarks call it.
std::shared_ptr<qsb::Product> PartTestsBenchProduct(int parts, const std::shared_ptr<qsb::Device>& device) {
  auto product = std::make_shared<qsb::Product>();
  auto board = product->CircuitBoards().Add("BIG");
  for (int i = 0; i < parts; ++i) {
    auto part = board->Parts()->Add("R" + std::to_string(i + 1), qsb::qviSides::qvTop,
                                    0.1f * static_cast<float>(i % 200), 0.1f * static_cast<float>(i / 200), 0.05f,
                                    0.05f);
    part->SetPartType("RES");
    if (device) part->SetDevice(device);
    // Every second part, starting with R1, gets a test of kind 1, so 10,000 of the matrix's 20,000
    // parts have a test and the others have none from here.
    if (i % 2 == 0) qx::gfGetOrAddPartTest(part.get(), 1);
  }
  return product;
}

void BM_TestMatrix_RowsOf20000Parts(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  qx::Program().tables.currentTesterKey = "KZ3070|";
  auto product = PartTestsBenchProduct(kMatrixParts, nullptr);
  auto board = product->CircuitBoards().Item(1);
  for (auto _ : state) {
    // A new matrix each round puts the cost of SetCB into the time, not just the reading of cells.
    qx::frmTestMatrix matrix;
    matrix.SetCB(board);
    size_t marks = 0;
    // Adding up the text lengths makes the loop fetch two cells of each row, and DoNotOptimize
    // keeps the sum from being dropped as unused.
    for (int32_t r = 0; r < matrix.RowCount(); ++r) marks += matrix.Cell(r, 3).size() + matrix.Cell(r, 0).size();
    benchmark::DoNotOptimize(marks);
  }
}
BENCHMARK(BM_TestMatrix_RowsOf20000Parts)->Unit(benchmark::kMillisecond);

void BM_CopyTestsToDeviceParts_5000(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  qx::Program().tables.currentTesterKey = "KZ3070|";
  auto device = std::make_shared<qsb::Device>("RES_100");
  auto product = PartTestsBenchProduct(kDeviceParts, device);
  qx::CurrentSession().SetCurrentProduct(product);
  auto source = product->CircuitBoards().Item(1)->Parts()->Item(1);
  for (int kind = 1; kind <= 5; ++kind) qx::gfGetOrAddPartTest(source.get(), kind);
  // The product is built once, outside the loop, so from the second round on the copy goes to
  // parts that an earlier round has already been through.
  for (auto _ : state) benchmark::DoNotOptimize(qx::gfCopyTestsToDeviceParts(source.get(), source->Tests()));
  // Takes the product out of the session, so that the next benchmark does not start with this
  // one's board as current.
  qx::CurrentSession().SetCurrentProduct(nullptr);
}
BENCHMARK(BM_CopyTestsToDeviceParts_5000)->Unit(benchmark::kMillisecond);

void BM_PartTestsEditor_SetPart(benchmark::State& state) {
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  qx::Program().tables.currentTesterKey = "KZ3070|";
  auto product = PartTestsBenchProduct(2, nullptr);
  auto part = product->CircuitBoards().Item(1)->Parts()->Item(1);
  for (int kind = 1; kind <= 5; ++kind) qx::gfGetOrAddPartTest(part.get(), kind);
  qx::frmPartTests editor;
  editor.Load();
  // Load stays outside the loop, so the time is that of handing the same part to an editor already
  // loaded.
  for (auto _ : state) editor.SetPart(part.get(), 0);
}
BENCHMARK(BM_PartTestsEditor_SetPart)->Unit(benchmark::kMicrosecond);

}  // namespace
