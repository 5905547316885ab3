#pragma once
// The texts of the 3070 test programmer's files under its options: part and net names, pin
// names, access words, values, tolerances, diode limits, the no-test mark, part numbers and
// comments. Value cleaning, quoting, node names and column placement are the board export's own
// procedures, given these options.
#include <cstdint>
#include <string>

#include "app/testers/test_programmer_options.h"

namespace qsb {
class CircuitBoard;
class Fixture;
class Net;
class Part;
class PartTest;
}  // namespace qsb

namespace qx {

class TesterTables;

class TesterFields {
 public:
  TesterFields(const qsb::CircuitBoard& board, const TestProgrammerOptions& options)
      : cb_(board), o_(options) {}

  // The report origin that location comments are relative to.
  float originX = 0, originY = 0;

  std::string pfFormatName(const std::string& name) const;
  std::string pfGetNetName(const qsb::Net& net, const qsb::Fixture* testPoints) const;
  std::string pfGetPinName(const std::string& pinName, int32_t pinFunction, const std::string& classWord,
                           const std::string& partName) const;
  std::string pfGetPinIndexText(const std::string& partName, const std::string& pinName) const;
  static std::string pfGetPadAccessWord(int32_t code);

  std::string pfGetPartValue(qsb::Part& part, const std::string& classWord, bool& isDefault) const;
  void psGetPlusMinusTol(qsb::Part& part, const std::string& classWord, std::string& plus, std::string& minus,
                         bool& defaultsUsed) const;
  void psGetHiValLoVal(qsb::Part& part, const std::string& classWord, std::string& high, std::string& low,
                       bool& defaultsUsed) const;
  static bool pfValueUsable(const std::string& partType, double value);
  static std::string pfGetInductorDCRes(qsb::Part& part);
  std::string pfGetNoTestFlag(bool noTest, const std::string& valueText, bool isDefault) const;

  std::string pfFormatPN(qsb::Part& part, const std::string& classWord) const;
  static std::string pfFilterPartNumber(int32_t mode, const std::string& classWord, const std::string& pn);
  std::string pfFormatComment(qsb::Part& part, const qsb::PartTest* test) const;
  std::string pfFormatPNAndComment(qsb::Part& part, const std::string& classWord, const qsb::PartTest* test,
                                   bool noNP) const;

 private:
  std::string PartNumberOf(qsb::Part& part) const;
  const qsb::CircuitBoard& cb_;
  const TestProgrammerOptions& o_;
};

// A Single in its short decimal form, "." in every locale.
std::string gfTesterNumberText(float value);

}  // namespace qx
