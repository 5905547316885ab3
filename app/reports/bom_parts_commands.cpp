// The import wizard's commands over many rows: device-type defaults for undefined values and
// tolerances, deleting rows, selecting the BOM's parts on the board, scanning a column for values
// or a type, net groups from the BOM, the side of probe and placement rows, deleting a BOM item.
#include <algorithm>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/base/busy_pointer.h"
#include "app/base/eng_values.h"
#include "app/base/program_state.h"
#include "app/base/session.h"
#include "app/library/device_library_state.h"
#include "app/library/device_type_tables.h"
#include "app/model/part_selection.h"
#include "app/reports/bom_wizard.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/nets/net.h"
#include "boardlib/nets/nets.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// A single as the platform writes it: up to seven significant digits, no trailing zeros.
std::string BpcSingleText(float value) {
  std::ostringstream out;
  // The classic locale keeps the decimal point a "." and adds no digit grouping, whatever the
  // global locale is. 5 gives "5" and 2.5 gives "2.5".
  out.imbue(std::locale::classic());
  out.precision(7);
  out << value;
  return out.str();
}

template <typename T>
void BpcRemoveRows(std::vector<T>& table, const std::vector<int32_t>& rows) {
  // All row numbers refer to the table as it was before the call, so one pass against a set is
  // used instead of erasing one by one, which would shift later rows. Order and repeats in rows
  // don't matter: {3, 1, 1} on five rows keeps 0, 2 and 4, in that order.
  const std::set<int32_t> gone(rows.begin(), rows.end());
  std::vector<T> kept;
  kept.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i)
    if (!gone.count(static_cast<int32_t>(i))) kept.push_back(std::move(table[i]));
  table = std::move(kept);
}

}  // namespace

// Values (0) or tolerances (1) that are undefined take the default of their type.
void psSetUndefinedDefaults(int32_t kind, std::vector<PartRecord>& records) {
  const BusyPointerScope busy;
  const auto& defaults = DeviceLib().DeviceDefaults;
  for (PartRecord& r : records) {
    // Declared inside the loop so that the unit found for one row can't carry over to the next.
    std::string unit;
    const int32_t index = gfFindCircuitValue(gfGetDeviceTypeDesc(platform::AsciiUpper(r.PartType)), defaults, unit);
    // A type without a default entry leaves the row as it is.
    if (index < 0) continue;
    const qsb::CircuitValue& d = *defaults[static_cast<size_t>(index)].DefaultValue;
    if (kind == 0) {
      // The default is a plain number, so it is put in engineering format and the unit from the
      // lookup is appended.
      if (r.Value.empty() || platform::EqualsNoCase(r.Value, "0")) r.Value = gfConvSngToEngFormat(d.Value()) + unit;
    } else if (r.Tol.empty() || r.Tol == "0" || platform::EqualsNoCase(r.Tol, "+/- 0%")) {
      // Unequal limits are written separately: 20 up and 10 down give "+20, -10%". Equal limits of
      // 5 give just "5%".
      if (d.pTol() != d.nTol())
        r.Tol = "+" + BpcSingleText(d.pTol()) + ", -" + BpcSingleText(d.nTol()) + "%";
      else
        r.Tol = BpcSingleText(d.pTol()) + "%";
    }
  }
}

// Copies the displayed rows back into the list behind the current view. The array order must match
// the view numbers 0 to 5, and other views have no list here, so the range test comes before the
// indexing.
void BomWizard::ResetPartsArray() {
  const size_t s = Src(miSource);
  PartsList* lists[] = {&mCBParts[s], &mBOMItems[s], &mCBNotInBOM[s], &mBOMNotInCB[s], &mBOMMatches[s],
                        &mDuplicateBOM[s]};
  if (miView < 0 || miView > 5) return;
  lists[miView]->Items = mDisplay;
}

void BomWizard::SetDefaultsMenu(int32_t kind) {
  const char* question = kind == 0 ? "This will set all undefined values to the default value.  Continue?"
                                   : "This will set all undefined tolerances to the default tolerance.  Continue?";
  if (platform::MsgBox(question, platform::MsgBoxStyle::YesNo, "Edit Defaults") != platform::MsgBoxResult::Yes)
    return;
  // The defaults go into the stored board parts and not into mDisplay, so view 0 has to be shown
  // again to pick them up.
  psSetUndefinedDefaults(kind, mCBParts[Src(miSource)].Items);
  if (miView == 0) ShowView(0);
  SetSaveEnabled(true);
}

