/*
 * Turns typed texts into device values, tolerances and circuit elements, and looks up devices and
 * parts for assigning one to the other. Value and tolerance entry parse the text with the shared
 * text helpers and write straight into the `CircuitValue` passed in. Adding elements goes from a
 * pin list through a default text to `circuit.Element`, and then to the default pins.
 * `gfGetProductDevice` brings a device into a product by key, while `gfGetFirstPartOfDevice` finds
 * a part by the device object it holds.
 */
#include "app/library/value_entry.h"

#include <string>
#include <vector>

#include "app/base/eng_values.h"
#include "app/library/circuit_editing.h"
#include "app/library/device_type_tables.h"
#include "app/library/pin_lists.h"
#include "app/library/value_finder.h"
#include "app/library/value_texts.h"
#include "boardlib/devices/circuit.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/product.h"
#include "boardlib/parts/part.h"
#include "boardlib/parts/parts.h"
#include "platform/core/checked_single.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"
#include "platform/ui/messages.h"

namespace qx {

namespace {

bool IsSwitchLike(qsb::qviValueType t) {
  return t == qsb::qviValueType::qvVTOpenClose || t == qsb::qviValueType::qvVTOnOff;
}

}  // namespace

// A value of an on/off or open/close type keeps its type and is read as a word or a number.
// Another value is read in engineering format and takes the natural type of `typeKey` when the two
// differ. That second path returns true whatever the text holds.
bool gfSetValueFromText(std::string_view typeKey, qsb::CircuitValue* value, std::string_view text) {
  if (!value) return false;
  if (!IsSwitchLike(value->ValueType())) {
    if (!gfIsDeviceValueType(typeKey, static_cast<int32_t>(value->ValueType())))
      value->SetValueType(static_cast<qsb::qviValueType>(gfGetDeviceValueType(typeKey)));
    const char* letter = nullptr;
    switch (value->ValueType()) {
      case qsb::qviValueType::qvVTAmp: letter = "A"; break;
      case qsb::qviValueType::qvVTVolt: letter = "V"; break;
      case qsb::qviValueType::qvVTHenry: letter = "H"; break;
      case qsb::qviValueType::qvVTFarad: letter = "F"; break;
      default: break;
    }
    std::string_view number = text;
    // The unit letter is cut only when its first occurrence is the last character, so for an
    // ampere value "10mA" becomes "10m" and the milli prefix is still there for the conversion.
    if (letter && !text.empty() && platform::FindNoCase(text, letter) == text.size() - 1)
      number = text.substr(0, text.size() - 1);
    value->SetValue(gfConvEngFormatToSng(number));
    return true;
  }
  if (!text.empty()) {
    // The typed text is searched for inside the word, so a fragment is enough, and the order of
    // the tests decides ambiguous ones: "o" already matches "Open" and gives 10000, "on" is first
    // found in "On" and gives 0. The two numbers lie on either side of the 1000 limit that
    // `gfGetOnOffText` and `gfGetOpenCloseText` use.
    if (platform::ContainsNoCase("Open", text)) return value->SetValue(10000.0f), true;
    if (platform::ContainsNoCase("Closed", text)) return value->SetValue(0.0f), true;
    if (platform::ContainsNoCase("On", text)) return value->SetValue(0.0f), true;
    if (platform::ContainsNoCase("Off", text)) return value->SetValue(10000.0f), true;
  }
  std::string point(text);
  for (char& c : point)
    if (c == ',') c = '.';
  if (gfIsSng(point)) {
    value->SetValue(platform::LeadingSingle(point));
    return true;
  }
  return false;
}

bool gfSetToleranceFromText(std::string_view typeKey, qsb::CircuitValue* value, std::string_view text,
                            bool bSetPlus, bool bSetMinus) {
  if (typeKey == "SWITCH") return true;
  if (!value) return false;
  float first = 0, second = 0;
  gsParseToleranceText(text, first, second);
  // Two zeros mean that nothing was read, so "0" changes nothing and returns false, whereas "0,5"
  // passes and sets plus 0 and minus 5.
  if (first == 0.0f && second == 0.0f) return false;
  if (bSetPlus) value->SetpTol(first);
  if (bSetMinus) value->SetnTol(second);
  return true;
}

void gfAddCircuitElements(qsb::Device& device, qsb::Circuit& circuit, std::string_view names,
                          int32_t defaultsIndex, const std::string& elementType) {
  std::vector<std::string> list;
  if (names.empty() || gfParsePinList(names, list) == 0) {
    platform::MsgBox("Invalid name or sequence", platform::MsgBoxStyle::OK);
    return;
  }
  const int32_t valueType = gfGetDeviceTypeFromText(elementType);
  std::string def;
  const auto measured = gfGetFirstDeviceValue(device);
  const auto& defaults = DeviceLib().DeviceDefaults;
  // The device's own value is used only if its type key has the same natural value type as the
  // element type, so a resistance never becomes the default of a capacitor. Otherwise the defaults
  // entry is used, and with an index out of range `def` stays empty.
  if (measured && gfIsDeviceValueType(device.DeviceType(), valueType)) {
    def = gfBuildValueDefText(measured->Value(),
                              gfGetValueTypeName(static_cast<int32_t>(measured->ValueType())),
                              measured->nTol(), measured->pTol());
  } else if (defaultsIndex >= 0 && static_cast<size_t>(defaultsIndex) < defaults.size()) {
    const auto& d = *defaults[static_cast<size_t>(defaultsIndex)].DefaultValue;
    def = gfBuildValueDefText(d.Value(), gfGetValueTypeName(valueType), d.nTol(), d.pTol());
  }
  for (const std::string& name : list) {
    if (name.empty() || circuit.Elements().Contains(name)) continue;
    try {
      if (auto element = circuit.Element(name, elementType, def, "TST", {})) gsDefineElementPins(*element);
    } catch (const std::exception&) {
      // A name the circuit cannot take is passed over; the others are still added.
    }
  }
}

void gsDeleteAllCircuitElements(qsb::Circuit& circuit) {
  // The elements are collected first because deleting while iterating over `circuit.Elements()`
  // would change the collection under the loop. The shared pointers also keep each element alive
  // until its own deletion call.
  std::vector<std::shared_ptr<qsb::CircuitElement>> elements;
  for (const auto& element : circuit.Elements()) elements.push_back(element);
  for (auto& element : elements) gsDeleteCircuitElement(circuit, element);
}

std::shared_ptr<qsb::Device> gfGetProductDevice(qsb::Product& product,
                                                const std::shared_ptr<qsb::Device>& device) {
  if (!device) return nullptr;
  qsb::Devices& devices = product.Devices();
  // A device already in the product is returned as it stands; its data is not refreshed from
  // `device`.
  if (auto existing = gfGetLibraryDevice(&devices, device->Key())) return existing;
  auto copy = devices.Add(device->Key(), device->Key());
  if (copy) device->Copy(copy.get());
  return copy;
}

std::shared_ptr<qsb::Part> gfGetFirstPartOfDevice(const qsb::Device* device, const qsb::Parts& parts) {
  if (!device) return nullptr;
  // Compares object identity, not keys: a part holding another device object with the same key
  // does not match.
  for (const auto& part : parts)
    if (part->Device().get() == device) return part;
  return nullptr;
}

}  // namespace qx
