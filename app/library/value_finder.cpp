/*
 * Finds component values, ratings and tolerances in free text, and edits, displays and defaults
 * the values of devices. Text searches run through `gfFindValueInText`, which splits off the unit
 * word and lets `pfApplyUnitPrefix` check the number and attach its prefix. The rating and
 * tolerance searches are series of such calls with multiplier 0. The defaults functions share the
 * `DeviceDefaults` table of `DeviceLib()`, and those that change a device also refresh its
 * completion state. Value types are passed as plain integers that must agree with
 * `qsb::qviValueType`.
 */
#include "app/library/value_finder.h"

#include <charconv>
#include <cmath>

#include "app/base/eng_values.h"
#include "app/base/program_settings.h"
#include "app/library/device_type_tables.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/parts/part.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

// Singles lying just above the round powers of ten. The pico one is compared exactly and also
// serves as the tolerance when a multiplier is compared with nano or micro, so changing its digits
// affects all three tests.
constexpr float kFinderPico = 1.0000002e-12f;
constexpr float kFinderNano = 1.0000002e-9f;

std::string TrimValueBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return std::string(s);
}

char FirstOf(std::string_view unit) {
  if (unit.empty()) return '\0';
  // The micro sign as UTF-8 (C2 B5) counts as its 8-bit form.
  if (unit.size() >= 2 && unit[0] == '\xC2' && unit[1] == '\xB5') return '\xB5';
  return unit.front();
}
bool FirstIsNoCase(std::string_view unit, char c) {
  return !unit.empty() && platform::AsciiToLower(unit.front()) == platform::AsciiToLower(c);
}

// The pattern match of value type 13: "*" any run, "?" one character, "#" one digit, "[...]"
// one of the list ("[!...]" none of it; "a-z" ranges), compared as written.
bool LikeMatch(std::string_view text, std::string_view pattern) {
  // Works by recursion on the rest of both strings. The match must use up the whole text, so "R1"
  // does not match "R", and an empty pattern matches only an empty text.
  if (pattern.empty()) return text.empty();
  const char p = pattern.front();
  if (p == '*') {
    // Tries every length for the run, the empty one included, which is why `i` goes up to
    // `text.size()` itself. Each further "*" multiplies the work, so patterns should stay short.
    for (size_t i = 0; i <= text.size(); ++i)
      if (LikeMatch(text.substr(i), pattern.substr(1))) return true;
    return false;
  }
  if (text.empty()) return false;
  const char c = text.front();
  if (p == '?') return LikeMatch(text.substr(1), pattern.substr(1));
  if (p == '#') return c >= '0' && c <= '9' && LikeMatch(text.substr(1), pattern.substr(1));
  if (p == '[') {
    const size_t close = pattern.find(']', 1);
    // A "[" without a closing bracket is an ordinary character.
    if (close == std::string_view::npos) return c == '[' && LikeMatch(text.substr(1), pattern.substr(1));
    std::string_view list = pattern.substr(1, close - 1);
    const bool negate = !list.empty() && list.front() == '!';
    if (negate) list.remove_prefix(1);
    bool in = false;
    for (size_t i = 0; i < list.size(); ++i) {
      // A range needs a character on both sides of the "-": in "[a-c]" the three characters are
      // taken as one range, while in "[ac-]" the last "-" stands for itself.
      if (i + 2 < list.size() && list[i + 1] == '-') {
        if (c >= list[i] && c <= list[i + 2]) in = true;
        i += 2;
      } else if (c == list[i]) {
        in = true;
      }
    }
    // `in != negate` covers both forms: a listed character passes a plain list, an unlisted one
    // passes a "!" list. The pattern then goes on behind the bracket.
    return in != negate && LikeMatch(text.substr(1), pattern.substr(close + 1));
  }
  return c == p && LikeMatch(text.substr(1), pattern.substr(1));
}

// A plain number with "." or "," as its decimal point; 0 when it is none.
float PlainNumber(std::string_view text) {
  std::string t(text);
  for (char& c : t)
    if (c == ',') c = '.';
  return gfConvToSng(t);
}

std::string ScaledText(float v, float multiplier) { return platform::FormatSingle(v * multiplier); }

// The device's first value slot as it stands (a new device's blank value included); none only
// for a device without values.
std::shared_ptr<qsb::CircuitValue> FirstValue(const qsb::Device& device) {
  return device.ValueCount() >= 1 ? device.MeasuredValue(1) : nullptr;
}

std::string TwoDecimals(double v) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  return std::string(buffer, result.ptr);
}

}  // namespace

