#include "boardlib/parts/part.h"

#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/part_types.h"
#include "boardlib/parts/parts.h"

namespace qsb {
namespace {

// Entry of the view colour table, or its default while the table is not filled.
int32_t ViewScreenColor(size_t entry, int32_t fallback) {
  const auto& table = State().views.highlightColors;
  return entry < table.size() ? table[entry].Screen : fallback;
}

constexpr size_t kPartsOutlineColor = 3;
constexpr size_t kPartFillColor = 19;

}  // namespace

Part::Part()
    : color_(ViewScreenColor(kPartsOutlineColor, 9408399)),
      screenFillColor_(ViewScreenColor(kPartFillColor, 16744448)),
      printerColorFillColor_(screenFillColor_),
      savedFillColor_(screenFillColor_) {}

Part::~Part() = default;

void Part::SetName(const std::string& name) {
  if (name.empty()) return;
  name_ = name;
  if (board_) board_->psSetPartsUnsorted(true);
}

std::string Part::PartType() {
  if (device_) partType_ = device_->DeviceType();
  if (partType_.empty()) partType_ = gfGetPartTypeFromName(name_, pinCount_);
  return partType_;
}

void Part::SetPartType(const std::string& type) {
  partType_ = gfGetStandardPartType(type);
  screenFillColor_ = savedFillColor_ = gfGetPartTypeColor(partType_);
}

std::string Part::Value() const { return pinCount_ > 4 ? std::string() : value_; }
std::string Part::Tolerance() const { return pinCount_ > 4 ? std::string() : tolerance_; }

const std::string& Part::BOM() {
  if (bom_.empty() && device_) bom_ = device_->PartName();
  return bom_;
}

const std::string& Part::Description() {
  if (description_.empty() && device_) description_ = device_->Description();
  return description_;
}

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

int32_t Part::FillColor(qviSetColor setColor) const {
  switch (setColor) {
    case qviSetColor::qvSCScreen: return screenFillColor_;
    case qviSetColor::qvSCPrinterGreyScale: return printerGreyFillColor_;
    default: return printerColorFillColor_;
  }
}

void Part::SetFillColor(qviSetColor setColor, int32_t color) {
  if (setColor == qviSetColor::qvSCScreen) {
    if (savedFillColor_ == 0) savedFillColor_ = screenFillColor_;
    screenFillColor_ = color;
    State().layers.redrawAllPending = true;
  } else if (setColor == qviSetColor::qvSCPrinterColor) {
    printerColorFillColor_ = color;
  } else {
    printerGreyFillColor_ = color;
  }
}

void Part::ResetColors() {
  screenFillColor_ = savedFillColor_;
  fillStyle_ = qviFillStyle::qvFillSolid;
  if (owner_) owner_->psResetPinColors(pinIndexes_, pinCount_);
}

void Part::SetVisible(bool v) {
  if (v == visible_) return;
  visible_ = v;
  if (owner_) owner_->psSetPartVisibleByID(id_, v);
}

void Part::SetSide(qviSides side) {
  if (side != side_) {
    side_ = side;
    if (board_ && owner_ && pinCount_ > 0) owner_->psMovePartPinsToSide(*this, side);
  }
  sideSet_ = true;
}

}  // namespace qsb
