#pragma once
// The probe separation rules window (frmProbeSpacing, "Probe Separation Rules") without its
// widgets: working copies of the four separation tables, the "From Probe" family and its grid of
// separations to every family, the two centre boxes and four edge boxes, OK and Cancel, the two
// resets and the separation rules files (".psr"). Lengths are shown and typed in the display
// units and stored in inches. The Qt window only shows this state and forwards the user's actions.
#include <cstdint>
#include <string>
#include <vector>

#include "app/probes/separation_matrix.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_grid.h"

namespace qx {

struct CommonDialog;
struct SettingsData;

class ProbeSpacingWindow final : public platform::DataGridSource {
 public:
  static constexpr const char* kCaption = "Probe Separation Rules";

  explicit ProbeSpacingWindow(SettingsData& settings) : settings_(settings) {}

  // The grid the window shows its rows in (null: none); its columns are "Probe" and "Sep".
  void SetGrid(platform::DataGrid* grid);
  // Load: the tester reset's caption from the current tester's index (0 "Corvane 3070 ", 2
  // "CheckSum ", any other "Ruvavudez "), family 1, the combo filled, the working copies taken,
  // the display refreshed, the changed and cancel flags cleared.
  void Load(int32_t testerIndex);
  void RefreshDisplay();

  // The combo's click: only while it is the active control.
  void cmbFromProbes_Click(bool isActiveControl);
  platform::ComboBox& FromProbes() { return fromProbes_; }
  int32_t SelectedFamily() const { return selected_; }

  // The grid: rows are families 1 .. the last (bookmark the row number).
  void UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                       bool readPriorRows) override;
  bool AllowRowResize() override { return false; }
  // Before a cell of the current row changes: the "Sep" column (1) takes a number from 0.01 to 0.2
  // inches (in the display units, with the range check's messages); else, or for any other
  // column, the cell gets its old value back and false is returned.
  bool dbgSpacing_BeforeColUpdate(int32_t column, const std::string& text);
  // After the change: the value (inches) into (selected, row + 1) and (row + 1, selected) of the
  // working table; the settings are marked changed.
  void dbgSpacing_AfterColUpdate(int32_t column, const std::string& text);

  // Centre boxes 0 (to part edge) and 1 (to tooling pin): Enter or focus lost.
  void psCommitCenterSpacing(int32_t box);
  std::string& CenterSpacingText(int32_t box) { return centerText_[Box(box, 2)]; }
  // Edge boxes 0 to 3.
  void txtEdgeSpacing_GotFocus(int32_t box);
  void txtEdgeSpacing_Change(int32_t box, const std::string& text);
  void txtEdgeSpacing_LostFocus(int32_t box);
  std::string& EdgeSpacingText(int32_t box) { return edgeText_[Box(box, 4)]; }

  void cmdCancel_MouseDown() { cancelPressed_ = true; }
  // OK: the working copies replace the live tables; the window closes.
  void cmdOK_Click();
  // Cancel: the window closes; the live tables stay.
  void cmdCancel_Click();
  bool Closed() const { return closed_; }
  bool WindowChanged() const { return windowChanged_; }

  // Reset: "Center To Center Using Edge Separation" and the tester's standard table, each after
  // a Yes/No prompt naming what it applies.
  void mnuResetFromEdge_Click();
  void mnuResetTester_Click();
  const std::string& ResetTesterCaption() const { return resetTesterCaption_; }

  // File: the dialogs, then LoadFile and SaveFile.
  void mnuLoad_Click(CommonDialog& dialog);
  void mnuSave_Click(CommonDialog& dialog);
  // Reads a separation rules file into the live parameters (changed at once) and takes new
  // working copies; another file is refused with path & " is not a Quorvex Probe Separation
  // File!". False when nothing was read.
  bool LoadFile(const std::string& path);
  // Applies the working copies to the live tables and writes them; a failed write keeps the old
  // file and reports "Error opening file: ". False when nothing was written.
  bool SaveFile(const std::string& path);

  // Captions as shown.
  std::string CenterFrameCaption() const { return centerFrame_; }
  std::string EdgeFrameCaption() const { return edgeFrame_; }
  std::string ToPartLabel() const { return toPartLabel_; }
  std::string ToToolingLabel() const { return toToolingLabel_; }

  // The working copies.
  const SeparationMatrix& Separations() const { return family_; }
  const std::vector<float>& EdgeSeparations() const { return edge_; }
  const std::vector<float>& ProbeToPart() const { return toPart_; }
  const std::vector<float>& ProbeToTooling() const { return toTooling_; }

 private:
  static size_t Box(int32_t box, size_t count);
  void TakeWorkingCopies();
  void ApplyWorkingCopies();
  std::string Shown(float inches, int16_t inchDigits) const;
  void RefreshGrid();

  SettingsData& settings_;
  platform::DataGrid* grid_ = nullptr;
  platform::ComboBox fromProbes_;
  int32_t selected_ = 1;
  int32_t testerIndex_ = 0;
  SeparationMatrix family_;
  std::vector<float> edge_, toPart_, toTooling_;
  std::string centerText_[2];
  std::string edgeText_[4];
  std::string centerFrame_, edgeFrame_, toPartLabel_, toToolingLabel_;
  std::string resetTesterCaption_;
  std::string resetTesterName_;
  bool windowChanged_ = false;
  bool cancelPressed_ = false;
  bool edgeFocus_ = false;
  bool closed_ = false;
};

}  // namespace qx