// The first letter of the unit word decides the prefix; `multiplier` counts only when the unit has
// no prefix letter. With multiplier 0 most types keep the number as it is, but farad refuses it.
// On false `numberText` is unchanged. The prefix's case comes from the caller's unit word, not
// from the searched text: "5mohm" found with the unit "MOhm" gives "5M".
bool pfApplyUnitPrefix(std::string& numberText, std::string_view unit, int32_t valueType, float multiplier) {
  if (numberText.empty()) return false;
  const float v = PlainNumber(numberText);
  auto append = [&](const char* s) {
    numberText += s;
    return true;
  };
  auto scale = [&] {
    numberText = ScaledText(v, multiplier);
    return true;
  };
  switch (valueType) {
    case 2:  // farad
      // The unit carries its own prefix, so "22" with "uF" becomes "22uF". The micro sign is
      // tested apart from "u" because it may arrive in one or two bytes, and both spellings come
      // out as "u".
      if (FirstIsNoCase(unit, 'u') || FirstOf(unit) == '\xB5' || FirstIsNoCase(unit, 'p') ||
          FirstIsNoCase(unit, 'n')) {
        if (v <= 0) return false;
        if (FirstIsNoCase(unit, 'p')) return append("pF");
        if (FirstIsNoCase(unit, 'n')) return append("nF");
        return append("uF");
      }
      if (multiplier == kFinderPico) return append("pF");
      // Nano and micro are compared with a margin, so callers' tables may hold slightly different
      // singles for the same power of ten.
      if (std::fabs(multiplier - kFinderNano) <= kFinderPico) return append("nF");
      if (std::fabs(multiplier - kValueMicro) <= kFinderPico) return append("uF");
      // Any other small multiplier is worked into the number itself, without a prefix: 5 with
      // 0.0005 becomes the text of 0.0025.
      if (multiplier > 0 && multiplier <= 0.001f) return scale();
      return false;
    case 1:  // ohm
      // "K" counts in either case, but "M" and "m" must stay apart as mega and milli.
      if (FirstIsNoCase(unit, 'K') || FirstOf(unit) == 'M' || FirstOf(unit) == 'm') {
        if (v <= 0) return false;
        if (FirstIsNoCase(unit, 'K')) return append("K");
        return append(FirstOf(unit) == 'M' ? "M" : "m");
      }
      if (v > 0) {
        if (multiplier == 1000.0f) return append("K");
        if (multiplier == 1e6f) return append("M");
        if (multiplier == 0.001f) return append("m");
        if (multiplier == 0.0f) return true;
        return scale();
      }
      // Zero ohms is a real resistor value, yet it is taken only when written exactly "0"; any
      // other text without a positive number is refused.
      return numberText == "0";
    case 6:  // watt
      if (FirstIsNoCase(unit, 'm')) return v > 0 && append("mW");
      if (unit.find("watt") != std::string_view::npos) return v > 0 && append("W");
      // Usual fractions of a watt are compared as text, since the number conversion is not meant
      // for a slash. For "1/8W" with the unit "W" the number part is "1/8" and the result ".125W".
      if (numberText == "1/10") return numberText = ".1W", true;
      if (numberText == "1/8") return numberText = ".125W", true;
      if (numberText == "1/16") return numberText = ".0625W", true;
      if (numberText == "1/2") return numberText = ".5W", true;
      return v > 0;
    case 3:  // henry
      if (FirstIsNoCase(unit, 'u') || FirstIsNoCase(unit, 'm')) {
        if (v <= 0) return false;
        return append(FirstIsNoCase(unit, 'u') ? "uH" : "mH");
      }
      // Without a prefix letter in the unit, only numbers above 0 and below 5 count as an
      // inductance.
      if (v > 0 && v < 5) {
        if (multiplier == kValueMicro) return append("uH");
        if (multiplier == 0.001f) return append("mH");
        if (multiplier == 0.0f) return true;
        return scale();
      }
      return false;
    case 7:  // hertz
      if (FirstOf(unit) == 'M' || FirstOf(unit) == 'm' || FirstIsNoCase(unit, 'K')) {
        if (v <= 0) return false;
        if (FirstOf(unit) == 'M') return append("MHz");
        if (FirstOf(unit) == 'm') return append("mHz");
        return append("KHz");
      }
      if (v > 0) {
        if (multiplier == 1e6f) return append("MHz");
        if (multiplier == 0.001f) return append("mHz");
        if (multiplier == 1000.0f) return append("KHz");
        if (multiplier == 0.0f) return true;
        return scale();
      }
      return false;
    case 5:  // ampere
      if (FirstIsNoCase(unit, 'm')) return v > 0 && append("mA");
      if (v > 0) {
        if (multiplier == 0.001f) return append("mA");
        if (multiplier == 0.0f) return true;
        return scale();
      }
      return false;
    default:  // none, volt, joule, lumen, beta
      // These types know no prefixes: the number is kept for multiplier 0 and multiplied out
      // otherwise.
      if (v > 0) return multiplier == 0.0f ? true : scale();
      return false;
  }
}

