#include "app/library/package_merge_on_load.h"

#include <set>
#include <string>
#include <memory>
#include <vector>

#include "app/base/main_window_services.h"
#include "app/base/program_state.h"
#include "app/library/package_library.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "platform/ui/event_pump.h"

namespace qx {

int32_t gfMergePackagesAfterLoad(qsb::Product& product) {
  PackageLibraryDir();  // the settings are read on first use
  if (!PackageLibrary().autoMerge) return 0;
  MainWindowServices& main = MainWindow();
  main.SetProgressValue(0);
  main.ShowProgressBar("Merging Packages From Library", true);
  PackageLibraryIndex index;
  index.BuildForLibrary();
  // Each board's run clears the packages' tags, so the loaded names are gathered per board:
  // a package loaded for the first board is applied even when the last board loads nothing.
  std::set<std::string> loaded;
  int32_t loads = 0;
  auto& boards = product.CircuitBoards();
  bool stopped = false;
  for (int32_t b = 1; b <= boards.Count() && !stopped; ++b) {
    auto board = boards.Item(b);
    if (!board) continue;
    loads += gfLoadPackagesFromIndex(*board, index, [&](int32_t done, int32_t total) {
      main.SetProgressMax(total);
      main.SetProgressValue(done);
      platform::DoEvents();
      stopped = Program().flags.gbRunCancel;
      return !stopped;
    });
    const auto& names = PackageLibrary().loadedNames;
    loaded.insert(names.begin() + 1, names.end());
  }
  // Each loaded package applied to its parts, the bar advancing by one per package.
  if (!loaded.empty()) {
    std::vector<std::shared_ptr<qsb::GCPackage>> packages;
    for (const auto& package : product.Packages())
      if (package && loaded.contains(package->Name())) packages.push_back(package);
    main.SetProgressMax(static_cast<int32_t>(packages.size()));
    int32_t applied = 0;
    for (const auto& package : packages) {
      gfApplyPackagesToParts(product, *package);
      main.SetProgressValue(++applied);
    }
  }
  main.ShowProgressBar("", false);
  return loads;
}

}  // namespace qx
