// Pairing BOM items with board parts and merging one into the other.
#include "app/reports/bom_merge.h"

#include <cmath>
#include <utility>

#include "app/base/busy_pointer.h"
#include "app/base/eng_values.h"
#include "app/library/pin_lists.h"
#include "app/library/value_texts.h"
#include "app/model/compare_records.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

// Pairs records by name and compares, joins or merges the fields of a pair. BomNameIndex answers
// the name look-ups, first by exact name and then through the filter rules, and both
// pfFindPartRecord and psMatchFilterPartNames go through it. The value test, the two-line rows and
// psMergeBOMItem work on a pair already found. The index keeps a reference to the records, so the
// vector must outlive it and keep its order and part names meanwhile.
constexpr const char* kBmgCrLf = "\r\n";

bool BmgIsNumberText(const std::string& text) { return gfIsSng(text); }

// A value that opens with a number ("100nF 50V", "-5", ".1u"); "LM358" and "R47" do not.
bool BmgOpensWithNumber(const std::string& text) {
  size_t i = text.find_first_not_of(" \t");
  if (i == std::string::npos) return false;
  if (text[i] == '+' || text[i] == '-') ++i;
  if (i < text.size() && text[i] == '.') ++i;
  return i < text.size() && text[i] >= '0' && text[i] <= '9';
}

// A rule turns one name into the other in one direction only, so both orders are tried.
bool BmgRulesPair(const std::vector<NameRule>& rules, const std::string& a, const std::string& b) {
  return gfMatchesNameRules(rules, a, b) || gfMatchesNameRules(rules, b, a);
}

}  // namespace

std::vector<NameRule> gfBomPartNameRules() {
  std::vector<NameRule> rules;
  const auto& filters = MatchFilters();
  // With no rules, BomNameIndex::Find ends after the exact look-up.
  if (filters.empty() || !filters[0].enabled) return rules;
  for (const MatchDef& d : filters[0].defs) rules.push_back(NameRule{d.prefix, d.suffix, d.find, d.replacement});
  return rules;
}

BomNameIndex::BomNameIndex(const std::vector<PartRecord>& records, std::vector<NameRule> rules)
    : records_(records), rules_(std::move(rules)) {
  exact_.reserve(records.size());
  // emplace leaves an existing key alone, so of "r1" and "R1" the earlier record stays.
  for (size_t i = 0; i < records.size(); ++i)
    if (!records[i].Part.empty()) exact_.emplace(platform::AsciiUpper(records[i].Part), static_cast<int32_t>(i));
}

int32_t BomNameIndex::Find(const std::string& name) const {
  const auto it = exact_.find(platform::AsciiUpper(name));
  if (it != exact_.end()) return it->second;
  if (rules_.empty()) return -1;
  int32_t candidate = -1;
  // There is no early exit, because the last match wins; each name without an exact partner
  // therefore costs a pass over all records.
  for (size_t i = 0; i < records_.size(); ++i) {
    const std::string& part = records_[i].Part;
    if (!part.empty() && BmgRulesPair(rules_, name, part)) candidate = static_cast<int32_t>(i);
  }
  return candidate;
}

// Builds a whole index for one answer; a loop over many names should keep one BomNameIndex
// instead.
int32_t pfFindPartRecord(const std::vector<PartRecord>& records, const std::string& name) {
  return BomNameIndex(records, gfBomPartNameRules()).Find(name);
}

int32_t pfFindRecordByDevice(const std::vector<PartRecord>& records, const std::string& device, int32_t start) {
  if (device.empty()) return -1;
  // A negative start counts as 0 and one past the end finds nothing, so a caller can go on from a
  // hit with its index plus one.
  for (size_t i = static_cast<size_t>(std::max(start, 0)); i < records.size(); ++i)
    if (platform::EqualsNoCase(records[i].Device, device)) return static_cast<int32_t>(i);
  return -1;
}

bool pfValueChanged(const std::string& valueA, const std::string& valueB) {
  // The test is not symmetric: an empty first value is no change, but a filled first value is
  // still compared with an empty second one.
  if (valueA.empty()) return false;
  if (platform::EqualsNoCase(valueA, valueB)) return false;
  // Two values with no number at all (LM358, LM324) would both read as 0: they differ as texts.
  if (!BmgOpensWithNumber(valueA) && !BmgOpensWithNumber(valueB)) return true;
  // Otherwise numbers, as the engineering reader reads them (a text it cannot read, such as
  // "100nF 50V", is 0); an empty value reads as 0, so "0" against nothing is no change.
  const float a = gfConvEngFormatToSng(valueA), b = valueB.empty() ? 0.0f : gfConvEngFormatToSng(valueB);
  // One value written two ways (4.7u, 4700n) differs in the last bits of a single.
  return std::fabs(a - b) > 1e-6f * std::max(std::fabs(a), std::fabs(b));
}

