#include "cadreader/core/device_values.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/enums/pins_values.h"
#include "boardlib/fileformat/file_helpers.h"
#include "boardlib/parts/part.h"
#include "cadreader/core/cad_words.h"
#include "cadreader/core/import_context.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr {

namespace {

using platform::ContainsNoCase;
using platform::StartsWithNoCase;

char LocaleSeparator() { return ImportContext().gbvDecimalIsPoint ? '.' : ','; }

std::string Trimmed(std::string_view text) { return std::string(platform::TrimBlanks(text)); }

void EraseAll(std::string& text, std::string_view what, bool ignoreCase) {
  if (what.empty()) return;
  for (;;) {
    const size_t at = ignoreCase ? platform::FindNoCase(text, what) : text.find(what);
    if (at == std::string::npos) return;
    text.erase(at, what.size());
  }
}

// The scaled value as "###.###" with the locale's separator; a trailing "." is dropped.
std::string HashThreeDecimals(float scaled) {
  std::string s = platform::FormatHashDecimals(scaled, 3);
  if (!s.empty() && s.back() == '.') s.pop_back();
  if (LocaleSeparator() != '.')
    for (char& c : s)
      if (c == '.') c = LocaleSeparator();
  return s;
}

struct Band {
  float low;  // the band holds low <= v
  double factor;
  const char* suffix;
};

// Bands of engineering prefixes, largest first; a value below every band takes the last one's.
std::string EngFormat(float value, const std::vector<Band>& bands, const Band& below) {
  if (value == 0) return "0";
  const float v = std::fabs(value);
  const char* sign = value < 0 ? "-" : "";
  if (v >= 1e9f) return sign + HashThreeDecimals(v);
  for (const Band& b : bands)
    if (v >= b.low) return sign + HashThreeDecimals(static_cast<float>(v * b.factor)) + b.suffix;
  return sign + HashThreeDecimals(static_cast<float>(v * below.factor)) + below.suffix;
}

// Earlier versions wrote everything from 1e-12 to 1e-6 in nano, losing digits below 1 nF;
// devices keyed that way are still found.
std::string OldEngFormat(float value) {
  static const std::vector<Band> kBands = {{1e6f, 1e-6, "M"},  {1e3f, 1e-3, "K"}, {1.0f, 1.0, ""},
                                           {1e-3f, 1e3, "m"},  {1e-6f, 1e6, "u"}, {1e-12f, 1e9, "n"},
                                           {1e-15f, 1e12, "p"}};
  return EngFormat(value, kBands, Band{0, 1e15, "f"});
}

std::string BuildKey(std::string_view deviceType, float value, float minusTol, float plusTol, bool oldForm) {
  std::string key(deviceType);
  if (value != 0) key += oldForm ? OldEngFormat(value) : pfConvSingleToEngFormat(value);
  const std::string tol = gfBuildTolDesc(plusTol, minusTol);
  if (!tol.empty()) key += "," + tol;
  return key;
}

// The number that stands before position p.
float NumberBefore(const std::string& text, size_t p) { return pfGetSingleValue(text.substr(0, p)); }

size_t FindAnyOf(const std::string& text, std::initializer_list<char> letters) {
  size_t best = std::string::npos;
  for (char l : letters) best = std::min(best, text.find(l));
  return best;
}

}  // namespace

std::string pfConvSingleToEngFormat(float value) {
  static const std::vector<Band> kBands = {{1e6f, 1e-6, "M"},  {1e3f, 1e-3, "K"}, {1.0f, 1.0, ""},
                                           {1e-3f, 1e3, "m"},  {1e-6f, 1e6, "u"}, {1e-9f, 1e9, "n"},
                                           {1e-12f, 1e12, "p"}};
  return EngFormat(value, kBands, Band{0, 1e15, "f"});
}

std::string pfConvValueToLocale(std::string_view text) {
  std::string s(text);
  const bool point = ImportContext().gbvDecimalIsPoint;
  for (char& c : s) {
    if (point && c == ',')
      c = '.';
    else if (!point && c == '.')
      c = ',';
  }
  return s;
}

float pfGetSingleValue(std::string_view text) { return gfDRGetSingleValue(text); }

