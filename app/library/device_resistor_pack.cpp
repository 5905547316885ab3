// Resistor pack devices made by the device editor: pins, resistors and their pack circuit.
#include <string>

#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/value_finder.h"
#include "app/library/value_texts.h"
#include "app/model/device_completion.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/circuit_element.h"
#include "boardlib/devices/circuit_node.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {
constexpr int64_t kMaxPackPins = 10000;

std::string PackElementName(int32_t k) { return "R" + std::to_string(k); }

// The pack's connections: one "EXT" node per device pin, wired by the pack type.
void BuildResistorPackCircuit(qsb::Device& device, qsb::Circuit& circuit, int32_t packType,
                              const std::string& commonPin, int32_t resistors) {
  const int32_t n = device.PinCount();
  for (int32_t p = 1; p <= n; ++p) circuit.Node(device.PinName(p), "EXT");
  const auto connect = [&](int32_t pin, int32_t k, const char* elementPin) {
    if (pin >= 1 && pin <= n && k >= 1 && k <= resistors)
      circuit.Node(device.PinName(pin))->ConnectDef(PackElementName(k), elementPin, "");
  };
  if (packType == 1) {
    const int32_t common = device.LookUpPin(commonPin);
    int32_t k = 0;
    for (int32_t p = 1; p <= n; ++p) {
      if (p == common) continue;
      connect(p, ++k, "1");
    }
    if (common >= 1)
      for (int32_t r = 1; r <= resistors; ++r) connect(common, r, "2");
  } else if (packType == 2) {
    for (int32_t k = 1; k <= resistors; ++k) {
      connect(2 * k - 1, k, "1");
      connect(2 * k, k, "2");
    }
  } else if (packType == 3) {
    int32_t lastFirst = 0;
    for (int32_t p = 1; p <= n / 2; ++p) connect(p, lastFirst = p, "1");
    int32_t k = lastFirst;
    for (int32_t p = n / 2 + 1; p <= n && k >= 1; ++p) connect(p, k--, "2");
  }
}
}  // namespace

bool DeviceEditorState::AddResistorPack(const std::string& name, int64_t pinCount, int32_t packType,
                                        float value, const std::string& commonPin) {
  if (name.empty()) return false;
  const auto product = CurrentLibraryProduct();
  if (!product) return false;
  if (gfGetLibraryDevice(&product->Devices(), name)) {
    platform::MsgBox("Device already exists!");
    return false;
  }
  if (pinCount < 1 || pinCount > kMaxPackPins) {
    platform::MsgBox("Enter a pin count from 1 to " + std::to_string(kMaxPackPins) + "!");
    return false;
  }
  auto device = std::make_shared<qsb::Device>();
  device->SetPartName(name);
  device->SetKey(name);
  device->SetDeviceType("RPCK");
  const auto n = static_cast<int32_t>(pinCount);
  for (int32_t p = 1; p <= n; ++p) device->PinAdd(std::to_string(p), qsb::qviPinFunction::qvPFAnalog);
  auto circuit = device->CircuitRef("Circuit");
  // Halves go to the even number: 7 and 9 pins give 4 resistors, 10 give 5.
  const int32_t half = n / 2 + ((n % 2 == 1 && (n / 2) % 2 == 1) ? 1 : 0);
  const int32_t resistors = packType == 1 ? n - 1 : half;
  float pTol = 0, nTol = 0;
  gfGetDefaultTolerances("RES", pTol, nTol);
  for (int32_t k = 1; k <= resistors; ++k) {
    auto element = circuit->Element(PackElementName(k), "RES");
    element->ValueDef("1", "2", "0");
    if (const auto v = element->Value(1)) {
      v->SetValue(value);
      v->SetValueType(qsb::qviValueType::qvVTOhm);
      v->SetpTol(pTol);
      v->SetnTol(nTol);
    }
    element->PinDef("1", "Analog", "0");
    element->PinDef("2", "Analog", "0");
  }
  BuildResistorPackCircuit(*device, *circuit, packType, commonPin, resistors);
  gsUpdateDeviceCompletion(device.get());
  SetDevice(device);
  modified_ = true;
  Save();  // a new device: into the product's library
  FillDeviceTree();
  return true;
}

}  // namespace qx
