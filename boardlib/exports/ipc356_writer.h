#pragma once
// IPC-D-356A bare-board netlists: the fixed-column record writer shared by the export and the
// reports, and the export of one board.
#include <cstdint>
#include <string>
#include <vector>

namespace qsb {

class CircuitBoard;

// One feature record. Lengths in inches, the rotation in degrees; a field left empty (or a
// size below 0) is not written.
struct IPC356Record {
  std::string Code;       // "317", "327", "307" or "099"
  std::string Net;        // up to 14 characters
  std::string Reference;  // part reference ("VIA" for vias), up to 6 characters
  std::string Pin;        // written whole; "NPIN" for no pin
  bool MidPoint = false;  // "M" in column 32: a via rather than a lead's end
  float Drill = -1.0f;    // hole diameter; below 0 no drill field
  bool Plated = true;
  int32_t Access = 0;       // 0 both sides, else the layer number from the top (1 .. 99)
  bool TestAccess = false;  // "T" in place of "A" before the access code (test point records)
  float X = 0, Y = 0;
  float Width = -1.0f, Height = -1.0f;
  bool HasRotation = false;
  float Rotation = 0.0f;    // degrees, written rounded (at least 3 digits) when HasRotation
  int32_t SolderMask = -1;  // 0 .. 3: 1 the mask covers the top, 2 the bottom, 3 both
  // Where a field reaches its column's start: false, the field follows at once; true (the reports
  // window's placement), after one blank, so two fields never run together.
  bool BlankAfterOverrun = false;
};

// The record text, every field at the column IPC-D-356A gives it: code 1, net 4, reference 21,
// "-" and pin 27, mid-point flag 32, drill 33, access 39, X 42, Y 50, width 58, height 63,
// rotation 68, solder mask 73. The columns are fixed: the reference is cut to 6 characters and the
// pin to 4, and a size past its 4 digits or a coordinate past its 6 is held at the largest value,
// each with a warning text added to `warnings`.
std::string gfIPC356RecordText(const IPC356Record& record, std::vector<std::string>* warnings = nullptr);

// Writes the board's outer conductor pads by net as an IPC-D-356A file, then the aliases of the
// long net names, the tooling holes as comments and the end record "999". The board is not
// changed. False (an existing file kept) when the file cannot be written. What was cut, and plated
// pins without a drill, go to the run's warning list (and to `warnings` when given).
bool gsWriteIPC356(CircuitBoard& board, const std::string& filePath,
                   std::vector<std::string>* warnings = nullptr);
// The warning list of the last IPC-D-356A export, for the command that asked for it to show.
const std::vector<std::string>& gfIPC356RunWarnings();

}  // namespace qsb
