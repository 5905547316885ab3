/*
 * Converts between values, tolerances and unit words and their texts, and reads pin roles from
 * devices and circuit elements. Output texts are built on `gfGetEngineeringText`, which scales a
 * number and adds its prefix letter; the value functions then add a unit or switch to on/off and
 * open/close words. The parsers go the other way and report through output parameters or a type
 * number, with 0 for an unknown type. The pin functions count from 1 and compare the pins'
 * function numbers. Apart from `DeviceLib()`, whose package height defaults are set here, the
 * functions keep no state.
 */
#include "app/library/value_texts.h"

#include <cmath>

#include "app/base/eng_values.h"
#include "app/library/device_library_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "platform/core/conversions.h"
#include "platform/core/error.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

void EraseAllExact(std::string& text, std::string_view word) {
  // The search goes on at the place of the erased word, as the rest of the text has moved up to
  // it. `word` must not be empty: an empty word would be found again and again without end.
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at))
    text.erase(at, word.size());
}

void EraseAllNoCase(std::string& text, std::string_view word) {
  for (size_t at = platform::FindNoCase(text, word); at != std::string::npos;
       at = platform::FindNoCase(text, word, at))
    text.erase(at, word.size());
}

std::string TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

bool IsBaseOrGate(int32_t f) { return f == 5 || f == 17; }
bool IsCollectorOrDrain(int32_t f) { return f == 10 || f == 13; }
bool IsEmitterOrSource(int32_t f) { return f == 15 || f == 25; }

// Counts the role pins of a list of functions (positions from 1).
template <typename FunctionAt>
bool FindTransistorRoles(int32_t count, FunctionAt functionAt, int32_t& emitter, int32_t& base,
                         int32_t& collector) {
  // Exactly three role pins must be found in all, so a fourth one, such as a second emitter, makes
  // the result false. Pins with other functions are ignored. The outputs are written as the pins
  // are met, so they may have changed even when the result is false.
  int32_t found = 0;
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t f = functionAt(i);
    if (IsBaseOrGate(f))
      base = i, ++found;
    else if (IsCollectorOrDrain(f))
      collector = i, ++found;
    else if (IsEmitterOrSource(f))
      emitter = i, ++found;
  }
  return found == 3;
}

}  // namespace

std::string gfGetValueUnitText(int32_t valueType) {
  switch (valueType) {
    case 1: return "Ohm";
    case 2: return "F";
    case 3: return "H";
    case 4: return "V";
    case 5: return "A";
    default: return {};
  }
}

std::string gfGetEngineeringText(float value) {
  if (value == 0.0f) return "0";
  if (!std::isfinite(value)) throw platform::Error(platform::err::kOverflow);
  static constexpr struct {
    // A row covers magnitudes from `from` up to the row before it. The "n" row reaches down to
    // 1e-12, so 1e-10 is scaled to 0.1 with the letter "n" and not to 100 with "p".
    double from;
    double factor;
    const char* letter;
  } kDeviceValueBands[] = {{1e9, 1e-9, "G"},  {1e6, 1e-6, "M"},   {1e3, 1e-3, "K"},
                           {1.0, 1.0, ""},    {1e-3, 1e3, "m"},   {1e-6, 1e6, "u"},
                           {1e-12, 1e9, "n"}, {1e-15, 1e12, "p"}, {0.0, 1e15, "f"}};
  // The magnitude is widened first, so a single just below a decade edge stays in the band below.
  const double m = std::fabs(static_cast<double>(value));
  // The rows must stay in falling order, and the last one, starting at 0, is what ends the loop.
  // 4700 passes the first two rows, stops at 1e3 and becomes 4.7 with "K".
  const auto* band = &kDeviceValueBands[0];
  while (m < band->from) ++band;
  const float scaled = static_cast<float>(m * band->factor);
  if (!std::isfinite(scaled)) throw platform::Error(platform::err::kOverflow);
  std::string text = platform::FormatHashDecimals(scaled, 3);
  // A whole number can come back from the formatting with a bare point at its end, which is cut
  // before the letter is added.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return (value < 0 ? "-" : "") + text + band->letter;
}