bool gfFindValueInText(std::string_view text, std::string_view unit, int32_t valueType,
                       std::string& valueText, float multiplier) {
  // Types 10 and 12 are the ones `gfGetDeviceValueType` gives to jumpers and switches, which have
  // no number with a unit to look for.
  if (valueType < 0 || valueType > 13 || valueType == 10 || valueType == 12) return false;
  if (valueType == 13) {
    // Here `unit` is the pattern and the whole text is the value. This has to come before the test
    // for an empty unit, because an empty pattern is allowed and matches an empty text.
    if (!LikeMatch(text, unit)) return false;
    valueText = std::string(text);
    return true;
  }
  if (unit.empty()) return false;
  const size_t at = platform::FindNoCase(text, unit);
  // Only the first occurrence of the unit is looked at and it must end the text: "5V" is found
  // with "V", but "V5V" is not, as the first "V" stands at the front.
  if (at == std::string_view::npos || at + unit.size() != text.size()) return false;
  std::string number = TrimValueBlanks(text.substr(0, at));
  // For "4,7KOhm" with the unit "KOhm" and type 1, the number "4,7" becomes "4,7K" here and "4.7K"
  // in the loop below. Since `valueText` is set last, a failed search leaves the caller's text
  // alone.
  if (!pfApplyUnitPrefix(number, unit, valueType, multiplier)) return false;
  for (char& c : number)
    if (c == ',') c = '.';
  valueText = number;
  return true;
}

bool gfFindRatingInText(std::string_view text, std::string& rating) {
  const std::string t = TrimValueBlanks(text);
  if (t.empty()) return false;
  // The first unit that fits wins. Volt and ampere ratings come back as the bare number, so "5V"
  // gives "5" and the caller no longer sees which unit it had.
  return gfFindValueInText(t, "Watt", 6, rating, 0) || gfFindValueInText(t, "W", 6, rating, 0) ||
         gfFindValueInText(t, "mW", 6, rating, 0) || gfFindValueInText(t, "V", 4, rating, 0) ||
         gfFindValueInText(t, "A", 5, rating, 0);
}

bool pfFindToleranceInText(std::string_view text, std::string& numberText) {
  const std::string t = TrimValueBlanks(text);
  if (t.empty()) return false;
  // Type 0 with multiplier 0 only checks that the number is above zero and returns it without the
  // unit: "5%" gives "5".
  return gfFindValueInText(t, "%", 0, numberText, 0) || gfFindValueInText(t, "PPM", 0, numberText, 0);
}

std::string gfNormalizeValueEntry(std::string_view text) {
  const std::string t = TrimValueBlanks(text);
  if (t.empty()) return {};
  // A text that reads as a number other than zero comes back trimmed but otherwise as typed, a
  // decimal comma included. "0" goes on to the tolerance search, finds no unit there and ends as
  // an empty string.
  if (PlainNumber(t) != 0.0f) return t;
  std::string number;
  if (pfFindToleranceInText(t, number)) return number;
  return {};
}

bool gfCheckValueEntry(std::string_view text, std::string& entry) {
  // An empty text is a valid entry and clears `entry`. A text of blanks only is refused, because
  // its normal form is empty, and a refused text leaves `entry` unchanged.
  if (text.empty()) {
    entry.clear();
    return true;
  }
  const std::string normal = gfNormalizeValueEntry(text);
  if (normal.empty()) return false;
  entry = normal;
  return true;
}

void gsParseValueText(qsb::Part& part, std::string_view valueText, std::string_view toleranceText,
                      float& value, int32_t& valueType, float& nTol, float& pTol) {
  // `valueType` is input as well as output: without a part type the caller's number stands, and
  // the value text is consulted only when the type is 0. An empty tolerance text leaves `pTol` and
  // `nTol` untouched, so the caller must initialise them.
  value = gfConvEngFormatToSng(valueText);
  const std::string partType = part.PartType();
  if (!partType.empty()) valueType = gfGetDeviceTypeFromText(partType);
  if (valueType == 0) valueType = gfGetValueTypeFromUnit(valueText);
  gsParseToleranceText(toleranceText, pTol, nTol);
}

