// The board data editor's selection and attribute commands: parts and probes selected by their
// fields, net class, connection and minimum probe count, and part types of the selected rows.
#include <algorithm>

#include "app/base/busy_pointer.h"
#include "app/base/input_prompts.h"
#include "app/library/board_editor_state.h"
#include "boardlib/util/wildcard_match.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Any answer but Yes counts as a refusal, so the callers return without changing a row.
bool BoardEdSelectYes(const std::string& text, std::string_view title = {}) {
  return platform::MsgBox(text, platform::MsgBoxStyle::YesNo, title) == platform::MsgBoxResult::Yes;
}

}  // namespace

// The tests are joined by "and": the first one that fails rejects the row. An empty text, a limit
// of 0 or side 4 turns its own test off, so a filter with all of these accepts every valid row.
bool BoardEditorState::pfProbeMatches(int32_t row, const ProbeFilter& f) const {
  if (row < 0 || row >= static_cast<int32_t>(ProbesArray.size())) return false;
  const CBEditProbe& p = ProbesArray[static_cast<size_t>(row)];
  if (f.side != 4 && f.side != p.Side) return false;
  // A net pattern takes the place of the name test: while it is set, namePattern and nameMustMatch
  // are not looked at.
  if (!f.netPattern.empty()) {
    if (!qsb::gfMatchesPattern(p.NetName, f.netPattern)) return false;
  } else if (!f.namePattern.empty() && qsb::gfMatchesPattern(p.Name, f.namePattern) != f.nameMustMatch) {
    return false;
  }
  if (!f.padType.empty() && platform::ContainsNoCase(p.PadType, f.padType) != f.padTypeMustContain) return false;
  // A probe whose PadSize is 0 passes both limits. With minPadSize 0.03 a PadSize of 0.02 is
  // rejected, and 0 is kept.
  if (p.PadSize > 0 && ((f.minPadSize > 0 && p.PadSize < f.minPadSize) || (f.maxPadSize > 0 && p.PadSize > f.maxPadSize)))
    return false;
  return true;
}

std::vector<int32_t> BoardEditorState::SelectProbesByRule(const ProbeFilter& f) const {
  std::vector<int32_t> rows;
  if (!f.duplicatesOnNetOnly) {
    // An empty table still holds one placeholder row, which an open filter would otherwise select.
    if (ProbesTableBlank()) return rows;
    for (int32_t r = 0; r < static_cast<int32_t>(ProbesArray.size()); ++r)
      if (pfProbeMatches(r, f)) rows.push_back(r);
    return rows;
  }
  // NetProbesArray holds row numbers of ProbesArray, so it must have been refilled by
  // FillNetProbesArray after rows last moved.
  for (const auto& [netID, entry] : NetProbesArray) {
    // Only IDs from 1 up count as nets here, and a net with a single probe has no duplicate.
    if (netID < 1 || entry.Count < 2) continue;
    std::vector<int32_t> passing;
    for (int32_t r : entry.ProbeRows)
      if (pfProbeMatches(r, f)) passing.push_back(r);
    // One probe of the net stays unselected when all of them pass.
    if (!passing.empty() && passing.size() == entry.ProbeRows.size()) passing.erase(passing.begin());
    // For a net with rows 3, 7 and 9: if all pass, 7 and 9 are added; if only 3 and 7 pass, both
    // are, since 9 remains.
    rows.insert(rows.end(), passing.begin(), passing.end());
  }
  // The rows were gathered net by net; sorting puts them back in table order, as in the plain
  // branch above.
  std::sort(rows.begin(), rows.end());
  return rows;
}

const std::vector<std::string>& BoardEditorState::PartTypeNames() {
  // A name's position is the menu index that mnuSetType receives, so inserting or reordering names
  // changes what each menu item sets; index 10 is Resistor.
  static const std::vector<std::string> names = {"Capacitor", "Connector", "Diode",    "Inductor", "Jumper",
                                                 "LED",       "Logic",     "NPN",      "PNP",      "Potentiometer",
                                                 "Resistor",  "TestPoint", "Zener"};
  return names;
}

void BoardEditorState::SetSelectedPartsType(const std::vector<int32_t>& rows, const std::string& partType) {
  for (int32_t r : rows)
    if (r >= 0 && r < static_cast<int32_t>(PartsArray.size())) {
      PartsArray[static_cast<size_t>(r)].PartType = partType;
      MarkPart(PartsArray[static_cast<size_t>(r)]);
    }
  // "Save To CB" goes on also when no row changed.
  saveEnabled_ = true;
}