std::string gfGetValueText(const qsb::CircuitValue* value, bool noUnit, bool noOhm) {
  // A missing value gives a visible word here, while `gfGetValueDisplayText` returns an empty text
  // for it.
  if (!value) return "Undefined";
  std::string text = gfGetEngineeringText(value->Value());
  const int32_t type = static_cast<int32_t>(value->ValueType());
  // `noOhm` drops the unit for resistances only: 4700 ohms reads "4.7K" instead of "4.7KOhm",
  // while volts or farads keep their unit.
  if (!noUnit && !(noOhm && type == 1)) text += gfGetValueUnitText(type);
  return text;
}

std::string gfGetValueDisplayText(std::string_view, const qsb::CircuitValue* value) {
  if (!value) return {};
  // The value's own type picks the wording; the device type passed in is not used.
  switch (value->ValueType()) {
    case qsb::qviValueType::qvVTOpenClose: return gfGetOpenCloseText(value->Value());
    case qsb::qviValueType::qvVTOnOff: return gfGetOnOffText(value->Value());
    default: return gfGetValueText(value);
  }
}

// Switch states are stored as resistances: anything above 1000 counts as off or open, 1000 itself
// still as on or closed.
std::string gfGetOnOffText(float value) { return value > 1000.0f ? "Off" : "On"; }
std::string gfGetOpenCloseText(float value) { return value > 1000.0f ? "Open" : "Close"; }

std::string gfGetToleranceText(std::string_view deviceType, const qsb::CircuitValue* value) {
  if (!value || deviceType == "SWITCH") return {};
  const std::string p = platform::FormatSingle(value->pTol());
  // Unequal sides are written as "+5, -10%", a form that `gsParseToleranceText` reads back as 5
  // and 10.
  if (value->nTol() != value->pTol()) return "+" + p + ", -" + platform::FormatSingle(value->nTol()) + "%";
  return "+/- " + p + "%";
}

std::string gfFormatBOMTolerance(float pTol, float nTol) {
  if (pTol == 0.0f && nTol == 0.0f) return {};
  const std::string p = platform::FormatSingle(pTol);
  if (pTol != nTol) return "+" + p + ",-" + platform::FormatSingle(nTol) + "%";
  return "+/-" + p + "%";
}

void gsParseToleranceText(std::string_view input, float& first, float& second) {
  std::string text = TrimBlanks(input);
  // An empty text leaves `first` and `second` as they were, so callers set them beforehand and can
  // take two zeros as nothing read.
  if (text.empty()) return;
  // "+/-" goes as a whole so that its slash does not reach the number conversion. "V" and "A" are
  // removed because limits may be typed with their unit, as in "105V".
  for (std::string_view marker : {"+/-", "%", "V", "A"}) EraseAllExact(text, marker);
  float factor = 1.0f;
  if (platform::ContainsNoCase(text, "PPM")) {
    EraseAllNoCase(text, "PPM");
    // Tolerances are kept in percent and one ppm is 0.0001 percent, so "100PPM" gives 0.01.
    factor = 0.0001f;
  } else if (platform::ContainsNoCase(text, "PCT")) {
    EraseAllNoCase(text, "PCT");
  }
  if (TrimBlanks(text).empty()) return;
  const size_t comma = text.find(',');
  // The sign is dropped, as the position already tells plus from minus: "+5,-10" gives 5 and 10.
  // The comma always separates the two fields, so a decimal comma cannot be used in a tolerance.
  auto field = [&](std::string_view f) { return std::fabs(gfConvToSng(TrimBlanks(f)) * factor); };
  if (comma == std::string::npos) {
    // A single number stands for both sides.
    first = second = field(text);
    return;
  }
  const size_t next = text.find(',', comma + 1);
  first = field(std::string_view(text).substr(0, comma));
  // Text behind a second comma is ignored.
  second =
      field(std::string_view(text).substr(comma + 1, next == std::string::npos ? next : next - comma - 1));
}

std::string gfBuildValueDefText(float value, std::string_view unit, float nTol, float pTol) {
  // The minus tolerance is written before the plus one: 100 with "V", minus 10 and plus 5 gives
  // "100,V,10,5". With both at zero the text ends after the unit.
  std::string text = platform::FormatSingle(value) + "," + std::string(unit);
  // The reader takes the first tolerance as the minus one: a plus tolerance alone needs its 0.
  if (nTol != 0.0f || pTol != 0.0f) text += "," + platform::FormatSingle(nTol);
  if (pTol != 0.0f) text += "," + platform::FormatSingle(pTol);
  return text;
}

