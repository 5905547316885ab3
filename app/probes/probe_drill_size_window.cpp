#include "app/probes/probe_drill_size_window.h"

#include "app/base/eng_values.h"
#include "app/base/grid_helpers.h"
#include "app/base/input_prompts.h"
#include "app/base/probe_types.h"
#include "app/base/program_state.h"
#include "app/base/settings_file.h"
#include "app/base/units.h"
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
  const auto rows = static_cast<int32_t>(families_.size());
  const int32_t step = readPriorRows ? -1 : 1;
  int32_t r = 0;
  if (startBookmark.empty()) {
    r = readPriorRows ? rows - 1 : 0;
  } else {
    int32_t start = 0;
    if (!platform::TryParseInt32(startBookmark, start)) {
      buffer.SetRowsFilled(0);
      return;
    }
    r = start + step;
  }
  int32_t filled = 0;
  for (; filled < buffer.RowsWanted() && r >= 0 && r < rows; ++filled, r += step) {
    const ProbeTypeInfo& family = families_[static_cast<size_t>(r)];
    if (buffer.ColumnCount() > 0) buffer.SetValue(filled, 0, platform::GridCell::Text(family.Name));
    if (buffer.ColumnCount() > 1)
      buffer.SetValue(filled, 1, platform::GridCell::Number(gfConvInchesToDisplayUnits(family.Size, 4)));
    buffer.SetBookmark(filled, platform::FormatInt(r));
  }
  buffer.SetRowsFilled(filled);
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
