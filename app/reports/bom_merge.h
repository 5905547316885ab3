#pragma once
// Pairing the import wizard's BOM items with a board's parts: by name (with the "Part Name"
// match filter for names without an exact partner), else by device; the value test shared with
// the comparisons, the two-line rows of a pair and the merge of one BOM item into a board part.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/fixture/fixture_hardware.h"  // NameRule
#include "app/reports/bom_records.h"

namespace qx {

// The rules of the "Part Name" match filter when it is enabled; none otherwise.
std::vector<NameRule> gfBomPartNameRules();

// Finds records by part name: an exact name (any case; the first record of that name) wins;
// a name without one is tried against every record through the rules, the last match winning.
// Records with an empty name are never found.
class BomNameIndex {
 public:
  BomNameIndex(const std::vector<PartRecord>& records, std::vector<NameRule> rules);
  // The record's index, -1 when none.
  int32_t Find(const std::string& name) const;

 private:
  const std::vector<PartRecord>& records_;
  std::vector<NameRule> rules_;
  std::unordered_map<std::string, int32_t> exact_;
};

// The same answer for one look-up (the current "Part Name" filter).
int32_t pfFindPartRecord(const std::vector<PartRecord>& records, const std::string& name);
// The first record from start on whose device is the name (any case); -1 for none or an empty name.
int32_t pfFindRecordByDevice(const std::vector<PartRecord>& records, const std::string& device, int32_t start);
// True when a value text differs from the other: false when valueA is empty or the texts are
// equal (any case); true when either is no engineering number; else when the numbers differ.
bool pfValueChanged(const std::string& valueA, const std::string& valueB);
// The two-line texts of a pair: the board record's text, CR LF, the other's.
void psCombineRecords(const PartRecord& board, const PartRecord& other, PartRecord& row);
// Copies a BOM item's data into a board part record; "Overwrite" lets it replace texts the board
// record has. Three or more pins turn a resistor, capacitor, diode or LED type into its pack type
// on both records.
void psMergeBOMItem(PartRecord& bomItem, PartRecord& board, bool overwrite);
// For each record of a, the record of b that pairs with it only through the "Part Name" filter
// takes its name as the new name (and its type when b's is "OTHER").
void psMatchFilterPartNames(const std::vector<PartRecord>& a, std::vector<PartRecord>& b);

}  // namespace qx
