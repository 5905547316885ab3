#pragma once
// The IPC-D-356A reader: reads one fixed-column test net list into the import's current board:
// trace and solder-mask layers with their layer sets, the main and tooling drill tables, nets
// with their long names, parts with their pins, vias, test pads, test points and pads of no net.
// Every coordinate and size is converted to inches here.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qdr {

// The fields of one record as its columns give them (sizes in inches, angles in degrees). The
// texts are views of the record's line, trimmed of blanks: they hold while the line does.
struct IPCRecord {
  int16_t OpCode = 0;
  int16_t Feature = 0;          // the second digit of the operation code
  std::string_view NetName;     // columns 4-20
  std::string_view RefDes;      // columns 21-26
  std::string_view Pin;         // columns 28-31
  float HoleDiam = 0;           // columns 34-37
  bool Plated = false;          // column 38 "P"
  int32_t Access = 0;           // 1 top, 2 bottom, 3 both sides
  float X = 0, Y = 0;           // columns 43-49, 51-57
  float PadWidth = 0;           // columns 59-62
  float PadHeight = 0;          // columns 64-67
  bool Rectangle = false;       // a pad height above 0
  bool GivesShape = false;      // the line reaches the pad height column
  float Rotation = 0;           // columns 69-71
  bool SolderMask = false;      // "S" in column 73 (or 72, as some writers put it)
  int16_t SolderMaskCode = 0;   // the digit after the "S"
  bool PartRecord = false;      // a designator other than "VIA" and a pin
  bool ViaRecord = false;       // the designator "VIA"
  bool PinWithoutPart = false;  // a pin and no designator
  std::string_view LayerField;  // 390 records: columns 19-21
  std::string Fault;            // why the record cannot be read; empty when it can
};

// Long net names of NNAME records: short name -> full name (the first record of a short name
// holds), in file order for the renaming at the end.
class IPCNetNames {
 public:
  void Add(std::string shortName, std::string fullName);
  // The full name of a short name; the name itself when no record gave one.
  std::string_view pfGetRealNetName(std::string_view name) const;
  size_t Count() const { return order_.size(); }
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return order_; }
  void Clear();

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::vector<std::pair<std::string, std::string>> order_;
  std::unordered_map<std::string, std::string, NameHash, std::equal_to<>> byShort_;
};

// Units of a load: inches per file unit and degrees per file angle unit.
struct IPCUnits {
  float UnitFactor = 0.0001f;
  float AngleFactor = 1.0f;
};

// Reads the columns of a record line into its fields (after clearing them).
void ParseIPCLine(std::string_view line, const IPCUnits& units, IPCRecord& record);
// Reads a 390 record with its own columns.
void Parse390OpCodeLine(std::string_view line, const IPCUnits& units, IPCRecord& record);
// A "P  UNITS ..." parameter record: "CUST 0" inches, "CUST 1" or "SI" micrometres,
// "CUST 2" inches with angles in radians.
void psReadIPCUnits(std::string_view line, IPCUnits& units);

// Reads the open file to its end (or its "999" record) into the current board and closes it.
// A record that cannot be read is skipped with an error entry; false only when the load failed.
bool LoadIPC356(int16_t fileNumber);

}  // namespace qdr