float pfConvPartEngNotation(std::string_view text, bool& zeroOhm) {
  struct Letter {
    char l;
    float multiplier;
  };
  static constexpr Letter kLetters[] = {{'R', 1.0f},   {'N', 1e-9f}, {'n', 1e-9f}, {'U', 1e-6f},
                                        {'u', 1e-6f},  {'M', 1e6f},  {'m', 1e-3f}, {'P', 1e-12f},
                                        {'p', 1e-12f}, {'K', 1e3f},  {'k', 1e3f}};
  std::string t(text);
  const Letter* found = nullptr;
  for (const Letter& l : kLetters)
    if (t.find(l.l) != std::string::npos) {
      found = &l;
      break;
    }
  if (!found) return 0;
  if (found->l == 'R' && t == "0R") zeroOhm = true;
  const char L = found->l;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  bool between = false;
  for (size_t i = 1; i + 1 < t.size(); ++i)
    if (t[i] == L && digit(t[i - 1]) && digit(t[i + 1])) between = true;
  std::string r;
  if (between) {
    for (char c : t) r += c == L ? LocaleSeparator() : c;
  } else if (t.size() >= 2 && t.back() == L && digit(t[t.size() - 2])) {
    for (char c : t)
      if (c != L) r += c;
  } else if (t.size() >= 2 && t[0] == L && digit(t[1])) {
    for (char c : t) r += c == L ? LocaleSeparator() : c;
  } else {
    return 0;
  }
  r = pfConvValueToLocale(r);
  if (!gfDRIsSng(r)) return 0;
  return gfDRGetSingleValue(r) * found->multiplier;
}

namespace {
// Digits, one multiplier letter, digits: the letter stands where the decimal point would.
bool LetterForPoint(const std::string& t) {
  static constexpr std::string_view kLetters = "RrKkMmUuNnPp";
  size_t letter = std::string::npos;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') continue;
    if (letter != std::string::npos || kLetters.find(c) == std::string_view::npos) return false;
    letter = i;
  }
  return letter != std::string::npos && letter > 0 && letter + 1 < t.size();
}
}  // namespace

float ConvEngFormatToSng(std::string_view text) {
  std::string t = pfConvValueToLocale(Trimmed(text));
  // A unit word after the number is no prefix letter: cut it off ("10 Farad", "4.7 kOhm").
  for (std::string_view unit : {"Ohm", "Farad", "Henry"}) {
    const size_t at = platform::FindNoCase(t, unit);
    if (at != std::string::npos) t = Trimmed(t.substr(0, at));
  }
  // A letter in place of the decimal point: 4K7, 1R5, 4n7.
  if (LetterForPoint(t)) {
    bool zeroOhm = false;
    return pfConvPartEngNotation(t, zeroOhm);
  }
  size_t p;
  // "meg" is mega, whatever its case (1meg, 2.2MEG).
  if ((p = platform::FindNoCase(t, "meg")) != std::string::npos) return NumberBefore(t, p) * 1e6f;
  // A capital F right after the number is the farad, not femto: 1F, 0.5 F.
  if (t.size() >= 2 && t.back() == 'F' && gfDRIsSng(Trimmed(t.substr(0, t.size() - 1))))
    return gfDRGetSingleValue(Trimmed(t.substr(0, t.size() - 1)));
  if ((p = FindAnyOf(t, {'K', 'k'})) != std::string::npos) return NumberBefore(t, p) * 1000.0f;
  if ((p = t.find('m')) != std::string::npos) return NumberBefore(t, p) * 0.001f;
  if ((p = t.find('M')) != std::string::npos) return NumberBefore(t, p) * 1e6f;
  if ((p = FindAnyOf(t, {'u', 'U'})) != std::string::npos) return NumberBefore(t, p) * 1e-6f;
  if ((p = FindAnyOf(t, {'n', 'N'})) != std::string::npos) {
    if (p + 1 == t.size()) return NumberBefore(t, p) * 1e-9f;
    const std::string rest = Trimmed(t.substr(p + 1));
    if (rest == "F" || rest == "H") return NumberBefore(t, p) * 1e-9f;
    return 0;
  }
  if ((p = FindAnyOf(t, {'p', 'P'})) != std::string::npos) return NumberBefore(t, p) * 1e-12f;
  if ((p = FindAnyOf(t, {'f', 'F'})) != std::string::npos) return NumberBefore(t, p) * 1e-15f;
  if ((p = t.find('\xB5')) != std::string::npos)
    return static_cast<float>(gfDRLeadingValue(t.substr(0, p))) * 1e-6f;
  if (gfDRIsSng(t)) return gfDRGetSingleValue(t);
  return static_cast<float>(gfDRLeadingValue(t));
}

