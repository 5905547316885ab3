#pragma once
// The DFT settings window's logic (frmDFTSettings): copies of the spacing table and the access pad
// rules in force, edited in the spacing grid and the pads table and handed back on OK; file load,
// save and the spacing reset act on the rules in force at once, and then forget the pad statuses
// and access counts cached under the old rules; only OK after a change counts the access pads again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/analysis/dft_settings_file.h"
#include "app/probes/probe_keepout.h"
#include "platform/ui/data_grid.h"

namespace qx {

class frmDFTSettings : public platform::DataGridSource {
 public:
  // The settings in force (the DFT settings subsystem's) and the dialog its file commands use.
  frmDFTSettings(DftSettingsData& inForce, CommonDialog& dialog);

  // "DFT Settings", or "DFT Settings: " and the current file's name.
  std::string Caption() const;
  // "Spacing" or "Pads"; another key changes nothing.
  void ShowTab(const std::string& key);
  const std::string& Tab() const { return tab_; }
  bool Changed() const { return changed_; }

  // ---- The spacing grid: rows 0 to 14, "Spacing" and "Value" ----
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  std::string SpacingText(int32_t row) const;
  // A typed value: row 3 from 50 to 1000 as entered, the others 0 to 1 inch in display units;
  // false (with the message) when refused.
  bool EditSpacing(int32_t row, const std::string& text);
  const std::vector<NamedValue>& Spacing() const { return spacing_; }

  // ---- The pads table: 20 rows, two per pad type (top first), 6 columns ----
  static constexpr int32_t kPadsColumns = 6;
  static const char* PadsCaption(int32_t column);  // "Pad Type" .. "Min Relief"
  // Row r (1 to 20): its pad type and side, the cell's text ("NA" for a relief that does not apply
  // or is 0).
  static int32_t PadTypeOfRow(int32_t row) { return (row + 1) / 2; }
  static int32_t SideOfRow(int32_t row) { return row % 2 == 1 ? 1 : 2; }
  // The row of the same pad type on the other side.
  static int32_t OtherRowOfPadType(int32_t row) { return row % 2 == 1 ? row + 1 : row - 1; }
  std::string PadsCell(int32_t row, int32_t column) const;
  // Column 1 toggles Include, 2 steps Access; 4 and 5 start an edit (true). Marks a change.
  bool PadsDoubleClick(int32_t row, int32_t column);
  // A typed size or relief (0 to 0.5 inch in display units); refused or not applicable: false.
  bool CommitPadCell(int32_t row, int32_t column, const std::string& text);
  void SetPadInclude(int32_t row, bool include);
  void SetPadAccess(int32_t row, int32_t access);
  // Types whose relief does not apply: TH Leg, SM Pin, TH Pin, Bead, Bead Via.
  static bool PadReliefNotApplicable(int32_t padType);
  const clsDFTPads& Pads() const { return pads_; }

  // ---- Menus ----
  void LoadSettingsFile();
  void SaveSettingsFile();
  // "DFT Spacing" (0) or "ICT Access Pads" (1), after the question.
  void Reset(int32_t index);

  void cmdOK_Click();
  void cmdCancel_Click() { unloaded_ = true; }
  bool Unloaded() const { return unloaded_; }

  // ---- Package-height keepouts (both act at once, without OK) ----
  // The main window's keepout table and its "Use Default Package Height Keepout" switch; null:
  // the window shows no keepouts.
  ProbeKeepout* keepouts = nullptr;
  bool* useDefaultHeightKeepouts = nullptr;
  // The user ticked or unticked the check box: the switch and its setting
  // "UseDefaultHeightTolerance" ("True"/"False") follow, the parts' keep-outs are no longer
  // current and are shown again (`showPartKeepouts`), the window counts as changed.
  void UseDefaultHeightKeepoutsClick(bool ticked);
  std::function<void()> showPartKeepouts;

  // Counts the access pads again on OK after a change: by default the DFT panel's access pads
  // run through DftAccessPadsRecountHook(); unset, only the cached statuses and counts are cleared.
  std::function<void()> recount;
  // OK after a change hides the window and repaints what it covered before the count (set by
  // the window).
  std::function<void()> hideWindow;

 private:
  // Every cached pad status and every counted access (nets and parts) of the rules in force.
  void ForgetCountedAccess();
  void RulesInForceChanged();
  DftSettingsData& inForce_;
  CommonDialog& dialog_;
  clsDFTPads pads_;
  std::vector<NamedValue> spacing_;
  std::string tab_ = "Spacing";
  bool changed_ = false;
  bool unloaded_ = false;
};

// The DFT panel's access pads run (set by the main window while its panel exists).
std::function<void()>& DftAccessPadsRecountHook();
// The DFT panel's access pads run alone, its lists shown again (set with the recount): what a
// changed solder mask asks for, where the rules in force stay as they were.
std::function<void()>& DftAccessPadsRunHook();

}  // namespace qx
