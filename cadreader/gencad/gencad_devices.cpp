// The GenCAD device section: one library device per DEVICE record, with its type, part number,
// description, value and tolerances and one pin description per pin.
#include <memory>
#include <string>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "cadreader/core/device_values.h"
#include "cadreader/core/import_context.h"
#include "cadreader/gencad/gencad_frame.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qdr::gencad {

namespace {

// Pin numbers above this are no table positions: they are kept as names, so that a number in the
// file cannot size the table.
constexpr int32_t kLargestPinNumber = 100000;

// Gathers the lines of one DEVICE record, which is stored when the next record or the section's
// end is reached.
struct PendingDevice {
  std::string name, type, partNumber, description, package, value, plusTol, minusTol;
  // Starts with the unused entry 0, so that pin 1 sits at index 1.
  std::vector<DevicePinRecord> pins = std::vector<DevicePinRecord>(1);
};

// The first match decides, and "OTHER" tells the caller to go on looking in the description.
std::string TypeFromName(const std::string& name) {
  using platform::ContainsNoCase;
  if (ContainsNoCase(name, "GENRES")) return "RES";
  if (ContainsNoCase(name, "NFET")) return "NFET";
  if (ContainsNoCase(name, "GENCAP")) return "CAP";
  if (ContainsNoCase(name, "DIODE")) return "DIODE";
  if (ContainsNoCase(name, "GENZENER")) return "ZENER";
  return "OTHER";
}

void StoreGenCadDevice(PendingDevice& d, qsb::Devices& devices) {
  if (d.name.empty()) return;
  auto device = devices.Device(d.name, "OTHER", "", "");
  if (!device) return;
  // The pins go in before the type is settled, because the type look-ups below take the device's
  // pin count.
  psLoadPins(*device, d.pins);
  // The type is sought in the TYPE line or else the name's known words, then the description, then
  // the name once more by the description's rules. Each later source is asked only while the
  // answer is "OTHER": "GENRES_1K" without a TYPE line is "RES" at once.
  std::string type =
      d.type.empty() ? TypeFromName(d.name) : gfDRGetStandardDeviceType(d.type, device->PinCount());
  if (!d.partNumber.empty()) device->SetEnterprisePartID(1, d.partNumber);
  if (type == "OTHER" && !d.description.empty())
    type = gfDRGetDeviceTypeFromDesc(d.description, device->PinCount());
  if (type == "OTHER") type = gfDRGetDeviceTypeFromDesc(d.name, device->PinCount());
  // An undecided type ("") leaves the library's type as it is.
  if (type != "OTHER" && !type.empty()) device->SetDeviceType(type);
  std::string description = d.description;
  // "Resistor" with package "0805" becomes "Resistor, 0805"; without a description it is "Package:
  // 0805".
  if (!d.package.empty())
    description = description.empty() ? "Package: " + d.package : description + ", " + d.package;
  device->SetDescription(description);
  // Tolerances travel with the value: a device without one gets none. The minus tolerance comes
  // first in this call.
  if (!d.value.empty()) device->Value(d.value, "", d.minusTol, d.plusTol);
}

}  // namespace

int32_t pfGetDevicePinIndex(const std::string& pinText, std::vector<DevicePinRecord>& pins) {
  // An empty table would make upper -1 and give the first named pin the reserved entry 0.
  if (pins.empty()) pins.resize(1);
  const int32_t upper = static_cast<int32_t>(pins.size()) - 1;
  int32_t index = 0;
  // A number is the entry of its whole value ("2.0" is pin 2).
  const double number = pfIsLong(pinText) ? platform::RoundHalfEven(pfConvToSng(pinText)) : 0.0;
  if (pfIsLong(pinText) && number <= kLargestPinNumber) {
    // Checked before the cast to an unsigned index below, where a negative number would turn into
    // a huge one.
    if (number < 0) Fail("negative pin number");
    index = static_cast<int32_t>(number);
  } else {
    // A name not found goes behind the last entry: "A1" in a table with pins 1 to 3 gets index 4.
    index = upper + 1;
    for (int32_t i = 1; i <= upper; ++i)
      if (platform::EqualsNoCase(pins[static_cast<size_t>(i)].PinName, pinText)) {
        index = i;
        break;
      }
  }
  // May leave gaps: pin 5 as the first pin grows the table to six entries, with 1 to 4 blank until
  // their own lines come. Growing also moves the entries, so callers should keep the index, not a
  // reference.
  if (index > upper) pins.resize(static_cast<size_t>(index) + 1);
  pins[static_cast<size_t>(index)].PinName = pinText;
  return index;
}

