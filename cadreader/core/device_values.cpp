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
    if (v >= b.low) return sign + HashThreeDecimals(gfDRSingle(v * b.factor)) + b.suffix;
  return sign + HashThreeDecimals(gfDRSingle(v * below.factor)) + below.suffix;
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

}  // namespace

std::string pfConvSingleToEngFormat(float value) {
  static const std::vector<Band> kBands = {{1e6f, 1e-6, "M"},  {1e3f, 1e-3, "K"}, {1.0f, 1.0, ""},
                                           {1e-3f, 1e3, "m"},  {1e-6f, 1e6, "u"}, {1e-9f, 1e9, "n"},
                                           {1e-12f, 1e12, "p"}};
  return EngFormat(value, kBands, Band{0, 1e15, "f"});
}

float pfGetSingleValue(std::string_view text) { return gfDRGetSingleValue(text); }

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

std::string gfClassifyDeviceType(std::string_view text, int32_t pinCount, const DeviceTypeWords& words) {
  if (text.empty()) return {};
  const std::string T = platform::AsciiUpper(text);
  auto has = [&](std::string_view w) { return ContainsNoCase(T, w); };
  auto begins = [&](std::string_view w) { return StartsWithNoCase(T, w); };
  auto is = [&](std::initializer_list<std::string_view> list) {
    for (std::string_view w : list)
      if (T == w) return true;
    return false;
  };
  if (has("CAP")) {
    if (pinCount > 2) return "CPCK";
    if (has("FAB")) return "FABCAP";
    if (has("TANT")) return "TCAP";
    if (has("Pol") || has("PCAP")) return "PCAP";
    if (has("Pack")) return "CPCK";
    if (words.variableCapacitor && has("Var")) return "VCAP";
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
  if (begins("POT") || (words.vresWordIsPot && T == "VRES")) return "VRES";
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
  if (words.startKeys)
    for (const std::string& key : *words.startKeys)
      if (!key.empty() && begins(key)) return key;
  return "OTHER";
}

std::string gfDRGetStandardDeviceType(std::string_view text, int32_t pinCount) {
  gsDRLoadDeviceTypesArray();
  DeviceTypeWords words;
  words.startKeys = &ImportContext().gsvDeviceTypes;
  return gfClassifyDeviceType(text, pinCount, words);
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
