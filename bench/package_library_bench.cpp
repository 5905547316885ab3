// The package library and editor on a large product: 20,000 parts of 2,000 packages against a
// library folder of 5,000 package files: listing the library (with aliases, and the Library
// tab's names and pin counts), the merge by pin fit, and entering the editor (SetCB).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <tuple>

#include "app/base/program_state.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "app/library/package_lists.h"
#include "boardlib/core/library_state.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/model/products.h"
#include "boardlib/model/system.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/archive/archiver.h"
#include "platform/services.h"
#include "platform/ui/messages.h"

namespace {

// Times listing a package library folder in two ways, merging it into a board, and binding the
// package editor to a board. The folder of saved files is written once and shared by the three
// library benchmarks, while each benchmark that needs a product builds its own. The two fixtures
// must agree: the first 2,000 files carry the package names and pin offsets of the board's parts,
// and the merge run reports an error unless it loads one package for each of those names.
constexpr int kPkgBenchPackages = 2000, kPkgBenchPartsPer = 10, kPkgBenchFiles = 5000;

// Holds owning pointers to the system and the product beside the board, so that none of them is
// released when the builder returns.
struct PkgBenchProduct {
  std::shared_ptr<qsb::System> system;
  std::shared_ptr<qsb::Product> product;
  std::shared_ptr<qsb::CircuitBoard> board;
};

// Three-pin parts on a grid, ten per package name.
PkgBenchProduct MakePkgBenchProduct() {
  qsb::ResetLibraryState();
  platform::ResetServices();
  qx::ResetProgramState();
  platform::UseScriptedMessages();
  PkgBenchProduct p;
  p.system = qsb::System::Create();
  p.product = p.system->Products().Add("P", "P1|");
  p.board = p.product->CircuitBoards().Add("Main");
  auto parts = p.board->Parts();
  for (int i = 0; i < kPkgBenchPackages * kPkgBenchPartsPer; ++i) {
    const float x = static_cast<float>(i % 200) * 0.5f, y = static_cast<float>(i / 200) * 0.5f;
    auto part = parts->Add("U" + std::to_string(i), qsb::qviSides::qvTop);
    // The three offsets from the part's centre are the same as those in WritePkgBenchLibrary, so
    // change both together or the pins no longer fit. Part 201, centred at (0.5, 0.5), gets pins
    // at (0.4, 0.45), (0.6, 0.45) and (0.5, 0.55).
    part->pfAddPin("1", x - 0.1f, y - 0.05f, 1, false, 0, 0, 0, false, 0);
    part->pfAddPin("2", x + 0.1f, y - 0.05f, 1, false, 0, 0, 0, false, 0);
    part->pfAddPin("3", x, y + 0.05f, 1, false, 0, 0, 0, false, 0);
    part->SetPackageRef("PKG" + std::to_string(i % kPkgBenchPackages));
  }
  return p;
}

// 5,000 files: those named after the product's packages fit its parts; the rest are other names
// with two aliases each.
void WritePkgBenchLibrary(const std::string& folder) {
  for (int i = 0; i < kPkgBenchFiles; ++i) {
    // A new package for each file, so no pin or alias carries over from the one before.
    qsb::GCPackage package;
    package.SetName(i < kPkgBenchPackages ? "PKG" + std::to_string(i) : "LIB" + std::to_string(i));
    // Only the first element names std::tuple; the element type is deduced from it, and the other
    // braces are converted to that type.
    for (const auto& [name, x, y] :
         {std::tuple{"1", -0.1f, -0.05f}, {"2", 0.1f, -0.05f}, {"3", 0.0f, 0.05f}}) {
      qsb::GCPackagePin pin;
      pin.Name = name;
      pin.X = x;
      pin.Y = y;
      package.psAppendPin(pin);
    }
    // File 2000 is LIB2000 with the aliases A2000 and B2000, while PKG0 to PKG1999 get none.
    if (i >= kPkgBenchPackages) {
      package.SetAlias(1, "A" + std::to_string(i));
      package.SetAlias(2, "B" + std::to_string(i));
    }
    package.Save(folder + "/" + package.Name() + ".xml");
  }
}

struct PkgBenchLibrary {
  // Initialised before the constructor body runs, so the folder path is ready when the files are
  // written into it.
  platform::TemporaryFolder folder{"pkgbench"};
  PkgBenchLibrary() { WritePkgBenchLibrary(folder.Path().string()); }
};

PkgBenchLibrary& SharedPkgBenchLibrary() {
  // Built on the first call and kept until the program ends. The callers ask for it ahead of their
  // timed loops, so writing 5,000 files is not measured.
  static PkgBenchLibrary library;
  return library;
}

void BM_PackageLibraryListing(benchmark::State& state) {
  const std::string folder = SharedPkgBenchLibrary().folder.Path().string();
  for (auto _ : state) {
    qx::PackageLibraryIndex index;
    index.Build({folder});
    benchmark::DoNotOptimize(index.Entries().size());
  }
  state.SetItemsProcessed(state.iterations() * kPkgBenchFiles);
}
BENCHMARK(BM_PackageLibraryListing)->Unit(benchmark::kMillisecond)->Iterations(1);

// The editor's Library tab: names and pin counts from the files' first lines.
void BM_PackageLibraryTabList(benchmark::State& state) {
  const std::string folder = SharedPkgBenchLibrary().folder.Path().string();
  for (auto _ : state) benchmark::DoNotOptimize(qx::psListLibraryPackages({folder}).size());
  state.SetItemsProcessed(state.iterations() * kPkgBenchFiles);
}
BENCHMARK(BM_PackageLibraryTabList)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PackageLibraryMerge(benchmark::State& state) {
  const std::string folder = SharedPkgBenchLibrary().folder.Path().string();
  PkgBenchProduct p = MakePkgBenchProduct();
  // Replaces the whole library state, so it has to come before libraryDir is set or the folder
  // would be lost.
  qx::PackageLibrary() = qx::PackageLibraryState{};
  qx::PackageLibrary().libraryDir = folder;
  int32_t loads = 0;
  for (auto _ : state) loads = qx::gfLoadPackagesFromLibrary(*p.board);
  // Guards the measurement: a merge that finds fewer or more than 2,000 packages is reported as an
  // error instead of a plausible time.
  if (loads != kPkgBenchPackages) state.SkipWithError("not every package was loaded");
  state.SetItemsProcessed(state.iterations() * kPkgBenchPackages * kPkgBenchPartsPer);
}
// Held to one iteration because the board is not rebuilt in the loop, and a second pass would
// start from what the first one left.
BENCHMARK(BM_PackageLibraryMerge)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PackageEditorSetCB(benchmark::State& state) {
  PkgBenchProduct p = MakePkgBenchProduct();
  for (auto _ : state) {
    // Constructed inside the loop, so every SetCB starts from an empty editor state.
    qx::PackageEditorState editor;
    editor.SetCB(p.board.get());
    benchmark::DoNotOptimize(editor.PackageRowCount());
  }
  state.SetItemsProcessed(state.iterations() * kPkgBenchPackages * kPkgBenchPartsPer);
}
BENCHMARK(BM_PackageEditorSetCB)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
