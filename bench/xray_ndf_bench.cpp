// The X-ray NDF project of a generated panel: 4 boards of 20,000 two-pin parts on both sides,
// 2,000 packages in the library: the whole project folder tree written (ms, MB/s).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/testers/xray_project.h"
#include "boardlib/enums/sides_units.h"
#include "boardlib/geometry/shape_tables.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"

namespace {

struct XnbPanel {
  std::shared_ptr<qsb::Product> product = std::make_shared<qsb::Product>();

  XnbPanel() {
    product->CircuitBoards().SetThickness(0.062f);
    auto& library = product->Packages();
    for (int k = 0; k < 2000; ++k) {
      const std::string name = "PKG" + std::to_string(k);
      auto package = library.Add(name);
      package->SetName(name);
      package->SetTechnology(k % 2 ? qsb::qviPackageTechnology::qvPKGTThruHole
                                   : qsb::qviPackageTechnology::qvPKGTSurfaceMount);
      qsb::ShapeTables tables;
      tables.Primitives1.push_back(
          qsb::Primitive1Entry{qsb::primkind::kCentredRectangle, 0.03f, 0.035f, 0, {}});
      const int32_t code = qsb::shapecode::kPrimitives1;
      std::vector<qsb::GCPackagePin> pins(3);
      const float drill = k % 2 ? 0.035f : 0;
      pins[1] = {"1", 0, 0, "", -0.05f, 0, 0, code, code, drill};
      pins[2] = {"2", 0, 0, "", 0.05f, 0, 0, code, code, drill};
      package->psSetPinsAndShapeTables(pins, tables);
    }
    for (int b = 0; b < 4; ++b) {
      auto board = product->CircuitBoards().Add("B" + std::to_string(b + 1));
      board->SetName("B" + std::to_string(b + 1));
      const float ox = 12.0f * static_cast<float>(b % 2), oy = 12.0f * static_cast<float>(b / 2);
      for (int p = 0; p < 20000; ++p) {
        const float x = ox + 0.08f * static_cast<float>(p % 125),
                    y = oy + 0.08f * static_cast<float>(p / 125);
        const auto side = p % 3 == 0 ? qsb::qviSides::qvBottom : qsb::qviSides::qvTop;
        auto part = board->Parts()->Add("R" + std::to_string(p + 1), side, x, y);
        for (int k = 0; k < 2; ++k)
          part->PinAdd1(std::to_string(k + 1), x + 0.1f * static_cast<float>(k) - 0.05f, y, side, 0,
                        qsb::qviAccessType::qvATAccessible, qsb::qviPinConnect::qviPMNone);
        part->SetRotation(static_cast<float>(90 * (p % 4)));
        part->SetPackageRef("PKG" + std::to_string(p % 2000));
      }
    }
  }
};

void BM_XRayNDFProject(benchmark::State& state) {
  static XnbPanel panel;
  const auto base = std::filesystem::temp_directory_path() / "quorvex_xray_bench";
  size_t bytes = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    qx::XRayProject project;
    project.Writer().dateText = "2026-01-01 00:00:00";
    project.SetProduct(panel.product);
    std::string folder, message;
    if (!project.SaveProject(
            base.string(), "PANEL", [](const std::string&) { return true; }, folder, message))
      state.SkipWithError(message.c_str());
    bytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(base))
      if (entry.is_regular_file()) bytes += static_cast<size_t>(entry.file_size());
  }
  std::filesystem::remove_all(base);
  state.counters["MB"] = static_cast<double>(bytes) / 1e6;
  state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_XRayNDFProject)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