int32_t gfGetValueTypeFromUnit(std::string_view unit) {
  const std::string t = TrimBlanks(unit);
  if (t.empty()) return 0;
  using platform::StartsWithNoCase;
  if (StartsWithNoCase(t, "O")) return 1;
  if (StartsWithNoCase(t, "F")) return 2;
  if (StartsWithNoCase(t, "V")) return 4;
  if (StartsWithNoCase(t, "W")) return 6;
  // The longer words have to be tested before the plain "H": "Hz" and "Hertz" are frequency, type
  // 7, while "H" and "Henry" are inductance, type 3.
  if (StartsWithNoCase(t, "Hz")) return 7;
  if (StartsWithNoCase(t, "H")) return StartsWithNoCase(t, "Her") ? 7 : 3;
  if (StartsWithNoCase(t, "A")) return 5;
  if (StartsWithNoCase(t, "Str")) return 13;
  return 0;
}

int32_t gfGetDeviceTypeFromText(std::string_view text) {
  if (text.empty()) return 0;
  static constexpr struct {
    const char* word;
    int32_t type;
  } kWords[] = {{"Res", 1},     {"RPck", 1},    {"CPck", 2}, {"Cap", 2},  {"Ind", 3}, {"Dio", 4},
                {"Led", 4},     {"Zen", 4},     {"Xt", 7},   {"Fuse", 5}, {"FET", 1}, {"DPck", 4},
                {"Switch", 12}, {"Jumper", 12}, {"NPN", 11}, {"PNP", 11}};
  for (const auto& w : kWords)
    if (platform::ContainsNoCase(text, w.word)) return w.type;
  return 0;
}

std::string gfGetPackTypeForPins(std::string_view deviceType, int32_t pinCount) {
  // Only these four types have a pack form; any other key, a pack key included, comes back
  // unchanged whatever the pin count.
  if (pinCount > 2) {
    if (deviceType == "RES") return "RPCK";
    if (deviceType == "CAP") return "CPCK";
    if (deviceType == "DIODE") return "DPCK";
    if (deviceType == "LED") return "LEDPCK";
  }
  return std::string(deviceType);
}

std::shared_ptr<qsb::CircuitValue> gfGetFirstDeviceValue(const qsb::Device& device) {
  if (device.ValueCount() < 1) return nullptr;
  auto v = device.MeasuredValue(1);
  if (!v) return nullptr;
  // A single slot with no type, no value and no tolerances is treated as never filled in and
  // reported as no value. `AllowZeroValue` marks a zero that is meant, and a device with more than
  // one slot is never blank.
  const bool blank = device.ValueCount() == 1 && v->Value() == 0.0f && v->pTol() == 0.0f &&
                     v->nTol() == 0.0f && v->ValueType() == qsb::qviValueType::qvVTNone &&
                     !v->AllowZeroValue();
  return blank ? nullptr : v;
}

std::shared_ptr<qsb::Device> gfGetLibraryDevice(const qsb::Devices* devices, std::string_view key) {
  if (!devices) return nullptr;
  return devices->Item(key);
}

int32_t gfFindPinByFunction(const qsb::Device& device, int32_t pinFunction) {
  for (int32_t i = 1; i <= device.PinCount(); ++i)
    if (static_cast<int32_t>(device.PinFunction(i)) == pinFunction) return i;
  // 0 is free to mean "not found" because pins are numbered from 1.
  return 0;
}

bool gfGetDeviceTransistorPins(const qsb::Device* device, int32_t& emitter, int32_t& base,
                               int32_t& collector) {
  if (!device) return false;
  return FindTransistorRoles(
      device->PinCount(), [&](int32_t i) { return static_cast<int32_t>(device->PinFunction(i)); }, emitter,
      base, collector);
}

bool gfGetElementTransistorPins(const qsb::CircuitElement& element, int32_t& emitter, int32_t& base,
                                int32_t& collector) {
  const auto& pins = element.Pins();
  return FindTransistorRoles(
      pins.Count(), [&](int32_t i) { return static_cast<int32_t>(pins.Item(i)->PinFunction()); }, emitter,
      base, collector);
}

