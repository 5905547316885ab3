#pragma once
// The records of the text data import wizard: its parts lists, the extracted probe,
// boundary-scan and placement rows, its parsers and their fields; the BOM column table that
// numbers the columns 1 to 20; the short names of the field codes of each wizard type.
//
// A table that holds a single empty record counts as empty: its row count is 0 (a one-line
// probe source at (0, 0) extracts no probe). A table of two or more records counts them all.
#include <cstdint>
#include <string>
#include <vector>

namespace qx {

struct PartRecord {
  std::string Part;
  std::string NewName;
  int32_t PartID = 0;
  std::string PartType;
  std::string Value;
  std::string OriginalValue;
  std::string Tol;
  std::string Rating;
  std::string Desc;
  std::string PartNumber;
  std::string Device;
  std::string Package;
  std::string MfgPartNumber;
  std::string MfgName;
  std::string MfgRev;
  std::string Qty;
  std::string JDEID;
  std::string JDEAddress;
  std::string BOMLevel;
  int32_t PinCount = 0;
  std::string SearchTerm;
  bool InBOM = false;
  bool Changed = false;
  int32_t SourceLine = 0;
  bool operator==(const PartRecord&) const = default;
};


struct ProbeRecord {
  std::string Name;
  int32_t Number = 0;
  float X = 0, Y = 0;  // inches
  int32_t Side = 0;    // 1 top, 2 bottom, 3 both
  std::string Net;
  int16_t Series = 0;  // 1 "100", 2 "75", 3 "50", 4 "39", 5 "25"
  float Drill = 0;     // inches
  bool operator==(const ProbeRecord&) const = default;
};

struct BSPinRecord {
  std::string Part, Net, NetCoverage, PinCoverage, Pin, PinType, PinInfo;
  bool operator==(const BSPinRecord&) const = default;
};

struct PickPlaceRecord {
  std::string Part;
  int32_t Side = 0;
  bool HasSide = false;
  std::string PartNumber;
  std::string Pattern;
  float X = 0, Y = 0;  // inches
  bool HasXY = false;
  float Rotation = 0;  // degrees
  bool HasRotation = false;
  bool operator==(const PickPlaceRecord&) const = default;
};

// The record a table holding it alone counts as empty: a part without a name, a probe at (0, 0)
// whatever its name, a boundary-scan row without a net, a placement row without a part.
inline bool gfBomRecordEmpty(const PartRecord& r) { return r.Part.empty(); }
inline bool gfBomRecordEmpty(const ProbeRecord& r) { return r.X == 0 && r.Y == 0; }
inline bool gfBomRecordEmpty(const BSPinRecord& r) { return r.Net.empty(); }
inline bool gfBomRecordEmpty(const PickPlaceRecord& r) { return r.Part.empty(); }

// The rows a table counts: 0 for a single empty record, else its records.
template <class Record>
int32_t gfBomTableRows(const std::vector<Record>& table) {
  if (table.size() == 1 && gfBomRecordEmpty(table.front())) return 0;
  return static_cast<int32_t>(table.size());
}

struct PartsList {
  std::vector<PartRecord> Items;
  bool Built = false;
  // A failed parse run keeps the items it made but writes no count: the list then counts 0, the
  // count of the emptied list, until a command writes its count again.
  bool CountUnwritten = false;
  int32_t Count() const { return CountUnwritten ? 0 : gfBomTableRows(Items); }
};

// Empties the list (its count 0) and marks it out of date.
void psResetPartsList(PartsList& list);

struct ParserField {
  bool Scan = false;
  bool Persist = false;
  int32_t FieldCode = 0;  // 0: the field is skipped
  int16_t StartCol = 0;   // fixed columns: first column (1-based); 0 = not cut
  int16_t EndCol = 0;     // fixed columns: the column after the last one taken
  int16_t GridCol = 0;    // the source grid column that shows the field (not stored)
  bool operator==(const ParserField&) const = default;
};

struct ParserRecord {
  std::string Name;
  int32_t ParserType = 0;  // 0 fixed columns, 1 delimited
  std::string ItemSep;
  std::vector<ParserField> Fields;
  bool operator==(const ParserRecord&) const = default;
};

// Wizard types.
enum : int32_t {
  kBomWizardBom = 0,
  kBomWizardProbes = 1,
  kBomWizardCompare = 2,
  kBomWizardBoundaryScan = 3,
  kBomWizardPickAndPlace = 4,
};

// The BOM column table: codes 1 to 20. Any other code gives an empty title and text; codes 15,
// 16, 18 and 19 have titles but no member, so their text is always empty.
std::string gfGetBOMColumnName(int32_t code);
std::string gfGetBOMFieldText(const PartRecord& part, int32_t code);
inline constexpr int32_t kBomColumnCount = 20;

// The wizard's parts grid: its 18 columns show codes 1 to 18. Columns 0 to 9 have their own
// captions ("Part Number" over the part number the BOM fills, code 8); the rest take the column
// title of their code. Column 6, the old part number, is hidden.
inline constexpr int32_t kBomPartsGridColumns = 18;
inline constexpr int32_t kBomPartsGridHiddenColumn = 6;
std::string gfBomPartsGridCaption(int32_t column);

// The short name of a field code in a wizard type ("Val", "X", "Net Coverage", ...); empty for a
// code the type does not have. BOM code 1 is "Part".
std::string gfBomFieldCodeName(int32_t wizardType, int32_t code);
// The caption of a field code's item in the type's "Add Field" menu ("Value", "Rotation", ...).
std::string gfBomFieldMenuCaption(int32_t wizardType, int32_t code);
// The highest field code of a wizard type (20 for BOMs, 8 probes, 7 boundary scan and placement).
int32_t gfBomFieldCodeCount(int32_t wizardType);

}  // namespace qx
