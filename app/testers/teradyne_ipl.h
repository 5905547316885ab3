#pragma once
// The Teradyne input list (IPL): the board line, the shorts line of every test point, and per
// part of two or more pins its record: type code, name, part type, value, tolerances and the
// test-point numbers of its pins' nets ("9999" for none, up to five joined by "&"); packs and
// multi-pin inductors as one line per two-pin element of their device circuit. Node lists wrap
// after 76 characters with "\" and continue after six blanks.
// Resistors, capacitors and two-pin inductors take their value as every tester output reads it
// (gfTesterTwoPinValue); one without a value gets no record, only the comment line
// /*R,R9,RES: No Value Defined*/.
#include <cstdint>
#include <functional>
#include <string>

#include "app/testers/teradyne_frame.h"

namespace qsb {
class CircuitBoard;
class CircuitValue;
class Device;
class Fixture;
class Part;
}  // namespace qsb

namespace qx {

// What the writers take from the device library (set by the library when it loads).
struct TeradyneLibraryHooks {
  // The value with its unit, without "Ohm" (10K, 100nF).
  std::function<std::string(const qsb::CircuitValue*)> valueText;
  std::function<bool(const std::string& deviceType, int32_t pinCount)> pinCountValid;
  // The first device pin (from 1) of the function; 0 for none.
  std::function<int32_t(const qsb::Device&, int32_t pinFunction)> findPinByFunction;
};
TeradyneLibraryHooks& gTeradyneLibraryHooks();

// "C", "D", "R", "REO", "POT", "E", "L", "Q", "Z", "T", the pack types, "" or "U".
std::string gfGetIPLTypeCode(const std::string& partType, int32_t pinCount);

class TeradyneIPLWriter {
 public:
  // The shorts line lists the report set; the nodes of the records come from the part-line set.
  TeradyneIPLWriter(qsb::CircuitBoard& board, qsb::Fixture* reportSet, qsb::Fixture* partSet, TeradyneLines& out);
  // One set for both.
  TeradyneIPLWriter(qsb::CircuitBoard& board, qsb::Fixture* set, TeradyneLines& out)
      : TeradyneIPLWriter(board, set, set, out) {}
  void PrintHeader();
  void PrintPartLine(qsb::Part& part);
  // The test-point numbers of a net; "9999" for net 0 or an unprobed net.
  std::string NodeText(int32_t netID, bool firstOnly) const;

 private:
  void PrintNodes(qsb::Part& part, const std::string& start, bool firstOnly);
  void PrintComment(qsb::Part& part, const std::string& text);
  void PrintElementLines(qsb::Part& part);
  std::string DiodeNodes(qsb::Part& part) const;
  std::string PotNodes(qsb::Part& part) const;
  // The part pin's net of a device pin (by name, else by index).
  int32_t DevicePinNet(qsb::Part& part, const qsb::Device& device, int32_t devicePin) const;

  qsb::CircuitBoard& board_;
  qsb::Fixture* reportSet_;
  qsb::Fixture* set_;  // the part-line set
  TeradyneLines& out_;
};

}  // namespace qx
