#include "app/testers/i1000_parts.h"

#include <cmath>

#include "app/testers/flying_probe_program.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/model.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fixtures/fixture.h"
#include "boardlib/parts/part.h"
#include "boardlib/rendering/grid_view.h"
#include "platform/core/conversions.h"

namespace qx {

namespace {

bool IprDeviceHasElements(qsb::Part& part) {
  const auto& device = part.Device();
  return device && device->Circuit() && device->Circuit()->Elements().Count() > 0;
}

std::string IprWhole(double value) { return platform::FormatDouble(platform::RoundHalfEven(value)); }

}  // namespace

std::string gfI1000PartType(qsb::Part& part) {
  if (!part.Visible()) return "NL";
  static const struct {
    const char* type;
    const char* prefix;
  } kTypes[] = {{"CPCK", "C"},  {"CAP", "C"},    {"FABCAP", "C"}, {"TCAP", "C"},   {"PCAP", "C"},  {"RPCK", "R"},
                {"RES", "R"},   {"FABRES", "R"}, {"VRES", "R"},   {"CONN", "U"},   {"LOGIC", "U"}, {"DIODE", "D"},
                {"DPCK", "D"},  {"LED", "D"},    {"LEDPCK", "D"}, {"ZENER", "D"},  {"NPN", "Q"},   {"PNP", "Q"},
                {"NFET", "Q"},  {"PFET", "Q"},   {"NJFET", "Q"},  {"PJFET", "Q"},  {"XFMR", "L"},  {"IND", "L"},
                {"VIND", "L"},  {"JMP", "JP"},   {"JUMPER", "JP"}};
  std::string prefix = "OTHER";
  const std::string type = part.PartType();
  for (const auto& row : kTypes)
    if (type == row.type) {
      prefix = row.prefix;
      break;
    }
  return gfIsI1000Testable(part, prefix) ? prefix : "U";
}

bool gfIsI1000Testable(qsb::Part& part, const std::string& prefix) {
  if (prefix == "D") {
    const auto& device = part.Device();
    const auto& find = gCA8DeviceCalls().nextDiodePins;
    int32_t start = 1, anode = 0, cathode = 0;
    return device && find && find(*device, start, anode, cathode) && anode != 0 && cathode != 0;
  }
  if (prefix == "R" || prefix == "C" || prefix == "L")
    return part.PinCount() < 3 || !part.Device() || IprDeviceHasElements(part);
  if (prefix == "Q") return part.PinCount() <= 3 || !part.Device() || IprDeviceHasElements(part);
  return true;
}

std::string gfI1000ResistorType(qsb::Part& part) {
  if (part.PinCount() == 2) return "R";
  const auto& device = part.Device();
  if (device && device->Circuit())
    return std::to_string(part.PinCount()) + "P" + std::to_string(device->Circuit()->Elements().Count()) + "R";
  return {};
}

std::shared_ptr<qsb::CircuitValue> gfElementValueIfAny(qsb::CircuitElement& element) {
  return element.ValueCount() >= 1 ? element.Value(1) : nullptr;
}

I1000ValueTexts gfI1000ValueTexts(const qsb::CircuitValue* value) {
  I1000ValueTexts t;
  if (!value) return t;
  const float v = value->Value();
  // A resistance, capacitance or inductance of 0 that is no zero-ohm part is no value (a device
  // given a part code as its value text): written as a part without a value.
  const int32_t kind = static_cast<int32_t>(value->ValueType());
  if (v == 0 && !value->AllowZeroValue() && kind >= 1 && kind <= 3) return t;
  const double dv = static_cast<double>(v);
  switch (static_cast<int32_t>(value->ValueType())) {
    case 1:
      if (v < 1000)
        t.nominal = platform::FormatSingle(v) + "o";
      else if (v < 1000000)
        t.nominal = platform::FormatSingle(v / 1000.0f) + "ko";
      else
        t.nominal = platform::FormatDouble(dv / 1000000.0) + "Mo";
      break;
    case 2:
      if (v < 1e-9f)
        t.nominal = IprWhole(static_cast<double>(v * 1e12f)) + "pF";
      else if (v < 1e-6f)
        t.nominal = IprWhole(dv * 1e9) + "nF";
      else if (v < 0.001f)
        t.nominal = IprWhole(static_cast<double>(v * 1e6f)) + "uF";
      else if (v < 1)
        t.nominal = IprWhole(static_cast<double>(v * 1000.0f)) + "mF";
      else
        t.nominal = platform::FormatSingle(v) + "F";
      break;
    case 3:
      if (v < 1e-6f)
        t.nominal = IprWhole(dv * 1e9) + "nH";
      else if (v < 0.001f)
        t.nominal = IprWhole(dv * 1e6) + "uH";
      else if (v < 1)
        t.nominal = IprWhole(static_cast<double>(v * 1000.0f)) + "mH";
      else
        t.nominal = platform::FormatSingle(v) + "H";
      break;
    case 4:
      t.nominal = platform::FormatSingle(static_cast<float>(platform::RoundHalfEven(dv * 100.0) / 100.0)) + "V";
      break;
    case 10:
    case 12:
      t.nominal = v < 10 ? "JP1" : v < 20 ? "JP2" : v < 40 ? "JP3" : "JP4";
      t.plus = t.minus = "F";
      return t;
    default:
      return t;
  }
  t.plus = platform::FormatSingle(value->pTol()) + "%";
  t.minus = platform::FormatSingle(value->nTol()) + "%";
  return t;
}

std::string gfI1000NetNails(int32_t netID, const qsb::Fixture* set, bool firstOnly, const std::string& separator) {
  return I1000NetNailIndex(set).Text(netID, firstOnly, separator);
}

I1000NetNailIndex::I1000NetNailIndex(const qsb::Fixture* set) {
  if (!set) return;
  for (int32_t i = 1; i <= set->TPCount(); ++i)
    if (set->TPNetID(i) != 0) numbers_[set->TPNetID(i)].push_back(set->TPNumber(i));
}

std::string I1000NetNailIndex::Text(int32_t netID, bool firstOnly, const std::string& separator) const {
  const auto it = netID == 0 ? numbers_.end() : numbers_.find(netID);
  if (it == numbers_.end()) return "0";
  std::string text;
  for (int32_t n : it->second) {
    const std::string number = std::to_string(n);
    if (text.empty()) {
      text = number;
      if (firstOnly) break;
    } else if (number != text) {
      text += separator + number;
    }
  }
  return text;
}

std::string gfI1000GridLocation(const qsb::GridView* grid, float x, float y) {
  if (!grid) return "@";
  const std::string column = grid->GridLocation(qsb::qviAxes::qvXAxis, x);
  const std::string row = grid->GridLocation(qsb::qviAxes::qvYAxis, y);
  return column.empty() || row.empty() ? "@" : column + row;
}

std::string gfI1000Round5Text(float value) {
  return platform::FormatDouble(platform::RoundHalfEven(static_cast<double>(value) * 100000.0) / 100000.0);
}

}  // namespace qx
