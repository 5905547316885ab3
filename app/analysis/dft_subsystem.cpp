#include "app/analysis/dft_subsystem.h"

#include <filesystem>
#include <system_error>

#include "app/model/dft_pads.h"
#include "app/probes/keepout_files.h"
#include "app/probes/part_separation.h"
#include "app/probes/placement_state.h"
#include "app/base/dft_spacing_table.h"
#include "app/base/program_settings.h"
#include "app/base/program_state.h"
#include "platform/core/text_compare.h"

namespace qx {

DftSubsystem::DftSubsystem() {
  keepouts_.question = "Package Height Keepouts have changed! Save Changes?";
  keepouts_.title = kProgramTitle;
  keepouts_.kind = "Save Package Height Keepouts File";
  keepouts_.save = [this] { return gfSavePackageHeightKeepouts(dialog_, keepoutTable_, false); };
  // The other areas read and write the spacing rules of these settings (once they are read).
  DFTSpacingTableHook() = [this]() -> std::vector<NamedValue>* {
    return dftSettings_.rules.empty() ? nullptr : &dftSettings_.rules;
  };
  // The access pad rules in force everywhere are these settings' (the default table until a
  // settings file is read).
  gsSetDFTPads(&dftSettings_.pads);
  HeightKeepoutTableHook() = [this]() -> const ProbeKeepout* {
    return useDefaultHeightKeepouts_ ? &keepoutTable_ : nullptr;
  };
  PadPartKeepoutsHook() = gfCurrentPartKeepoutMargin;
}

DftSubsystem::~DftSubsystem() {
  DFTSpacingTableHook() = nullptr;
  HeightKeepoutTableHook() = nullptr;
  PadPartKeepoutsHook() = nullptr;
  if (gDFTPads() == &dftSettings_.pads) gsSetDFTPads(nullptr);
}

void DftSubsystem::Attach(Session& /*session*/) {
  Placement().panel.dftAccessPadSizes = [](float& minSize, float& minRelief) {
    const clsDFTPads* pads = gDFTPads();
    if (!pads) return false;
    minSize = pads->MinSize(2, 1);
    minRelief = pads->MinRelief(2, 1);
    return true;
  };
}

namespace {

bool IsNonEmptyFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0 &&
         !ec;
}

}  // namespace

void DftSubsystem::LoadSettings() {
  // The package-height keep-outs start empty; the file last used, when it holds anything, fills
  // them.
  keepoutTable_.Clear();
  if (const std::string keepouts = GetTarnwickSetting(kPackageKeepoutsFileSetting, ""); IsNonEmptyFile(keepouts))
    keepoutTable_.LoadKeepouts(keepouts);
  gsResetDFTSpacingTable(dftSettings_.rules);
  gsCalcDFTSpacingLimits(dftSettings_.rules);
  // Read as the placement panel reads it, so the box and the rule agree.
  useDefaultHeightKeepouts_ =
      platform::EqualsNoCase(GetTarnwickSetting("UseDefaultHeightTolerance", "False"), "True");
  const std::string path = GetTarnwickSetting("DFTSettings", "");
  if (IsNonEmptyFile(path)) {
    gfLoadDFTSettingsFile(path, dftSettings_);  // in force, but made current only by an open or a save
  } else {
    dftSettings_.currentPath.clear();
  }
}

bool DftSubsystem::QueryClose() {
  if (gfSaveDFTSettings(dialog_, true, dftSettings_) == 2) return false;
  return Subsystem::QueryClose();
}

SavedFile& DftSubsystem::Keepouts() {
  keepouts_.path = GetTarnwickSetting(kPackageKeepoutsFileSetting, "");
  keepouts_.changed = keepoutTable_.Changed();
  return keepouts_;
}

}  // namespace qx
