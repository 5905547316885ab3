#include "boardlib/parts/part.h"

#include <algorithm>
#include <exception>

#include "boardlib/core/library_state.h"
#include "boardlib/devices/circuit_value.h"
#include "boardlib/devices/device.h"
#include "boardlib/devices/devices.h"
#include "boardlib/model/circuit_board.h"
#include "boardlib/model/model_signals.h"
#include "boardlib/model/part_types.h"
#include "boardlib/parts/parts.h"
#include "boardlib/parts/pin_name_index.h"
#include "boardlib/rendering/render_state.h"
#include "platform/core/text_compare.h"

namespace qsb {
namespace {

// Entry of the view colour table, or its default while the table is not filled.
int32_t ViewScreenColor(size_t entry, int32_t fallback) {
  const auto& table = RenderingState().highlightColors;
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

void Part::psSetCompiled() {
  compiled_ = true;
  pinNames_.reset();
}

void Part::SetName(const std::string& name) {
  if (name.empty()) return;
  const bool renamed = !name_.empty() && name != name_;  // not the first name a new part gets
  name_ = name;
  NoteNameChange();
  if (board_) board_->psSetPartsUnsorted(true);
  if (renamed && owner_) owner_->psNotePartRenamed();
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

// A device's measured value stands in for a part without a value (or tolerance) of its own, read
// afresh each time: readers share one device among the parts of a footprint (GenCAD's devices by
// footprint), so the device's value is one such part's, not every part's.
std::string Part::Value() {
  if (pinCount_ > 4) return {};
  if (device_ && value_.empty())
    if (auto measured = device_->MeasuredValue(1)) {
      if (measured->ValueType() == qviValueType::qvVTString) return measured->ValueStr();
      if (measured->ValueType() != qviValueType::qvVTNone && (measured->Value() != 0.0f || measured->AllowZeroValue()))
        return gfFormatCircuitValue(measured.get(), false);
    }
  return value_;
}

std::string Part::Tolerance() {
  if (pinCount_ > 4) return {};
  if (device_ && tolerance_.empty())
    if (auto measured = device_->MeasuredValue(1); measured && measured->ValueType() != qviValueType::qvVTNone)
      return gfFormatValueTolerance(device_->DeviceType(), measured.get());
  return tolerance_;
}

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

// Element 0 of both version lists belongs to the base version, "BASE".
namespace {
bool IsBase(std::string_view version) { return platform::EqualsNoCase(version, "BASE"); }
// Whether a "version|device" entry belongs to the version: the whole text before its first bar
// is the version's name, so "V1" is not the entry "V10|...".
bool EntryOfVersion(std::string_view entry, std::string_view version) {
  return platform::EqualsNoCase(entry.substr(0, entry.find('|')), version);
}
// The device of a "version|device|..." entry: the text between its first and second bar.
std::string EntryDevice(const std::string& entry) {
  const size_t bar = entry.find('|');
  if (bar == std::string::npos) return {};
  const size_t end = entry.find('|', bar + 1);
  return entry.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
}
}  // namespace

bool Part::NotInstalled(const std::string& version) const {
  if (!version.empty() && !IsBase(version)) {
    for (const std::string& v : notInstalledVersions_)
      if (platform::EqualsNoCase(v, version)) return true;
    return false;
  }
  if (IsBase(version) && notInstalledVersions_[0] == "BASE") return true;
  // A hidden part without version marks counts as missing from the base version.
  if (visible_) return false;
  return notInstalledVersions_.size() == 1 && notInstalledVersions_[0].empty();
}

void Part::SetNotInstalled(const std::string& version, bool value) {
  if (value) {
    if (version == "BASE") {
      notInstalledVersions_[0] = "BASE";
      return;
    }
    if (NotInstalled(version)) return;
    // The hidden part's missing base version is written down before the first other version.
    if (!visible_ && notInstalledVersions_.size() == 1 && notInstalledVersions_[0].empty())
      notInstalledVersions_[0] = "BASE";
    notInstalledVersions_.push_back(version);
    return;
  }
  if (IsBase(version)) {
    notInstalledVersions_[0].clear();
    return;
  }
  std::erase_if(notInstalledVersions_,
                [&](const std::string& v) { return platform::EqualsNoCase(v, version); });
  if (notInstalledVersions_.empty()) notInstalledVersions_.emplace_back();
}

std::string Part::VersionDevice(const std::string& version) const {
  for (const std::string& e : versionDevices_)
    if (EntryOfVersion(e, version) && !(version.empty() && e.empty())) return EntryDevice(e);
  if (version == "BASE" || version.empty()) {
    if (versionDevices_[0].empty()) return device_ ? device_->PartName() : std::string();
    return EntryDevice(versionDevices_[0]);
  }
  return {};
}

void Part::SetVersionDevice(const std::string& version, std::string partName) {
  if (version.empty()) return;
  for (std::string& e : versionDevices_) {
    if (!EntryOfVersion(e, version)) continue;
    e = partName.empty() ? std::string() : version + "|" + partName;
    return;
  }
  if (partName.empty()) return;
  if (versionDevices_.size() == 1 && versionDevices_[0].empty() && device_ &&
      device_->PartName() != partName) {
    versionDevices_[0] = "BASE|" + device_->PartName();
    versionDevices_.resize(2);
  }
  versionDevices_.push_back(version + "|" + partName);
}

void Part::psRenameVersion(const std::string& stored, const std::string& name) {
  if (IsBase(stored) || stored.empty() || name.empty()) return;
  for (size_t i = 1; i < notInstalledVersions_.size(); ++i)
    if (platform::EqualsNoCase(notInstalledVersions_[i], stored)) notInstalledVersions_[i] = name;
  for (size_t i = 1; i < versionDevices_.size(); ++i) {
    std::string& e = versionDevices_[i];
    const size_t bar = e.find('|');
    if (bar != std::string::npos && platform::EqualsNoCase(std::string_view(e).substr(0, bar), stored))
      e = name + e.substr(bar);
  }
}

namespace {
std::string DisabledEntry(qviPartTestType test, const std::string& pin, const std::string& author) {
  return std::to_string(static_cast<int32_t>(test)) + "|" + pin + "|" + author;
}
}  // namespace

bool Part::DisableTest(qviPartTestType Test, const std::string& Pin, const std::string& Author) const {
  const std::string entry = DisabledEntry(Test, Pin, Author);
  return std::find(disabledTests_.begin(), disabledTests_.end(), entry) != disabledTests_.end();
}

void Part::SetDisableTest(qviPartTestType Test, const std::string& Pin, const std::string& Author,
                          bool value) {
  const std::string entry = DisabledEntry(Test, Pin, Author);
  auto it = std::find(disabledTests_.begin(), disabledTests_.end(), entry);
  if (value && it == disabledTests_.end())
    disabledTests_.push_back(entry);
  else if (!value && it != disabledTests_.end())
    it->clear();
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
    gsAnnounceModelChange(ModelChange::Highlight, board_);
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
  pfRefreshPadTypesUnderPart();
}

void Part::SetSide(qviSides side) {
  if (side != side_) {
    side_ = side;
    if (board_ && owner_ && pinCount_ > 0) owner_->psMovePartPinsToSide(*this, side);
  }
  sideSet_ = true;
}

}  // namespace qsb