void psLoadPins(qsb::Device& device, const std::vector<DevicePinRecord>& pins) {
  for (size_t i = 1; i < pins.size(); ++i) {
    const DevicePinRecord& pin = pins[i];
    // The PINFUNCTION text goes first; the PINDESC text stands in when there is none.
    const std::string& function = pin.PinFunction.empty() ? pin.PinDescription : pin.PinFunction;
    device.PinDesc(pin.PinName, gfDRGetPinFunction(device.DeviceType(), function), "", "", "", "");
  }
}

void LoadDevicesSection(Block& block, const std::string& endWord, qsb::Devices* devices) {
  static constexpr const char* kName = "Devices";
  PendingDevice d;
  auto store = [&] {
    Step(block, kName, [&] {
      if (!devices) Fail("no device library");
      StoreGenCadDevice(d, *devices);
    });
  };
  const bool ended = WalkSection(block, endWord, [&](const Words& w) {
    auto clean = [&](int32_t i) { return pfTrimQuotes(w.At(i)); };
    auto step = [&](auto&& f) { Step(block, kName, f); };
    if (w.Is(0, "DEVICE")) {
      // Stores the record before this one. At the first DEVICE line that is a blank record, which
      // StoreGenCadDevice passes over for its empty name.
      store();
      d = PendingDevice();
      step([&] { d.name = w.At(1); });
    } else if (w.Is(0, "PART")) {
      step([&] { d.partNumber = clean(1); });
    } else if (w.Is(0, "ATTRIBUTE")) {
      // The key may stand at any word, and the word after it is the value. A key at the end of the
      // line fails its step and leaves the field as it was.
      for (int32_t i = 1; i < w.Count(); ++i) {
        if (platform::ContainsNoCase(w.Param(i), "COMP_VALUE"))
          step([&] { d.value = clean(i + 1); });
        else if (platform::ContainsNoCase(w.Param(i), "COMP_PACKAGE"))
          step([&] { d.package = clean(i + 1); });
      }
    } else if (w.Is(0, "PACKAGE")) {
      step([&] { d.package = clean(1); });
    } else if (w.Is(0, "PINFUNCTION") || w.Is(0, "PINDESC")) {
      const bool function = w.Is(0, "PINFUNCTION");
      step([&] {
        // Both line kinds find the same entry through the pin's name or number, so their order
        // doesn't matter. The pin is entered before word 2 is read: a line without that text is
        // logged, yet its pin stays in the table.
        const int32_t i = pfGetDevicePinIndex(w.At(1), d.pins);
        (function ? d.pins[static_cast<size_t>(i)].PinFunction
                  : d.pins[static_cast<size_t>(i)].PinDescription) = w.At(2);
      });
    } else if (w.Is(0, "VALUE")) {
      step([&] { d.value = clean(1); });
    } else if (w.Is(0, "DESC")) {
      step([&] { d.description = clean(1); });
    } else if (w.Is(0, "TYPE")) {
      step([&] {
        d.type = clean(1);
        if (platform::ContainsNoCase(d.type, "GEN")) d.type.erase(0, 3);
      });
    } else if (w.Is(0, "PTOL")) {
      step([&] { d.plusTol = clean(1); });
    } else if (w.Is(0, "NTOL")) {
      step([&] { d.minusTol = clean(1); });
    } else if (w.Is(0, "TOL")) {
      // Sets both sides; a later PTOL or NTOL line replaces its own side.
      step([&] { d.plusTol = d.minusTol = clean(1); });
    }
  });
  // A file that ends inside the section leaves the pending device unstored.
  if (ended) store();
}

}  // namespace qdr::gencad