void psCombineRecords(const PartRecord& board, const PartRecord& other, PartRecord& row) {
  if (!platform::EqualsNoCase(board.Part, other.Part)) {
    row.Part = board.Part + kBmgCrLf + other.Part;
  }
  // A name the caller already put in the row survives when the two names are equal.
  if (row.Part.empty()) row.Part = board.Part;
  // Equal texts are doubled too, and two empty ones give a cell of CR LF alone, which is not
  // empty.
  auto two = [](const std::string& a, const std::string& b) { return a + kBmgCrLf + b; };
  row.Desc = two(board.Desc, other.Desc);
  row.Value = two(board.Value, other.Value);
  row.Device = two(board.Device, other.Device);
  row.Package = two(board.Package, other.Package);
  row.Rating = two(board.Rating, other.Rating);
  row.Tol = two(board.Tol, other.Tol);
  row.MfgPartNumber = two(board.MfgPartNumber, other.MfgPartNumber);
  row.PartType = two(board.PartType, other.PartType);
}

// The type is settled first because the value rules below depend on the board's type. When the
// type does not suit the pin count, neither branch applies, and value, tolerance and rating stay
// as they are.
void psMergeBOMItem(PartRecord& bom, PartRecord& board, bool overwrite) {
  if (!bom.PartType.empty()) {
    if (overwrite) {
      board.PartType = bom.PartType;
      if (board.PinCount > 2) {
        const std::string pack = gfGetPackTypeForPins(platform::AsciiUpper(bom.PartType), board.PinCount);
        if (!platform::EqualsNoCase(pack, bom.PartType)) board.PartType = bom.PartType = pack;
      }
    } else if (board.PartType.empty()) {
      board.PartType = bom.PartType;
    }
  }
  bool applies = false;
  if (board.PartType.empty() || platform::EqualsNoCase(board.PartType, "OTHER")) {
    applies = true;
    // This clearing does not wait for overwrite.
    if (bom.Value.empty() && board.PinCount <= 4) board.Value.clear();
    if (!bom.Value.empty() && overwrite) {
      if (board.Value == "0") {
        if (board.PinCount <= 4) board.Value = bom.Value;
      } else if (board.Value.empty() || BmgIsNumberText(board.Value) || !BmgIsNumberText(bom.Value)) {
        // A number never replaces a text that is no number (an empty value is none).
        board.Value = bom.Value;
      }
    }
  } else if (gfIsPinCountValidForType(platform::AsciiUpper(board.PartType), board.PinCount)) {
    applies = true;
    // A BOM value of "0" gets this far even without overwrite.
    if (!bom.Value.empty() && (bom.Value == "0" || overwrite)) {
      const std::string type = platform::AsciiUpper(board.PartType);
      if (type == "IND" || type == "CAP") {
        if (!BmgIsNumberText(bom.Value)) {
          board.Value = bom.Value;
        } else {
          const float n = gfConvToSng(bom.Value);
          // For IND and CAP a plain number is taken only between 0 and 1: "0.1" replaces the
          // board's value, "100" does not.
          if (n > 0 && n < 1) board.Value = bom.Value;
        }
      } else {
        board.Value = bom.Value;
      }
    }
  }
  auto copyIf = [overwrite](const std::string& from, std::string& to) {
    if (!from.empty() && (overwrite || to.empty())) to = from;
  };
  if (applies) {
    copyIf(bom.Tol, board.Tol);
    copyIf(bom.Rating, board.Rating);
  }
  copyIf(bom.Desc, board.Desc);
  copyIf(bom.Device, board.Device);
  copyIf(bom.Package, board.Package);
  copyIf(bom.MfgPartNumber, board.MfgPartNumber);
}

void psMatchFilterPartNames(const std::vector<PartRecord>& a, std::vector<PartRecord>& b) {
  const BusyPointerScope busy;
  const BomNameIndex index(b, gfBomPartNameRules());
  for (const PartRecord& ra : a) {
    if (ra.Part.empty()) continue;
    const int32_t i = index.Find(ra.Part);
    if (i < 0) continue;
    PartRecord& rb = b[static_cast<size_t>(i)];
    if (platform::EqualsNoCase(rb.Part, ra.Part)) continue;
    // Only NewName is set; Part stays, so the index remains valid during the loop. When several
    // records of a reach the same one, the last name stays.
    rb.NewName = ra.Part;
    if (platform::EqualsNoCase(rb.PartType, "OTHER")) rb.PartType = ra.PartType;
  }
}

}  // namespace qx