int32_t GetValueTypeFromValueStr(std::string_view text) {
  const std::string t = Trimmed(text);
  if (t.empty()) return 0;
  if (StartsWithNoCase(t, "O")) return 1;
  if (StartsWithNoCase(t, "F")) return 2;
  if (StartsWithNoCase(t, "V")) return 4;
  if (StartsWithNoCase(t, "W")) return 6;
  if (StartsWithNoCase(t, "Hz")) return 7;
  if (StartsWithNoCase(t, "H")) return StartsWithNoCase(t, "Her") ? 7 : 3;
  if (StartsWithNoCase(t, "A")) return 5;
  if (StartsWithNoCase(t, "Str")) return 13;
  return 0;
}

int32_t gfGetValueTypeFromPartType(std::string_view partType) {
  if (partType.empty()) return 0;
  auto has = [&](std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
      if (ContainsNoCase(partType, w)) return true;
    return false;
  };
  if (has({"Res", "RPck"})) return 1;
  if (has({"CPck", "Cap"})) return 2;
  if (has({"Ind"})) return 3;
  if (has({"Dio", "Led", "Zen"})) return 4;
  if (has({"Xt"})) return 7;
  if (has({"Fuse"})) return 5;
  if (has({"FET"})) return 1;
  if (has({"DPck"})) return 4;
  if (has({"Switch", "Jumper"})) return 12;
  if (has({"NPN", "PNP"})) return 11;
  return 0;
}

int32_t gfDRGetValueTypeFromPartType(std::string_view partType) {
  return gfGetValueTypeFromPartType(partType);
}

void gsGetPlusMinusTolVals(std::string_view text, float& plus, float& minus) {
  std::string t = Trimmed(text);
  if (t.empty()) return;
  for (std::string_view w : {"+/-", "%", "V", "A"}) EraseAll(t, w, false);
  float factor = 1.0f;
  if (ContainsNoCase(t, "PPM")) {
    EraseAll(t, "PPM", false);
    factor = 0.0001f;
  } else if (ContainsNoCase(t, "PCT")) {
    EraseAll(t, "PCT", false);
  }
  const size_t comma = t.find(',');
  if (comma == std::string::npos) {
    const float v = pfGetSingleValue(t) * factor;
    plus = minus = std::fabs(v);
    return;
  }
  const size_t second = t.find(',', comma + 1);
  plus = std::fabs(pfGetSingleValue(t.substr(0, comma)) * factor);
  minus = std::fabs(
      pfGetSingleValue(t.substr(comma + 1, second == std::string::npos ? second : second - comma - 1)) *
      factor);
}

void psGetPlusMinusTolVals(std::string_view text, float& plus, float& minus) {
  gsGetPlusMinusTolVals(text, plus, minus);
}

std::string gfBuildTolDesc(float plus, float minus) {
  if (plus == 0 && minus == 0) return {};
  auto num = [](float v) { return qsb::FormatLocaleSingle(v); };
  if (plus == minus) return "+/-" + num(plus) + "%";
  return "+" + num(plus) + ",-" + num(minus) + "%";
}

std::string gfBuildDeviceKey(std::string_view deviceType, float value, float minusTol, float plusTol) {
  return BuildKey(deviceType, value, minusTol, plusTol, false);
}

std::shared_ptr<qsb::Device> gfDRFindMatchingDevice(qsb::Devices& devices, std::string_view deviceType,
                                                    int32_t /*valueType*/, float value, float plusTol,
                                                    float minusTol) {
  const std::string key = BuildKey(deviceType, value, minusTol, plusTol, false);
  if (auto device = devices.Item(key)) return device;
  const std::string oldKey = BuildKey(deviceType, value, minusTol, plusTol, true);
  if (oldKey != key) return devices.Item(oldKey);
  return nullptr;
}

std::shared_ptr<qsb::Device> gfGetDevice(qsb::Devices* devices, std::string_view key) {
  return devices ? devices->Item(key) : nullptr;
}

std::shared_ptr<qsb::Device> gfAddDiscreteDevice(qsb::Devices& devices, std::string key,
                                                 const std::string& deviceType, int32_t valueType,
                                                 float value, float plusTol, float minusTol) {
  if (key.empty()) key = gfBuildDeviceKey(deviceType, value, minusTol, plusTol);
  auto device = devices.Add(key, key);
  if (!device) return nullptr;
  device->SetDeviceType(deviceType);
  if (auto v = device->MeasuredValue(1)) {
    v->SetValue(value);
    v->SetnTol(minusTol);
    v->SetpTol(plusTol);
    v->SetValueType(static_cast<qsb::qviValueType>(valueType));
  }
  return device;
}

