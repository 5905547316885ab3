#include "app/testers/teradyne_types.h"

#include <initializer_list>

#include "app/base/eng_values.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/enums/pins_values.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

bool TdtHasFunctions(const qsb::Device& device, std::initializer_list<qsb::qviPinFunction> functions) {
  for (qsb::qviPinFunction f : functions) {
    bool found = false;
    for (int32_t i = 1; i <= device.PinCount() && !found; ++i) found = device.PinFunction(i) == f;
    if (!found) return false;
  }
  return true;
}

bool TdtIs(const std::string& type, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (type == w) return true;
  return false;
}

}  // namespace

bool gfHasDiodePinFunctions(const qsb::Device& device) {
  return TdtHasFunctions(device, {qsb::qviPinFunction::qvPFAnode, qsb::qviPinFunction::qvPFCathode});
}

bool gfHasTransistorPinFunctions(const qsb::Device& device) {
  return TdtHasFunctions(device, {qsb::qviPinFunction::qvPFBase, qsb::qviPinFunction::qvPFEmitter,
                                  qsb::qviPinFunction::qvPFCollector});
}

bool gfHasFETPinFunctions(const qsb::Device& device) {
  return TdtHasFunctions(device, {qsb::qviPinFunction::qvPFDrain, qsb::qviPinFunction::qvPFGate,
                                  qsb::qviPinFunction::qvPFSource});
}

std::string gfTeradyneComponentTypeFromDevice(const qsb::Device* device) {
  if (!device) return {};
  const std::string& t = device->DeviceType();
  const std::string pins = std::to_string(device->PinCount());
  const std::string unknown = "UK" + pins;
  auto opened = [&] {
    const auto value = device->MeasuredValue(1);
    return value && value->Value() > 10;
  };
  if (TdtIs(t, {"RES", "FABRES"})) return "R";
  if (TdtIs(t, {"VRES", "VR"})) return "RV";
  if (TdtIs(t, {"RPCK", "CPCK", "DPCK", "ANALOG"})) return "ICA" + pins;
  if (t == "SCR") return "SCR";
  if (TdtIs(t, {"NFET", "NJFET"})) return gfHasFETPinFunctions(*device) ? "NJFET" : unknown;
  if (TdtIs(t, {"PFET", "PJFET"})) return gfHasFETPinFunctions(*device) ? "PJFET" : unknown;
  if (TdtIs(t, {"CAP", "FABCAP"})) return "C";
  if (t == "PCAP") return gfHasDiodePinFunctions(*device) ? "CP" : unknown;
  if (t == "TCAP") return gfHasDiodePinFunctions(*device) ? "CP1" : unknown;
  if (TdtIs(t, {"DIODE", "LED"})) return gfHasDiodePinFunctions(*device) ? "CR" : unknown;
  if (t == "ZENER") return gfHasDiodePinFunctions(*device) ? "VZ" : unknown;
  if (t == "IND") return "L";
  if (t == "FUSE") return "F";
  if (t == "NPN") return gfHasTransistorPinFunctions(*device) ? "QN" : unknown;
  if (t == "PNP") return gfHasTransistorPinFunctions(*device) ? "QP" : unknown;
  if (t == "SWITCH") return opened() ? "NO" : "NC";
  if (t == "JUMPER") return opened() ? "OJ" : "J";
  if (t == "LOGIC") return "DIC" + pins;
  return unknown;
}

bool gfPartIsTeradyneAnalog(const qsb::Device* device, std::string& valueText, std::string& toleranceText) {
  if (!device) return false;
  const auto value = device->MeasuredValue(1);
  if (!value) return false;
  valueText = pfGetCKTValueText(value.get());
  const std::string& t = device->DeviceType();
  if (TdtIs(t, {"RES", "FABRES", "VRES", "ZENER", "VR"})) {
    toleranceText = "10%";
  } else if (TdtIs(t, {"CAP", "FABCAP", "PCAP", "TCAP", "VCAP", "IND"})) {
    toleranceText = "20%";
  } else if (TdtIs(t, {"DIODE", "LED"})) {
    toleranceText = "30%";
  } else if (t == "FUSE") {
    toleranceText = "5%";
  } else if (!TdtIs(t, {"NPN", "PNP", "SWITCH", "JUMPER"})) {
    return false;
  }
  return true;
}

std::string pfGetCKTValueText(const qsb::CircuitValue* value) {
  if (!value) return {};
  const float v = value->Value();
  const qsb::qviValueType type = value->ValueType();
  const bool eng = type == qsb::qviValueType::qvVTFarad || type == qsb::qviValueType::qvVTHenry ||
                   (type == qsb::qviValueType::qvVTOhm && v > 1000);
  if (eng) return platform::AsciiUpper(gfConvSngToEngFormat(v));
  return platform::FormatSingle(v);
}

}  // namespace qx