BoardEditorState::CommandResult BoardEditorState::RunSelectCommand(const std::string& control, int16_t index,
                                                                   const std::vector<int32_t>& rows,
                                                                   int32_t currentRow) {
  // Nothing is selected here: the result carries the rows and flags back to the caller. An unknown
  // control, or a prompt left empty or refused, returns it with select unset.
  CommandResult result;
  auto finishParts = [&](std::vector<int32_t> selected, bool message) {
    result.select = true;
    result.reselect = std::move(selected);
    // Tested on result.reselect because `selected` has just been moved from and can no longer be
    // relied on.
    result.zeroRowsMessage = message && result.reselect.empty();
  };
  if (control == "mnuSelectParts") {
    result.showTab = kParts;
    std::string pattern;
    if (index == 0 || index == 2) {
      pattern = platform::InputBox("Enter the selection string", index == 0 ? "Select Parts" : "Select Part Types", "");
      if (pattern.empty()) return result;
    }
    switch (index) {
      case 0: finishParts(SelectPartsLike(pattern), true); break;
      case 2: finishParts(SelectPartTypesLike(pattern), true); break;
      case 3: finishParts(SelectPartsWithNoSize(), true); break;
      case 4: finishParts(SelectPartsAtZero(), true); break;
      case 6: finishParts(SelectHiddenParts(), true); break;
      case 7: finishParts(SelectChangedParts(), true); break;
      case 9: finishParts(SelectAllParts(), false); break;
      default: break;
    }
    return result;
  }
  // The pin count and side items select without moving the current row.
  if (control == "mnuSelectPartsWithPinCount") {
    result.keepRow = true;
    int32_t count = index;
    // Index 0 and 1 are themselves the pin count to look for; any other item asks for one from 0
    // to 1000.
    if (index != 0 && index != 1) {
      // An answer that is no pin count leaves the selection as it was.
      const std::string text = platform::InputBox("Enter the pin count.", "", "");
      if (!platform::TryParseInt32(text, count) || count < 0 || count > 1000) return result;
    }
    result.select = true;
    result.reselect = SelectPartsWithPinCount(count);
    return result;
  }
  if (control == "mnuSelectPartsOnSide") {
    result.select = result.keepRow = true;
    result.reselect = SelectPartsOnSide(index == 0 ? 1 : 2);
    return result;
  }
  if (control == "mnuSelectProbes") {
    result.showTab = kProbes;
    if (index != 0) return result;
    const std::string pattern = platform::InputBox("Enter the selection string", "Select Nets", "");
    if (pattern.empty()) return result;
    result.select = true;
    result.reselect = SelectProbesOnNetsLike(pattern);
    result.zeroRowsMessage = result.reselect.empty();
    return result;
  }
  if (control == "mnuSetNetClass" || control == "mnuSetNetConnection") {
    std::vector<int32_t> target = rows;
    // With no rows selected the current row is used, and it is set without a question; a selection
    // is confirmed first, even a single row.
    if (target.empty()) {
      if (currentRow < 0) return result;
      target = {currentRow};
    } else if (!BoardEdSelectYes("About to set " + std::to_string(target.size()) + " nets.  Continue?")) {
      return result;
    }
    // The class is the menu index itself. For the connection menu, index 1 marks the nets as not
    // connected and any other index as connected.
    if (control == "mnuSetNetClass")
      SetNetsClass(target, index);
    else
      SetNetsNoConnect(target, index == 1);
    result.refresh = result.select = true;
    result.reselect = target;
    return result;
  }
  if (control == "mnuSetNets") {
    if (index != 2) return result;
    const std::string text = platform::InputBox("Enter the net probe count.", "", "1");
    if (!gfCheckLongInRange(text, 0, 1000, false) || rows.empty()) return result;
    if (!BoardEdSelectYes("About to set " + std::to_string(rows.size()) + " nets.  Continue?")) return result;
    int32_t count = 0;
    platform::TryParseInt32(text, count);
    SetNetsProbeCount(rows, count);
    result.refresh = result.select = true;
    result.reselect = rows;
    return result;
  }
  if (control == "mnuSetType") {
    if (index < 0 || index >= static_cast<int32_t>(PartTypeNames().size())) return result;
    if (!BoardEdSelectYes("Set selected parts type?", "Edit Parts")) return result;
    BusyPointerScope busy;
    SetSelectedPartsType(rows, PartTypeNames()[static_cast<size_t>(index)]);
    result.refresh = true;
    result.reselect = rows;
    return result;
  }
  if (control == "mnuSetPartSide") {
    // The side menu of one row: 1 top, 2 bottom, 3 both.
    if (currentRow < 0 || currentRow >= static_cast<int32_t>(PartsArray.size()) || index < 0 || index > 2)
      return result;
    // Index 0 to 2 becomes Side 1 to 3, so item 1 stores 2. Only the current row is set; `rows` is
    // ignored.
    PartsArray[static_cast<size_t>(currentRow)].Side = index + 1;
    MarkPart(PartsArray[static_cast<size_t>(currentRow)]);
    result.refresh = true;
    return result;
  }
  return result;
}

}  // namespace qx