void gsSetDeviceValTolRatingFromStrings(qsb::Device* device, std::string_view valueText,
                                        std::string_view toleranceText, std::string_view /*ratingText*/) {
  if (!device) return;
  float value = 0;
  int32_t t = 0;
  bool zeroOhm = false;
  if (!valueText.empty()) {
    if (!device->DeviceType().empty()) t = gfDRGetValueTypeFromPartType(device->DeviceType());
    if (t == 0) t = GetValueTypeFromValueStr(valueText);
    value = (t >= 1 && t <= 3) ? pfConvPartEngNotation(valueText, zeroOhm) : ConvEngFormatToSng(valueText);
    if (device->ValueCount() != 0) {
      auto v = device->MeasuredValue(1);
      v->SetAllowZeroValue(zeroOhm);
      if (value != 0) v->SetValue(value);
      if (t != 0) v->SetValueType(static_cast<qsb::qviValueType>(t));
    } else {
      const int32_t i = device->ValueAdd(value, static_cast<qsb::qviValueType>(t), 0, 0);
      if (auto v = device->MeasuredValue(i)) v->SetAllowZeroValue(zeroOhm);
    }
  }
  if (!toleranceText.empty()) {
    float plus = 0, minus = 0;
    psGetPlusMinusTolVals(toleranceText, plus, minus);
    if (device->ValueCount() != 0) {
      if (plus != 0 || minus != 0) {
        auto v = device->MeasuredValue(1);
        v->SetnTol(minus);
        v->SetpTol(plus);
      }
    } else {
      device->ValueAdd(value, static_cast<qsb::qviValueType>(t), minus, plus);
    }
  }
}

void gsMergePartDataToDevice(qsb::Part& part, qsb::Device* device, std::string_view valueText,
                             std::string_view toleranceText) {
  if (!device) return;
  if (!valueText.empty()) {
    const float value = ConvEngFormatToSng(valueText);
    const std::string partType = part.PartType();
    int32_t t = partType.empty() ? 0 : gfGetValueTypeFromPartType(partType);
    if (t == 0) t = GetValueTypeFromValueStr(valueText);
    float plus = 0, minus = 0;
    gsGetPlusMinusTolVals(toleranceText, plus, minus);
    if (device->ValueCount() != 0) {
      auto v = device->MeasuredValue(1);
      if (t != 0) v->SetValueType(static_cast<qsb::qviValueType>(t));
      if (value != 0 && !(v->ValueType() == qsb::qviValueType::qvVTFarad && value >= 10)) v->SetValue(value);
      if (plus != 0 || minus != 0) {
        v->SetnTol(minus);
        v->SetpTol(plus);
      }
      if (v->ValueType() == qsb::qviValueType::qvVTOhm && (valueText == "0" || valueText == "0 Ohm"))
        v->SetAllowZeroValue(true);
    } else {
      device->ValueAdd(value, static_cast<qsb::qviValueType>(t), minus, plus);
    }
  }
  const std::string partType = part.PartType();
  if (!partType.empty() && device->DeviceType() == "OTHER" && partType != "OTHER")
    device->SetDeviceType(partType);
  if (device->Description().empty()) device->SetDescription(part.Description());
}

void gsDRLoadDeviceTypesArray() {
  auto& types = ImportContext().gsvDeviceTypes;
  if (types.size() == 42) return;
  types = {"ANALOG", "BRIDGE", "CAP",    "CONN", "CPCK",   "DIAC",   "DIODE",  "DPCK",  "FABCAP",
           "FABRES", "FUSE",   "HYBRID", "IND",  "JUMPER", "LED",    "LEDPCK", "LOGIC", "NFET",
           "NJFET",  "NPN",    "OPAMP",  "OPTO", "OTHER",  "PCAP",   "PFET",   "PJFET", "PNP",
           "RELAY",  "RES",    "RPCK",   "SCR",  "SOCKET", "SWITCH", "TCAP",   "TRIAC", "VCAP",
           "VIND",   "VR",     "VRES",   "XFMR", "XTAL",   "ZENER"};
}

