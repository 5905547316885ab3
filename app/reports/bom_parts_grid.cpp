// The parts grid's cell edits: each edit tested by its column, stored in the list the view shows
// (the board parts in view 0, the BOM items in view 1) and spread to the rows of the same part
// number.
#include <string>

#include "app/base/eng_values.h"
#include "app/library/device_library_state.h"
#include "app/library/value_finder.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

std::string BpgTrim(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

bool BpgNonZeroNumber(const std::string& text) { return gfIsSng(text) && gfConvToSng(text) != 0; }

constexpr int32_t kBpgColumns = kBomPartsGridColumns;

// The member an edit of a column (code column + 1) goes into; null for the columns that store
// nothing (the old part number and the columns from "Mfg Name" on, which show the row's text
// again when the view is rebuilt).
std::string* BpgMember(PartRecord& r, int32_t column) {
  switch (column + 1) {
    case 1: return &r.Part;
    case 2: return &r.PartType;
    case 3: return &r.Value;
    case 4: return &r.Tol;
    case 5: return &r.Desc;
    case 6: return &r.Rating;
    case 8: return &r.Device;
    case 9: return &r.Package;
    case 10: return &r.MfgPartNumber;
    default: return nullptr;
  }
}

void BpgSpreadToSameDevice(std::vector<PartRecord>& records, size_t row) {
  if (row >= records.size() || records[row].Device.empty()) return;
  const PartRecord edited = records[row];
  for (PartRecord& r : records) {
    if (!platform::EqualsNoCase(r.Device, edited.Device)) continue;
    if (!edited.PartType.empty()) r.PartType = edited.PartType;
    if (!edited.Value.empty()) r.Value = edited.Value;
    if (!edited.Tol.empty()) r.Tol = edited.Tol;
    if (!edited.Rating.empty()) r.Rating = edited.Rating;
    r.MfgPartNumber = edited.MfgPartNumber;
    r.Desc = edited.Desc;
    r.Package = edited.Package;
    r.Device = edited.Device;
    r.Changed = true;
  }
}

}  // namespace

bool BomWizard::GridCellEditable(int32_t column) const {
  // The rights are those the last of the views 0 to 5 set; the other views leave them so.
  if (!gridEdit_) return false;
  if (column == 0) return miView == 1;
  // The old part number column is hidden and never edited.
  return column > 0 && column < kBpgColumns && column != 6;
}

bool BomWizard::EditGridCell(int32_t row, int32_t column, const std::string& text) {
  if (!GridCellEditable(column) || row < 0) return false;
  // Only the board parts and the extracted items keep an edit; elsewhere the cell shows the
  // stored text again.
  if (miView != 0 && miView != 1) return true;
  std::string entry = text;
  if (column == 2) {
    entry = BpgTrim(text);
    if (!entry.empty() && !platform::EqualsNoCase(entry, "0") && !BpgNonZeroNumber(entry)) {
      std::string value;
      bool confirmed = false;
      if (!pfScanValue(mScanFunctions, entry, value, "0", confirmed, "")) {
        platform::MsgBox("Invalid Value Entry!", platform::MsgBoxStyle::OK);
        return false;
      }
      entry = value;
    }
  } else if (column == 3) {
    if (!gfCheckValueEntry(BpgTrim(text), entry)) {
      platform::MsgBox("Invalid Tolerance Entry!", platform::MsgBoxStyle::OK);
      return false;
    }
    // A number is a percentage; an emptied cell is stored as "%" (no tolerance).
    if (entry.find('%') == std::string::npos) entry += "%";
  } else if (column == 5) {
    entry = BpgTrim(text);
    if (!entry.empty() && !BpgNonZeroNumber(entry)) {
      std::string rating;
      if (!gfFindRatingInText(entry, rating)) {
        platform::MsgBox("Invalid Rating Entry!", platform::MsgBoxStyle::OK);
        return false;
      }
      entry = rating;
    }
  }
  const size_t s = Src(miSource);
  std::vector<PartRecord>& records = miView == 0 ? mCBParts[s].Items : mBOMItems[s].Items;
  const auto r = static_cast<size_t>(row);
  if (r >= records.size()) records.resize(r + 1);
  if (std::string* member = BpgMember(records[r], column)) *member = entry;
  records[r].Changed = true;
  BpgSpreadToSameDevice(records, r);
  if (miView == 1) {
    mbMerged[s] = false;
    mergeEnabled_ = mCB[s] != nullptr;
  }
  SetSaveEnabled(true);
  ShowView(miView);
  return true;
}

int32_t BomWizard::PartsRowMadeCurrent(int32_t row) {
  if (row < 0 || row >= static_cast<int32_t>(mDisplay.size())) return -1;
  const PartRecord& r = mDisplay[static_cast<size_t>(row)];
  if (!r.Device.empty() && showDevice)
    if (qsb::Devices* devices = CurrentDevices())
      if (auto device = devices->LookUp(r.Device)) showDevice(device);
  if (miView == 1 || miView == 5) return r.SourceLine;
  const auto& board = mCB[Src(miSource)];
  if (miView == 0 && board && board->Parts() && showCurrentPart)
    if (auto part = board->Parts()->LookUp(r.Part)) showCurrentPart(part);
  return -1;
}

}  // namespace qx
