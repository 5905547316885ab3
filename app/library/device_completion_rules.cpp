/*
 * Rates how completely a library device is defined and stores the result in the device's tag.
 * Small predicates over pin functions feed the separate rules, and an unmet rule becomes 0 or 1
 * depending on a flag in the shared program state. gsUpdateDeviceCompletion picks the rules that
 * fit the pin count and merges their answers, where a 0 outweighs a 1 and a 1 outweighs a 2. The
 * stored status is not recomputed by itself, so code that edits a device has to call the update
 * afterwards.
 */
#include "app/library/device_completion_rules.h"

#include <array>
#include <string>

#include "app/library/pin_lists.h"
#include "app/library/value_finder.h"
#include "app/model/device_completion.h"
#include "app/base/program_state.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"

namespace qx {

namespace {

using qsb::qviPinFunction;

enum class DeviceGroupOfPins { kNone, kDiode, kBipolar, kFet };

// The rules here use index 0 for logic pin functions, 1 for semiconductor pin functions, 2 for
// circuits, 3 for values, 4 for the device type and 6 for tolerances.
bool DevRuleCriterion(size_t index) { return Program().flags.deviceCriteria[index]; }

// The match is exact and case-sensitive. SCR and DIAC land in kNone, although
// gfPinFunctionsRequired treats them as semiconductors.
DeviceGroupOfPins DevRuleGroup(std::string_view type) {
  if (type == "DIODE" || type == "LED" || type == "ZENER" || type == "PCAP") return DeviceGroupOfPins::kDiode;
  if (type == "NPN" || type == "PNP") return DeviceGroupOfPins::kBipolar;
  if (type == "PFET" || type == "PJFET" || type == "NFET" || type == "NJFET") return DeviceGroupOfPins::kFet;
  return DeviceGroupOfPins::kNone;
}

// Each wanted function must sit on at least one pin, in whatever order; extra pins and repeated
// functions do no harm. Pins count from 1.
bool DevRuleHasFunctions(const qsb::Device* device, std::initializer_list<qviPinFunction> wanted) {
  if (!device) return false;
  for (qviPinFunction f : wanted) {
    bool found = false;
    for (int32_t pin = 1; pin <= device->PinCount() && !found; ++pin) found = device->PinFunction(pin) == f;
    if (!found) return false;
  }
  return true;
}

// Without a group there is no fixed set to compare with, so a function other than qvPFNone is
// accepted.
bool DevRuleIsGroupFunction(DeviceGroupOfPins group, qviPinFunction f) {
  switch (group) {
    case DeviceGroupOfPins::kDiode:
      return f == qviPinFunction::qvPFAnode || f == qviPinFunction::qvPFCathode;
    case DeviceGroupOfPins::kBipolar:
      return f == qviPinFunction::qvPFBase || f == qviPinFunction::qvPFCollector ||
             f == qviPinFunction::qvPFEmitter;
    case DeviceGroupOfPins::kFet:
      return f == qviPinFunction::qvPFDrain || f == qviPinFunction::qvPFGate || f == qviPinFunction::qvPFSource;
    case DeviceGroupOfPins::kNone:
      break;
  }
  return f != qviPinFunction::qvPFNone;
}

bool DevRuleHasGroupPins(const qsb::Device* device, DeviceGroupOfPins group) {
  switch (group) {
    case DeviceGroupOfPins::kDiode:
      return gfDeviceHasDiodePins(device);
    case DeviceGroupOfPins::kBipolar:
      return gfDeviceHasBipolarPins(device);
    case DeviceGroupOfPins::kFet:
      return gfDeviceHasFETPins(device);
    case DeviceGroupOfPins::kNone:
      break;
  }
  return false;
}

// Turns a shortfall into a status: 0 blocks completion when the criterion asks for it, 1 merely
// records it.
int32_t DevRuleOpen(bool required) { return required ? 0 : 1; }

}  // namespace

bool gfDeviceHasDiodePins(const qsb::Device* device) {
  return DevRuleHasFunctions(device, {qviPinFunction::qvPFAnode, qviPinFunction::qvPFCathode});
}
bool gfDeviceHasBipolarPins(const qsb::Device* device) {
  return DevRuleHasFunctions(device,
                             {qviPinFunction::qvPFBase, qviPinFunction::qvPFEmitter, qviPinFunction::qvPFCollector});
}
bool gfDeviceHasFETPins(const qsb::Device* device) {
  return DevRuleHasFunctions(device,
                             {qviPinFunction::qvPFDrain, qviPinFunction::qvPFGate, qviPinFunction::qvPFSource});
}

// Types in neither list fall through to true, so a new device type needs its pin functions
// whatever the criteria say until it is added to kFree.
bool gfPinFunctionsRequired(const qsb::Device* device) {
  if (!device) return false;
  const std::string& t = device->DeviceType();
  if (t == "LOGIC") return DevRuleCriterion(0);
  static const std::array<const char*, 11> kSemis = {"DIODE", "LED",  "ZENER", "PNP", "NPN", "PFET",
                                                     "NFET",  "SCR",  "NJFET", "PJFET", "DIAC"};
  for (const char* s : kSemis)
    if (t == s) return DevRuleCriterion(1);
  static const std::array<const char*, 13> kFree = {"RES",  "CAP",  "FABCAP", "CPCK",   "RPCK",      "DPCK",   "LEDPCK",
                                                    "FUSE", "XTAL", "IND",    "FABRES", "TESTPOINT", "GRAPHIC"};
  for (const char* s : kFree)
    if (t == s) return false;
  return true;
}

int32_t gfGetDeviceTypeCompletion(const qsb::Device* device) {
  if (!device) return 0;
  if (device->DeviceType() != "OTHER") return 2;
  return DevRuleOpen(DevRuleCriterion(4));
}

int32_t gfGetPinFunctionCompletion(const qsb::Device* device, int32_t pin, bool required) {
  if (!device || device->PinCount() < 1) return 0;
  // A pin number past the end has nothing left to define, so it counts as complete.
  if (pin > device->PinCount()) return 2;
  const qviPinFunction f = device->PinFunction(pin);
  if (f == qviPinFunction::qvPFNone) return DevRuleOpen(required);
  const DeviceGroupOfPins group = DevRuleGroup(device->DeviceType());
  if (DevRuleIsGroupFunction(group, f)) return 2;
  if (!required) return 1;
  // Reached with a function foreign to the type's group. A fourth NPN pin set to anode gives 2 if
  // base, emitter and collector are present elsewhere, otherwise 0.
  return DevRuleHasGroupPins(device, group) ? 2 : 0;
}

int32_t gfGetPinFunctionsCompletion(const qsb::Device* device, bool required) {
  if (!device) return 0;
  if (device->PinCount() < 1) return 2;
  const DeviceGroupOfPins group = DevRuleGroup(device->DeviceType());
  // For diodes, bipolars and FETs the caller's flag is replaced: pins are required just until the
  // group's set is present. An NPN with base, emitter and collector plus an undefined fourth pin
  // gives 1; if the base is missing too, the undefined pin gives 0.
  if (group != DeviceGroupOfPins::kNone) required = !DevRuleHasGroupPins(device, group);
  for (int32_t pin = 1; pin <= device->PinCount(); ++pin) {
    if (device->PinFunction(pin) == qviPinFunction::qvPFNone) return DevRuleOpen(required);
    const int32_t s = gfGetPinFunctionCompletion(device, pin, required);
    // The first pin that is not complete decides, so a 1 on pin 2 hides a 0 on pin 3.
    if (s != 2) return s;
  }
  return 2;
}

int32_t gfGetValueCompletion(std::string_view deviceType, qsb::CircuitValue* value) {
  int32_t result = 0;
  if (value) {
    // This has to come before the type check, which would otherwise judge the value by its missing
    // type.
    if (value->ValueType() == qsb::qviValueType::qvVTNone)
      value->SetValueType(static_cast<qsb::qviValueType>(gfGetDeviceValueType(deviceType)));
    const int32_t vt = static_cast<int32_t>(value->ValueType());
    if (!gfIsDeviceValueType(deviceType, vt)) {
      result = 0;
    } else if (value->Value() > 0.0f) {
      result = 2;
    } else {
      using VT = qsb::qviValueType;
      // Zero and negative numbers arrive here; whether they are acceptable depends on the unit
      // and, for volts and beta, on the device type.
      switch (value->ValueType()) {
        case VT::qvVTOhm:
          // A resistance of 0 passes when the value allows zero, while -5 ohms stays incomplete
          // even then.
          if (value->Value() == 0.0f && value->AllowZeroValue()) return 2;
          result = 0;
          break;
        case VT::qvVTVolt:
          result = deviceType == "DIODE" || deviceType == "ZENER" || deviceType == "LED" ? 0 : 2;
          break;
        case VT::qvVTBeta:
          result = deviceType == "NPN" || deviceType == "PNP" ? 0 : 2;
          break;
        case VT::qvVTJoule:
        case VT::qvVTLumen:
        case VT::qvVTOnOff:
        case VT::qvVTNone:
        case VT::qvVTOpenClose:
        case VT::qvVTString:
          result = 2;
          break;
        default:
          result = 0;
          break;
      }
    }
  }
  // The 0 collected above is provisional: with criterion 3 off, a missing, mistyped or empty value
  // ends as 1.
  return result == 2 ? 2 : DevRuleOpen(DevRuleCriterion(3));
}

int32_t gfGetToleranceValueCompletion(float tolerance, bool allowZero) {
  if (tolerance != 0.0f || allowZero) return 2;
  return DevRuleOpen(DevRuleCriterion(6));
}

int32_t gfGetToleranceCompletion(const qsb::CircuitValue* value) {
  if (!value) return DevRuleOpen(DevRuleCriterion(6));
  // One side is enough: +5 and -0 counts as a given tolerance.
  if (value->nTol() != 0.0f || value->pTol() != 0.0f || value->AllowZeroValue()) return 2;
  return DevRuleOpen(DevRuleCriterion(6));
}

// A pin must first be connected to some node of the circuit; for the four polarised types tested
// below it also needs a pin function. Both shortfalls follow criterion 2, whereas a null argument
// gives 0 regardless.
int32_t gfGetElementPinCompletion(qsb::Circuit* circuit, const qsb::CircuitElement* element, const qsb::Pin* pin) {
  if (!circuit || !element || !pin) return 0;
  const int32_t open = DevRuleOpen(DevRuleCriterion(2));
  bool connected = false;
  for (const auto& node : circuit->Nodes())
    if (node && node->Connected(element->Key(), pin->Name())) {
      connected = true;
      break;
    }
  if (!connected) return open;
  const std::string& t = element->ElementType();
  if ((t == "DIODE" || t == "NPN" || t == "PNP" || t == "ZENER") && pin->PinFunction() == qviPinFunction::qvPFNone)
    return open;
  return 2;
}

// Takes the worst pin status: a 0 ends the search, a 1 is kept while later pins are checked. An
// element without pins is complete.
int32_t gfGetCircuitElementCompletion(qsb::Circuit* circuit, qsb::CircuitElement* element) {
  if (!circuit || !element) return 0;
  int32_t result = 2;
  for (const auto& pin : element->Pins()) {
    const int32_t s = gfGetElementPinCompletion(circuit, element, pin.get());
    if (s == 0) return 0;
    if (s == 1) result = 1;
  }
  return result;
}

int32_t gfGetCircuitElementsCompletion(qsb::Circuit* circuit) {
  if (!circuit) return 0;
  int32_t result = circuit->Elements().Count() == 0 ? 0 : 2;
  for (const auto& element : circuit->Elements()) {
    const int32_t s = gfGetCircuitElementCompletion(circuit, element.get());
    if (s == 0) {
      result = 0;
      break;
    }
    if (s == 1) result = 1;
  }
  // With the criterion off, open pins already came back as 1, so this softens what is 0
  // regardless, such as an empty circuit.
  if (result == 0 && !DevRuleCriterion(2)) result = 1;
  return result;
}

int32_t gfGetCircuitCompletion(qsb::Circuit* circuit, bool required) {
  // The required flag covers just the missing or empty circuit; once nodes and elements exist, the
  // element rules consult criterion 2 themselves.
  if (!circuit || circuit->Nodes().Count() == 0 || circuit->Elements().Count() == 0) return DevRuleOpen(required);
  return gfGetCircuitElementsCompletion(circuit);
}

void gsUpdateDeviceCompletion(qsb::Device* device) {
  if (!device) return;
  const int32_t typeStatus = gfGetDeviceTypeCompletion(device);
  const int32_t pinStatus = gfGetPinFunctionsCompletion(device, gfPinFunctionsRequired(device));
  // Parts that do not apply to this device keep 2, so they cannot hold the total back.
  int32_t valueStatus = 2, tolStatus = 2, circuitStatus = 2;
  const std::string type = device->DeviceType();
  if (device->PinCount() < 3) {
    if (gfIsPinCountValidForType(type, device->PinCount())) {
      const auto value = device->MeasuredValue(1);
      valueStatus = gfGetValueCompletion(type, value.get());
      // The tolerance is judged once the value is not 0, since a 0 there already settles the
      // total.
      if (valueStatus != 0 && device->PinCount() == 2 && gfIsDeviceTypeOfKind(type, 2))
        tolStatus = gfGetToleranceCompletion(value.get());
    }
  } else if (gfIsMultiElementDevice(*device)) {
    circuitStatus = gfGetCircuitCompletion(device->Circuit().get(), DevRuleCriterion(2));
  }
  // Stays 1 when no part is 0 but some part is 1, for example pins 1 and the rest 2.
  int32_t status = 1;
  if (typeStatus == 2 && pinStatus == 2 && valueStatus == 2 && tolStatus == 2 && circuitStatus == 2) {
    status = 2;
  } else if (typeStatus == 0 || pinStatus == 0 || valueStatus == 0 || tolStatus == 0 || circuitStatus == 0) {
    // An untyped device counts like any other shortfall; the do-not-test flag excuses it.
    status = gfGetDeviceDNTFlag(device) ? 1 : 0;
  }
  gsSetDeviceTagValue(*device, "CMP", std::to_string(status));
}

void gsUpdateDevicesCompletion(qsb::Devices& devices) {
  for (const auto& device : devices) gsUpdateDeviceCompletion(device.get());
}

}  // namespace qx