int32_t gfGetDeviceValueType(std::string_view k) {
  // The keys are compared exactly, letter case included; an unknown key gives 0, the type without
  // a unit.
  auto is = [&](std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
      if (k == w) return true;
    return false;
  };
  if (is({"RES", "FABRES", "VRES", "NFET", "PFET", "NJFET", "PJFET"})) return 1;
  if (is({"CAP", "PCAP", "FABCAP", "TCAP", "VCAP"})) return 2;
  if (is({"DIODE", "LED", "ZENER", "VR"})) return 4;
  if (is({"IND", "VIND"})) return 3;
  if (k == "XTAL") return 7;
  if (k == "FUSE") return 5;
  if (is({"NPN", "PNP"})) return 11;
  if (k == "SWITCH") return 12;
  if (k == "JUMPER") return 10;
  return 0;
}

bool gfIsDeviceValueType(std::string_view typeKey, int32_t valueType) {
  // As unknown type keys give 0, value type 0 counts as fitting for them.
  return gfGetDeviceValueType(typeKey) == valueType;
}

std::string gfInputDeviceValue(const qsb::Device& device, std::string_view currentText) {
  std::string prompt = "Enter the new value";
  if (device.DeviceType() == "SWITCH") prompt += " (Open, Closed).";
  const auto first = FirstValue(device);
  // The text already in the caller's field is preferred; the stored value is offered only when
  // that field is empty.
  const std::string def =
      !currentText.empty() ? std::string(currentText) : gfGetValueDisplayText({}, first.get());
  return platform::InputBox(prompt, "Edit Value", def);
}

std::string gfInputDeviceTolerance(const qsb::Device& device) {
  const auto first = FirstValue(device);
  return platform::InputBox("Enter the new tolerance (5%, +5,-10)", "Edit Value",
                            gfGetToleranceText(device.DeviceType(), first.get()));
}

std::string gfGetValueGridText(int32_t displayKind, const qsb::CircuitValue* value, int32_t column) {
  if (!value) return {};
  if (column == 0) {
    switch (value->ValueType()) {
      case qsb::qviValueType::qvVTOnOff: return gfGetOnOffText(value->Value());
      case qsb::qviValueType::qvVTOpenClose: return gfGetOpenCloseText(value->Value());
      default:
        return gfConvSngToEngFormat(value->Value()) +
               gfGetValueUnitSymbol(static_cast<int32_t>(value->ValueType()));
    }
  }
  if (column != 1 && column != 2) return {};
  const float tol = column == 1 ? value->pTol() : value->nTol();
  if (displayKind == 1) return platform::FormatSingle(tol) + " %";
  // Kind 2 shows limits instead of percentages: a value of 100 V with plus 5 and minus 10 gives
  // "105.00 V" in column 1 and "90.00 V" in column 2. Any kind other than 1 and 2 leaves both
  // tolerance cells empty.
  if (displayKind == 2) {
    const double v = value->Value();
    const double limit = column == 1 ? v + tol * v * 0.01 : v - tol * v * 0.01;
    return TwoDecimals(limit) + " " + gfGetValueUnitSymbol(static_cast<int32_t>(value->ValueType()));
  }
  return {};
}

bool gfSetToleranceFromGridText(std::string_view text, const DeviceDefault& entry, qsb::CircuitValue& value,
                                bool bPlus, bool bMinus) {
  float first = 0, second = 0;
  gsParseToleranceText(text, first, second);
  // Without a usable number nothing is changed, and the entry is accepted only for a value that
  // may be zero.
  if (first == 0.0f && second == 0.0f) return value.AllowZeroValue();
  const float v = value.Value();
  const bool absolute = entry.DisplayKind == 2;
  if (bPlus && first != 0.0f) {
    if (!absolute) {
      value.SetpTol(first);
      // In percent mode a plus tolerance also fills a minus one that is still zero. The minus step
      // below may then overwrite it with its own number.
      if (value.nTol() == 0.0f) value.SetnTol(first);
    } else if (v != 0.0f) {
      // An absolute entry is a limit and is stored as a percentage of the value, the reverse of
      // `gfGetValueGridText`: with a value of 100, "105,90" gives plus 5 and minus 10. A value of
      // 0 is left out to avoid dividing by it, though the function still returns true.
      value.SetpTol((first - v) / v * 100.0f);
    }
  }
  if (bMinus && second != 0.0f) {
    if (!absolute)
      value.SetnTol(second);
    else if (v != 0.0f)
      value.SetnTol(std::fabs((second - v) / v * 100.0f));
  }
  return true;
}

