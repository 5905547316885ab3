// The package editor's "Library" menu (merge, the automatic merge switch, the library folder),
// File > "Save To Library" and File > "Defaults" (the package-height keepout table's files).
#include <unordered_map>
#include <unordered_set>

#include "app/base/file_helpers.h"
#include "app/base/main_window_services.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "app/base/saved_file.h"
#include "app/library/package_editor_state.h"
#include "app/library/package_library.h"
#include "app/probes/keepout_files.h"
#include "app/probes/probe_keepout.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/circuit_boards.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "boardlib/packages/gc_package.h"
#include "boardlib/packages/gc_packages.h"
#include "platform/ui/event_pump.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

bool PkgLibMenuYes(const std::string& text) {
  return platform::MsgBox(text, platform::MsgBoxStyle::YesNo) == platform::MsgBoxResult::Yes;
}

// With overwriting on, the batch saves ask first.
bool PkgLibMenuOverwriteAgreed(bool overwrite) {
  return !overwrite || PkgLibMenuYes("This will overwrite existing packages in the library?! Continue?");
}

}  // namespace

bool PackageEditorState::RunLibraryMenu(int32_t index) {
  if (!packages_) return false;
  PackageLibraryState& library = PackageLibrary();
  if (index == 0) {
    if (!cb_ || !PkgLibMenuYes("Merge all matching packages from the package library?")) return false;
    // The window's own bar; the events let through between two parts keep the windows painted.
    auto bar = [this](int32_t value, int32_t maximum, bool visible) {
      if (progressBar) progressBar(value, maximum, visible);
    };
    bar(0, 0, true);
    const int32_t loads = gfLoadPackagesFromLibrary(*cb_, [&bar](int32_t done, int32_t total) {
      bar(done, total, true);
      platform::DoEvents();
      return true;  // runs to its end: a stop left over from another run is no reason to stop here
    });
    if (loads < 1) {
      bar(0, 0, false);
      platform::MsgBox("Merged 0 packages from: " + PackageLibraryDir());
      return false;
    }
    // Each loaded package in collection order is applied to the parts, the bar counting them.
    bar(0, loads, true);
    qsb::Product* product = Product();
    int32_t applied = 0;
    for (const auto& package : *packages_)
      if (package && package->Tag() == "Loaded") {
        if (product) gfApplyPackagesToParts(*product, *package);
        ++applied;
        bar(applied, loads, true);
        platform::DoEvents();
      }
    bar(applied, loads, false);
    platform::MsgBox("Merged " + std::to_string(applied) + " packages from: " + PackageLibraryDir());
    ShowSourceCounts();
    return true;
  }
  if (index == 2) {
    PackageLibraryDir();  // the settings read before the switch is turned
    SetAutoMergePackages(!library.autoMerge);
    return false;
  }
  if (index == 4) {
    const std::string answer = platform::InputBox("Enter the new Quorvex Package Library Directory",
                                                  "Edit Package Library Path", PackageLibraryDir());
    if (answer.empty()) return false;
    if (!gfDirExists(answer)) {
      platform::MsgBox("Directory " + answer + " does not exist!");
      return false;
    }
    SaveTarnwickSetting("DefaultPackageDir", answer);
    library.libraryDir = answer;
    return true;
  }
  return false;
}

bool PackageEditorState::RunSavePackagesMenu(int32_t index, const std::vector<int32_t>& selectedRows) {
  if (!cb_ || !packages_) return false;
  // A package that could not be written is told instead of the count.
  std::string failure;
  auto report = [&failure](int32_t saved) {
    platform::MsgBox(failure.empty() ? "Saved " + std::to_string(saved) + " packages." : failure);
  };
  switch (index) {
    case 0:
      SavePackageToLibrary(true);
      return true;
    case 1:
      if (!PkgLibMenuOverwriteAgreed(overwriteLibrary)) return false;
      report(gfSaveEditedPackagesToLibrary(*packages_, overwriteLibrary, &failure));
      return true;
    case 2: {
      if (!PkgLibMenuOverwriteAgreed(overwriteLibrary)) return false;
      if (selectedRows.empty()) {
        platform::MsgBox("No Rows Selected.");
        return false;
      }
      // Grid rows (of whichever packages tab is shown) to positions in the packages.
      std::unordered_map<const qsb::GCPackage*, int32_t> positions;
      int32_t at = 0;
      for (const auto& package : *packages_) positions.emplace(package.get(), at++);
      std::vector<int32_t> taken;
      for (int32_t row : selectedRows)
        if (auto package = PackageAtRow(row))
          if (auto it = positions.find(package.get()); it != positions.end()) taken.push_back(it->second);
      report(gfSaveSelectedPackagesToLibrary(*packages_, taken, overwriteLibrary, &failure));
      return true;
    }
    case 3:
      if (!PkgLibMenuOverwriteAgreed(overwriteLibrary)) return false;
      report(gfSaveAllPackagesToLibrary(*packages_, overwriteLibrary, &failure));
      return true;
    case 5:
      overwriteLibrary = !overwriteLibrary;
      return false;
    default:
      return false;
  }
}

bool PackageEditorState::RunKeepoutDefaultsMenu(int32_t index) {
  if (!keepoutTable) return false;
  switch (index) {
    case 0:
      return gfLoadPackageHeightKeepouts(keepoutDialog, *keepoutTable, true);
    case 1:
      gfSavePackageHeightKeepouts(keepoutDialog, *keepoutTable, false);
      return false;
    case 3: {
      if (keepoutTable->Changed()) {
        const int answer = gfSavePackageHeightKeepouts(keepoutDialog, *keepoutTable, true);
        if (answer != kAnswerYes && answer != kAnswerNo) return false;
      }
      keepoutTable->Rows().assign(1, KeepoutRow{});
      keepoutTable->SetChanged(false);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace qx
