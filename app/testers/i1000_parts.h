#pragma once
// The I1000 programmer's part helpers: the section a part is written in, whether the tester can
// test it as a component, the resistor kind of the BOM, the value and tolerance texts of a device
// value, the probe numbers of a net, the grid location of a point and the coordinate text.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace qsb {
class CircuitElement;
class CircuitValue;
class Fixture;
class GridView;
class Part;
}  // namespace qsb

namespace qx {

// "R", "L", "C", "JP", "D", "Q", "U", "V": the sections in their order.
inline constexpr const char* kI1000Sections[] = {"R", "L", "C", "JP", "D", "Q", "U", "V"};

// "NL" for a part not shown, else the prefix of its part type ("OTHER" for a type without one);
// a part the tester cannot test as a component goes to "U".
std::string gfI1000PartType(qsb::Part& part);
bool gfIsI1000Testable(qsb::Part& part, const std::string& prefix);
// "R" for two pins, "8P4R" for eight pins and four circuit elements, else "".
std::string gfI1000ResistorType(qsb::Part& part);

struct I1000ValueTexts {
  std::string nominal = "0", plus = "0", minus = "0";
};
I1000ValueTexts gfI1000ValueTexts(const qsb::CircuitValue* value);
// A circuit element's first value, or none; the outputs read it so, since `Value(1)` of an element
// without values adds one to the device's circuit.
std::shared_ptr<qsb::CircuitValue> gfElementValueIfAny(qsb::CircuitElement& element);

// "0" for net 0 or a net without a probe; else the probe numbers in set order joined by the
// separator (or only the first); a number equal to all written so far is not repeated.
std::string gfI1000NetNails(int32_t netID, const qsb::Fixture* set, bool firstOnly, const std::string& separator);
// The same texts from an index of the set's numbers by net, built once for a whole report.
class I1000NetNailIndex {
 public:
  explicit I1000NetNailIndex(const qsb::Fixture* set);
  std::string Text(int32_t netID, bool firstOnly, const std::string& separator) const;

 private:
  std::unordered_map<int32_t, std::vector<int32_t>> numbers_;
};
// "@" without a grid or a label, else the column label and the row label.
std::string gfI1000GridLocation(const qsb::GridView* grid, float x, float y);
// Rounded to five decimals, shortest text ("." in any locale).
std::string gfI1000Round5Text(float value);

}  // namespace qx
