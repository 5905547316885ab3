#pragma once
// The Teradyne Spectrum IPL: a comment header, then per part of two or more pins a keyword
// record (RES, CAP, DIODE, ZENER, IND with value, tolerance and one LEAD line per pin; IC and
// other parts with a pin list), each pin named by its net ("9999" for none or an "NX" net).
// RES, CAP and IND records carry the value and plus tolerance every tester output reads
// (gfTesterTwoPinValue); such a part without a value gets the comment "!  RES R9: No Value
// Defined" instead of its record.
#include <cstdint>
#include <functional>
#include <string>

#include "app/testers/teradyne_frame.h"

namespace qsb {
class CircuitBoard;
class Part;
}  // namespace qsb

namespace qx {

// "RES", "CAP", "DIODE", "ZENER", "IND", "IC" or "OTHER" by the part type (any case).
std::string gfSpectrumRecordKind(const std::string& partType);

class TeradyneSpectrumWriter {
 public:
  TeradyneSpectrumWriter(qsb::CircuitBoard& board, TeradyneLines& out) : board_(board), out_(out) {}
  // The header with the date given ("" today, in the board file's form).
  void PrintHeader(const std::string& date = {});
  void PrintPart(qsb::Part& part);
  std::string NetName(int32_t netID) const;

 private:
  // One line of a record: left out when making its text fails.
  void PrintLine(const std::function<std::string()>& make, int32_t partID = 0);
  void PrintLeads(qsb::Part& part);
  void PrintPins(qsb::Part& part);
  qsb::CircuitBoard& board_;
  TeradyneLines& out_;
};

}  // namespace qx
