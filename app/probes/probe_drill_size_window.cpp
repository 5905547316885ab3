#include "app/probes/probe_drill_size_window.h"

#include "app/base/eng_values.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/units.h"
#include "app/probes/grid_rows.h"
#include "platform/core/conversions.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
bool SameFamilies(const std::vector<ProbeTypeInfo>& a, const std::vector<ProbeTypeInfo>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].Name != b[i].Name || a[i].Size != b[i].Size || a[i].Color != b[i].Color) return false;
  return true;
}
}  // namespace

void ProbeDrillSizeWindow::SetGrid(platform::DataGrid* grid) {
  grid_ = grid;
  if (grid_) grid_->SetSource(this);
}

void ProbeDrillSizeWindow::Load() {
  families_ = ProbeTypeTable();
  closed_ = false;
  RefreshDisplay();
}

void ProbeDrillSizeWindow::RefreshDisplay() {
  if (grid_) gsRefreshGridKeepPosition(*grid_);
}

std::string ProbeDrillSizeWindow::Shown(float inches) const {
  return platform::FormatSingle(gfConvInchesToDisplayUnits(inches, 4));
}

void ProbeDrillSizeWindow::UnboundReadData(platform::GridRowBuffer& buffer, const std::string& startBookmark,
                                           bool readPriorRows) {
  gsServeGridRows(buffer, startBookmark, readPriorRows, static_cast<int32_t>(families_.size()),
                  [this](int32_t r, int32_t filled, platform::GridRowBuffer& rows) {
                    const ProbeTypeInfo& family = families_[static_cast<size_t>(r)];
                    if (rows.ColumnCount() > 0) rows.SetValue(filled, 0, platform::GridCell::Text(family.Name));
                    if (rows.ColumnCount() > 1)
                      rows.SetValue(filled, 1,
                                    platform::GridCell::Number(gfConvInchesToDisplayUnits(family.Size, 4)));
                  });
}

bool ProbeDrillSizeWindow::pfCheckDrillSizeCell() {
  if (!grid_ || grid_->Col() != 1) return true;
  const int32_t row = gfGetGridRow(grid_);
  if (row < 0 || row >= static_cast<int32_t>(families_.size())) return false;
  ProbeTypeInfo& family = families_[static_cast<size_t>(row)];
  const std::string text = grid_->ColumnText(1);
  if (gfCheckSngInRange(text, 0.01f, 0.2f, false, false)) {
    family.Size = gfConvDisplayUnitsToInches(gfConvToSng(text), 0);
    settings_.changed = true;
    return true;
  }
  grid_->SetColumnText(1, Shown(family.Size));
  return false;
}

void ProbeDrillSizeWindow::cmdOK_Click() {
  if (!pfCheckDrillSizeCell()) {
    platform::MsgBox("Invalid Value!", platform::MsgBoxStyle::OK, kProgramTitle);
    return;
  }
  std::vector<ProbeTypeInfo>& live = ProbeTypeTable();
  if (!SameFamilies(live, families_)) {
    live = families_;
    settings_.changed = true;
  }
  closed_ = true;
}

void ProbeDrillSizeWindow::cmdCancel_MouseDown() {
  families_.clear();
  closed_ = true;
}

void ProbeDrillSizeWindow::mnuReset_Click() {
  if (platform::MsgBox("Reset Probe Socket Drill Sizes?", platform::MsgBoxStyle::YesNo, kProgramTitle) !=
      platform::MsgBoxResult::Yes)
    return;
  families_.clear();
  gsFillProbeTypeTable(families_);
  RefreshDisplay();
}

}  // namespace qx
