#pragma once
// The DFT settings: the DFT settings file, loaded at the main window's load from "DFTSettings"
// and asked about in the close chain, and the package-height keepout table with its file.
#include "app/analysis/dft_settings_file.h"
#include "app/probes/probe_keepout.h"
#include "app/base/saved_file.h"
#include "app/base/subsystem.h"

namespace qx {

class DftSubsystem final : public Subsystem {
 public:
  DftSubsystem();
  // Hands the table back to the spare one of app/base.
  ~DftSubsystem() override;
  std::string Name() const override { return "DFT settings"; }
  // The placement engine's DFT access pad sizes (the smallest pad and relief of side 2, pad type
  // 1) come from the access pad rules in force.
  void Attach(Session& session) override;
  // Loads the file named by "DFTSettings" when it exists and is not empty; otherwise no DFT
  // settings file is current.
  void LoadSettings() override;
  std::vector<SavedFile*> Files() override { return {&Keepouts()}; }
  // The DFT settings (gfSaveDFTSettings, asking), then the files: the package-height keepout
  // table when it changed (a Yes saves it through gfSavePackageHeightKeepouts; 2 stops the close).
  bool QueryClose() override;
  DftSettingsData& DftSettings() { return dftSettings_; }
  CommonDialog& Dialog() { return dialog_; }
  // The keepout table as a file of the close: the last keepouts file ("DefaultProbeKeepouts"),
  // changed while the table is.
  SavedFile& Keepouts();
  // The main window's package-height keepout table.
  ProbeKeepout& KeepoutTable() { return keepoutTable_; }
  // "Use Default Package Height Keepout": the part separation rule reads the table only while it
  // is on (read from "UseDefaultHeightTolerance" at load).
  bool& UseDefaultHeightKeepouts() { return useDefaultHeightKeepouts_; }

 private:
  DftSettingsData dftSettings_;
  CommonDialog dialog_;
  SavedFile keepouts_;
  ProbeKeepout keepoutTable_;
  bool useDefaultHeightKeepouts_ = false;
};

}  // namespace qx
