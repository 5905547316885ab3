#pragma once
// The package-height keepout table (ProbeKeepout): how far probes stay from a part, by the
// height of its package. Each row holds MaxHeight, MinHeight and Keepout (inches); the keepout
// applies to packages whose height lies between MinHeight and MaxHeight. The table is written to
// and read from package-height keepout files (".dko": one "Default" element per row, no root).
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {
class GCPackage;
}

namespace qx {

// False while the parts' probe keep-outs are not derived from the table as it is now (an edit
// of the table, or of the switches that use it); the part keep-out application sets it.
bool& gPartKeepoutsCurrent();

struct KeepoutRow {
  float MaxHeight = 0.0f;
  float MinHeight = 0.0f;
  float Keepout = 0.0f;
};

class ProbeKeepout {
 public:
  ProbeKeepout() : rows_(1) {}

  // Rows from index 0; the table always holds at least one row.
  std::vector<KeepoutRow>& Rows() { return rows_; }
  const std::vector<KeepoutRow>& Rows() const { return rows_; }
  // Set by edits; cleared by a save or a load.
  bool Changed() const { return changed_; }
  void SetChanged(bool v) { changed_ = v; }

  // Writes every row whose MaxHeight is above 0 as "<Default>", MinHeight, MaxHeight, Keepout,
  // "</Default>" and clears Changed. The file is complete or the previous one stays: false, after
  // telling the user, when the write fails.
  bool SaveKeepouts(const std::string& path);
  // Replaces the table with the file's rows ("<Height>" of older files gives the row's MaxHeight
  // and the row before's MaxHeight as its MinHeight; tags in any letter case); clears Changed. A
  // file that cannot be opened or read is reported and leaves the table as it was: false.
  bool LoadKeepouts(const std::string& path);

  // The probe keep-out of the package from its height: the first used row whose band (MinHeight,
  // MaxHeight] holds it sets the body outline's X and Y probe keep-out tolerance and whether it is
  // drawn. False for no package, a height not above 0 or no matching row.
  bool SetPkgKeepoutFromHeight(qsb::GCPackage* package, bool highlightTolerance) const;
  // Appends a row, or fills the last one while it has no keep-out; the flags stay.
  void AddKeepout(float minHeight, float maxHeight, float keepout);
  // One row of zeros; not changed.
  void Clear();

  // The grid: display units (0 inches, 1 cm, 2 mils, 3 mm, 4 micrometres), a value shown in them
  // (three decimals) and a typed one stored in inches (five decimals).
  int32_t units = 0;
  float pfWriteValue(float value, int16_t roundOff) const;
  float pfReadValue(float value, int16_t roundOff) const;
  static constexpr int32_t kColumns = 3;  // "> Height" (MinHeight), "<= Height" (MaxHeight), "Keepout"
  static const char* ColumnCaption(int32_t column);
  // The text of grid row r (1 the first table row; the row after the last is empty).
  std::string CellText(int32_t gridRow, int32_t column) const;
  int32_t GridRows() const { return static_cast<int32_t>(rows_.size()) + 2; }
  // A finished cell edit of grid row r: a number in the user's locale from 0 to 10 inches in
  // display units; a row past the table's end adds rows. Refused (with its message) the rows stay. Stored
  // or refused, the table is Changed and the parts' keep-outs are no longer current.
  bool EndCellEdit(int32_t gridRow, int32_t column, const std::string& text);
  // The Delete key on grid row r: the table row goes (the last one leaves a row of zeros); the
  // header and the empty last row keep the rows (false). Every press marks the table Changed.
  bool DeleteGridRow(int32_t gridRow);

 private:
  std::vector<KeepoutRow> rows_;
  bool changed_ = false;
};

}  // namespace qx
