/*
 * Reads and writes facts kept in a device's tag, a text of keys and values that alternate between
 * "|" signs. The completion and DNT readers search the tag text directly and ignore case, while
 * the writer splits it into fields, changes or appends one pair and joins it again. The state of a
 * group of devices is built from the state of each one. No state is held between calls; everything
 * lives in the tag.
 */
#include "app/model/device_completion.h"

#include <string>
#include <vector>

#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "platform/core/conversions.h"
#include "platform/core/text_compare.h"

namespace qx {

namespace {

std::vector<std::string> DeviceTagFields(const std::string& tag) {
  std::vector<std::string> fields;
  size_t from = 0;
  for (;;) {
    const size_t bar = tag.find('|', from);
    // An empty tag still yields one empty field, which is why gsSetDeviceTagValue handles that
    // case before calling.
    fields.push_back(tag.substr(from, bar == std::string::npos ? bar : bar - from));
    if (bar == std::string::npos) return fields;
    from = bar + 1;
  }
}

bool DeviceTagContains(const std::string& tag, std::string_view what) {
  if (what.size() > tag.size()) return false;
  for (size_t i = 0; i + what.size() <= tag.size(); ++i) {
    bool same = true;
    for (size_t k = 0; k < what.size() && same; ++k)
      same = platform::AsciiToLower(tag[i + k]) == platform::AsciiToLower(what[k]);
    if (same) return true;
  }
  return false;
}

}  // namespace

int32_t gfGetDeviceCompletion(const qsb::Device* device) {
  if (!device) return 0;
  const std::string& tag = device->Tag();
  if (DeviceTagContains(tag, "CMP|0")) return 0;
  if (DeviceTagContains(tag, "CMP|1")) return 1;
  if (DeviceTagContains(tag, "CMP|2")) return 2;
  return 0;
}

// The least complete device decides: any 0 ends the search, a 1 lowers the result, and 2 remains
// otherwise, also when no device has the requested type.
int32_t gfGetDevicesCompletion(const qsb::Devices& devices, std::string_view deviceType) {
  int32_t result = 2;
  for (const auto& device : devices) {
    if (!device || (!deviceType.empty() && device->DeviceType() != deviceType)) continue;
    const int32_t s = gfGetDeviceCompletion(device.get());
    if (s == 0) return 0;
    if (s == 1) result = 1;
  }
  return result;
}

void gsSetDeviceTagValue(qsb::Device& device, std::string_view key, const std::string& value) {
  std::vector<std::string> fields = device.Tag().empty() ? std::vector<std::string>{} : DeviceTagFields(device.Tag());
  bool set = false;
  // Keys sit at even indexes, and i + 1 < size skips a last key that has no value. Only the first
  // pair with the key is changed.
  for (size_t i = 0; i + 1 < fields.size(); i += 2)
    if (fields[i] == key) {
      fields[i + 1] = value;
      set = true;
      break;
    }
  if (!set) {
    // A dangling key without its value is completed rather than followed by a second pair.
    if (fields.size() % 2 == 1 && fields.back().empty()) fields.pop_back();
    // Keeps keys at even indexes: "DNT" alone becomes "DNT||CMP|1" when CMP is set to 1, while
    // "DNT|True" becomes "DNT|True|CMP|1".
    if (fields.size() % 2 == 1) fields.emplace_back();
    fields.emplace_back(key);
    fields.push_back(value);
  }
  std::string tag;
  for (size_t i = 0; i < fields.size(); ++i) tag += (i ? "|" : "") + fields[i];
  device.SetTag(tag);
}

bool gfGetDeviceDNTFlag(const qsb::Device* device) {
  if (!device) return false;
  // "DNT|" anywhere in the tag, in any case; the field after it is a Boolean: "True", "False" or
  // a number (0 False). Any other text reads as not set.
  const std::string& tag = device->Tag();
  const size_t at = platform::FindNoCase(tag, "DNT|");
  if (at == std::string::npos) return false;
  // Skips the four characters of "DNT|".
  const size_t from = at + 4;
  const size_t bar = tag.find('|', from);
  const std::string field(
      platform::TrimBlanks(std::string_view(tag).substr(from, bar == std::string::npos ? bar : bar - from)));
  if (platform::EqualsNoCase(field, "True")) return true;
  if (platform::EqualsNoCase(field, "False")) return false;
  double number = 0;
  return platform::TryParseDouble(field, number) && number != 0;
}

}  // namespace qx
