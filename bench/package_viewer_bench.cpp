// The package viewer drawing a package of 2,000 pins.
#include <benchmark/benchmark.h>

#include <memory>

#include "boardlib/core/library_state.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/views/package_viewer.h"
#include "platform/ui/recording_surface.h"

namespace {

// Times Redraw of a package viewer whose package has 2,000 pins sharing one pad shape, half of
// them drilled. The viewer draws on a recording surface, so the recorded calls can be counted.
void BM_PackageViewerDraw2000Pins(benchmark::State& state) {
  qsb::ResetLibraryState();
  auto package = std::make_shared<qsb::GCPackage>();
  auto& table = package->pfShapeTables().Primitives1;
  table.push_back(qsb::Primitive1Entry{6, 0.02f, 0.04f, 0, ""});
  // Index of the entry just added plus 8192; an entry at index 1 would give 8193.
  const int32_t code = static_cast<int32_t>(table.size()) - 1 + 8192;
  for (int i = 0; i < 2000; ++i) {
    qsb::GCPackagePin pin;
    pin.Name = std::to_string(i + 1);
    pin.X = 0.05f * (i % 50);
    pin.Y = 0.08f * (i / 50);
    pin.TopCode = code;
    pin.Drill = i % 2 ? 0.01f : 0;
    package->psAppendPin(pin);
  }
  package->ResetBodyOutline();
  auto picture = std::make_shared<platform::RecordingSurface>(800, 600);
  qsb::PackageViewer viewer(picture);
  viewer.Resize(800 * 15 + 255 + 40, 600 * 15 + 285);
  viewer.SetPackage(package);
  for (auto _ : state) {
    // Without this the record would grow with each pass, and the "calls" counter would no longer
    // describe a single redraw.
    picture->ClearCalls();
    viewer.Redraw();
    benchmark::DoNotOptimize(picture->Calls().size());
  }
  state.counters["calls"] = static_cast<double>(picture->Calls().size());
}
BENCHMARK(BM_PackageViewerDraw2000Pins)->Unit(benchmark::kMillisecond);

}  // namespace
