#pragma once
// The package-height keepout table (ProbeKeepout): how far probes stay from a part, by the
// height of its package. Each row holds MaxHeight, MinHeight and Keepout (inches); the keepout
// applies to packages whose height lies between MinHeight and MaxHeight. The table is written to
// and read from package-height keepout files (".dko": one "Default" element per row, no root).
#include <string>
#include <vector>

namespace qx {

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
  // Empties the table to one row and reads the file's rows ("<Height>" of older files gives the
  // row's MaxHeight and the row before's MaxHeight as its MinHeight); clears Changed. A file that
  // cannot be opened is reported and leaves the one empty row.
  void LoadKeepouts(const std::string& path);

 private:
  std::vector<KeepoutRow> rows_;
  bool changed_ = false;
};

}  // namespace qx
