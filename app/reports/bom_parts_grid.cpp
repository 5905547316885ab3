// The parts grid's cell edits: each edit tested by its column, stored in the list the view shows
// (the board parts in view 0, the BOM items in view 1) and spread to the rows of the same part
// number.
#include <string>

#include "app/base/eng_values.h"
#include "app/library/value_finder.h"
#include "app/reports/bom_wizard.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

std::string BpgTrim(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

bool BpgNonZeroNumber(const std::string& text) { return gfIsSng(text) && gfConvToSng(text) != 0; }

// The member an edit of a column (code column + 1) goes into; null for the columns without one.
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
    case 11: return &r.MfgName;
    case 12: return &r.MfgRev;
    case 13: return &r.JDEID;
    case 14: return &r.JDEAddress;
    case 17: return &r.BOMLevel;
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
  if (miView != 0 && miView != 1) return false;
  if (column == 0) return miView == 1;
  PartRecord probe;
  return BpgMember(probe, column) != nullptr;
}

bool BomWizard::EditGridCell(int32_t row, int32_t column, const std::string& text) {
  if (!GridCellEditable(column) || row < 0) return false;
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
    // An emptied cell clears the tolerance; a number is a percentage.
    if (!entry.empty() && entry.find('%') == std::string::npos) entry += "%";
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
  *BpgMember(records[r], column) = entry;
  records[r].Changed = true;
  BpgSpreadToSameDevice(records, r);
  if (miView == 1) {
    mbMerged[s] = false;
    mergeEnabled_ = mCB[s] != nullptr;
  }
  saveEnabled_ = mCB[s] != nullptr;
  mbSaved[s] = false;
  ShowView(miView);
  return true;
}

}  // namespace qx