bool gfGetNextDiodePins(const qsb::Device& device, int32_t& start, int32_t& anode, int32_t& cathode) {
  int32_t found = 0;
  // `start` carries the position between calls. With pin functions 4, 8, 4, 8 and `start` 1, the
  // first call returns pins 1 and 2 and sets `start` to 3, the second returns 3 and 4 and sets it
  // to 5, and the third returns false.
  for (int32_t i = std::max(start, 1); i <= device.PinCount(); ++i) {
    const int32_t f = static_cast<int32_t>(device.PinFunction(i));
    if (f == 4)
      anode = i, ++found;
    else if (f == 8)
      cathode = i, ++found;
    if (found == 2) {
      start = i + 1;
      return true;
    }
  }
  // Set behind the last pin so that another call with the same `start` finds nothing either.
  start = device.PinCount() + 1;
  return false;
}

bool gfGetElementExtNodes3(qsb::Circuit& circuit, qsb::CircuitElement& element, std::string& node1,
                           std::string& node2, std::string& node3, int32_t& function1, int32_t& function2,
                           int32_t& function3) {
  auto& pins = element.Pins();
  // Only the first three pins are used; an element with more is accepted and the others are
  // ignored.
  if (pins.Count() < 3) return false;
  std::string names[3];
  for (int32_t i = 0; i < 3; ++i) {
    names[i] = gfGetExtNodeName(element.Name(), pins.Item(i + 1)->Name(), circuit);
    if (names[i].empty()) return false;
  }
  // The outputs are written only after all three nodes have a name, so a failure leaves the
  // caller's variables unchanged.
  node1 = names[0], node2 = names[1], node3 = names[2];
  function1 = static_cast<int32_t>(pins.Item(1)->PinFunction());
  function2 = static_cast<int32_t>(pins.Item(2)->PinFunction());
  function3 = static_cast<int32_t>(pins.Item(3)->PinFunction());
  return true;
}

std::string NormalizeValueText(std::string_view input) {
  std::string text(input);
  // The unit has to go first, or the "m" of "Ohm" would be taken for the milli prefix.
  EraseAllExact(text, "Ohm");
  std::string number;
  char prefix = 0;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isDigit(c) || c == '.') {
      number += c;
    } else if (c == ',') {
      number += '.';
    } else if (c == '-') {
      // A minus counts only as the very first character; elsewhere, as in "10-20", it is skipped.
      if (i == 0) number += c;
    } else {
      switch (c) {
        case 'K':
        case 'k': prefix = 'k'; break;
        case 'N':
        case 'n': prefix = 'n'; break;
        case 'U':
        case 'u': prefix = 'u'; break;
        case 'm': prefix = 'm'; break;
        case 'M': prefix = 'M'; break;
        case 'P':
        case 'p': prefix = 'p'; break;
        // Letters that are no prefix are skipped: this `continue` belongs to the `for` loop and so
        // passes by the `break` below, which ends the reading after the first prefix.
        default: continue;
      }
      // A prefix letter between digits stands for the decimal point: 2u2 is 2.2u.
      const bool hasDigit = number.find_first_of("0123456789") != std::string::npos;
      // In "4k7" the number is "4" when the "k" is met; a digit follows and there is no point yet,
      // so it becomes "4.7" and the result is "4.7k". In "4.7k7" the point is already there and
      // the last 7 is dropped.
      if (hasDigit && number.find('.') == std::string::npos && i + 1 < text.size() && isDigit(text[i + 1])) {
        number += '.';
        for (size_t k = i + 1; k < text.size() && isDigit(text[k]); ++k) number += text[k];
      }
      break;
    }
  }
  // "**" tells the caller that the text held no number at all, which differs from a zero.
  if (number.empty()) return "**";
  if (prefix) return number + prefix;
  double v = 0;
  // A number without a prefix is brought into engineering form, so "4700" gives "4.7K". Zero, or
  // digits that cannot be parsed, come back as collected.
  if (platform::TryParseDouble(number, v) && v != 0.0) {
    std::string eng = gfGetEngineeringText(static_cast<float>(v));
    for (char& c : eng)
      if (c == ',') c = '.';
    return eng;
  }
  return number;
}

std::string gfKeepDigitsAndPoint(std::string_view text) {
  std::string out;
  // Signs, commas and letters are all dropped, so a decimal comma is lost: "4,7K" gives "47".
  for (char c : text)
    if ((c >= '0' && c <= '9') || c == '.') out += c;
  return out;
}

void gsInitPackageHeightDefaults() {
  DeviceLib().DefaultPackageHeight = 0.1f;
  DeviceLib().PackageHeightThreshold = 0.1f;
}

}  // namespace qx