std::string gfDRGetStandardDeviceType(std::string_view text, int32_t pinCount) {
  if (text.empty()) return {};
  const std::string T = platform::AsciiUpper(text);
  auto has = [&](std::string_view w) { return ContainsNoCase(T, w); };
  auto begins = [&](std::string_view w) { return StartsWithNoCase(T, w); };
  auto is = [&](std::initializer_list<std::string_view> words) {
    for (std::string_view w : words)
      if (T == w) return true;
    return false;
  };
  if (has("CAP")) {
    if (pinCount > 2) return "CPCK";
    if (has("FAB")) return "FABCAP";
    if (has("TANT")) return "TCAP";
    if (has("Pol") || has("PCAP")) return "PCAP";
    if (has("Pack")) return "CPCK";
    return "CAP";
  }
  if (has("GENRES") || begins("RES") || has("FABRICATED RES")) {
    if (pinCount > 2) return is({"GENRES", "RES", "RESISTOR", "FABRES", "RESISTOR PACKAGE"}) ? "RPCK" : "";
    if (has("FAB")) return "FABRES";
    if (has("GENRES")) return "RES";
    if (has("Pack")) return "RPCK";
    if (is({"RES", "RESISTOR"})) return "RES";
    return {};
  }
  if (begins("POT") || T == "VRES") return "VRES";
  if (has("Crystal")) return "XTAL";
  if (begins("DIO") || has("DIODE")) return (pinCount > 3 || has("Pack")) ? "DPCK" : "DIODE";
  if (has("LED")) return (has("Pack") || pinCount > 3) ? "LEDPCK" : "LED";
  if (begins("IND")) return "IND";
  if (begins("Variable Ind")) return "VIND";
  if (begins("Transformer")) return "XFMR";
  if (has("Trans")) return has("Transceiver") ? "ANALOG" : "NPN";
  if (has("Fet")) return "NJFET";
  if (begins("IC")) return "LOGIC";
  if (begins("Con")) return "CONN";
  if (begins("Integrated")) return "LOGIC";
  if (has("Ferrite")) return "IND";
  if (has("I.C.")) return "LOGIC";
  if (has("Oscillator")) return "XTAL";
  if (has("Tantalum")) return "TCAP";
  if (has("Switch")) return T.size() == 6 ? "SWITCH" : "";
  if (has("Header")) return "SOCKET";
  if (has("Volt")) return has("Reg") ? "VR" : "";
  if (has("Microcircuit")) return "LOGIC";
  gsDRLoadDeviceTypesArray();
  for (const std::string& word : ImportContext().gsvDeviceTypes)
    if (T.rfind(word, 0) == 0) return word;
  return "OTHER";
}

std::string gfDRGetDeviceTypeFromDesc(std::string_view description, int32_t pinCount) {
  auto has = [&](std::string_view w) { return ContainsNoCase(description, w); };
  if (has("RES")) {
    const bool pack = description.find("PCK") != std::string_view::npos ||
                      description.find("PACK") != std::string_view::npos;
    return (pinCount > 2 || pack) ? "RPCK" : "RES";
  }
  if (has("Light Emitting Diode")) return "LED";
  if (has("CAP")) return pinCount > 2 ? "CPCK" : "CAP";
  if (has("NPN")) return "NPN";
  if (has("FUSE")) return "FUSE";
  if (has("DIO")) return pinCount > 2 ? "DPCK" : "DIODE";
  if (has("ZENER")) return "ZENER";
  if (has("IND")) return "IND";
  if (has("FET")) {
    for (const char* kind : {"NFET", "PFET", "NJFET", "PJFET"})
      if (has(kind)) return kind;
    return "NFET";
  }
  if (has("CONN")) return "CONN";
  if (has("LED")) return "LED";
  if (has("XTAL")) return "XTAL";
  return "OTHER";
}

std::string gfDRGetPinFunction(std::string_view deviceType, std::string_view pinName) {
  struct Row {
    std::string_view in;
    const char* function;
  };
  static constexpr Row kRows[] = {{"Anode", "ANODE"},  {"Cath", "CATHODE"},   {"Base", "BASE"},
                                  {"Emit", "EMITTER"}, {"Coll", "COLLECTOR"}, {"Sourc", "SOURCE"},
                                  {"Gate", "GATE"},    {"Dra", "DRAIN"},      {"Dig", "DIGITAL"},
                                  {"Clk", "CLOCK"},    {"Clock", "CLOCK"}};
  for (const Row& r : kRows)
    if (ContainsNoCase(pinName, r.in)) return r.function;
  if (deviceType == "RES" || deviceType == "CAP") return "ANALOG";
  if (deviceType == "RPCK" || deviceType == "CPCK") return "INTNC";
  return {};
}

}  // namespace qdr
