#pragma once
// The probe socket drill sizes window (frmProbeDrillSize, "Probe Socket Drill Sizes") without its
// widgets: a copy of the probe family table shown in a grid of "Series Name" and "Drill Diameter"
// (display units, four decimals), row r being family r; OK, Cancel (on the mouse press) and the
// Reset menu. Only OK copies the table back.
#include <cstdint>
#include <string>
#include <vector>

#include "app/base/probe_type_info.h"
#include "platform/ui/data_grid.h"

namespace qx {

struct SettingsData;

class ProbeDrillSizeWindow final : public platform::DataGridSource {
 public:
  static constexpr const char* kCaption = "Probe Socket Drill Sizes";

  explicit ProbeDrillSizeWindow(SettingsData& settings) : settings_(settings) {}
  void SetGrid(platform::DataGrid* grid);
  // Copies the probe family table and refreshes the grid.
  void Load();
  void RefreshDisplay();

  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }
  // The grid's before-update: false cancels the update.
  bool dbgDrills_BeforeUpdate() { return pfCheckDrillSizeCell(); }
  // OK: a valid current cell commits the copy (the settings marked changed when the families
  // change) and closes; an invalid one shows "Invalid Value!" and stays.
  void cmdOK_Click();
  // Cancel acts on the mouse press: the copy is dropped and the window closes.
  void cmdCancel_MouseDown();
  // Reset, after "Reset Probe Socket Drill Sizes?": the copy becomes the 13 default families.
  void mnuReset_Click();
  bool Closed() const { return closed_; }
  const std::vector<ProbeTypeInfo>& Families() const { return families_; }

 private:
  // Column 1 of the current row: a number from 0.01 to 0.2 inches (in the display units) is
  // stored in inches in the copy and marks the settings changed; anything else puts the stored
  // value back in the cell. Other columns are valid and store nothing.
  bool pfCheckDrillSizeCell();
  std::string Shown(float inches) const;

  SettingsData& settings_;
  platform::DataGrid* grid_ = nullptr;
  std::vector<ProbeTypeInfo> families_;
  bool closed_ = false;
};

}  // namespace qx