void BomWizard::DeleteSelectedRows(const std::vector<int32_t>& rows) {
  if (rows.empty()) return;
  if (platform::MsgBox("About to delete " + std::to_string(rows.size()) + " rows.  Continue?",
                       platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  // Probes, boundary-scan pins and placements each have one table of their own. The remaining
  // wizard types delete from the display first and then copy it back into the view's list.
  switch (mlWizardType) {
    case kBomWizardProbes: BpcRemoveRows(mProbes, rows); break;
    case kBomWizardBoundaryScan: BpcRemoveRows(mBSPins, rows); break;
    case kBomWizardPickAndPlace: BpcRemoveRows(mPickPlace, rows); break;
    default: {
      const size_t s = Src(miSource);
      PartsList* lists[] = {&mCBParts[s], &mBOMItems[s], &mCBNotInBOM[s], &mBOMNotInCB[s], &mBOMMatches[s],
                            &mDuplicateBOM[s]};
      BpcRemoveRows(mDisplay, rows);
      if (miView >= 0 && miView <= 5) {
        // The list keeps its built state; its rows are the display's.
        const bool built = lists[miView]->Built;
        ResetPartsArray();
        lists[miView]->Built = built;
      }
      break;
    }
  }
}

// Matches names without regard to letter case and returns the number of board parts matched,
// including those that were selected already. A name repeated in the BOM counts once, because the
// names are gathered in a set.
int32_t BomWizard::AddBOMPartsToSelected() {
  const size_t s = Src(miSource);
  const auto& board = mCB[s];
  if (!board || !board->Parts()) return 0;
  // Held in an optional so that the busy pointer can be ended before the message box opens, not at
  // the end of the function.
  std::optional<BusyPointerScope> busy(std::in_place);
  std::set<std::string> names;
  for (const PartRecord& r : mBOMItems[s].Items) names.insert(platform::AsciiUpper(r.Part));
  int32_t count = 0;
  // The parts collection is numbered from 1.
  for (int32_t i = 1; i <= board->Parts()->Count(); ++i) {
    auto part = board->Parts()->Item(i);
    if (!part || !names.count(platform::AsciiUpper(part->Name()))) continue;
    gsSetPartSelected(*part, true);
    ++count;
  }
  busy.reset();
  platform::MsgBox("Added " + std::to_string(count) + " parts to the selected list.", platform::MsgBoxStyle::OK);
  return count;
}


void BomWizard::ScanFieldForValues(int32_t column) {
  if (column < 0) {
    platform::MsgBox("No Field Selected", platform::MsgBoxStyle::OK);
    return;
  }
  // Field codes are one higher than grid columns: column 2 is code 3, the value.
  const int32_t code = column + 1;
  for (PartRecord& r : mDisplay) {
    const std::string text = gfGetBOMFieldText(r, code);
    std::string value, tol, rating, type;
    psScanFieldText(mScanFunctions, code, text, value, tol, rating, type);
    // Each result replaces its member only when the scan found something, and a value must also
    // convert to more than 0. A row where nothing is found keeps its contents.
    if (!value.empty() && gfConvEngFormatToSng(value) > 0) r.Value = value;
    if (!tol.empty()) r.Tol = tol;
    if (!rating.empty()) r.Rating = rating;
    if (!type.empty()) r.PartType = type;
  }
  const size_t s = Src(miSource);
  // The loop worked on the display rows, so views 0 and 1 copy them back to their stored list.
  // Changed BOM items also clear the merged flag, since an earlier merge no longer reflects them.
  if (miView == 0) mCBParts[s].Items = mDisplay;
  if (miView == 1) {
    mbMerged[s] = false;
    mBOMItems[s].Items = mDisplay;
  }
  SetSaveEnabled(true);
}

int32_t BomWizard::ScanFieldSetType(int32_t column, const std::string& text, const std::string& type) {
  int32_t count = 0;
  if (column >= 0) {
    for (PartRecord& r : mDisplay) {
      if (!platform::ContainsNoCase(gfGetBOMFieldText(r, column + 1), text)) continue;
      // Only rows still typed OTHER are changed, so a type already assigned is not overwritten.
      if (!platform::EqualsNoCase(r.PartType, "OTHER")) continue;
      r.PartType = type;
      ++count;
    }
  }
  const size_t s = Src(miSource);
  if (miView == 0) mCBParts[s].Items = mDisplay;
  if (miView == 1) {
    mbMerged[s] = false;
    mBOMItems[s].Items = mDisplay;
  }
  SetSaveEnabled(true);
  return count;
}

// Uses each BOM item's Part as a net name and its Value as the group, stored in the net's tag.
// Without a board or its nets it returns before showing a message.
void BomWizard::MergeNetGroups() {
  const BusyPointerScope busy;  // from the first step to the last
  const size_t s = Src(miSource);
  const auto& board = mCB[s];
  if (!board || !board->Nets()) return;
  auto nets = board->Nets();
  auto grouped = [&nets] {
    int32_t n = 0;
    for (const auto& net : *nets) n += net && !net->Tag().empty() ? 1 : 0;
    return n;
  };
  const int32_t before = grouped();
  platform::MsgBox("There are " + std::to_string(before) + " nets with groups ", platform::MsgBoxStyle::OK);
  for (const PartRecord& r : mBOMItems[s].Items) {
    auto net = nets->LookUp(r.Part);
    // A net may be held under the name with a slash at the end: if "RESET" is not found, "RESET/"
    // is tried.
    if (!net) net = nets->LookUp(r.Part + "/");
    if (net && !r.Value.empty()) net->SetTag(r.Value);
  }
  const int32_t after = grouped();
  // The difference counts nets that had no group before. Replacing an existing tag adds nothing:
  // with 3 before, two new tags and one replaced give "Added 2" and a total of 5.
  platform::MsgBox("Added " + std::to_string(after - before) + " groups to nets.  Total: " + std::to_string(after),
                   platform::MsgBoxStyle::OK);
  CurrentSession().MarkChanged();
}

void BomWizard::RunSetSideMenu(int32_t index, bool all, const std::vector<int32_t>& selected) {
  // The menu index starts at 0 and the stored side at 1.
  const int32_t side = index + 1;
  size_t count = 0;
  if (mlWizardType == kBomWizardProbes)
    count = all ? std::max<size_t>(mProbes.size(), 1) : selected.size();
  else if (mlWizardType == kBomWizardPickAndPlace)
    count = all ? static_cast<size_t>(gfBomTableRows(mPickPlace)) : selected.size();
  else
    return;
  // A count of 0 skips the question; answering anything but Yes leaves the table unchanged.
  if (count > 0 && platform::MsgBox("About to set the side on " + std::to_string(count) + " rows.  Continue?",
                                    platform::MsgBoxStyle::YesNo) != platform::MsgBoxResult::Yes)
    return;
  // Generic because the two tables hold different record types. Selected rows outside the table
  // are skipped.
  auto apply = [&](auto& table) {
    if (all) {
      for (auto& r : table) r.Side = side;
      return;
    }
    for (int32_t row : selected)
      if (row >= 0 && static_cast<size_t>(row) < table.size()) table[static_cast<size_t>(row)].Side = side;
  };
  if (mlWizardType == kBomWizardProbes)
    apply(mProbes);
  else
    apply(mPickPlace);
}

void BomWizard::DeleteBOMRecord(int32_t row) {
  const size_t s = Src(miSource);
  // A reference to the stored list, so the size shown below is the one after the erase. A row
  // outside the list erases nothing, but the count text and view 1 are still refreshed.
  auto& items = mBOMItems[s].Items;
  if (row >= 0 && static_cast<size_t>(row) < items.size()) items.erase(items.begin() + row);
  mBOMItems[s].CountUnwritten = false;  // the count becomes the rows kept
  status_["BOMEntries"] = "BOM Items: " + std::to_string(items.size());
  ShowView(1);
}

}  // namespace qx