std::string gfGetElementText(qsb::CircuitElement& element) {
  const auto value = element.ValueCount() >= 1 ? element.Value(1) : nullptr;
  return element.Name() + ", " + gfGetValueDisplayText(element.ElementType(), value.get()) + ", " +
         element.ElementType();
}

bool gfApplyDeviceDefaults(qsb::Device* device, bool bValue, bool bTol, bool bOnlyIfZero) {
  if (!device) return false;
  bool changed = false;
  std::string unit;
  const auto& defaults = DeviceLib().DeviceDefaults;
  const int32_t index = gfFindCircuitValue(gfGetDeviceTypeDesc(device->DeviceType()), defaults, unit);
  // The device's first slot as it stands: a new device's blank value takes the defaults too.
  const auto current = device->MeasuredValue(1);
  if (index >= 0 && current) {
    const qsb::CircuitValue& d = *defaults[static_cast<size_t>(index)].DefaultValue;
    // With `bOnlyIfZero` a number already entered is kept, and value, minus and plus tolerance are
    // judged separately. `changed` reports that a default was written, even if it equals the old
    // number.
    if (bValue && (current->Value() == 0.0f || !bOnlyIfZero)) current->SetValue(d.Value()), changed = true;
    if (bTol && (current->nTol() == 0.0f || !bOnlyIfZero)) current->SetnTol(d.nTol()), changed = true;
    if (bTol && (current->pTol() == 0.0f || !bOnlyIfZero)) current->SetpTol(d.pTol()), changed = true;
  }
  // Runs even when no default was written, so the completion state is always brought up to date
  // for a device that exists.
  gsUpdateDeviceCompletion(device);
  return changed;
}

int32_t gfApplyDefaultsToType(std::string_view typeKey, bool bValue, bool bTol, bool bOnlyIfZero) {
  qsb::Devices* devices = CurrentDevices();
  if (!devices) return 0;
  int32_t count = 0;
  for (const auto& device : *devices)
    if (device->DeviceType() == typeKey && gfApplyDeviceDefaults(device.get(), bValue, bTol, bOnlyIfZero))
      ++count;
  return count;
}

bool gfGetDefaultTolerances(std::string_view typeKey, float& pTol, float& nTol) {
  std::string unit;
  const auto& defaults = DeviceLib().DeviceDefaults;
  const int32_t index = gfFindCircuitValue(gfGetDeviceTypeDesc(typeKey), defaults, unit);
  // The outputs are written only on success, so callers keep their own numbers when the type has
  // no defaults entry.
  if (index < 0) return false;
  const auto& d = defaults[static_cast<size_t>(index)].DefaultValue;
  if (!d) return false;
  pTol = d->pTol();
  nTol = d->nTol();
  return true;
}

void gsApplyDefaultTolerances(qsb::Devices& devices) {
  // With the setting off the whole pass is skipped, the refresh of the completion state included.
  if (!platform::EqualsNoCase(GetTarnwickSetting("AutoSetTolDefaults", "True"), "True")) return;
  for (const auto& device : devices) {
    const auto value = FirstValue(*device);
    // Devices without a value, with a zero value or with a value of another kind than their type's
    // are passed over, since a default tolerance would mean nothing for them.
    if (!value || !gfIsDeviceValueType(device->DeviceType(), static_cast<int32_t>(value->ValueType())) ||
        value->Value() == 0.0f)
      continue;
    float p = 0, n = 0;
    if (gfGetDefaultTolerances(device->DeviceType(), p, n)) {
      // Each side is filled on its own: a device with plus 5 and minus 0 keeps its 5 and gets only
      // the default minus.
      if (value->pTol() == 0.0f) value->SetpTol(p);
      if (value->nTol() == 0.0f) value->SetnTol(n);
    }
    gsUpdateDeviceCompletion(device.get());
  }
}

std::shared_ptr<qsb::Device> gfFindDeviceByValue(const qsb::Devices& devices, std::string_view typeKey,
                                                 int32_t valueType, float value, float pTol, float nTol) {
  for (const auto& device : devices) {
    if (device->DeviceType() != typeKey) continue;
    const auto v = FirstValue(*device);
    // The singles are compared exactly, so a value that differs by one rounding step counts as a
    // different device. The first match in collection order is returned.
    if (v && static_cast<int32_t>(v->ValueType()) == valueType && v->Value() == value && v->pTol() == pTol &&
        v->nTol() == nTol)
      return device;
  }
  return nullptr;
}

}  // namespace qx
