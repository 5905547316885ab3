#include "boardlib/parts/part.h"

#include <exception>

#include "boardlib/devices/device.h"

namespace qsb {

void Part::SetDevice(std::shared_ptr<qsb::Device> device) {
  device_ = std::move(device);
  if (!device_) return;
  device_->psSetDeviceUsed(true);
  try {
    device_->psApplyDeviceToPart(*this);
  } catch (const std::exception&) {
    // A device that cannot give its values leaves the part as it was.
  }
}

bool Part::NotInstalled(const std::string& version) const {
  auto it = notInstalled_.find(version);
  return it != notInstalled_.end() && it->second;
}
void Part::SetNotInstalled(const std::string& version, bool value) {
  if (value) notInstalled_[version] = true;
  else notInstalled_.erase(version);
}
std::string Part::VersionDevice(const std::string& version) const {
  auto it = versionDevice_.find(version);
  return it == versionDevice_.end() ? std::string() : it->second;
}
void Part::SetVersionDevice(const std::string& version, std::string partName) {
  if (partName.empty()) versionDevice_.erase(version);
  else versionDevice_[version] = std::move(partName);
}

}  // namespace qsb
