/*
 * Turns column and field codes into titles, captions, short names and cell texts through fixed
 * tables, and empties a parts list. The tables indexed by code keep slot 0 blank, so a code, which
 * starts at 1, is its own index, and a code outside the table gives an empty string instead of an
 * error. BOM and compare wizards share one numbering, while the other types number their own
 * fields: code 4 is the tolerance of a BOM but the Y of a probe. The parts grid counts its columns
 * from 0, so column n shows code n + 1.
 */
#include "app/reports/bom_records.h"

#include <array>
#include <string>
#include <vector>

namespace qx {

namespace {

constexpr std::array<const char*, 21> kBomColumnTitles = {
    "",         "Part",      "Type",         "Value",    "Tol",     "Desc",   "Rat",         "Part Num",
    "Device",   "Package",   "Mfg Part Num", "Mfg Name", "Mfg Rev", "JDE ID", "JDE Address", "Life Cycle",
    "Mfg Desc", "BOM Level", "Status",       "Notes",    "Qty"};

// Codes 7 and 8 both read "PN", so a short name cannot be turned back into its code.
constexpr std::array<const char*, 21> kBomFieldNames = {
    "",         "Part",      "Type",   "Val",      "Tol",     "Desc",   "Rat",         "PN",
    "PN",       "Pkg",       "Mfg",    "Mfg Name", "Mfg Rev", "JDE ID", "JDE Address", "Life Cycle",
    "Mfg Desc", "BOM Level", "Status", "Notes",    "Qty"};
constexpr std::array<const char*, 9> kProbeFieldNames = {"",     "Num", "Name",   "X",    "Y",
                                                         "Side", "Net", "Series", "Drill"};
constexpr std::array<const char*, 8> kScanPinFieldNames = {
    "", "Part", "Pin", "Net", "Net Coverage", "Pin Coverage", "Pin Type", "Pin Info"};
constexpr std::array<const char*, 8> kPlacementFieldNames = {"",  "Part", "Part Number", "Pattern",
                                                             "X", "Y",    "Side",        "Rot"};

template <size_t N>
std::string BomNameAt(const std::array<const char*, N>& names, int32_t code) {
  // The range is tested on the signed code, before the cast, so a negative code cannot become a
  // huge index.
  if (code < 1 || code >= static_cast<int32_t>(N)) return {};
  return names[static_cast<size_t>(code)];
}

}  // namespace

void psResetPartsList(PartsList& list) {
  list.Items.clear();
  list.Built = false;
  // Must be cleared too: while it is set, Count() gives 0 however many items are added later.
  list.CountUnwritten = false;
}

std::string gfGetBOMColumnName(int32_t code) { return BomNameAt(kBomColumnTitles, code); }

std::string gfBomPartsGridCaption(int32_t column) {
  static constexpr std::array<const char*, 10> kOwn = {"Part",        "Type",   "Value",           "Tol",
                                                       "Description", "Rating", "Part Number_Old", "Part Number",
                                                       "Package",     "Mfg Part Number"};
  if (column < 0 || column >= kBomPartsGridColumns) return {};
  if (column < static_cast<int32_t>(kOwn.size())) return kOwn[static_cast<size_t>(column)];
  // Column 10 is the first without a caption of its own and takes the title of code 11, "Mfg
  // Name".
  return gfGetBOMColumnName(column + 1);
}

std::string gfGetBOMFieldText(const PartRecord& p, int32_t code) {
  switch (code) {
    case 1: return p.Part;
    case 2: return p.PartType;
    case 3: return p.Value;
    case 4: return p.Tol;
    case 5: return p.Desc;
    case 6: return p.Rating;
    case 7: return p.PartNumber;
    case 8: return p.Device;
    case 9: return p.Package;
    case 10: return p.MfgPartNumber;
    case 11: return p.MfgName;
    case 12: return p.MfgRev;
    case 13: return p.JDEID;
    case 14: return p.JDEAddress;
    case 17: return p.BOMLevel;
    case 20: return p.Qty;
    default: return {};
  }
}

std::string gfBomFieldCodeName(int32_t wizardType, int32_t code) {
  switch (wizardType) {
    case kBomWizardBom:
    case kBomWizardCompare: return BomNameAt(kBomFieldNames, code);
    case kBomWizardProbes: return BomNameAt(kProbeFieldNames, code);
    case kBomWizardBoundaryScan: return BomNameAt(kScanPinFieldNames, code);
    case kBomWizardPickAndPlace: return BomNameAt(kPlacementFieldNames, code);
    default: return {};
  }
}

// Each count is the size of the type's name table less its blank slot: the probe table has 9
// entries, so 8. A new field needs the short name, the menu caption and this count changed
// together.
int32_t gfBomFieldCodeCount(int32_t wizardType) {
  switch (wizardType) {
    case kBomWizardBom:
    case kBomWizardCompare: return 20;
    case kBomWizardProbes: return 8;
    case kBomWizardBoundaryScan:
    case kBomWizardPickAndPlace: return 7;
    default: return 0;
  }
}

std::string gfBomFieldMenuCaption(int32_t wizardType, int32_t code) {
  static const std::vector<std::string> bom{"",        "Part",        "Type",           "Value",      "Tolerance",
                                            "Description", "Rating", "Part Number_Old", "Part Number", "Package",
                                            "Mfg Part Number"};
  static const std::vector<std::string> probes{"", "Number", "Name", "X", "Y", "Side", "Net", "Series", "Drill"};
  static const std::vector<std::string> scan{"", "Part", "Pin", "Net", "Net Coverage", "Pin Coverage", "Pin Type",
                                             "Pin Info"};
  static const std::vector<std::string> place{"", "Part", "Part Number", "Pattern", "X", "Y", "Side", "Rotation"};
  // The BOM table also serves the compare type and any unknown type, where gfBomFieldCodeName
  // gives nothing.
  const std::vector<std::string>* table = &bom;
  if (wizardType == kBomWizardProbes) table = &probes;
  if (wizardType == kBomWizardBoundaryScan) table = &scan;
  if (wizardType == kBomWizardPickAndPlace) table = &place;
  // The BOM menu table ends at code 10; codes 11 to 20 borrow the column titles, so 12 gives "Mfg
  // Rev".
  if (table == &bom && code > 10 && code <= kBomColumnCount) return gfGetBOMColumnName(code);
  if (code < 1 || code >= static_cast<int32_t>(table->size())) return {};
  return (*table)[static_cast<size_t>(code)];
}

}  // namespace qx
