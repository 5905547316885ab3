// Resistor pack devices made by the device editor: pins, resistors and their pack circuit.
#include <string>

#include "app/library/circuit_editing.h"
#include "app/library/device_editor_state.h"
#include "app/library/device_library_state.h"
#include "app/library/device_tree_completion.h"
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

// The k-th resistor of a pack: "1R", "2R", ...
std::string PackElementName(int32_t k) { return std::to_string(k) + "R"; }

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
  // One "EXT" node per pin, wired by the pack type (0 "General" leaves them free).
  for (int32_t p = 1; p <= n; ++p) circuit->Node(device->PinName(p), "EXT");
  gsAutoConnectPackPins(*device, packType, commonPin, "");
  gsUpdateDeviceCompletion(device.get());
  gsColorDeviceTreesByCompletion();
  SetDevice(device);
  modified_ = true;
  Save();  // a new device: into the product's library
  FillDeviceTree();
  return true;
}

}  // namespace qx
