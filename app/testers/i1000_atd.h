#pragma once
// The I1000 ATD data of a board: the version block, the component sections R, L, C, JP, D, Q and
// V (two-node records, three junction records and the ON/OFF switching records per transistor,
// the two-pin elements of multi-pin parts' device circuits) and the IC blocks with the probe
// numbers of every pin. Reads the board's main test-point set; changes nothing in the board.
#include <array>
#include <cstdint>
#include <string>

#include "app/testers/i1000_parts.h"
#include "app/testers/i1000_reports.h"

namespace qsb {
class CircuitBoard;
class CircuitValue;
class Fixture;
class GridView;
class Part;
}  // namespace qsb

namespace qx {

// "{>>>>text>>>>}" opening, "{<<<<text<<<<}" closing.
std::string gfATDMarker(const std::string& text, bool opening);
// "CC" for R, "0" for C and L, "JP" for JP, "LV" for Q and D, else "".
std::string gfATDTestCode(const std::string& prefix);
// "NCV" or "PCV" from the words NPN, PNP, NFET, PFET, NJFET, PJFET of the device type.
std::string gfTransistorPolarityCode(const std::string& deviceType);
// Swaps the nets when the first pin is a cathode or the second an anode.
void gsOrderDiodeNets(int32_t& net1, int32_t& net2, int32_t function1, int32_t function2);
// Nets of (source or emitter side, drain or collector side, gate or base) from the device's pin
// functions.
std::array<int32_t, 3> gfGetTransistorPinNets(qsb::Part& part);

class I1000ATDWriter {
 public:
  I1000ATDWriter(qsb::CircuitBoard& board, const qsb::GridView* grid, I1000Lines& out);
  void PrintATDFile();
  void PrintATDComponentData(const std::string& prefix);
  void PrintATDICData(const std::string& prefix);
  std::string TwoNodeRecord(const std::string& name, std::string description, const std::string& prefix,
                            const qsb::CircuitValue* value, int32_t net1, int32_t net2, int32_t number,
                            float x, float y) const;
  std::string TransistorStateRecord(const std::string& name, const std::string& code,
                                    const std::string& state, const std::array<int32_t, 3>& nets,
                                    int32_t number, float x, float y) const;

 private:
  void TransistorRecords(qsb::Part& part, const std::string& prefix, int32_t& counter);
  void CircuitElements(qsb::Part& part, const std::string& prefix, int32_t& counter);
  std::string Nail(int32_t net) const;

  qsb::CircuitBoard& board_;
  const qsb::GridView* grid_;
  I1000Lines& out_;
  const qsb::Fixture* set_ = nullptr;
  I1000NetNailIndex nails_;
};

}  // namespace qx
